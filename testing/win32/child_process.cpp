// The child process on Windows: CreateProcessW with a command line quoted
// the way the C runtime splits it, pipes read and written by threads of
// their own so that neither side waits on the other, a job object for the
// memory cap and the peak.
#include "testing/child_process.h"

#include "io/win32/win32_support.h"

#include <psapi.h>

#include <algorithm>
#include <cwctype>
#include <thread>

namespace brindle::fixture {
namespace {

using Clock = std::chrono::steady_clock;

// Worded as on POSIX where the tests compare: a program that is not there.
std::string SystemText(DWORD error) {
    // Both not-found codes get the POSIX wording so that tests can compare the same text on every
    // system; any other code becomes its number, e.g. 5 gives "system error 5".
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return "No such file or directory";
    return "system error " + std::to_string(error);
}

using io::Handle;

// One argument quoted so that the C runtime's splitting gives it back as it
// is: backslashes count only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    // An argument with no space, tab, newline, vertical tab or quote goes in bare. An empty
    // argument is still quoted, because nothing at all would drop it from the child's list.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    // Each pass takes one run of backslashes and the character after it. Before a quote, n
    // backslashes become 2n+1 so the quote stays literal: \" becomes \\\". Elsewhere the
    // backslashes are copied as they are.
    for (auto it = argument.begin();; ++it) {
        size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        line += *it;
    }
    line += L'"';
}

// This process's environment with the run's variables set on top; names
// compare without case, as Windows has them.
std::wstring EnvironmentBlock(const ChildRun& run) {
    // The names must have equal lengths and match after towupper on each character, so "Path"
    // matches "PATH".
    auto sameName = [](std::wstring_view a, std::wstring_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
                   return std::towupper(x) == std::towupper(y);
               });
    };
    std::wstring block;
    // The block holds NUL-terminated entries and ends with an empty one, which is where the loop
    // stops.
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* entry = current; entry && *entry; entry += wcslen(entry) + 1) {
        const std::wstring_view variable(entry);
        // The search for '=' starts at the second character, so a name that begins with '=' keeps
        // it. An entry with no later '=' counts whole as its name.
        const std::wstring_view name = variable.substr(0, variable.find(L'=', 1));
        bool replaced = false;
        // An inherited entry is dropped when any of the run's names matches it; the run's own
        // pairs are all appended below.
        for (const auto& [setName, value] : run.environment)
            replaced = replaced || sameName(name, io::WideFromUtf8(setName));
        if (!replaced) {
            block += variable;
            block += L'\0';
        }
    }
    if (current)
        FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : run.environment) {
        block += io::WideFromUtf8(name + "=" + value);
        block += L'\0';
    }
    // This final NUL ends the block after the last entry's own terminator.
    block += L'\0';
    return block;
}

// The duplicate is made inheritable so the child can receive this process's standard handle. If
// DuplicateHandle fails, copy stays null.
Handle Inheritable(HANDLE handle) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
    return Handle(copy);
}

// What the child's stream is joined to (inheritable), and for a capture the
// pipe's end that this process reads.
bool OpenTarget(const ChildOutput& output, DWORD standard, Handle& readEnd, Handle& target,
                std::string& failure) {
    // Every handle created with these attributes can be inherited by the child.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    switch (output.to) {
    case ChildOutput::To::Capture: {
        HANDLE read = nullptr, write = nullptr;
        if (CreatePipe(&read, &write, &inherit, 0)) {
            readEnd = Handle(read);
            target = Handle(write);
            // Only the write end goes to the child; this process keeps the read end and reads it.
            // If CreatePipe fails, target stays unopened and the check below reports it.
            SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
        }
        break;
    }
    case ChildOutput::To::Discard:
        target = Handle(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, 0, nullptr));
        break;
    case ChildOutput::To::File:
        target = Handle(CreateFileW(io::WideFromUtf8(output.file).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
        break;
    case ChildOutput::To::Inherit:
        target = Inheritable(GetStdHandle(standard));
        break;
    }
    // The path is put in front only when a file is named, e.g. "out.txt: system error 5".
    if (!target.IsOpen())
        failure = (output.file.empty() ? "" : output.file + ": ") + SystemText(GetLastError());
    return target.IsOpen();
}

// Reads block, which is why each pipe gets a thread of its own. The loop ends when ReadFile fails,
// as it does once every write end is closed, or when it returns zero bytes.
void ReadAll(HANDLE pipe, std::string& into) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

} // namespace

ChildResult RunChild(const ChildRun& run) {
    ChildResult result;
    // refuse writes "cannot run PROGRAM: reason" into err and returns the result as it stands,
    // before started is set.
    const auto refuse = [&](const std::string& reason) {
        result.err = "cannot run " + run.program + ": " + reason;
        return result;
    };
    std::string failure;
    // The error stream is opened only if the output stream opened; failure holds the text of
    // whichever one failed.
    Handle outRead, errRead, outTarget, errTarget;
    if (!OpenTarget(run.out, STD_OUTPUT_HANDLE, outRead, outTarget, failure) ||
        !OpenTarget(run.err, STD_ERROR_HANDLE, errRead, errTarget, failure))
        return refuse(failure);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle inSource, inWrite;
    if (run.input) {
        HANDLE read = nullptr, write = nullptr;
        if (!CreatePipe(&read, &write, &inherit, 0))
            return refuse(SystemText(GetLastError()));
        inSource = Handle(read);
        inWrite = Handle(write);
        // If the child inherited this write end, it would hold its own input open and never see
        // the input end after the writer thread closes this copy.
        SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    } else {
        // With no input, the child reads from NUL and gets end of input at once, instead of
        // reading this process's standard input.
        inSource = Handle(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr));
    }

    // A program named with a folder is started from there ("/" counts as
    // a separator, as everywhere on Windows); a bare name is looked up.
    std::wstring program = io::WideFromUtf8(run.program);
    // This is decided before the slashes are swapped, so both "/" and "\" count as a folder.
    const bool hasFolder = program.find_first_of(L"/\\") != std::wstring::npos;
    std::replace(program.begin(), program.end(), L'/', L'\\');
    std::wstring line;
    // The program is quoted as the first word, because the child's runtime takes it as argv[0].
    AppendQuoted(line, program);
    for (const std::string& argument : run.args) {
        line += L' ';
        AppendQuoted(line, io::WideFromUtf8(argument));
    }
    std::wstring environment = EnvironmentBlock(run);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inSource.Get();
    startup.hStdOutput = outTarget.Get();
    startup.hStdError = errTarget.Get();
    PROCESS_INFORMATION process{};
    // The job is always made, so its peak can be read even without a cap; the cap is set only when
    // memoryLimit is given.
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (run.memoryLimit && job.IsOpen()) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
        limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        limit.ProcessMemoryLimit = static_cast<SIZE_T>(*run.memoryLimit);
        SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limit, sizeof limit);
    }
    const auto start = Clock::now();
    // CREATE_SUSPENDED lets the process join the job before it runs any code, so the cap holds
    // from its first allocation. With no application name, the first word of line is looked up.
    // line.data() is passed because CreateProcessW may write into the command-line buffer.
    if (!CreateProcessW(hasFolder ? program.c_str() : nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED | CREATE_NO_WINDOW,
                        environment.data(), nullptr, &startup, &process)) {
        // As a shell reports a program it could not run.
        result.exitStatus = 127;
        // exitStatus is set before refuse copies the result, so the 127 is returned with the
        // message.
        return refuse(SystemText(GetLastError()));
    }
    result.started = true;
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    if (job.IsOpen())
        AssignProcessToJobObject(job.Get(), processHandle.Get());
    ResumeThread(threadHandle.Get());
    // This process's copies of the child's write ends are closed here. Otherwise the readers would
    // never see the end of the pipe after the child exits.
    outTarget.Close();
    errTarget.Close();
    inSource.Close();

    std::thread writer, outReader, errReader;
    // The input is written on its own thread so that a child blocked on a full output pipe cannot
    // stall this side. Chunks of at most 65536 bytes fit the DWORD count. Writing stops on a
    // failed or empty write, and closing inWrite gives the child end of input.
    if (run.input)
        writer = std::thread([&] {
            DWORD put = 0;
            const char* data = run.input->data();
            size_t left = run.input->size();
            while (left > 0 &&
                   WriteFile(inWrite.Get(), data, static_cast<DWORD>(std::min<size_t>(left, 65536)),
                             &put, nullptr) &&
                   put > 0) {
                data += put;
                left -= put;
            }
            inWrite.Close();
        });
    if (outRead.IsOpen())
        outReader = std::thread([&] { ReadAll(outRead.Get(), result.out); });
    if (errRead.IsOpen())
        errReader = std::thread([&] { ReadAll(errRead.Get(), result.err); });

    // The peak is sampled while the child runs, as wine keeps no account of
    // it once the child has ended.
    SIZE_T peak = 0;
    // The peak is the largest of the values seen so far, comparing peak pagefile use with peak
    // working set.
    const auto sample = [&] {
        PROCESS_MEMORY_COUNTERS counters{};
        if (K32GetProcessMemoryInfo(processHandle.Get(), &counters, sizeof counters))
            peak = std::max({peak, counters.PeakPagefileUsage, counters.PeakWorkingSetSize});
    };
    const bool bounded = run.timeout.has_value();
    const Clock::time_point deadline = bounded ? start + *run.timeout : Clock::time_point::max();
    // The wait is 1 ms when stopWhen is given, so it is asked often, and 10 ms otherwise. With no
    // timeout, the deadline is time_point::max and is never reached.
    while (WaitForSingleObject(processHandle.Get(), run.stopWhen ? 1 : 10) == WAIT_TIMEOUT) {
        sample();
        if (run.stopWhen && run.stopWhen()) {
            result.stopped = true;
            break;
        }
        if (bounded && Clock::now() >= deadline) {
            result.timedOut = true;
            break;
        }
    }
    // The child may have ended between the last wait and this check. In that case both flags are
    // cleared and its own exit code is kept; otherwise it is terminated with 1 and waited on, so
    // its pipe ends close.
    if (result.stopped || result.timedOut) {
        if (WaitForSingleObject(processHandle.Get(), 0) == WAIT_OBJECT_0)
            result.stopped = result.timedOut = false; // it had ended already
        else
            TerminateProcess(processHandle.Get(), 1);
        WaitForSingleObject(processHandle.Get(), INFINITE);
    }
    // The threads are joined only after the child has ended, when its pipes are closed and the
    // reads and writes return.
    for (std::thread* thread : {&writer, &outReader, &errReader})
        if (thread->joinable())
            thread->join();
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    DWORD code = 0;
    // A stopped or timed-out run keeps whatever exitStatus it already had.
    if (!result.stopped && !result.timedOut && GetExitCodeProcess(processHandle.Get(), &code))
        result.exitStatus = static_cast<int>(code);
    sample();
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION usage{};
    if (job.IsOpen() && QueryInformationJobObject(job.Get(), JobObjectExtendedLimitInformation,
                                                  &usage, sizeof usage, nullptr))
        peak = std::max(peak, usage.PeakProcessMemoryUsed);
    // Bytes become MiB: 52428800 bytes gives 50.0.
    result.peakMiB = static_cast<double>(peak) / (1024.0 * 1024.0);
    return result;
}

// Returns false when ntdll exports wine_get_version, as it does under Wine, and true otherwise.
bool MemoryLimitsHold() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
}

} // namespace brindle::fixture
