// Lists and strings, after the class library's TList and TStrings.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// Raises EListError for an index outside 0..count-1, and EOutOfMemory
// (defined in SysUtils.cpp, which this header does not include).
[[noreturn]] void RaiseListIndexError(long long index);
[[noreturn]] void RaiseOutOfMemory();
std::size_t AvailableMemoryBytes();

// An ordered list that owns its records: destroying the list, Delete and Clear
// release them. Every indexed access is checked like the original's list.
template <class T>
class TList : public TObject {
public:
    int Count() const { return static_cast<int>(items_.size()); }

    // Appends a record and returns its index.
    int Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    template <class... Args>
    T* AddNew(Args&&... args)
    {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return items_.back().get();
    }

    T* Items(long long index) const
    {
        if (index < 0 || index >= static_cast<long long>(items_.size()))
            RaiseListIndexError(index);
        return items_[static_cast<std::size_t>(index)].get();
    }
    T* operator[](long long index) const { return Items(index); }

    void Delete(long long index)
    {
        Items(index);
        items_.erase(items_.begin() + index);
    }
    // Removes and releases the last record, as Delete(Count - 1) does.
    void DeleteLast() { Delete(static_cast<long long>(items_.size()) - 1); }
    void Clear() { items_.clear(); }
    // Makes room for count records, or raises EOutOfMemory, before any is
    // made, when the machine cannot hold them.
    void SetCapacity(long long count)
    {
        if (count <= static_cast<long long>(items_.capacity()))
            return;
        // A record costs its own size, the list's pointer and the heap's
        // bookkeeping; the system is asked only when that comes to much.
        const long double bytes = static_cast<long double>(count) * (sizeof(T) + sizeof(void*) + 16);
        if (bytes > (1 << 26) && bytes > static_cast<long double>(AvailableMemoryBytes()))
            RaiseOutOfMemory();
        items_.reserve(static_cast<std::size_t>(count));
    }

private:
    std::vector<std::unique_ptr<T>> items_;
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

// Splits a text into lines at CR LF, lone CR or lone LF; a final line break
// does not start a further line.
std::vector<std::string> SplitLines(const std::string& text);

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
