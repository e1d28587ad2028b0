#pragma once

#include <cstdint>
#include <string>

namespace brindle::bench {

// Opens file in the Qt window offscreen, then selects the node with this
// absolute index; the milliseconds from the click until the text view has
// painted its first lines.
double SelectInQtWindow(const std::string& file, int64_t node, int argc, char** argv);

} // namespace brindle::bench
