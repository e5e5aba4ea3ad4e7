#include "global/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "global/NativePath.h"

namespace fs = std::filesystem;

namespace {

std::string Cause(int err) { return std::string(std::strerror(err)) + "."; }

bool IsHexDigits(std::string_view s, size_t count)
{
    return s.size() == count && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The part of a temporary file's name that stands for its target, or nothing.
bool SplitTempName(std::string_view file, std::string_view& target)
{
    const std::string_view mark = TempFileMark, end = TempFileEnd;
    if (file.size() < mark.size() + 8 + end.size() || file.substr(file.size() - end.size()) != end)
        return false;
    file.remove_suffix(end.size());
    if (!IsHexDigits(file.substr(file.size() - 8), 8))
        return false;
    file.remove_suffix(8);
    if (file.size() < mark.size() || file.substr(file.size() - mark.size()) != mark)
        return false;
    file.remove_suffix(mark.size());
    target = file;
    return true;
}

// ---- the platform's file calls: exclusive creation, full write, flush to disk

#ifdef _WIN32
int OpenExclusive(const fs::path& p)
{
    return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long WriteSome(int fd, const char* p, size_t n)
{
    return _write(fd, p, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
}
int OpenForSync(const fs::path& p) { return _wopen(p.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT); }
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
void SyncFolder(const fs::path&) {}  // a rename is journalled by NTFS
#else
int OpenExclusive(const fs::path& p)
{
    // O_EXCL fails on anything already there, a dangling link included.
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}
long WriteSome(int fd, const char* p, size_t n) { return static_cast<long>(::write(fd, p, n)); }
int OpenForSync(const fs::path& p) { return ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
// The rename itself reaches the disk only with the folder's entry.
void SyncFolder(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

bool WriteAll(int fd, const char* p, size_t n, int& err)
{
    while (n > 0) {
        const long done = WriteSome(fd, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (done == 0) {
            err = ENOSPC;
            return false;
        }
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

uint32_t RandomSuffix()
{
    static std::atomic<uint64_t> calls{0};
    uint64_t seed = calls.fetch_add(1) * 0x9E3779B97F4A7C15ull ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        seed ^= static_cast<uint64_t>(std::random_device{}()) << 32;
    } catch (...) {
        // No entropy source: the clock and the counter still give fresh names.
    }
    std::mt19937 gen(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    return static_cast<uint32_t>(gen());
}

// Leftovers of writes that never finished: temporary files nobody has
// touched for a while, whatever their target. A younger one may be another
// save of the same file running now (another window, a script) and is left
// alone. Links, which no writer makes, are removed as links at once; folders
// are left alone.
void RemoveStaleTemps(const fs::path& dir)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& e : it) {
        const std::string file = Utf8OfPath(e.path().filename());
        std::string_view owner;
        if (!SplitTempName(file, owner))
            continue;
        const fs::file_status st = e.symlink_status(ec);
        if (ec || !(fs::is_regular_file(st) || fs::is_symlink(st)))
            continue;
        bool stale = fs::is_symlink(st);
        if (!stale) {
            const auto written = e.last_write_time(ec);
            stale = !ec && now - written > std::chrono::minutes(StaleTempMinutes);
        }
        if (stale)
            fs::remove(e.path(), ec);
    }
}

}  // namespace

bool IsTempFileName(const std::string& fileName)
{
    std::string_view owner;
    return SplitTempName(fileName, owner);
}

bool IsTempFileNameOf(const std::string& fileName, const std::string& targetFileName)
{
    std::string_view owner;
    return SplitTempName(fileName, owner) && owner == targetFileName;
}

TAtomicWrite WriteFileAtomically(const std::string& name, const void* data, size_t size)
{
    return WriteFileAtomically(name, data, size, RandomSuffix);
}

namespace {

fs::path FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// A file the user may not write is not replaced behind their back, even
// though the folder would allow the rename. The permission bits are read as
// well, since the superuser may write anything.
bool ReadOnlyTarget(const fs::path& target)
{
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    if (ec || !fs::is_regular_file(st))
        return false;
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((st.permissions() & anyWrite) == fs::perms::none)
        return true;
#ifdef _WIN32
    return false;
#else
    return ::access(target.c_str(), W_OK) != 0;
#endif
}

// Checks the target, sweeps old leftovers and creates a fresh temporary
// file beside it, exclusively; fd is open on it.
TAtomicWrite OpenTemp(const fs::path& target, const std::function<uint32_t()>& nextSuffix, fs::path& temp, int& fd)
{
    fd = -1;
    const std::string targetFile = Utf8OfPath(target.filename());
    if (targetFile.empty())
        return {false, "it names no file."};
    if (ReadOnlyTarget(target))
        return {false, "the file is read-only; it was not replaced."};
    const fs::path dir = FolderOf(target);
    RemoveStaleTemps(dir);

    // A fresh name for each try: an existing entry, whatever it is, is never opened.
    int err = 0;
    for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(nextSuffix()));
        temp = dir / NativePath(targetFile + TempFileMark + hex + TempFileEnd);
        fd = OpenExclusive(temp);
        err = errno;
        if (fd < 0 && err != EEXIST)
            break;
    }
    if (fd < 0)
        return {false, Cause(err)};
    return {};
}

#ifdef _WIN32
// MoveFileExW replaces the target in one step, as rename does elsewhere, and
// returns once the move is on the disk. A target another program holds open
// for a moment (a virus scanner, an indexer) refuses it: tried again briefly.
// ReplaceFileW is not used: it keeps a backup of its own beside the target,
// which it may leave behind when two saves of one file meet.
void ReplaceTarget(const fs::path& temp, const fs::path& target, std::error_code& ec)
{
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ec.clear();
            return;
        }
        const DWORD err = GetLastError();
        ec = std::error_code(static_cast<int>(err), std::system_category());
        if ((err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION) || attempt == 20)
            return;
        Sleep(25);
    }
}
#else
void ReplaceTarget(const fs::path& temp, const fs::path& target, std::error_code& ec) { fs::rename(temp, target, ec); }
#endif

// The temporary file, complete and closed, takes the target's place.
TAtomicWrite Commit(const fs::path& temp, const fs::path& target)
{
    std::error_code ec;
    // Checked again: the file may have been made read-only meanwhile.
    if (ReadOnlyTarget(target)) {
        fs::remove(temp, ec);
        return {false, "the file is read-only; it was not replaced."};
    }
    // A replaced file keeps its permissions.
    const fs::file_status old = fs::symlink_status(target, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(temp, old.permissions(), ec);
    ec.clear();
    ReplaceTarget(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return {false, ec.message() + "."};
    }
    SyncFolder(FolderOf(target));
    return {};
}

}  // namespace

TAtomicWrite WriteFileAtomically(const std::string& name, const void* data, size_t size,
                                 const std::function<uint32_t()>& nextSuffix)
{
    const fs::path target = NativePath(name);
    fs::path temp;
    int fd = -1;
    TAtomicWrite opened = OpenTemp(target, nextSuffix, temp, fd);
    if (!opened.Ok)
        return opened;

    int err = 0;
    auto fail = [&](int why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return TAtomicWrite{false, Cause(why)};
    };
    if (!WriteAll(fd, static_cast<const char*>(data), size, err)) {
        CloseFile(fd);
        return fail(err);
    }
    // On the disk before it takes the target's place: a power cut after the
    // rename must find the new bytes, not an empty file.
    if (SyncFile(fd) != 0) {
        err = errno;
        CloseFile(fd);
        return fail(err);
    }
    if (CloseFile(fd) != 0)
        return fail(errno);
    return Commit(temp, target);
}

TAtomicWrite CreateTempFileFor(const std::string& name, std::string& temp)
{
    fs::path path;
    int fd = -1;
    TAtomicWrite opened = OpenTemp(NativePath(name), RandomSuffix, path, fd);
    if (!opened.Ok)
        return opened;
    CloseFile(fd);
    temp = Utf8OfPath(path);
    return {};
}

TAtomicWrite ReplaceWithTempFile(const std::string& temp, const std::string& name)
{
    const int fd = OpenForSync(NativePath(temp));
    if (fd < 0 || SyncFile(fd) != 0) {
        const int err = errno;
        if (fd >= 0)
            CloseFile(fd);
        DiscardTempFile(temp);
        return {false, Cause(err)};
    }
    CloseFile(fd);
    return Commit(NativePath(temp), NativePath(name));
}

void DiscardTempFile(const std::string& temp)
{
    std::error_code ignored;
    fs::remove(NativePath(temp), ignored);
}
