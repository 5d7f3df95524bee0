// Lists and strings, after the class library's TList and TStrings.
#pragma once

#include "platform/LargeBlocks.h"
#include "platform/Memory.h"
#include "platform/RecordPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// An ordered list that owns its records: destroying the list, Delete and Clear
// release them. Every indexed access is checked like the original's list. The
// records lie in the list's own blocks (RecordPool), each at a fixed address
// for its whole life.
template <class T>
class TList : public TObject {
public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() override { Clear(); }

    TListIndex Count() const { return static_cast<TListIndex>(items_.size()); }

    // Makes a record at the end of the list and returns it.
    template <class... Args>
    T* AddNew(Args&&... args)
    {
        MakeRoomForOneMore();
        void* slot = pool_.Allocate();
        T* record;
        try {
            record = new (slot) T(std::forward<Args>(args)...);
        } catch (...) {
            pool_.Release(slot);
            throw;
        }
        items_.push_back(record);  // cannot fail: the room was made
        return record;
    }

    T* Items(TListIndex index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return items_[static_cast<std::size_t>(index)];
    }
    T* operator[](TListIndex index) const { return Items(index); }

    void Delete(TListIndex index)
    {
        T* record = Items(index);
        items_.erase(items_.begin() + index);
        Destroy(record);
    }
    // Removes and releases the last record, as Delete(Count - 1) does.
    void DeleteLast() { Delete(Count() - 1); }
    void Clear()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (T* record : items_)
                record->~T();
        items_.clear();
        pool_.ReleaseAll();
    }
    // Makes room for count records, or raises EOutOfMemory, before any is
    // made, when the machine cannot hold them.
    void SetCapacity(TListIndex count)
    {
        if (count <= static_cast<TListIndex>(items_.capacity()))
            return;
        if (static_cast<std::size_t>(count) > MaxCount())
            RaiseOutOfMemory();
        // A record costs its own size and the list's pointer; the system is
        // asked only when that comes to much.
        const long double bytes = static_cast<long double>(count) * (sizeof(T) + sizeof(T*));
        if (bytes > (1 << 26) && bytes > static_cast<long double>(AvailableMemoryBytes()))
            RaiseOutOfMemory();
        items_.reserve(static_cast<std::size_t>(count));
        pool_.ExpectMore(items_.capacity() - items_.size());
    }

private:
    std::size_t MaxCount() const { return std::min<std::size_t>(INT64_MAX, items_.max_size()); }
    // A list that has reached the most records it can index refuses one more
    // as memory that cannot be had, instead of wrapping its count.
    void MakeRoomForOneMore()
    {
        if (items_.size() < items_.capacity())
            return;
        if (items_.size() >= MaxCount())
            RaiseOutOfMemory();
        items_.reserve(std::min(MaxCount(), std::max<std::size_t>(16, 2 * items_.size())));
    }
    void Destroy(T* record) noexcept
    {
        record->~T();
        pool_.Release(record);
    }

    std::vector<T*, LargeBlockAllocator<T*>> items_;
    RecordPool<T> pool_;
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
    const char* const end = text.data() + text.size();
    for (const char* start = text.data(); start != end;) {
        const char* stop = std::find_if(start, end, [](char c) { return c == '\r' || c == '\n'; });
        line(std::string_view(start, static_cast<std::size_t>(stop - start)));
        if (stop == end)
            break;
        start = stop + (*stop == '\r' && stop + 1 != end && stop[1] == '\n' ? 2 : 1);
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
