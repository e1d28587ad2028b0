/*
 * Runs the brindle-cli program at BRINDLE_CLI as a forked child on POSIX and collects its standard
 * output and error through two pipes. RunCliProcess builds the argv, forks, and points the child's
 * streams at the pipes. It then polls both read ends until they close, kHangAfter passes or
 * killWhen returns true, with Drain moving whatever is ready into the result. Once the child has
 * been reaped, it reports the exit status, whether the run hung and whether it was killed.
 */
#include "tests/cli/cli_process.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brindle::cli {
namespace {

// Long enough for any run of these tests on a loaded machine; only a run
// that waits on something that never comes reaches it.
constexpr auto kHangAfter = std::chrono::seconds(60);

// Reads what is there; false once the pipe is closed.
bool Drain(int fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0)
        into.append(buffer, static_cast<size_t>(got));
    // EINTR counts as still open, so the read is tried again on the next poll; end of file or any
    // other error closes that stream.
    return got > 0 || (got < 0 && errno == EINTR);
}

} // namespace

ProcessResult RunCliProcess(const std::vector<std::string>& args,
                            const std::function<bool()>& killWhen) {
    ProcessResult result;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    std::vector<char*> argv;
    std::string program = BRINDLE_CLI;
    argv.push_back(program.data());
    // The words are copied because execv takes non-const char*. argv points into this copy and
    // into program, and both must outlive the execv call.
    std::vector<std::string> words = args;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        return result;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execv(argv[0], argv.data());
        // This is reached only if execv failed, and 127 is the status a shell uses. _exit skips
        // the atexit handlers and stdio flushing copied from the parent.
        _exit(127);
    }
    close(out[1]);
    close(err[1]);

    const auto deadline = std::chrono::steady_clock::now() + kHangAfter;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.hung = true;
            break;
        }
        // With killWhen, poll waits 1 ms so the check runs often; otherwise it waits until the
        // deadline.
        const int wait = killWhen ? 1 : static_cast<int>(left.count());
        if (poll(fds, 2, wait) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP)) != 0 &&
                !Drain(fds[i].fd, *texts[i])) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
        if (killWhen && killWhen())
            break;
    }
    // A stream still open means the loop left early through a hang, killWhen or a poll error, so
    // the child is killed before it is reaped.
    if (open > 0)
        kill(child, SIGKILL);
    for (pollfd& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // status is set only on a normal exit; killed is set only for death by SIGKILL.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

} // namespace brindle::cli
