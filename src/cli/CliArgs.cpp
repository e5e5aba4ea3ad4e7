/*
 * Parses vesk-cli's basic command line into a TCliArgs and maps an output name's extension to an
 * export kind. ParseCliArgs first splits options from names, then matches the names against info
 * FILE and export FILE OUT, putting the first problem found into Why. ExtensionOf is also used by
 * the acquire command.
 */
#include "cli/CliArgs.h"

#include <cctype>

TCliArgs ParseCliArgs(const std::vector<std::string>& args)
{
    TCliArgs a;
    std::vector<std::string> names;
    bool options = true;
    for (const std::string& arg : args) {
        // After "--" every word is a name, even one starting with '-'.
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--synchronie") {
            a.Synchronie = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            // Help is noted but parsing continues, so names given with help are still collected.
            a.Command = TCliCommand::Help;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            a.Why = "unknown option \"" + arg + "\".";
            return a;
        } else {
            names.push_back(arg);
        }
    }
    // Help alone returns at once; help with any names is marked Wrong.
    if (a.Command == TCliCommand::Help) {
        if (names.empty())
            return a;
        a.Command = TCliCommand::Wrong;
    }
    // An empty name is refused before any command is matched.
    for (const std::string& n : names)
        if (n.empty()) {
            a.Why = "an empty name was given.";
            return a;
        }
    if (names.empty()) {
        a.Why = "no command was given.";
    } else if (names[0] == "info" && names.size() == 2) {
        a.Command = TCliCommand::Info;
        a.File = names[1];
    } else if (names[0] == "export" && names.size() == 3) {
        a.Command = TCliCommand::Export;
        a.File = names[1];
        a.Out = names[2];
    } else if (names[0] == "info" || names[0] == "export") {
        a.Why = names[0] + (names[0] == "info" ? " takes one file." : " takes a file and an output name.");
    } else {
        a.Why = "unknown command \"" + names[0] + "\".";
    }
    if (a.Command == TCliCommand::Wrong && a.Why.empty())
        a.Why = "help takes nothing else.";
    return a;
}

// Returns the text from the last dot, lower-cased. It is empty when there is no dot or the last
// dot lies in a directory part, so "dir.v2/file" gives "" and "A.SPD" gives ".spd".
std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Fills kind and returns true for a known export extension; otherwise it fills why and returns
// false. With synchronie set, .txt goes to the Synchronie kind instead of plain text.
bool ExportKindOf(const std::string& out, bool synchronie, TExportKind& kind, std::string& why)
{
    const std::string ext = ExtensionOf(out);
    if (ext == ".txt")
        kind = synchronie ? TExportKind::Synchronie : TExportKind::Text;
    else if (ext == ".rw3")
        kind = TExportKind::Regressi;
    else if (ext == ".emi")
        kind = TExportKind::Irc;
    else if (ext == ".xls" || ext == ".xlsx")
        kind = TExportKind::Excel;
    else if (ext == ".csv")
        kind = TExportKind::Csv;
    else if (ext == ".jdx" || ext == ".dx" || ext == ".jcamp")
        kind = TExportKind::Jcamp;
    else if (ext == ".bmp" || ext == ".png") {
        why = "\"" + out + "\" was not written: pictures of a graph are exported from VeskHR.";
        return false;
    } else {
        why = "\"" + out + "\" was not written: its extension names no export format.";
        return false;
    }
    return true;
}
