#pragma once
// Runs a program as a child process and waits for it, for the tests and the
// benchmarks that need a real process: a run that may hang or is stopped
// midway, a cap on its memory, a full disk behind its output, its peak
// memory, another program reading back what Brindle wrote. The program gets
// its arguments as they are, never through a shell. Texts are UTF-8; each
// platform has an implementation of its own (posix/child_process.cpp).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brindle::fixture {

// Where one of the child's output streams goes.
struct ChildOutput {
    enum class To { Capture, Discard, Inherit, File };
    To to = To::Capture;
    std::string file; // for File: created, or emptied when it exists

    static ChildOutput Capture() { return {To::Capture, {}}; }
    static ChildOutput Discard() { return {To::Discard, {}}; }
    // The stream this process has.
    static ChildOutput Inherit() { return {To::Inherit, {}}; }
    static ChildOutput File(std::string path) { return {To::File, std::move(path)}; }
};

struct ChildRun {
    ChildRun(std::string path, std::vector<std::string> arguments = {})
        : program(std::move(path)), args(std::move(arguments)) {}

    std::string program; // a path, or a name looked up in PATH
    std::vector<std::string> args;
    // Standard input's bytes; without them the child reads an empty input.
    std::optional<std::string> input;
    // Variables set for the child on top of this process's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    ChildOutput out = ChildOutput::Capture();
    ChildOutput err = ChildOutput::Capture();
    // Killed once it has run this long.
    std::optional<std::chrono::milliseconds> timeout;
    // Killed as soon as this returns true; asked about every millisecond.
    std::function<bool()> stopWhen;
    // The most address space the child may take, in bytes.
    std::optional<uint64_t> memoryLimit;
};

struct ChildResult {
    bool started = false; // false: the program could not be run (err says why)
    int exitStatus = -1;  // the status it exited with; -1 when it did not exit
    int signal = 0;       // the signal that ended it (POSIX); 0 when it exited
    bool timedOut = false;
    bool stopped = false; // killed because stopWhen said so
    std::string out;      // what it wrote, when captured
    std::string err;
    double wallMs = 0;  // from its start to its end
    double peakMiB = 0; // its peak resident memory
};

ChildResult RunChild(const ChildRun& run);

// Whether a run's memoryLimit holds the child to it: wine takes a Windows
// job's memory limit without enforcing it.
bool MemoryLimitsHold();

} // namespace brindle::fixture
