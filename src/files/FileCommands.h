// What the File commands of the main window do, decided without any window:
// the dialog set-ups, which writer or reader a chosen name goes to (by its
// extension, upper or lower case alike: "x.SPD" is a spectrum file), why a
// name is not saved, and the start configuration's name.
#pragma once
#include <string>
#include <vector>

// Set-up of an open or save dialog: filter in the program's own notation
// ("description|pattern|description|pattern"), default extension, initial
// file name and the 1-based filter index.
struct TFileDialogSetup {
    std::string Filter;
    std::string DefaultExt;
    std::string FileName;
    int FilterIndex = 1;
};

TFileDialogSetup SpectrumDialogSetup();   // .spd and .spdu
TFileDialogSetup TimeDialogSetup();       // .spt
TFileDialogSetup CfaDialogSetup();        // .cfa
TFileDialogSetup ReferenceDialogSetup();  // .spd only

// The filter's (description, pattern) pairs.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

// True when name ends exactly (case included) with ext, e.g. ".spd".
bool EndsWithExactly(const std::string& name, const std::string& ext);
// True when name ends with ext, letters compared without case: a name typed
// as "X.SPD" on a system that shows extensions in capitals is still a spectrum.
bool EndsWithExtension(const std::string& name, const std::string& ext);

// Where the user is when a command runs. Page: 0 Spectrum, 1 Time
// Acquisition, 2 Beer-Lambert.
struct TViewState {
    int Page = 0;
    bool TimeSectionVisible = true;
    bool SpectrumSectionVisible = true;
};

enum class TFileCommand {
    Nothing,
    WriteSpd,         // the main graph
    WriteSectionSpd,  // the spectrum section, through the section export
    WriteSpdu,
    WriteSpt,
    WriteCfa,
    ReadSpd,
    ReadSpdu,
    ReadSpt,
    ReadCfaConcentration,  // the time section becomes a concentration curve
    ReadCfaBeerLambert,
};

// The dialog the Save command offers in that view.
TFileDialogSetup SaveDialogFor(const TViewState& v);
// The writer for the chosen name.
TFileCommand SaveCommandFor(const TViewState& v, const std::string& name);
// For a name that SaveCommandFor sends nowhere: the message telling the user
// that nothing was written and why. Empty when the name has a writer.
std::string NothingSavedMessage(const TViewState& v, const std::string& name);

// The dialog the Open command offers; false when nothing is loaded there.
bool LoadDialogFor(const TViewState& v, TFileDialogSetup& setup);
TFileCommand LoadCommandFor(const TViewState& v, const std::string& name);

// The start configuration, the data file "config" + arg1 + ".spd".
std::string InitFileName(const std::string& arg1);
// The second command-line argument "abs" opens the Beer-Lambert page.
bool StartOnBeerLambert(const std::string& arg2);
