/*
 * Chooses an export writer from the export kind and the file name's extension, and builds the
 * bytes of the text formats from a TExportSeries. A series holds parallel X and Y vectors,
 * optional further Y columns, and Written, the indices to export in order. Builders create it,
 * ApplyExportWindow narrows Written, and the writers walk Written, treating NaN Y values as
 * missing. The fixed-column text formats drop missing points, while the comma-separated writer
 * leaves their cells empty.
 */
#include "files/Exports.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>

#include "files/Windows1252.h"

namespace {

const char* const CrLf = "\r\n";

struct TKindInfo {
    const char* Ext;
    const char* Filter;
};

// Indexed by TExportKind.
constexpr TKindInfo KindInfo[] = {
    {"txt", "Text file (*.txt)|*.txt"},   {"bmp", "Bitmap (*.bmp)|*.bmp"},
    {"rw3", "Regressi (*.rw3)|*.rw3"},    {"txt", "Synchronie (*.txt)|*.txt"},
    {"xls", "Excel (*.xls)|*.xls"},       {"emi", "Calcul IRC (*.emi)|*.emi"},
    {"csv", "CSV (*.csv)|*.csv"},         {"jdx", "JCAMP-DX (*.jdx)|*.jdx"},
};

const char* KindName(TExportKind k)
{
    switch (k) {
    case TExportKind::Text: return "text";
    case TExportKind::Bitmap: return "bitmap";
    case TExportKind::Regressi: return "Regressi";
    case TExportKind::Synchronie: return "Synchronie";
    case TExportKind::Excel: return "Excel";
    case TExportKind::Irc: return "IRC";
    case TExportKind::Csv: return "CSV";
    case TExportKind::Jcamp: return "JCAMP-DX";
    }
    return "";
}

// Returns the last extension with its dot, e.g. "a.b/c.TXT" gives ".TXT", and empty when the last
// dot belongs to a folder, as in "a.b/c".
std::string Extension(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return name.substr(dot);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Case matters here; ChooseExportWriter tries the extension as written, then lower-cased.
TExportWriter GraphWriterFor(TExportKind k, const std::string& ext)
{
    using W = TExportWriter;
    if (ext == ".txt" && k == TExportKind::Text) return W::Text;
    if (ext == ".emi" && k == TExportKind::Irc) return W::Irc;
    if (ext == ".bmp" && k == TExportKind::Bitmap) return W::Bitmap;
    if (ext == ".png" && k == TExportKind::Bitmap) return W::Png;
    if (ext == ".rw3" && k == TExportKind::Regressi) return W::Regressi;
    if (ext == ".txt" && k == TExportKind::Synchronie) return W::Synchronie;
    if (ext == ".xls" || (ext == ".xlsx" && k == TExportKind::Excel)) return W::Excel;
    if (ext == ".csv" && k == TExportKind::Csv) return W::Csv;
    if ((ext == ".jdx" || ext == ".dx" || ext == ".jcamp") && k == TExportKind::Jcamp) return W::Jcamp;
    return W::None;
}

// Offers no bitmap, png or IRC writer, so those kinds come back None for the calibration table.
TExportWriter PointsWriterFor(TExportKind k, const std::string& ext)
{
    using W = TExportWriter;
    if (ext == ".txt" && k == TExportKind::Text) return W::Text;
    if (ext == ".rw3" && k == TExportKind::Regressi) return W::Regressi;
    if (ext == ".txt" && k == TExportKind::Synchronie) return W::Synchronie;
    if ((ext == ".xls" || ext == ".xlsx") && k == TExportKind::Excel) return W::Excel;
    if (ext == ".csv" && k == TExportKind::Csv) return W::Csv;
    if ((ext == ".jdx" || ext == ".dx" || ext == ".jcamp") && k == TExportKind::Jcamp) return W::Jcamp;
    return W::None;
}

// A text of the 8-bit formats: Windows-1252, at most 255 characters.
std::string Text8(const std::string& utf8)
{
    // Cut after conversion, so the 255 limit counts single-byte Windows-1252 characters.
    std::string s = ToWindows1252(utf8);
    if (s.size() > 255)
        s.resize(255);
    return s;
}

// Shortest text that reads back as the same value.
std::string ShortText(double v, bool single)
{
    char buf[64];
    // The float overload gives the shortest text of the single-precision value, so 0.1f prints as
    // "0.1" instead of "0.10000000149011612".
    const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                          : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string CommaDecimals(std::string s)
{
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string CsvField(const std::string& s)
{
    // Quoted only when it holds a comma, quote or line break; inner quotes are doubled, e.g. a"b
    // becomes "a""b".
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string Labelled(const std::string& name, const std::string& unit)
{
    // A unit equal to the name is not repeated: ("nm", "nm") gives "nm", while ("Wavelength",
    // "nm") gives "Wavelength (nm)".
    if (unit.empty() || unit == name)
        return name;
    return name + " (" + unit + ")";
}

// At most 255 characters (UTF-8 code points), as the graph texts are exported.
std::string Cut255(const std::string& s)
{
    // Counts each byte that is not a continuation byte (10xxxxxx) as one character and cuts at the
    // start of the 256th, so a multi-byte character is never split.
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > 255)
            return s.substr(0, i);
    return s;
}

}  // namespace

std::string FixedText(double v, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // Fixed notation of a double near 1e308 needs over 300 characters; if the text still does not
    // fit, "0" is returned.
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

TFileDialogSetup PrepareExportDialog(TExportKind kind)
{
    // The kind's integer value indexes KindInfo, so its rows must follow the order of TExportKind.
    const TKindInfo& k = KindInfo[static_cast<int>(kind)];
    return {k.Filter, k.Ext, std::string("*.") + k.Ext, 1};
}

TExportChoice ChooseExportWriter(TExportKind kind, const std::string& name, bool beerLambert)
{
    TExportChoice c;
    const std::string ext = Extension(name);
    // beerLambert selects the calibration-table writers, which accept fewer kinds.
    auto pick = [&](const std::string& e) {
        return beerLambert ? PointsWriterFor(kind, e) : GraphWriterFor(kind, e);
    };
    c.Writer = pick(ext);
    // The exact-case match comes first, then the lower-cased extension, so "DATA.CSV" is accepted
    // for the CSV kind.
    if (c.Writer == TExportWriter::None)
        c.Writer = pick(Lower(ext));
    if (c.Writer == TExportWriter::None) {
        const TKindInfo& k = KindInfo[static_cast<int>(kind)];
        // Names the kind's extension plus the second one the bitmap and workbook kinds take, e.g.
        // for a bitmap: files ending in ".bmp" or ".png".
        c.Refusal = std::string("Nothing was written: the ") + KindName(kind) + " export writes files ending in \"." +
                    k.Ext + "\"" + (kind == TExportKind::Bitmap ? " or \".png\"" : "") +
                    (kind == TExportKind::Excel ? " or \".xlsx\"" : "") + ", and \"" + name + "\" does not.";
        return c;
    }
    c.FileName = name;
    // Workbooks are written in the current format; the old file of the
    // ".xls" name, if any, is left alone.
    if (c.Writer == TExportWriter::Excel && Lower(ext) == ".xls")
        c.FileName = name.substr(0, name.size() - ext.size()) + ".xlsx";
    return c;
}

TExportSeries GraphSeries(const std::string& xName, const std::string& xUnit, const std::string& yUnit,
                          std::vector<double> x, std::vector<double> y)
{
    TExportSeries s;
    s.XName = Cut255(xName);
    s.XUnit = Cut255(xUnit);
    // The graph's Y axis has only a unit, so it serves as both the Y name and the Y unit.
    s.YName = Cut255(yUnit);
    s.YUnit = s.YName;
    // Values beyond the shorter vector are dropped, so every index in Written is valid for both.
    const size_t n = std::min(x.size(), y.size());
    x.resize(n);
    y.resize(n);
    s.X = std::move(x);
    s.Y = std::move(y);
    for (size_t i = 0; i < n; ++i)
        s.Written.push_back(i);
    return s;
}

std::string ExportSheetName(TExportLanguage language)
{
    return language == TExportLanguage::French ? "Données VESK-HR" : "VESK-HR data";
}

TExportSeries BeerLambertSeries(const std::vector<TCfaPoint>& points, TExportLanguage language)
{
    TExportSeries s;
    // Built, then moved in: GCC 12 warns falsely when a short literal is assigned here.
    s.XName = std::string("Absorbance");
    s.YName = std::string("Concentration");
    s.XUnit = std::string("A");
    s.YUnit = std::string("mol/L");
    s.BeerLambert = true;
    s.Language = language;
    s.Title = std::string(language == TExportLanguage::French ? "VESK-HR étalonnage Beer-Lambert"
                                                              : "VESK-HR Beer-Lambert calibration");
    // Written lists every point, with absorbance as X and concentration as Y in the calibration's
    // order.
    for (size_t i = 0; i < points.size(); ++i) {
        s.X.push_back(points[i].Absorbance);
        s.Y.push_back(points[i].Concentration);
        s.Written.push_back(i);
    }
    return s;
}

// Missing values are told apart only as NaN.
bool IsMissingValue(double y) { return std::isnan(y); }

// Keeps Written's order and drops indices whose Y is missing; the further columns are not looked
// at.
std::vector<size_t> MeasuredPoints(const TExportSeries& s)
{
    std::vector<size_t> out;
    for (size_t i : s.Written)
        if (!IsMissingValue(s.Y[i]))
            out.push_back(i);
    return out;
}

std::string ShortestText(double v, bool single) { return ShortText(v, single); }

// Only indices present in both Y and missing are marked; a shorter missing vector leaves the rest
// unchanged.
void MarkMissingPoints(TExportSeries& s, const std::vector<bool>& missing)
{
    for (size_t k = 0; k < s.Y.size() && k < missing.size(); ++k)
        if (missing[k])
            s.Y[k] = MissingValue;
}

// Returns the written index where the first and last measured spectra differ most: first Y {1, 2,
// 3} and last {1, 5, 2} give index 1, a difference of 3. With fewer than two measured spectra it
// returns the first written index, or 0 when nothing is written.
size_t LargestChangePoint(const TExportSeries& s)
{
    // The spectra in time order, the missing ones passed over.
    std::vector<const std::vector<double>*> measured;
    // A spectrum counts as measured when any written index within its length holds a non-missing
    // value.
    auto take = [&](const std::vector<double>& y) {
        for (size_t i : s.Written)
            if (i < y.size() && !IsMissingValue(y[i])) {
                measured.push_back(&y);
                return;
            }
    };
    take(s.Y);
    for (const TExportColumn& c : s.MoreColumns)
        take(c.Y);
    size_t best = s.Written.empty() ? 0 : s.Written.front();
    if (measured.size() < 2)
        return best;
    const std::vector<double>& first = *measured.front();
    const std::vector<double>& last = *measured.back();
    double largest = 0;
    for (size_t i : s.Written) {
        if (i >= first.size() || i >= last.size())
            continue;
        const double d = std::abs(last[i] - first[i]);
        if (d > largest) {  // NaN never counts
            largest = d;
            best = i;
        }
    }
    return best;
}

// Counts missing values at written indices of Y and of each further column; an index past a
// column's end is not counted.
size_t MissingValueCount(const TExportSeries& s)
{
    size_t n = 0;
    for (size_t i : s.Written) {
        n += IsMissingValue(s.Y[i]);
        for (const TExportColumn& c : s.MoreColumns)
            n += i < c.Y.size() && IsMissingValue(c.Y[i]);
    }
    return n;
}

std::string MissingValuesNote(const TExportSeries& s, TExportWriter writer)
{
    const size_t n = MissingValueCount(s);
    if (n == 0)
        return {};
    // CSV and workbook writers leave empty cells; the other formats drop the whole point instead.
    const bool cells = writer == TExportWriter::Csv || writer == TExportWriter::Excel;
    if (n == 1)
        return cells ? "1 value of a spectrum that was never measured (the instrument did not deliver it) is left "
                       "as an empty cell."
                     : "1 value of a spectrum that was never measured (the instrument did not deliver it) is left "
                       "out of this file, which has no empty values.";
    return std::to_string(n) + " values of spectra that were never measured (the instrument did not deliver them) " +
           (cells ? "are left as empty cells." : "are left out of this file, which has no empty values.");
}

bool ExportWindowApplies(const std::string& xUnit, int32_t serialNumber)
{
    return xUnit == "nm" && serialNumber >= 5000;
}

void ApplyExportWindow(TExportSeries& s, int32_t serialNumber)
{
    if (!ExportWindowApplies(s.XUnit, serialNumber))
        return;
    // Only Written shrinks, so X and Y keep every point; a point at exactly 350 or 900 stays.
    std::erase_if(s.Written, [&](size_t i) { return s.X[i] < 350.0 || s.X[i] > 900.0; });
}

std::string TextFileBytes(const TExportSeries& s)
{
    // Lines are numbered as the user counts them, whatever points the
    // wavelength window left out before them.
    std::string out;
    size_t line = 0;
    // Decimal commas and "; " separators, X to 2 decimals and Y to 7, e.g. "3; 350,25; 0,1234567".
    for (size_t i : MeasuredPoints(s))
        out += std::to_string(++line) + "; " + CommaDecimals(FixedText(s.X[i], 2)) + "; " +
               CommaDecimals(FixedText(s.Y[i], 7)) + CrLf;
    return out;
}

std::string RegressiBytes(const TExportSeries& s)
{
    const std::string xn = Text8(s.XName), yn = Text8(s.YName);
    std::string out;
    // Each header line ends in CRLF; names, units and the fixed labels pass through Text8.
    for (const std::string& line :
         {std::string("EVARISTE REGRESSI WINDOWS 1.0"), Text8("£2 NOM VAR"), xn, yn, Text8("£2 UNITE VAR"),
          Text8(s.XUnit), Text8(s.YUnit), Text8("£0 GRAPHE VAR"), std::string("&1 X"), xn, std::string("&1 Y"), yn,
          Text8("£1 PAGE COMMENT"), Text8("Données VESK-HR"), "&" + std::to_string(s.X.size()) + " VALEUR VAR"})
        out += line + CrLf;
    // Space-separated with decimal points, e.g. "350.25 0.1234567".
    for (size_t i : MeasuredPoints(s))
        out += FixedText(s.X[i], 2) + " " + FixedText(s.Y[i], 7) + CrLf;
    return out;
}

std::string SynchronieBytes(const TExportSeries& s)
{
    std::string out = Text8("Données VESK") + CrLf;
    out += Text8(s.XName) + ";" + Text8(s.YName) + CrLf;
    out += Text8(s.XUnit) + ";" + Text8(s.YUnit) + CrLf;
    // Semicolon-separated with decimal points, X to 2 decimals and Y to 7.
    for (size_t i : MeasuredPoints(s))
        out += FixedText(s.X[i], 2) + ";" + FixedText(s.Y[i], 7) + CrLf;
    return out;
}

bool IrcBytes(const TExportSeries& s, std::string& bytes, std::string& why)
{
    struct TRun {
        double W;
        double Sum;
        int Count;
    };
    std::vector<TRun> runs;
    // The last point is not examined; a run gathers the points of one whole
    // wavelength (cut toward zero).
    for (size_t i = 0; i + 1 < s.X.size(); ++i) {
        // A missing value is skipped without ending the current run.
        if (IsMissingValue(s.Y[i]))
            continue;
        // trunc puts 400.2, 400.5 and 400.9 in the run of 400.
        const double w = std::trunc(s.X[i]);
        // Runs are formed from consecutive points, so a whole wavelength that recurs later starts
        // another run.
        if (runs.empty() || runs.back().W != w)
            runs.push_back({w, 0.0, 0});
        runs.back().Sum += s.Y[i];
        ++runs.back().Count;
    }
    // The run of the largest wavelength may be incomplete: it is dropped.
    if (!runs.empty())
        runs.pop_back();
    // At least two runs must have formed, since the last one is dropped above.
    if (runs.empty()) {
        why = "Nothing was written: an IRC file needs a curve covering at least two whole wavelengths.";
        return false;
    }
    bytes = "Title \"VESK-HR\"" + std::string(CrLf);
    bytes += "From " + FixedText(runs.front().W, 0) + CrLf;
    bytes += "To " + FixedText(runs.back().W, 0) + CrLf;
    bytes += std::string("Step 1") + CrLf + "Data" + CrLf;
    for (const TRun& r : runs) {
        // The run's mean is scaled by 11, rounded and raised by one: a mean of 0.5 gives 5.5,
        // rounded to 6, written as 7.
        const double m = std::nearbyint(r.Sum / r.Count * 11.0) + 1.0;  // halves to even
        bytes += FixedText(r.W, 0) + "\t" + FixedText(m, 0) + CrLf;
    }
    bytes += std::string("Enddata") + CrLf;
    return true;
}

std::string CsvBytes(const TExportSeries& s)
{
    // Fields are appended one by one (GCC 12 warns falsely on "," + a temporary).
    std::string out = CsvField(Labelled(s.XName, s.XUnit));
    auto field = [&out](const std::string& f) {
        out += ',';
        out += f;
    };
    // YColumnName, when set, heads the Y column in place of YName.
    field(CsvField(Labelled(s.YColumnName.empty() ? s.YName : s.YColumnName, s.YUnit)));
    for (const TExportColumn& c : s.MoreColumns)
        field(CsvField(Labelled(c.Name, s.YUnit)));
    out += CrLf;
    // Numbers go straight into the text: a series holds hundreds of thousands.
    out.reserve(out.size() + s.Written.size() * (s.MoreColumns.size() + 2) * 20);
    char buf[64];
    // Shortest round-trip text; calibration series are written as float, so their values print
    // without extra digits.
    auto number = [&](double v, bool single) {
        const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                              : std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    };
    auto value = [&](double v, bool single) {
        out += ',';
        if (!IsMissingValue(v))
            number(v, single);
    };
    // Every written index gives a row, missing or not; its X value is always written.
    for (size_t i : s.Written) {
        number(s.X[i], s.BeerLambert);
        value(s.Y[i], s.BeerLambert);
        for (const TExportColumn& c : s.MoreColumns)
            value(i < c.Y.size() ? c.Y[i] : MissingValue, false);
        out += CrLf;
    }
    // After one empty line, so that a reader of the columns stops before it.
    if (!s.Results.empty()) {
        out += CrLf;
        out += "name,value";
        out += CrLf;
        // One "name,value" row per result, each field quoted only where needed.
        for (const auto& [name, text] : s.Results) {
            out += CsvField(name);
            field(CsvField(text));
            out += CrLf;
        }
    }
    return out;
}
