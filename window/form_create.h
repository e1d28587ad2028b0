#pragma once

#include "window/run_state.h"
#include "window/window_ops.h"

namespace brindle {

// Runs once, after every control exists and before the window shows.
void FormCreate(RunState& state, WindowOps& window);

} // namespace brindle
