/*
 * Decides the File commands from where the user is and the name chosen: each page has its own
 * extensions (0 spectra, 1 time acquisitions, 2 calibrations), and on page 1 the visible sections
 * choose between them. Extensions go through EndsWithExtension, so the case of the letters never
 * matters. Saving and loading read the sections differently: saving writes a spectrum when the
 * spectrum section is shown alone, while loading reads a calibration when the time section is
 * shown alone and nothing when the spectrum section is. NothingSavedMessage asks SaveCommandFor
 * first, so the message and the writer never disagree.
 */
#include "files/FileCommands.h"

#include "global/Global.h"
#include "global/Folders.h"

namespace {

const char* const SpdFilter = "Spectrum (*.spd)|*.spd";
const char* const SpduFilter = "Spectrum (*.spdu)|*.spdu";
const char* const SptFilter = "Time Acquisition (*.spt)|*.spt";
const char* const CfaFilter = "Calibration C=f(A) (*.cfa)|*.cfa";

bool SpectrumSectionEnlarged(const TViewState& v)
{
    return v.SpectrumSectionVisible && !v.TimeSectionVisible;
}

}  // namespace

TFileDialogSetup SpectrumDialogSetup()
{
    // Two pairs in one filter; index 1 selects the .spd pair, which matches the default extension.
    return {std::string(SpdFilter) + "|" + SpduFilter, "spd", "*.spd", 1};
}

TFileDialogSetup TimeDialogSetup() { return {SptFilter, "spt", "*.spt", 1}; }
TFileDialogSetup CfaDialogSetup() { return {CfaFilter, "cfa", "*.cfa", 1}; }
TFileDialogSetup ReferenceDialogSetup() { return {SpdFilter, "spd", "*.spd", 1}; }

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        // With no bar left the rest of the string is taken, so "A|*.a|B|*.b" gives four parts and
        // an empty filter one empty part.
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Parts are paired two by two; a last part without a partner is dropped, so an empty filter
    // gives no pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

bool EndsWithExactly(const std::string& name, const std::string& ext)
{
    return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

bool EndsWithExtension(const std::string& name, const std::string& ext)
{
    if (name.size() < ext.size())
        return false;
    // Only ASCII capitals are lowered, with no locale; every other byte, such as those of UTF-8
    // letters, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const size_t from = name.size() - ext.size();
    for (size_t i = 0; i < ext.size(); ++i)
        if (lower(name[from + i]) != lower(ext[i]))
            return false;
    return true;
}

TFileDialogSetup SaveDialogFor(const TViewState& v)
{
    if (v.Page == 0 || (v.Page == 1 && SpectrumSectionEnlarged(v)))
        return SpectrumDialogSetup();
    if (v.Page == 1)
        return TimeDialogSetup();
    return CfaDialogSetup();
}

TFileCommand SaveCommandFor(const TViewState& v, const std::string& name)
{
    if (v.Page == 0 || (v.Page == 1 && SpectrumSectionEnlarged(v))) {
        if (EndsWithExtension(name, ".spd"))
            return v.Page == 0 ? TFileCommand::WriteSpd : TFileCommand::WriteSectionSpd;
        // A spectrum section can only go out as .spd, so .spdu is accepted on page 0 alone.
        if (EndsWithExtension(name, ".spdu") && v.Page == 0)
            return TFileCommand::WriteSpdu;
        return TFileCommand::Nothing;
    }
    if (v.Page == 1)
        return EndsWithExtension(name, ".spt") ? TFileCommand::WriteSpt : TFileCommand::Nothing;
    if (v.Page == 2)
        return EndsWithExtension(name, ".cfa") ? TFileCommand::WriteCfa : TFileCommand::Nothing;
    return TFileCommand::Nothing;
}

std::string NothingSavedMessage(const TViewState& v, const std::string& name)
{
    if (SaveCommandFor(v, name) != TFileCommand::Nothing)
        return {};
    std::string kinds;
    if (v.Page == 0)
        kinds = "\".spd\" or \".spdu\"";
    else if (v.Page == 1 && SpectrumSectionEnlarged(v))
        kinds = "\".spd\" (the spectrum section is saved as a spectrum file only)";
    else if (v.Page == 1)
        kinds = "\".spt\"";
    else
        kinds = "\".cfa\"";
    return "Nothing was saved: the name \"" + name + "\" does not end in " + kinds + ".";
}

bool LoadDialogFor(const TViewState& v, TFileDialogSetup& setup)
{
    if (v.Page == 0) {
        setup = SpectrumDialogSetup();
        return true;
    }
    // Both sections shown, or both hidden, count as the whole time acquisition.
    if (v.Page == 1 && v.TimeSectionVisible == v.SpectrumSectionVisible) {
        setup = TimeDialogSetup();
        return true;
    }
    if ((v.Page == 1 && v.TimeSectionVisible && !v.SpectrumSectionVisible) || v.Page == 2) {
        setup = CfaDialogSetup();
        return true;
    }
    // The spectrum section shown alone on page 1, or a page past 2: setup is left untouched.
    return false;
}

TFileCommand LoadCommandFor(const TViewState& v, const std::string& name)
{
    if (v.Page == 0) {
        if (EndsWithExtension(name, ".spd"))
            return TFileCommand::ReadSpd;
        if (EndsWithExtension(name, ".spdu"))
            return TFileCommand::ReadSpdu;
        return TFileCommand::Nothing;
    }
    if (v.Page == 1 && v.TimeSectionVisible == v.SpectrumSectionVisible)
        return EndsWithExtension(name, ".spt") ? TFileCommand::ReadSpt : TFileCommand::Nothing;
    if (v.Page == 1 && v.TimeSectionVisible && !v.SpectrumSectionVisible)
        return EndsWithExtension(name, ".cfa") ? TFileCommand::ReadCfaConcentration : TFileCommand::Nothing;
    if (v.Page == 2)
        return EndsWithExtension(name, ".cfa") ? TFileCommand::ReadCfaBeerLambert : TFileCommand::Nothing;
    return TFileCommand::Nothing;
}

std::string InitFileName(const std::string& arg1)
{
    // An argument "2" gives the name "config2.spd", which is passed to DataFileToRead.
    return DataFileToRead("config" + arg1 + ".spd");
}

bool StartOnBeerLambert(const std::string& arg2)
{
    // Compared exactly: "ABS" does not open the page.
    return arg2 == "abs";
}
