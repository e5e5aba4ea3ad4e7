// What vesk-cli's measuring commands share: the program's start values, the
// instrument opened as the program's start-up opens it, and the reading of
// option values.
#pragma once
#include <optional>
#include <string>

// Start values of every unit (as vesk-cli's other commands), then the
// instrument: library, open, serial number, its calibration and correction
// files, lamp off. Empty when it is open; otherwise why not.
std::string OpenInstrumentAsTheProgramDoes();
void CloseInstrument();

// A number written for the program's parser (point or comma, no exponent).
std::optional<double> OptionNumber(const std::string& text);
// A whole number from first to last, or nothing.
std::optional<int> OptionCount(const std::string& text, int first, int last);

// "vesk-cli: <message>" on the error stream; returns status.
int CliFail(int status, const std::string& message);
