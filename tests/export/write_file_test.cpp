#include "export/write_file.h"

#include "base/app_error.h"
#include "testing/xom_builder.h"
#include "tests/fixture/platform_files.h"
#include "tests/fixture/small_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__linux__)
#include <csignal>
#include <sys/resource.h>
#endif

namespace brindle {
namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

std::string ErrorOf(const std::string& path, const Bytes& bytes) {
    try {
        WriteWholeFile(path, bytes);
    } catch (const AppError& error) {
        return error.what();
    }
    return "";
}

TEST(WriteWholeFile, CreatesOrReplacesTheFileWithExactlyTheBytes) {
    fixture::TempDir dir;
    const std::string path = (dir / "out.bin").string();
    WriteWholeFile(path, Bytes{1, 2, 3, 0, 5});
    EXPECT_EQ(fixture::ReadFile(path), (Bytes{1, 2, 3, 0, 5}));
#ifndef _WIN32
    // A replaced file keeps its permissions, as one written in place would.
    // (Windows files have no mode: a new file takes its folder's access.)
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    WriteWholeFile(path, Bytes{9});
    EXPECT_EQ(fixture::ReadFile(path), Bytes{9});
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    WriteWholeFile(path, Bytes{});
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fixture::FolderNames(dir.Path()), std::vector<std::string>{"out.bin"});
}

TEST(WriteWholeFile, NamesTheChosenPathWhenItCannotCreateTheFile) {
    fixture::TempDir dir;
    fs::create_directory(dir / "folder");
    for (std::string path : {(dir / "missing" / "out.bin").string(), (dir / "folder").string(),
                             (dir / "folder").string() + "/"}) {
        EXPECT_EQ(ErrorOf(path, Bytes{1}), "Cannot create file " + path);
        EXPECT_EQ(MessageBoxText(ErrorOf(path, Bytes{1})), "Cannot create file " + path + ".");
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST(WriteWholeFile, ReportsAFullDevice) {
    const std::optional<std::string> full = fixture::FullDevice();
    if (!full)
        GTEST_SKIP() << "this system has no device that is always full";
    EXPECT_EQ(ErrorOf(*full, Bytes(100, 7)), "Stream write error");
    EXPECT_EQ(ErrorOf(*full, Bytes(1 << 20, 7)), "Stream write error");
    // The device is not a half-made file: it stays.
    EXPECT_TRUE(fs::exists(*full));
}

TEST(WriteWholeFile, WritesIntoADeviceAsItStands) {
    for (const std::string& device : fixture::CharacterDevices()) {
        SCOPED_TRACE(device);
        EXPECT_EQ(ErrorOf(device, Bytes(1000, 7)), "");
    }
}

// What a hostile folder may hold at the chosen name. Nothing is written
// through a link or into a FIFO; a hard link is replaced as a name, so the
// other name keeps its bytes.
TEST(WriteWholeFile, NeverWritesThroughWhatStandsAtTheName) {
    const Bytes kept{5, 5, 5};
    struct Case {
        const char* what;
        // False when this system cannot make it.
        std::function<bool(const fs::path& name, const fs::path& outside)> plant;
        bool written;
    };
    const Case cases[] = {
        {"a link to a file outside",
         [&](const fs::path& name, const fs::path& outside) {
             return fixture::MakeLink(outside / "victim", name);
         },
         false},
        {"a link to nothing yet",
         [](const fs::path& name, const fs::path& outside) {
             return fixture::MakeLink(outside / "new", name);
         },
         false},
        {"a link to a folder outside",
         [](const fs::path& name, const fs::path& outside) {
             return fixture::MakeLink(outside, name, true);
         },
         false},
        {"a FIFO", [](const fs::path& name, const fs::path&) { return fixture::MakeFifo(name); },
         false},
        {"a hard link to a file outside",
         [](const fs::path& name, const fs::path& outside) {
             std::error_code error;
             fs::create_hard_link(outside / "victim", name, error);
             return !error;
         },
         true},
    };
    std::vector<std::string> notMade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::TempDir dir;
        fs::create_directory(dir / "out");
        fs::create_directory(dir / "outside");
        fixture::WriteFile(dir / "outside" / "victim", kept);
        const fs::path name = dir / "out" / "x.bin";
        if (!c.plant(name, dir / "outside")) {
            notMade.emplace_back(c.what);
            continue;
        }
        // A reader keeps a write into the FIFO from blocking, so such a
        // write would show as bytes here rather than hang the test.
        const fixture::FifoReader reader(name);

        const std::string error = ErrorOf(name.string(), Bytes{1, 2});

        if (c.written) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(fixture::ReadFile(name), (Bytes{1, 2}));
        } else {
            EXPECT_EQ(error, "Cannot create file " + name.string());
            EXPECT_EQ(fs::symlink_status(name).type() == fs::file_type::symlink,
                      std::string(c.what).starts_with("a link"));
        }
        EXPECT_FALSE(reader.SawBytes());
        EXPECT_EQ(fixture::ReadFile(dir / "outside" / "victim"), kept);
        EXPECT_EQ(fixture::FolderNames(dir / "outside"), std::vector<std::string>{"victim"});
        EXPECT_EQ(fixture::FolderNames(dir / "out"), std::vector<std::string>{"x.bin"});
    }
    if (!notMade.empty())
        GTEST_SKIP() << "this system could not make: " << fixture::JoinedNames(notMade);
}

#ifndef _WIN32
// Runs check() as a user other than root (nobody), in a child process when
// the test runs as root; check's result is true when it saw what it should.
bool AsAnOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteWholeFile, ReplacesOnlyAFileTheUserMayWrite) {
    // A folder anyone may write to, as a shared one would be: a rename there
    // is allowed, so only the file's own permission can stop a replace.
    fixture::TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all);
    struct Case {
        const char* what;
        fs::perms mode;
        bool ownedByTheUser;
    };
    for (const Case& c : std::vector<Case>{
             {"the user's own read-only file",
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
             {"another user's file",
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read,
              false},
         }) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / "kept.bin").string();
        fs::remove(path);
        fixture::WriteFile(path, Bytes{1, 2, 3});
        if (c.ownedByTheUser && geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        }
        if (!c.ownedByTheUser && geteuid() != 0) {
            GTEST_SKIP() << "needs a file of another user: run as root";
        }
        fs::permissions(path, c.mode);
        EXPECT_TRUE(AsAnOrdinaryUser([&] {
            return ErrorOf(path, Bytes{9, 9}) == "Cannot create file " + path;
        }));
        EXPECT_EQ(fixture::ReadFile(path), (Bytes{1, 2, 3}));
    }
}
#endif

// The user's own read-only file is kept, whoever the user is: on Windows
// an administrator's open for writing passes the read-only attribute by.
TEST(WriteWholeFile, KeepsAReadOnlyFile) {
    fixture::TempDir dir;
    const std::string path = (dir / "kept.bin").string();
    fixture::WriteFile(path, Bytes{1, 2, 3});
    fixture::MakeReadOnly(path);
#ifndef _WIN32
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes any file: ReplacesOnlyAFileTheUserMayWrite checks as nobody";
#endif
    EXPECT_EQ(ErrorOf(path, Bytes{9, 9}), "Cannot create file " + path);
    EXPECT_EQ(fixture::ReadFile(path), (Bytes{1, 2, 3}));
}

TEST(WriteWholeFile, AFullDiskKeepsTheOldFile) {
    fixture::TempDir dir;
    fs::create_directory(dir / "disk");
    fixture::SmallDisk disk(dir / "disk", 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const std::string path = (dir / "disk" / "old.bin").string();
    fixture::WriteFile(path, Bytes{1, 2, 3});

    EXPECT_EQ(ErrorOf(path, Bytes(1 << 20, 7)), "Stream write error");
    EXPECT_EQ(fixture::ReadFile(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(fixture::FolderNames(dir / "disk"), std::vector<std::string>{"old.bin"});
}

#if defined(__linux__)
// A file-size limit cuts a write short on an ordinary file, the way a full
// disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool Ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

TEST(WriteWholeFile, AShortWriteKeepsTheOldFile) {
    fixture::TempDir dir;
    const std::string path = (dir / "short.bin").string();
    fixture::WriteFile(path, Bytes{1, 2, 3});
    std::string error;
    {
        FileSizeLimit limit(4096);
        if (!limit.Ok())
            GTEST_SKIP() << "cannot set a file-size limit";
        error = ErrorOf(path, Bytes(100000, 7));
    }
    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(fixture::ReadFile(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(fixture::FolderNames(dir.Path()), std::vector<std::string>{"short.bin"});
}
#endif

} // namespace
} // namespace brindle
