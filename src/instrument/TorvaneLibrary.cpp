/*
 * Keeps the one process-wide binding of the board library. LoadTorvaneLibrary opens a file that
 * DefaultTorvaneLibraryPath chooses and binds its seven functions, while BindTorvaneFunctions
 * copies functions of this process; both begin with UnloadTorvaneLibrary, so an earlier binding
 * never survives a new attempt. Unloading clears every entry but keeps Path, so that a later
 * message can name the file last tried, and a non-null Handle is set only once all seven entries
 * are bound.
 */
#include "instrument/TorvaneLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "global/Global.h"
#include "global/NativePath.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#include <climits>
#endif

namespace {

// Starts with every entry null, so Loaded() is false until a load or a bind succeeds.
TTorvaneLibrary Library;

#if defined(_WIN32)
constexpr const char* LibraryFileName = "TorvaneUSB.dll";

void* OpenLibrary(const std::string& path, std::string& error)
{
    // Wide name: a folder outside the code page (a user's name) still loads.
    HMODULE h = LoadLibraryW(NativePath(path).c_str());
    if (!h)
        error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<void*>(h);
}
void* FindSymbol(void* handle, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void CloseLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
#else
constexpr const char* LibraryFileName = "libTorvaneUSB.so";

void* OpenLibrary(const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every undefined symbol at load time, so a library with unmet dependencies
    // fails here rather than at its first call.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror can return null, hence the plain message.
        const char* why = dlerror();
        error = why ? why : ("cannot load " + path);
    }
    return h;
}
void* FindSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void CloseLibrary(void* handle) { dlclose(handle); }
#endif

template <typename F>
void Bind(F& entry, void* symbol)
{
    entry = reinterpret_cast<F>(symbol);
}

}  // namespace

const TTorvaneLibrary& TorvaneLibrary() { return Library; }

std::string ExecutableDir()
{
    std::string path;
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, sizeof buffer / sizeof buffer[0]);
    // A result equal to the buffer size means the path was cut off, and it is then rejected.
    if (n > 0 && n < sizeof buffer / sizeof buffer[0])
        path = Utf8OfPath(std::filesystem::path(std::wstring(buffer, n)));
#else
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink writes no terminator and fills the whole buffer when the target is cut off, so only
    // a shorter result is kept, with its length.
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer)
        path.assign(buffer, static_cast<size_t>(n));
#endif
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return {};
    return path.substr(0, cut + 1);
}

std::string DefaultTorvaneLibraryPath()
{
    const char* named = std::getenv("TORVANE_LIBRARY");
    if (named && *named)
        return named;
    if (!GlobalState.InstrumentLibrary.empty())
        return GlobalState.InstrumentLibrary;
    const std::string dir = ExecutableDir();
    const std::string beside = dir + LibraryFileName;
    std::error_code ec;
    // With no folder known, the bare file name is returned; an error while checking counts as
    // absence, since this form of exists does not throw.
    if (dir.empty() || std::filesystem::exists(NativePath(beside), ec))
        return beside;
    // An installed program keeps it in its private library folder,
    // <prefix>/lib/vesk-hr for an executable in <prefix>/bin.
    const std::filesystem::path priv = NativePath(dir) / ".." / "lib" / "vesk-hr" / LibraryFileName;
    if (std::filesystem::exists(priv, ec))
        return Utf8OfPath(priv.lexically_normal());
    return beside;
}

void UnloadTorvaneLibrary()
{
    // In-process functions have no file behind them: Handle then points at Library itself and must
    // not be closed.
    if (Library.Handle && !Library.InProcess)
        CloseLibrary(Library.Handle);
    const std::string path = Library.Path;
    Library = TTorvaneLibrary{};
    Library.Path = path;
}

bool BindTorvaneFunctions(const TTorvaneLibrary& functions)
{
    // Unloading first means that a refused set leaves no earlier binding behind either.
    UnloadTorvaneLibrary();
    const bool complete = functions.InitBoard && functions.GetSerialNumber && functions.SetIntegrationTime &&
                          functions.MakeAcquisition && functions.SetTriggerMode && functions.SetLEDState &&
                          functions.CloseBoard;
    if (!complete) {
        Library.Error = "incomplete set of instrument functions";
        return false;
    }
    // The copy would overwrite Path, so the path last tried is carried over.
    const std::string path = Library.Path;
    Library = functions;
    Library.Path = path;
    Library.InProcess = true;
    Library.Handle = &Library;  // any non-null mark: nothing to close
    Library.Error.clear();
    return true;
}

bool LoadTorvaneLibrary(const std::string& path)
{
    UnloadTorvaneLibrary();
    Library.Path = path.empty() ? DefaultTorvaneLibraryPath() : path;

    std::string error;
    void* handle = OpenLibrary(Library.Path, error);
    if (!handle) {
        Library.Error = error;
        return false;
    }

    // Symbols are gathered before any entry is bound, so a missing one leaves every entry null, as
    // the unload set them.
    void* symbols[7];
    for (int i = 0; i < 7; ++i) {
        symbols[i] = FindSymbol(handle, TorvaneSymbolNames[i]);
        if (!symbols[i]) {
            // A partial library could crash at the first missing call: refuse it whole.
            CloseLibrary(handle);
            Library.Error = Library.Path + ": missing function " + TorvaneSymbolNames[i];
            return false;
        }
    }
    // The indices follow the order of TorvaneSymbolNames.
    Bind(Library.InitBoard, symbols[0]);
    Bind(Library.GetSerialNumber, symbols[1]);
    Bind(Library.SetIntegrationTime, symbols[2]);
    Bind(Library.MakeAcquisition, symbols[3]);
    Bind(Library.SetTriggerMode, symbols[4]);
    Bind(Library.SetLEDState, symbols[5]);
    Bind(Library.CloseBoard, symbols[6]);
    // Handle is set last: Loaded() turns true only with all seven entries in place.
    Library.Handle = handle;
    Library.Error.clear();
    return true;
}
