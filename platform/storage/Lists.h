// Lists and strings, after the class library's TList and TStrings.
#pragma once

#include "platform/storage/LargeBlocks.h"
#include "platform/system/Memory.h"
#include "platform/storage/RecordPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// Counts and indexes of lists. Sixty-four bits: no list that memory can hold
// comes near its end.
using TListIndex = std::int64_t;

// Raises EListError for an index outside 0..count-1 (defined in SysUtils.cpp,
// which this header does not include).
[[noreturn]] void RaiseListIndexError(long long index);

// An ordered list that owns its records: destroying the list, DeleteLast and
// Clear release them. Every indexed access is checked like the class library's
// list. The records lie in the list's own blocks, in list order
// (RecordPool), each at a fixed address for its whole life; the list grows
// and shrinks at its end only.
template <class T>
class TList : public TObject {
public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() override { Clear(); }

    TListIndex Count() const { return static_cast<TListIndex>(records_.Count()); }

    // Makes a record at the end of the list and returns it.
    template <class... Args>
    T* AddNew(Args&&... args)
    {
        // A list that has reached the most records it can index refuses one
        // more as memory that cannot be had, instead of wrapping its count.
        if (records_.Count() >= kMaxCount)
            RaiseOutOfMemory();
        void* slot = records_.Append();
        try {
            return new (slot) T(std::forward<Args>(args)...);
        } catch (...) {
            records_.RemoveLast();
            throw;
        }
    }

    T* Items(TListIndex index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return std::launder(static_cast<T*>(records_.At(static_cast<std::size_t>(index))));
    }
    T* operator[](TListIndex index) const { return Items(index); }

    // Calls f(record) for every record from index first on, in list order;
    // a long list is read faster so than one checked index at a time.
    template <class Function>
    void ForEachFrom(TListIndex first, Function&& f) const
    {
        records_.ForEachFrom(static_cast<std::size_t>(std::max<TListIndex>(first, 0)),
                             [&f](void* room) { f(*std::launder(static_cast<T*>(room))); });
    }

    // Removes and releases the last record.
    void DeleteLast()
    {
        T* record = Items(Count() - 1);
        record->~T();
        records_.RemoveLast();
    }
    void Clear()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (TListIndex i = 0; i < Count(); ++i)
                Items(i)->~T();
        records_.ReleaseAll();
    }
    // Makes room for count records, or raises EOutOfMemory, before any is
    // made, when the machine cannot hold them.
    void SetCapacity(TListIndex count)
    {
        if (count <= Count())
            return;
        if (static_cast<std::uint64_t>(count) > kMaxCount)
            RaiseOutOfMemory();
        // The system is asked only when the records come to much.
        const long double bytes = static_cast<long double>(count) * sizeof(T);
        if (bytes > (1 << 26) && bytes > static_cast<long double>(AvailableMemoryBytes()))
            RaiseOutOfMemory();
        records_.ExpectMore(static_cast<std::size_t>(count - Count()));
    }

private:
    static constexpr std::size_t kMaxCount = std::min<std::size_t>(INT64_MAX, SIZE_MAX / sizeof(T));

    RecordPool<T> records_;
};

// The lines of a text control. Text joins the lines with carriage return and
// line feed. BeginUpdate/EndUpdate bracket a batch of changes that the control
// takes in one go, when EndUpdate commits it.
class TStrings : public TObject {
public:
    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void Append(const std::string& line) = 0;
    virtual void Clear() = 0;
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    virtual void SetUpdateState(bool updating) { (void)updating; }

private:
    int updateCount_ = 0;
};

// A plain list of lines, held in memory.
class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Strings(int index) const override;
    void Append(const std::string& line) override { lines_.push_back(line); }
    void Clear() override { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Calls line(piece) for every line of a text, split at CR LF, lone CR or
// lone LF; a final line break does not start a further line.
template <class LineFunction>
void ForEachLine(std::string_view text, LineFunction&& line)
{
    // The next carriage return and the next line feed are each found with
    // memchr, and looked for again only once the walk has passed them: a
    // pasted million-line text is split at the speed of memchr rather than
    // one character at a time.
    const char* const end = text.data() + text.size();
    auto next = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    if (text.empty())
        return;
    const char* start = text.data();
    const char* cr = next(start, '\r');
    const char* lf = next(start, '\n');
    while (true) {
        const char* stop = std::min(cr, lf);
        line(std::string_view(start, static_cast<std::size_t>(stop - start)));
        if (stop == end)
            return;
        // A carriage return with a line feed after it is one break (lf is
        // end when there is none, and then a final CR is a break of its own).
        start = stop + (stop == cr && stop + 1 != end && stop + 1 == lf ? 2 : 1);
        if (start == end)
            return;
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
    }
}
std::size_t CountLines(std::string_view text);

// Brackets a batch of changes: BeginUpdate now, EndUpdate when the scope
// ends, also when it ends with an exception. Only for targets whose
// EndUpdate cannot raise: a memo's lines commit their batch in EndUpdate,
// which can run out of memory, so their callers call it themselves.
template <class Target>
class UpdateScope {
public:
    explicit UpdateScope(Target* target) : target_(target) { target_->BeginUpdate(); }
    ~UpdateScope() { target_->EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    Target* target_;
};
