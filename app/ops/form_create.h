#pragma once

#include "app/ops/run_state.h"
#include "app/ops/window_ops.h"

namespace brindle {

// Runs once, after every control exists and before the window shows.
void FormCreate(RunState& state, WindowOps& window);

} // namespace brindle
