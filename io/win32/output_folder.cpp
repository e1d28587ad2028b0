#include "io/output_folder.h"

#include "io/win32/win32_support.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace brindle::io {

struct OutputFolder::Native {
    Handle folder;
};

namespace {

constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY |
                                      FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

constexpr NTSTATUS kNameNotFound = static_cast<NTSTATUS>(0xC0000034); // OBJECT_NAME_NOT_FOUND
constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035);

// Whether what was opened at name is a reparse point. Windows tells it of
// the handle opened with FILE_OPEN_REPARSE_POINT; wine opens through a Unix
// link all the same and tells it only of the name, so both are asked.
bool IsReparsePoint(HANDLE folder, const std::wstring& name, HANDLE opened) {
    if ((AttributesOf(opened) & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return true;
    const std::optional<DWORD> atName = AttributesAt(folder, name);
    return atName && (*atName & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Why whatever stands at name is not written into or over, or nullopt for
// a regular file.
std::optional<Failure> StandingInTheWay(HANDLE folder, const std::wstring& name, HANDLE existing) {
    if (IsReparsePoint(folder, name, existing))
        return Refusal(FailureKind::IsLink);
    if ((AttributesOf(existing) & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Refusal(FailureKind::IsFolder);
    if (GetFileType(existing) != FILE_TYPE_DISK)
        return Refusal(FailureKind::NotRegular);
    return std::nullopt;
}

DWORD WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
    constexpr size_t kChunk = size_t{1} << 30;
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kChunk));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes = bytes.subspan(written);
    }
    return 0;
}

// Marks an open file for deletion when it is closed.
void Discard(Handle& file) {
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(file.Get(), FileDispositionInfo, &dispose, sizeof dispose);
    file.Close();
}

// Renames the open file to name inside folder, replacing what is there:
// the rename is relative to the folder's handle, as renameat is.
NTSTATUS RenameInto(HANDLE file, HANDLE folder, const std::wstring& name) {
    const size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFORMATION) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = folder;
    rename->FileNameLength = static_cast<ULONG>(nameBytes);
    std::copy(name.begin(), name.end(), rename->FileName);
    IO_STATUS_BLOCK status{};
    return NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size()),
                                FileRenameInformation);
}

} // namespace

OutputFolder::OutputFolder(std::unique_ptr<Native> native) : native_(std::move(native)) {}
OutputFolder::OutputFolder(OutputFolder&& other) noexcept = default;
OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept = default;
OutputFolder::~OutputFolder() = default;

OutputFolder OutputFolder::Open(const std::string& path, bool makeMissing, Failure& failure) {
    if (path.empty()) {
        // Worded as on POSIX: the folder named nothing at all.
        failure = Refusal(FailureKind::NotFound);
        return OutputFolder(nullptr);
    }
    const std::wstring wide = WidePath(path);
    auto open = [&] {
        return Handle(CreateFileW(wide.c_str(), kFolderAccess | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    };
    Handle folder = open();
    DWORD error = folder.IsOpen() ? 0 : GetLastError();
    if (!folder.IsOpen() && makeMissing &&
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
        std::error_code made;
        std::filesystem::create_directories(std::filesystem::path(wide), made);
        if (made) {
            failure = FailureOf(made);
            return OutputFolder(nullptr);
        }
        folder = open();
        error = folder.IsOpen() ? 0 : GetLastError();
    }
    if (!folder.IsOpen()) {
        failure = FailureOf(error);
        return OutputFolder(nullptr);
    }
    if ((AttributesOf(folder.Get()) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        failure = Refusal(FailureKind::NotFolder);
        return OutputFolder(nullptr);
    }
    return OutputFolder(std::make_unique<Native>(Native{std::move(folder)}));
}

OutputFolder OutputFolder::Subfolder(const std::string& name, Failure& failure) const {
    if (!IsOneComponent(name)) {
        failure = FailureOf(ERROR_INVALID_NAME);
        return OutputFolder(nullptr);
    }
    // The name itself is opened, never what a reparse point (a symbolic
    // link, a junction) there leads to; one found there is refused.
    const std::wstring wideName = WideFromUtf8(name);
    Handle folder;
    const NTSTATUS status =
        OpenRelative(native_->folder.Get(), wideName,
                     {kFolderAccess, FILE_OPEN_IF, FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT,
                      FILE_ATTRIBUTE_NORMAL},
                     folder);
    if (status < 0) {
        failure = FailureOfStatus(status);
        return OutputFolder(nullptr);
    }
    if (IsReparsePoint(native_->folder.Get(), wideName, folder.Get())) {
        failure = Refusal(FailureKind::IsLink);
        return OutputFolder(nullptr);
    }
    return OutputFolder(std::make_unique<Native>(Native{std::move(folder)}));
}

std::optional<WriteFailure> OutputFolder::WriteFile(const std::string& name,
                                                    std::span<const uint8_t> bytes,
                                                    bool durable) const {
    using Step = WriteFailure::Step;
    if (!IsOneComponent(name))
        return WriteFailure::At(
            Step::Create, FailureOf(name.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME));
    const HANDLE parent = native_->folder.Get();
    const std::wstring wideName = WideFromUtf8(name);

    // What stands at the name is looked at itself, not through a link.
    Handle existing;
    NTSTATUS status = OpenRelative(
        parent, wideName,
        {FILE_READ_ATTRIBUTES, FILE_OPEN, FILE_OPEN_REPARSE_POINT, FILE_ATTRIBUTE_NORMAL},
        existing);
    if (status >= 0) {
        if (std::optional<Failure> refused = StandingInTheWay(parent, wideName, existing.Get()))
            return WriteFailure::At(Step::Create, std::move(*refused));
        // A rename asks only the folder's permission: the file's own must
        // allow writing too, or a read-only file would be replaced. The
        // read-only attribute is looked at itself, as an administrator's
        // open for writing passes it by; then the file is opened without
        // truncating, and closed at once.
        if ((AttributesOf(existing.Get()) & FILE_ATTRIBUTE_READONLY) != 0)
            return WriteFailure::At(Step::Create, FailureOf(ERROR_ACCESS_DENIED));
        Handle probe;
        status =
            OpenRelative(parent, wideName,
                         {FILE_WRITE_DATA, FILE_OPEN,
                          FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE, FILE_ATTRIBUTE_NORMAL},
                         probe);
        if (status < 0)
            return WriteFailure::At(Step::Create, FailureOfStatus(status));
    } else if (status != kNameNotFound) {
        return WriteFailure::At(Step::Create, FailureOfStatus(status));
    }
    existing.Close();

    // FILE_CREATE makes a fresh file or fails; it never opens what is there.
    Handle file;
    for (int attempt = 0; !file.IsOpen() && attempt < 100; ++attempt) {
        status =
            OpenRelative(parent, WideFromUtf8(TemporaryName()),
                         {GENERIC_WRITE | DELETE, FILE_CREATE,
                          FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, FILE_ATTRIBUTE_HIDDEN},
                         file);
        if (status < 0 && status != kNameCollision)
            return WriteFailure::At(Step::Create, FailureOfStatus(status));
    }
    if (!file.IsOpen())
        return WriteFailure::At(Step::Create, FailureOf(ERROR_FILE_EXISTS));

    DWORD error = WriteAll(file.Get(), bytes);
    if (error == 0 && durable && !FlushFileBuffers(file.Get()))
        error = GetLastError();
    if (error != 0) {
        Discard(file);
        return WriteFailure::At(Step::Write, FailureOf(error));
    }
    // The temporary file was hidden while it was being written; the file
    // that takes the name is not.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(file.Get(), FileBasicInfo, &basic, sizeof basic);
    if (status = RenameInto(file.Get(), parent, wideName); status < 0) {
        Discard(file);
        return WriteFailure::At(Step::Replace, FailureOfStatus(status));
    }
    if (DWORD closeError = file.Close(); closeError != 0)
        return WriteFailure::At(Step::Write, FailureOf(closeError));
    return std::nullopt;
}

} // namespace brindle::io
