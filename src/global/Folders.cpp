/*
 * Works out the program's folders from whether a writable "system" folder sits beside the
 * executable and from the user folders kept in GlobalState. FolderLayout probes that folder anew
 * on every call, and the public functions branch on its answer. Each returns a path with a
 * trailing separator, or empty text, which leaves names relative to the working folder. They read
 * GlobalState.AppDir, so InitGlobalState comes first. DataFileToWrite and UserFilesDir also create
 * the folder they return.
 */
#include "global/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "global/Global.h"
#include "global/NativePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* ProgramFolderName = "VESK HR";

std::string WithSeparator(std::string dir)
{
    // Empty stays empty, so a missing folder keeps paths relative instead of starting them at the
    // root; either separator counts as already there.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += static_cast<char>(fs::path::preferred_separator);
    return dir;
}

std::string Environment(const char* name)
{
#ifdef _WIN32
    // The variable's wide value, so that a user name outside the code page survives.
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    // The name is widened one char at a time, which holds for the ASCII variable names passed
    // here.
    const wchar_t* value = _wgetenv(wide.c_str());
    return value ? Utf8OfPath(fs::path(value)) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

// A folder this user may add files to. The permission bits are read as well:
// the superuser may write anywhere, yet a folder made read-only is meant to
// be left alone.
bool WritableFolder(const fs::path& dir)
{
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (ec || !fs::is_directory(st))
        return false;
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A folder with no write bit for anyone is refused even when the system would let this user
    // write there.
    if ((st.permissions() & anyWrite) == fs::perms::none)
        return false;
#ifdef _WIN32
    // Folder rights are not in the attributes Windows reports: try a file.
    const fs::path probe = dir / ("~vesk" + std::to_string(GetCurrentProcessId()) + ".probe");
    // CREATE_NEW with delete-on-close leaves no probe file once the handle is closed.
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
#else
    // access judges the real user's right, after the permission bits above.
    return ::access(dir.c_str(), W_OK) == 0;
#endif
}

// AppDir ends with a separator or is empty; when empty, this gives "system" in the working folder.
fs::path BesideExecutable(const char* name) { return NativePath(GlobalState.AppDir) / name; }

// <prefix>/share/vesk-hr for an executable in <prefix>/bin.
std::string InstalledShareDir()
{
    // Example: AppDir "/opt/p/bin/" gives "/opt/p/share/" plus the program's folder and a
    // separator, with the ".." folded away.
    const fs::path appDir = NativePath(GlobalState.AppDir.empty() ? "." : GlobalState.AppDir);
    return WithSeparator(Utf8OfPath((appDir / ".." / "share" / "vesk-hr").lexically_normal()));
}

bool Exists(const std::string& file)
{
    std::error_code ec;
    return fs::exists(NativePath(file), ec);
}

// Makes a folder and its parents; false when it is still missing.
bool MakeFolder(const std::string& dir)
{
    std::error_code ec;
    fs::create_directories(NativePath(dir), ec);
    // Errors from create_directories are ignored; success is judged by whether the folder exists
    // afterwards.
    return fs::is_directory(NativePath(dir), ec);
}

}  // namespace

std::string DefaultUserDataDir()
{
#ifdef _WIN32
    const std::string base = Environment("APPDATA");
#else
    std::string base = Environment("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored in favour of HOME/.local/share, and with no
    // HOME the result is empty.
    if (base.empty() || base.front() != '/') {
        const std::string home = Environment("HOME");
        base = home.empty() ? std::string() : WithSeparator(home) + ".local/share";
    }
#endif
    // Example: HOME "/home/u" gives "/home/u/.local/share/", then the program folder name and a
    // separator.
    return base.empty() ? std::string() : WithSeparator(WithSeparator(base) + ProgramFolderName);
}

std::string DefaultDocumentsDir()
{
#ifdef _WIN32
    const std::string home = Environment("USERPROFILE");
#else
    const std::string home = Environment("HOME");
#endif
    return home.empty() ? std::string() : WithSeparator(WithSeparator(home) + "Documents");
}

void SetUserFolders(const std::string& userDataDir, const std::string& documentsDir)
{
    // Empty inputs stay empty.
    GlobalState.UserDataDir = WithSeparator(userDataDir);
    GlobalState.DocumentsDir = WithSeparator(documentsDir);
}

TFolderLayout FolderLayout()
{
    // Only writability decides, so a read-only "system" folder beside the executable still means
    // Installed.
    return WritableFolder(BesideExecutable("system")) ? TFolderLayout::Portable : TFolderLayout::Installed;
}

std::string PackagedDataDir()
{
    std::error_code ec;
    const fs::path beside = BesideExecutable("system");
    // Used even when it is not writable, so an installed program can still read a "system" folder
    // beside itself.
    if (fs::is_directory(beside, ec))
        return WithSeparator(Utf8OfPath(beside));
    return WithSeparator(InstalledShareDir() + "system");
}

std::string SharedFilesDir()
{
    if (FolderLayout() == TFolderLayout::Portable)
        return GlobalState.AppDir;
    return InstalledShareDir();
}

std::string WritableDataDir()
{
    if (FolderLayout() == TFolderLayout::Portable)
        return PackagedDataDir();
    // Without a home folder this is empty: the working folder.
    return GlobalState.UserDataDir;
}

std::string DataFileToRead(const std::string& name)
{
    if (FolderLayout() == TFolderLayout::Installed) {
        // The user's copy is looked for only when installed; a portable program has one data
        // folder.
        const std::string own = GlobalState.UserDataDir + name;
        if (Exists(own))
            return own;
    }
    return PackagedDataDir() + name;
}

std::string DataFileToWrite(const std::string& name)
{
    const std::string dir = WritableDataDir();
    // A failed MakeFolder is not reported here; an empty dir yields the bare name, relative to the
    // working folder.
    if (!dir.empty())
        MakeFolder(dir);
    return dir + name;
}

std::string UserFilesDir()
{
    std::string dir;
    if (FolderLayout() == TFolderLayout::Portable)
        dir = GlobalState.AppDir + "sauvegardes" + static_cast<char>(fs::path::preferred_separator);
    else
        dir = GlobalState.DocumentsDir.empty() ? std::string() : GlobalState.DocumentsDir + ProgramFolderName +
                                                                   static_cast<char>(fs::path::preferred_separator);
    if (!dir.empty())
        MakeFolder(dir);
    return dir;
}
