#pragma once
// Runs the brindle-cli program itself as a child process, for what an
// in-process run cannot show: a run that would hang, and a run killed
// midway.

#include "testing/child_process.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace brindle::cli {

// Long enough for any run of these tests on a loaded machine; only a run
// that waits on something that never comes reaches it.
inline constexpr std::chrono::seconds kHangAfter{60};

// Runs brindle-cli with args, killed once it has run kHangAfter (timedOut).
// With stopWhen, it is killed as soon as stopWhen() returns true (stopped).
inline fixture::ChildResult RunCliProcess(const std::vector<std::string>& args,
                                          const std::function<bool()>& stopWhen = nullptr) {
    fixture::ChildRun run(BRINDLE_CLI, args);
    run.timeout = kHangAfter;
    run.stopWhen = stopWhen;
    return fixture::RunChild(run);
}

} // namespace brindle::cli
