// vesk-cli's result commands:
//   vesk-cli peaks FILE.spd [--curve N]
//       one line per peak of curve N (1 ... 4, the file's current curve when
//       not given), sorted by wavelength, tab-separated: wavelength (nm),
//       value, FWHM (nm), then the nearest known emission line when there is one
//   vesk-cli kinetics FILE.spt --wavelength NM [--order 0|1|2|best] [--from S] [--to S]
//       the rate law of the time section at NM: one "name<TAB>value" line each
//       for order, k, k_uncertainty, unit, half_life_s, r2, then the details
// Exit status 0 when done, 1 for a file or a series that gives no result,
// 2 for a wrong command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "processing/FileResult.h"

// args are the words after the command's name.
int PeaksCommand(const std::vector<std::string>& args);
int KineticsCommand(const std::vector<std::string>& args);

// ---- shared by the two commands ----

// The program's start values, as the window's start-up gives them.
void StartAnalysisCommand();
// The message on stderr; returns the status to exit with.
int CommandFail(const std::string& message, int status = 1);
// A decimal number with '.' as separator, whole word, finite.
std::optional<double> CommandNumber(const std::string& word);
