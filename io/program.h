#pragma once
// What the platform hands a program at its start: its arguments and its
// standard streams.

#include <string>
#include <vector>

namespace brindle::io {

// The command line's arguments, the program's name first, as UTF-8 where
// the platform knows their encoding (Windows hands them over as UTF-16,
// whatever the console's code page) and as the bytes given elsewhere.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes the standard streams carry the program's bytes as they are: no line
// ends rewritten, and UTF-8 text shown as such on a console.
void PrepareStandardStreams();

enum class StandardStream { Output, Error };

// Whether a person watches the stream (a terminal or a console), rather than
// a file or a pipe.
bool IsTerminal(StandardStream stream);

} // namespace brindle::io
