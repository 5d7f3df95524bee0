// Where the drawing window opens on a screen: beside the main window, and
// always whole inside the screen's work area.
#pragma once

#include "platform/controls/Graphics.h"

// The nearest point to the wanted one at which a window of the given outer
// size shows whole inside the area; a window larger than the area keeps its
// top-left corner (and its caption) inside it.
TPoint KeepInside(TPoint wanted, int width, int height, const TRect& area);

// The top-left corner for a window of the given outer size beside the anchor
// window: at the anchor's right, else at its left where the right has no
// room, at the anchor's top; where neither side has room, the nearest place
// to the right-hand one. The window always shows whole inside the area.
TPoint PlaceBeside(const TRect& anchor, int width, int height, const TRect& area);
