// The command line of vesk-cli's file commands, read without running
// anything: which command, its names and options, and the export format an
// output name asks for.
#pragma once
#include <string>
#include <vector>

#include "files/Exports.h"

enum class TCliCommand { Help, Info, Export, Wrong };

struct TCliArgs {
    TCliCommand Command = TCliCommand::Wrong;
    bool Synchronie = false;  // --synchronie: a .txt output is a Synchronie file
    std::string File, Out;
    std::string Why;  // for Wrong: what is wrong, for the user
};

// args without the program's name. "--" ends the options, so that a file
// whose name starts with "-" can be named.
TCliArgs ParseCliArgs(const std::vector<std::string>& args);

// The extension of name from its last dot, lower-cased; empty when the last
// dot is not in the file's own name.
std::string ExtensionOf(const std::string& name);

// The export an output name asks for by its extension; false, with why, for
// an extension that names no export of the command line.
bool ExportKindOf(const std::string& out, bool synchronie, TExportKind& kind, std::string& why);
