#pragma once
// Runs the brindle-cli program itself as a child process, for what an
// in-process run cannot show: a run that would hang, and a run killed
// midway.

#include <functional>
#include <string>
#include <vector>

namespace brindle::cli {

struct ProcessResult {
    int status = -1;     // the exit status; -1 when a signal ended the run
    bool killed = false; // ended by SIGKILL: asked for, or because it hung
    bool hung = false;   // still running after a minute
    std::string out;
    std::string err;
};

// Runs brindle-cli with args. With killWhen, the run is killed (SIGKILL) as
// soon as killWhen() returns true; it is asked about every millisecond.
ProcessResult RunCliProcess(const std::vector<std::string>& args,
                            const std::function<bool()>& killWhen = nullptr);

} // namespace brindle::cli
