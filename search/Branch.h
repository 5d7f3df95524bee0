// One stored branch: its steps in one block of memory.
#pragma once

#include "platform/Lists.h"
#include "search/PathStep.h"

#include <cstdint>
#include <memory>

// A copy of the path at the moment the walk reached an end of the skeleton.
// A search can store millions of steps, so they lie in one array made once
// per branch rather than as one record per step. A path the walk builds is a
// chain (each step starts where the one before it ended), so the array holds
// its carbons, one number a step plus the first; any other list of steps is
// kept as its pairs. Access is checked like a list's.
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

    // Copies every step of the path, in order.
    explicit TBranch(const TList<PathStep>& path) : count_(path.Count())
    {
        chained_ = true;
        for (TListIndex i = 1; i < count_ && chained_; ++i)
            chained_ = path[i]->from == path[i - 1]->to;
        numbers_.reset(new std::int32_t[static_cast<std::size_t>(chained_ ? count_ + 1 : 2 * count_)]);
        std::int32_t* out = numbers_.get();
        for (TListIndex i = 0; i < count_; ++i) {
            const PathStep& step = *path[i];
            if (!chained_ || i == 0)
                *out++ = step.from;
            *out++ = step.to;
        }
    }

    TListIndex Count() const { return count_; }
    StepRef Items(TListIndex index) const
    {
        if (index < 0 || index >= count_)
            RaiseListIndexError(index);
        const std::int32_t* pair = numbers_.get() + (chained_ ? index : 2 * index);
        return StepRef(PathStep{pair[0], pair[1]});
    }
    StepRef operator[](TListIndex index) const { return Items(index); }

private:
    TListIndex count_;
    bool chained_;
    std::unique_ptr<std::int32_t[]> numbers_;
};
