// Runs a command line through the shell and keeps what it printed on stdout
// (and on stderr where the command joins it there) and its exit status.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct TShellRun {
    int Status = -1;
    std::string Output;
};

inline TShellRun RunShell(const std::string& command)
{
    TShellRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.Output.append(buf, got);
    const int rc = ::pclose(p);
    r.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}
