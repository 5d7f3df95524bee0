// One stored branch: its steps in one block of memory.
#pragma once

#include "platform/Lists.h"
#include "search/PathStep.h"

#include <memory>

// A copy of the path at the moment the walk reached an end of the skeleton.
// A search can store millions of steps, so they lie in one array made once
// per branch rather than as one record per step; access is checked like a
// list's.
class TBranch : public TObject {
public:
    // Copies every step of the path, in order.
    explicit TBranch(const TList<PathStep>& path) : count_(path.Count()), steps_(new PathStep[count_])
    {
        for (TListIndex i = 0; i < count_; ++i)
            steps_[i] = *path[i];
    }

    TListIndex Count() const { return count_; }
    const PathStep* Items(TListIndex index) const
    {
        if (index < 0 || index >= count_)
            RaiseListIndexError(index);
        return &steps_[index];
    }
    const PathStep* operator[](TListIndex index) const { return Items(index); }

private:
    TListIndex count_;
    std::unique_ptr<PathStep[]> steps_;
};
