/*
 * Saves the peak table and kinetics-fit results as text files whose separator depends on the file
 * name. Each save builds the whole text in memory, then SaveText hands its bytes to
 * WriteFileImage. A failed fit is refused before any text is built.
 */
#include "files/ResultFiles.h"

#include <cctype>

#include "files/FileImage.h"

namespace {

TFileResult SaveText(const std::string& name, const std::string& text)
{
    return WriteFileImage(name, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

bool IsCsvName(const std::string& name)
{
    // A name shorter than four characters cannot end in ".csv".
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".csv";
}

TFileResult SavePeakTable(const std::string& name, const std::vector<TSpectrumPeak>& peaks,
                          const std::string& valueUnit)
{
    return SaveText(name, PeakTableText(peaks, valueUnit, !IsCsvName(name)));
}

std::string KineticsResultText(const TKineticsFit& fit, bool csv)
{
    const std::string sep = csv ? "," : "\t";
    std::string out = "name" + sep + "value\r\n";
    for (const auto& [field, value] : KineticsResultFields(fit)) {
        std::string v = value;
        // Only a value holding a comma or quote is quoted, with inner quotes doubled: a,"b becomes
        // "a,""b". Field names and tab-separated output are never quoted.
        if (csv && v.find_first_of(",\"") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : v)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            v = quoted + "\"";
        }
        out += field + sep + v + "\r\n";
    }
    return out;
}

TFileResult SaveKineticsResult(const std::string& name, const TKineticsFit& fit)
{
    if (!fit.Ok)
        return TFileResult::Error("Nothing was saved to \"" + name + "\": " + fit.Problem);
    return SaveText(name, KineticsResultText(fit, IsCsvName(name)));
}
