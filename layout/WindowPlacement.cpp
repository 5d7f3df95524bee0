// Placing a window beside another inside a screen's work area.
#include "layout/WindowPlacement.h"

#include <algorithm>

TPoint KeepInside(TPoint wanted, int width, int height, const TRect& area)
{
    return {std::max(area.Left, std::min(wanted.X, area.Right - width)),
            std::max(area.Top, std::min(wanted.Y, area.Bottom - height))};
}

TPoint PlaceBeside(const TRect& anchor, int width, int height, const TRect& area)
{
    int left = anchor.Right;
    if (left + width > area.Right && anchor.Left - width >= area.Left)
        left = anchor.Left - width;
    return KeepInside({left, anchor.Top}, width, height, area);
}
