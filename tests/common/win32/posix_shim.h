// The few POSIX calls the tests use to set up their cases, for the Windows
// cross build of the tests (forced in with -include). The program itself has
// real Windows code paths; these only serve the test fixtures.
#pragma once
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

inline int setenv(const char* name, const char* value, int overwrite)
{
    if (!overwrite && std::getenv(name))
        return 0;
    // An empty value would remove the variable on Windows; the tests that set
    // one only ask that it count as unset.
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
// A new folder from a pattern ending in XXXXXX, as the POSIX call makes it.
inline char* mkdtemp(char* pattern)
{
    const size_t n = strlen(pattern) + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate(pattern);
        if (_mktemp_s(candidate.data(), n) != 0)
            return nullptr;
        if (_mkdir(candidate.c_str()) == 0) {
            memcpy(pattern, candidate.c_str(), n);
            return pattern;
        }
    }
    return nullptr;
}
#endif
