// The child process on POSIX: fork and execve, pipes for what is captured or
// fed, poll to read and write them without either side waiting on the
// other, wait4 for the status and the peak memory.
#include "testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace brindle::fixture {
namespace {

using Clock = std::chrono::steady_clock;

// A file descriptor closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~Fd() { Reset(); }

    int get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

bool MakePipe(Pipe& pipe) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pipe.read.Reset(fds[0]);
    pipe.write.Reset(fds[1]);
    return true;
}

// The program's path: as given when it holds a "/", else the first
// executable file of that name in PATH.
std::string ProgramPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= folders.size()) {
        size_t end = folders.find(':', begin);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > begin ? folders.substr(begin, end - begin) : ".";
        const std::string candidate = folder + "/" + program;
        struct stat facts {};
        if (stat(candidate.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return program;
}

// This process's environment with the run's variables set on top.
std::vector<std::string> ChildEnvironment(const ChildRun& run) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const std::string_view name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& [setName, value] : run.environment)
            replaced = replaced || setName == name;
        if (!replaced)
            variables.emplace_back(variable);
    }
    for (const auto& [name, value] : run.environment)
        variables.push_back(name + "=" + value);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// What the child's stream is joined to: a pipe's write end (its read end
// kept here), a file, or nothing when it keeps this process's stream.
bool OpenTarget(const ChildOutput& output, Fd& readEnd, Fd& target, std::string& failure) {
    switch (output.to) {
    case ChildOutput::To::Capture: {
        Pipe pipe;
        if (MakePipe(pipe)) {
            readEnd = std::move(pipe.read);
            target = std::move(pipe.write);
        }
        break;
    }
    case ChildOutput::To::Discard:
        target.Reset(open("/dev/null", O_WRONLY | O_CLOEXEC));
        break;
    case ChildOutput::To::File:
        target.Reset(open(output.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        break;
    case ChildOutput::To::Inherit:
        return true;
    }
    if (!target.Valid())
        failure =
            output.file.empty() ? std::strerror(errno) : output.file + ": " + std::strerror(errno);
    return target.Valid();
}

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Makes fd the child's standard stream stdFd (nothing to do for -1). Safe
// between fork and exec; a descriptor that already is the stream only loses
// its close-on-exec mark.
bool Join(int fd, int stdFd) {
    if (fd < 0)
        return true;
    if (fd == stdFd)
        return fcntl(fd, F_SETFD, 0) == 0;
    return dup2(fd, stdFd) >= 0;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeProgram(const char* path, char* const* argv, char* const* envp, int in,
                                int out, int err, const std::optional<uint64_t>& memoryLimit,
                                int reportExecFailure) {
    if (memoryLimit) {
        const rlimit cap{static_cast<rlim_t>(*memoryLimit), static_cast<rlim_t>(*memoryLimit)};
        setrlimit(RLIMIT_AS, &cap);
    }
    if (!Join(in, STDIN_FILENO) || !Join(out, STDOUT_FILENO) || !Join(err, STDERR_FILENO)) {
        const int reason = errno;
        (void)!write(reportExecFailure, &reason, sizeof reason);
        _exit(127);
    }
    execve(path, argv, envp);
    const int reason = errno;
    (void)!write(reportExecFailure, &reason, sizeof reason);
    _exit(127);
}

// Reads what is there; false once the pipe is closed.
bool Drain(int fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0)
        into.append(buffer, static_cast<size_t>(got));
    return got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
}

// Keeps a write into a pipe whose reader has gone from ending this process:
// SIGPIPE is held back while the child's input is written, and one that the
// writes raised is taken off again.
class HeldBackSigpipe {
public:
    HeldBackSigpipe() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &before_);
    }
    HeldBackSigpipe(const HeldBackSigpipe&) = delete;
    HeldBackSigpipe& operator=(const HeldBackSigpipe&) = delete;
    ~HeldBackSigpipe() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipeOnly_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

private:
    sigset_t pipeOnly_{};
    sigset_t before_{};
    bool wasPending_ = false;
};

void Record(ChildResult& result, int status, const rusage& usage, Clock::time_point start) {
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux counts KiB
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
}

} // namespace

ChildResult RunChild(const ChildRun& run) {
    ChildResult result;
    const auto refuse = [&](const std::string& reason) {
        result.err = "cannot run " + run.program + ": " + reason;
        return result;
    };
    std::string failure;
    Fd outRead, errRead, outTarget, errTarget;
    if (!OpenTarget(run.out, outRead, outTarget, failure) ||
        !OpenTarget(run.err, errRead, errTarget, failure))
        return refuse(failure);
    Pipe input, execReport;
    Fd inSource;
    if (run.input) {
        if (!MakePipe(input))
            return refuse(std::strerror(errno));
        inSource = std::move(input.read);
    } else {
        inSource.Reset(open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    if (!MakePipe(execReport))
        return refuse(std::strerror(errno));

    // Everything the child needs is made before the fork: after it, the
    // child may only call what is safe there.
    const std::string path = ProgramPath(run.program);
    std::vector<std::string> words{run.program};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<std::string> variables = ChildEnvironment(run);
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(variables);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return refuse(std::strerror(errno));
    if (child == 0)
        BecomeProgram(path.c_str(), argv.data(), envp.data(), inSource.get(), outTarget.get(),
                      errTarget.get(), run.memoryLimit, execReport.write.get());

    outTarget.Reset();
    errTarget.Reset();
    inSource.Reset();
    execReport.write.Reset();
    int execFailure = 0;
    ssize_t reported = 0;
    while ((reported = read(execReport.read.get(), &execFailure, sizeof execFailure)) < 0 &&
           errno == EINTR) {
    }
    result.started = reported == 0;
    if (!result.started)
        result.err = "cannot run " + run.program + ": " + std::strerror(execFailure);

    // The input is written as the child takes it, between reads of what it
    // writes, so neither side waits on a full pipe.
    std::optional<HeldBackSigpipe> heldBack;
    if (run.input)
        heldBack.emplace();
    if (run.input && run.input->empty())
        input.write.Reset();
    enum Stream { In, Out, Err };
    Fd* ends[3] = {&input.write, &outRead, &errRead};
    std::string* captured[3] = {nullptr, &result.out, &result.err};
    pollfd fds[3] = {
        {input.write.get(), POLLOUT, 0}, {outRead.get(), POLLIN, 0}, {errRead.get(), POLLIN, 0}};
    for (const pollfd& fd : fds)
        if (fd.fd >= 0)
            SetNonBlocking(fd.fd);
    size_t written = 0;
    const auto closeStream = [&](Stream stream) {
        ends[stream]->Reset();
        fds[stream].fd = -1;
    };

    const bool bounded = run.timeout.has_value();
    const Clock::time_point deadline = bounded ? start + *run.timeout : Clock::time_point::max();
    bool reaped = false;
    int status = 0;
    rusage usage{};
    bool killIt = false;
    while (true) {
        const bool streamsOpen = fds[In].fd >= 0 || fds[Out].fd >= 0 || fds[Err].fd >= 0;
        if (!streamsOpen) {
            if (!bounded && !run.stopWhen)
                break; // nothing to watch but its end: waited for below
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                reaped = true;
                break;
            }
        }
        int waitMs = -1;
        if (run.stopWhen || !streamsOpen)
            waitMs = 1;
        else if (bounded)
            waitMs = static_cast<int>(std::max<int64_t>(
                0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count()));
        if (poll(fds, 3, waitMs) < 0 && errno != EINTR)
            break;
        if (fds[In].fd >= 0 && (fds[In].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t put =
                write(fds[In].fd, run.input->data() + written, run.input->size() - written);
            if (put > 0)
                written += static_cast<size_t>(put);
            if ((put < 0 && errno != EINTR && errno != EAGAIN) || written == run.input->size())
                closeStream(In);
        }
        for (Stream stream : {Out, Err}) {
            if (fds[stream].fd >= 0 && (fds[stream].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !Drain(fds[stream].fd, *captured[stream]))
                closeStream(stream);
        }
        if (run.stopWhen && run.stopWhen()) {
            result.stopped = killIt = true;
            break;
        }
        if (bounded && Clock::now() >= deadline) {
            result.timedOut = killIt = true;
            break;
        }
    }
    if (killIt && !reaped) {
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            // It had ended already: nothing was stopped.
            reaped = true;
            result.stopped = result.timedOut = false;
        } else {
            kill(child, SIGKILL);
        }
    }
    for (Stream stream : {In, Out, Err})
        closeStream(stream);
    heldBack.reset();
    while (!reaped) {
        const pid_t ended = wait4(child, &status, 0, &usage);
        reaped = ended == child || (ended < 0 && errno != EINTR);
    }
    Record(result, status, usage, start);
    return result;
}

bool MemoryLimitsHold() {
    return true;
}

} // namespace brindle::fixture
