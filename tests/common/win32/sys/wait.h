// Exit status of a child started with popen, for the Windows cross build of
// the tests: Windows's _pclose returns the exit code itself.
#pragma once
#define WIFEXITED(status) 1
#define WEXITSTATUS(status) (status)
