#pragma once
// The standard streams as the platform has them.

namespace brindle::io {

enum class StandardStream { Output, Error };

// Whether a person watches the stream (a terminal or a console), rather than
// a file or a pipe.
bool IsTerminal(StandardStream stream);

} // namespace brindle::io
