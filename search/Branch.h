// The stored branches: each one's steps in one array, all of them in the list's arena.
#pragma once

#include "platform/storage/Arena.h"
#include "platform/storage/Lists.h"
#include "search/PathStep.h"

#include <algorithm>
#include <cstdint>
#include <new>

// A copy of the path at the moment the walk reached an end of the skeleton.
// A search can store millions of steps, so they lie in one array per branch
// rather than as one record per step, and the arrays lie side by side in the
// arena of the list that holds the branches, so a branch makes no heap block
// of its own. A path the walk builds is a chain (each step starts where the
// one before it ended), so the array holds its carbons, one number a step
// plus the first; any other list of steps is kept as its pairs. The record
// itself is one pointer, to the array and the header before it. Access is
// checked like a list's.
class TBranch {
public:
    // A step read from the array, used like the pointer a list returns.
    class StepRef {
    public:
        explicit StepRef(PathStep step) : step_(step) {}
        const PathStep* operator->() const { return &step_; }
        const PathStep& operator*() const { return step_; }

    private:
        PathStep step_;
    };

    // Copies every step of the path, in order, into the arena, which must
    // outlive the branch.
    TBranch(const TList<PathStep>& path, Arena& arena)
    {
        const TListIndex count = path.Count();
        if (count > TListIndex{INT32_MAX})
            RaiseOutOfMemory();  // more steps than a header counts: a path of 16 GB and more
        bool chained = true;
        const PathStep* before = nullptr;
        path.ForEachFrom(0, [&](const PathStep& step) {
            chained = chained && (!before || step.from == before->to);
            before = &step;
        });
        const std::size_t numbers = static_cast<std::size_t>(count == 0 ? 0 : chained ? count + 1 : 2 * count);
        void* room = arena.Allocate(sizeof(Header) + numbers * sizeof(std::int32_t), alignof(Header));
        header_ = new (room) Header{static_cast<std::uint32_t>(count) << 1 | (chained ? 1 : 0)};
        std::int32_t* out = Numbers();
        bool firstStep = true;
        path.ForEachFrom(0, [&](const PathStep& step) {
            if (!chained || firstStep)
                *out++ = step.from;
            *out++ = step.to;
            firstStep = false;
        });
    }

    // Calls f(step) for every step from index first on, in order.
    template <class Function>
    void ForEachFrom(TListIndex first, Function&& f) const
    {
        const std::int32_t* numbers = Numbers();
        for (TListIndex i = std::max<TListIndex>(first, 0); i < Count(); ++i) {
            const std::int32_t* pair = numbers + (Chained() ? i : 2 * i);
            f(PathStep{pair[0], pair[1]});
        }
    }

    TListIndex Count() const { return static_cast<TListIndex>(header_->countAndChained >> 1); }
    StepRef Items(TListIndex index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        const std::int32_t* pair = Numbers() + (Chained() ? index : 2 * index);
        return StepRef(PathStep{pair[0], pair[1]});
    }
    StepRef operator[](TListIndex index) const { return Items(index); }

private:
    // A path has at most one step a bond, and bond counts are 32-bit
    // numbers, so the count and the chained bit fit one 32-bit word.
    struct Header {
        std::uint32_t countAndChained;  // the count of steps, then one bit: chained
    };
    bool Chained() const { return (header_->countAndChained & 1) != 0; }
    std::int32_t* Numbers() const { return reinterpret_cast<std::int32_t*>(header_ + 1); }

    Header* header_;
};

// The branches of a search. Their arrays go when the list is cleared or
// destroyed; a branch deleted alone leaves its array in the arena until then.
class TBranchList : public TList<TBranch> {
public:
    TBranch* AddNew(const TList<PathStep>& path) { return TList<TBranch>::AddNew(path, steps_); }
    void Clear()
    {
        TList<TBranch>::Clear();
        steps_.Clear();
    }

private:
    Arena steps_;
};
