#include "global/Folders.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "global/PathText.h"

#if defined(_WIN32)
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
constexpr char Sep = '\\';
#else
constexpr char Sep = '/';
#endif

std::string WithSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += Sep;
    return dir;
}

std::string WithoutSeparator(std::string dir)
{
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}

bool IsFolder(const std::string& dir)
{
    std::error_code ec;
    return fs::is_directory(PathOf(dir), ec);
}

bool IsFile(const std::string& name)
{
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

// The folder holding dir (without separator); empty at the top.
std::string ParentOf(const std::string& dir)
{
    const std::string d = WithoutSeparator(dir);
    const size_t cut = d.find_last_of("/\\");
    if (cut == std::string::npos || cut == 0)
        return cut == 0 ? d.substr(0, 1) : std::string();
    return d.substr(0, cut);
}

#if defined(_WIN32)
std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR wide = nullptr;
    std::string text;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &wide) == S_OK && wide)
        text = TextOf(fs::path(wide));
    CoTaskMemFree(wide);
    return text;
}

std::string Environment(const wchar_t* name)
{
    const wchar_t* v = _wgetenv(name);
    return v && *v ? TextOf(fs::path(v)) : std::string();
}
#else
std::string Environment(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

// XDG_DOCUMENTS_DIR from the desktop's user-dirs.dirs: a line
// XDG_DOCUMENTS_DIR="$HOME/Documents" (only $HOME is expanded there).
std::string UserDirsDocuments(const std::string& home, const std::string& configHome)
{
    std::ifstream in(PathOf(configHome + "/user-dirs.dirs"));
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (!value.empty() && value.front() == '/' && WithoutSeparator(value) != WithoutSeparator(home))
            return WithoutSeparator(value);
        return {};  // the home folder itself means "no documents folder"
    }
    return {};
}
#endif

bool MakeFolder(const std::string& dir, std::string* why)
{
    std::error_code ec;
    fs::create_directories(PathOf(dir), ec);
    if (IsFolder(dir))
        return true;
    if (why)
        *why = "the folder \"" + WithoutSeparator(dir) + "\" cannot be made: " +
               (ec ? ec.message() : std::string("a file has its name")) + ".";
    return false;
}

}  // namespace

const char* InstrumentLibraryFileName()
{
#if defined(_WIN32)
    return "TorvaneUSB.dll";
#else
    return "libTorvaneUSB.so";
#endif
}

std::string ExecutableDir()
{
    std::string path;
#if defined(_WIN32)
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n > 0 && n < buffer.size()) {
        buffer.resize(n);
        path = TextOf(fs::path(buffer));
    }
#else
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer)
        path.assign(buffer, static_cast<size_t>(n));
#endif
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return {};
    return path.substr(0, cut + 1);
}

TUserPlaces ProcessUserPlaces()
{
    TUserPlaces p;
#if defined(_WIN32)
    p.DataHome = KnownFolder(FOLDERID_RoamingAppData);
    if (p.DataHome.empty())
        p.DataHome = Environment(L"APPDATA");
    p.Documents = KnownFolder(FOLDERID_Documents);
    if (p.Documents.empty()) {
        const std::string profile = Environment(L"USERPROFILE");
        if (!profile.empty())
            p.Documents = profile + "\\Documents";
    }
#else
    const std::string home = Environment("HOME");
    p.DataHome = Environment("XDG_DATA_HOME");
    if (p.DataHome.empty() && !home.empty())
        p.DataHome = home + "/.local/share";
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    if (!config.empty())
        p.Documents = UserDirsDocuments(home, config);
    if (p.Documents.empty() && !home.empty())
        p.Documents = home + "/Documents";
#endif
    p.DataHome = WithoutSeparator(p.DataHome);
    p.Documents = WithoutSeparator(p.Documents);
    return p;
}

bool IsWritableFolder(const std::string& folder)
{
#if defined(_WIN32)
    // The read-only attribute says nothing about a folder's access list:
    // only making a file tells. The probe goes away when its handle closes.
    const fs::path probe =
        PathOf(WithSeparator(folder)) / (L".vesk-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp");
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
#else
    const char* dir = folder.empty() ? "." : folder.c_str();
    if (::access(dir, W_OK | X_OK) != 0)
        return false;
    // The administrator may write anywhere; a folder that nobody is meant to
    // write (no write permission at all) still counts as read-only for him.
    struct stat st {};
    return ::geteuid() != 0 || (::stat(dir, &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0);
#endif
}

TFolderLayout DecideFolders(const std::string& programDir, const TUserPlaces& places)
{
    TFolderLayout l;
    l.ProgramDir = WithSeparator(programDir);
    const std::string beside = l.ProgramDir + "system" + Sep;
    if (IsFolder(beside) && IsWritableFolder(beside)) {
        l.Mode = TFolderMode::Portable;
        l.DataDir = l.UserDir = beside;
        l.Documents = l.ProgramDir + "sauvegardes" + Sep;
        l.ShareDir = l.ProgramDir;
        return l;
    }

    l.Mode = TFolderMode::Installed;
    // <prefix>/bin/ for the program, <prefix>/lib[/<triplet>]/vesk-hr/ for the
    // instrument library: the prefix is one to three folders up.
    std::string share;
    std::string up = l.ProgramDir;
    for (int level = 1; level <= 3; ++level) {
        up = ParentOf(up);
        const std::string candidate = WithSeparator(up) + "share" + Sep + "vesk-hr" + Sep;
        if (level == 1)
            share = candidate;
        if (IsFolder(candidate + "system")) {
            share = candidate;
            break;
        }
        if (up.empty())
            break;
    }
    if (IsFolder(share + "system") || !IsFolder(beside)) {
        l.DataDir = share + "system" + Sep;
        l.ShareDir = share;
    } else {  // a read-only copy of the portable layout
        l.DataDir = beside;
        l.ShareDir = l.ProgramDir;
    }
    if (places.DataHome.empty()) {
        l.UserDir = l.DataDir;  // nowhere else: writes then tell why they fail
    } else {
        l.UserDir = WithSeparator(places.DataHome) + UserFolderName + Sep + "system" + Sep;
    }
    const std::string documents = !places.Documents.empty() ? places.Documents : places.DataHome;
    l.Documents = documents.empty() ? l.ProgramDir : WithSeparator(documents) + UserFolderName + Sep;
    return l;
}

std::string DataFileToRead(const TFolderLayout& layout, const std::string& name)
{
    if (layout.UserDir != layout.DataDir && IsFile(layout.UserDir + name))
        return layout.UserDir + name;
    return layout.DataDir + name;
}

std::string DataFileToWrite(const TFolderLayout& layout, const std::string& name, std::string* why)
{
    if (!MakeFolder(layout.UserDir, why))
        return {};
    return layout.UserDir + name;
}

std::string DocumentsFolder(const TFolderLayout& layout)
{
    MakeFolder(layout.Documents, nullptr);
    return layout.Documents;
}

const char* PrivateLibraryDir()
{
    // Set by the build to the folder it installs the library in.
#ifdef VESK_PRIVATE_LIBDIR
    return VESK_PRIVATE_LIBDIR;
#else
    return "lib/vesk-hr";
#endif
}

std::string DefaultInstrumentLibrary(const std::string& programDir)
{
    const std::string dir = WithSeparator(programDir);
    const std::string beside = dir + InstrumentLibraryFileName();
    if (IsFile(beside))
        return beside;
    const std::string up = ParentOf(dir);
    const std::string own = WithSeparator(up) + PrivateLibraryDir() + "/" + InstrumentLibraryFileName();
    if (!up.empty() && IsFile(own))
        return own;
    return beside;
}
