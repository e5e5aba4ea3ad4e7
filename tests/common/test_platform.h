// What the tests need from the operating system, on Linux and on Windows:
// the process number, environment changes, scratch folders, running a
// command, and loading a library by hand.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace test_platform {

inline int ProcessId()
{
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

inline void SetEnv(const char* name, const std::string& value)
{
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetEnv(const char* name)
{
#ifdef _WIN32
    _putenv_s(name, "");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

// Sets (or, with nullopt, removes) a variable for the life of the object.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        if (const char* old = std::getenv(name))
            Old = old;
        if (value)
            SetEnv(name, *value);
        else
            UnsetEnv(name);
    }
    ~TScopedEnv()
    {
        if (Old)
            SetEnv(Name, *Old);
        else
            UnsetEnv(Name);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};

// An empty folder in the temporary folder, named after the running test and
// the process, so parallel runs never share one.
inline std::filesystem::path FreshTestDir(const std::string& tag)
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (tag + "_" + std::to_string(ProcessId()) + "_" + (t ? t->name() : "x"));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A new empty folder prefix_<process>_<n>_<random> in the temporary folder.
inline std::filesystem::path MakeTempDir(const std::string& prefix)
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    for (;;) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(ProcessId()) + "_" +
                                                      std::to_string(counter++) + "_" + std::to_string(rd() % 100000));
        if (std::filesystem::create_directory(dir))
            return dir;
    }
}

// The exit status of a finished command as std::system or pclose give it;
// -1 when it did not end normally.
inline int ExitStatusOf(int rc)
{
#ifdef _WIN32
    return rc;
#else
    return rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
#endif
}

struct TCommandRun {
    int Status = -1;
    std::string Output;  // what it printed
};

// Runs a command line through the system's shell and collects its output.
inline TCommandRun RunCommand(const std::string& command)
{
    TCommandRun r;
#ifdef _WIN32
    FILE* p = _popen(command.c_str(), "rb");
#else
    FILE* p = ::popen(command.c_str(), "r");
#endif
    if (!p)
        return r;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.Output.append(buf, got);
#ifdef _WIN32
    r.Status = ExitStatusOf(_pclose(p));
#else
    r.Status = ExitStatusOf(::pclose(p));
#endif
    return r;
}

// A shared library loaded by hand; null when it cannot be.
inline void* OpenLibrary(const std::string& path)
{
#ifdef _WIN32
    return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
#else
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}
inline void* LibrarySymbol(void* library, const char* name)
{
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
#else
    return ::dlsym(library, name);
#endif
}
inline void CloseLibrary(void* library)
{
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(library));
#else
    ::dlclose(library);
#endif
}
inline std::string LibraryError()
{
#ifdef _WIN32
    return "error " + std::to_string(GetLastError());
#else
    const char* e = ::dlerror();
    return e ? e : "";
#endif
}

}  // namespace test_platform
