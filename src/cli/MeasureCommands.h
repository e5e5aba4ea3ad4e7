// vesk-cli's measuring commands: the program's acquisition engine without a
// window, for scripts, batch measurement and tests.
//   vesk-cli dark [--average N]
//   vesk-cli acquire [--time MS|auto] [--average N] [--lamp on|off] [--no-dark]
//                    [--reference BLANK.spd] [--absorbance|--transmission]
//                    [--series N --step SECONDS] OUT
// args are the words after the command's name. Exit status 0 when done, 1 when
// the instrument, a setting, a frame or a file failed, 2 for a wrong command
// line; nothing is written unless the whole measurement was taken.
#pragma once
#include <string>
#include <vector>

extern const char* const MeasureUsage;

int DarkCommand(const std::vector<std::string>& args);
int AcquireCommand(const std::vector<std::string>& args);
