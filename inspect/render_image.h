#pragma once

#include "window/run_state.h"
#include "window/window_ops.h"

#include <cstdint>

namespace brindle {

// Where Image1 stands in a scroll box of outer size box when its picture is
// width x height: centred, but never above or left of the box's corner, so
// a picture larger than the box scrolls from its top-left pixel. The same
// rule places a zoomed picture.
Point CentredPosition(Size box, int width, int height);

// Decodes the XImage record at dataPosition into Image1's picture, blended
// over the checkerboard when asked; false when the record is refused.
bool RenderImage(RunState& state, WindowOps& window, uint32_t dataPosition, bool blend);

} // namespace brindle
