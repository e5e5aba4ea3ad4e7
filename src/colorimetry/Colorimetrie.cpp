/*
 * Turns a measured spectrum into colorimetric read-outs. A colour-matching table is read from text
 * at 1 nm steps and feeds weighted tristimulus sums. From those sums come the chromaticity mark on
 * the spectrum-locus picture, the Robertson correlated colour temperature and the signed distance
 * Duv from the black-body locus. The loaded table lives in the global ColourMatchTable and the
 * last result in Tristimulus, but every calculation takes the table as a parameter. Every read-out
 * first passes TristimulusAvailable, so zero, negative or non-finite sums give no values.
 */
#include "colorimetry/Colorimetrie.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "global/FileRead.h"
#include "global/Global.h"
#include "global/Folders.h"

// Zero-filled until a table is read into it; sums taken before then are zero, which
// TristimulusAvailable rejects.
TColourMatchTable ColourMatchTable{};
// The colorimetry panel's CalcColor writes each new result here.
TTristimulus Tristimulus{};

namespace {

// One isotemperature line: its reciprocal temperature, the Planckian (u, v) it crosses and its
// slope; V is the CIE 1960 v.
struct TRobertsonRow {
    double R;  // reciprocal temperature, K⁻¹
    double U;  // CIE 1960 u of the Planckian point
    double V;
    double T;  // slope of the isotemperature line
};

// Robertson (1968) isotemperature lines, 0 ... 600 per megakelvin. The first
// reciprocal temperature is a tiny positive value so that 1 / r stays finite;
// the row at 325 carries u = 0.24792 (0.24702 is a known misprint).
constexpr std::array<TRobertsonRow, 31> RobertsonTable{{
    {2.9e-39, 0.18006, 0.26352, -0.24341},
    {10e-6, 0.18066, 0.26589, -0.25479},
    {20e-6, 0.18133, 0.26846, -0.26876},
    {30e-6, 0.18208, 0.27119, -0.28539},
    {40e-6, 0.18293, 0.27407, -0.30470},
    {50e-6, 0.18388, 0.27709, -0.32675},
    {60e-6, 0.18494, 0.28021, -0.35156},
    {70e-6, 0.18611, 0.28342, -0.37915},
    {80e-6, 0.18740, 0.28668, -0.40955},
    {90e-6, 0.18880, 0.28997, -0.44278},
    {100e-6, 0.19032, 0.29326, -0.47888},
    {125e-6, 0.19462, 0.30141, -0.58204},
    {150e-6, 0.19962, 0.30921, -0.70471},
    {175e-6, 0.20525, 0.31647, -0.84901},
    {200e-6, 0.21142, 0.32312, -1.0182},
    {225e-6, 0.21807, 0.32909, -1.2168},
    {250e-6, 0.22511, 0.33439, -1.4512},
    {275e-6, 0.23247, 0.33904, -1.7298},
    {300e-6, 0.24010, 0.34308, -2.0637},
    {325e-6, 0.24792, 0.34655, -2.4681},
    {350e-6, 0.25591, 0.34951, -2.9641},
    {375e-6, 0.26400, 0.35200, -3.5814},
    {400e-6, 0.27218, 0.35407, -4.3633},
    {425e-6, 0.28039, 0.35577, -5.3762},
    {450e-6, 0.28863, 0.35714, -6.7262},
    {475e-6, 0.29685, 0.35823, -8.5955},
    {500e-6, 0.30505, 0.35907, -11.324},
    {525e-6, 0.31320, 0.35968, -15.628},
    {550e-6, 0.32129, 0.36011, -23.325},
    {575e-6, 0.32931, 0.36038, -40.770},
    {600e-6, 0.33724, 0.36051, -116.45},
}};

// Floor below which a component counts as absent; it also keeps X + Y + Z and X + 15Y + 3Z away
// from zero in the divisions that follow.
constexpr double MinTristimulus = 1e-20;

// Accepts a token only when from_chars consumes all of it and the value is finite, so "1.5x",
// "inf" and "nan" are refused; from_chars also takes no leading '+' and ignores the locale.
bool ParseNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && std::isfinite(value);
}

// Splits a line on blanks and tabs; false when it does not hold exactly four numbers.
bool ParseLine(std::string_view line, double (&numbers)[4])
{
    int n = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        // Carriage returns count as blanks, so lines ending in CR LF parse like the others.
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r'))
            ++pos;
        if (pos >= line.size())
            break;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        // A fifth token fails before it is parsed, so a line with too many numbers is refused
        // here.
        if (n == 4 || !ParseNumber(line.substr(pos, end - pos), numbers[n]))
            return false;
        ++n;
        pos = end;
    }
    return n == 4;
}

// Lines of only blanks, tabs or CR, including empty ones, are skipped by the reader but still
// advance its line count.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Weight of point i. For lambdas 400, 402, 405 the weights are 2, (405 − 400) / 2 = 2.5 and 3. An
// out-of-range i, or fewer than two points, gives 0, except a single point, which weighs 1.
template <typename TLambda>
double Span(const TLambda* lambdas, int count, int i)
{
    if (count < 2 || i < 0 || i >= count)
        return count == 1 && i == 0 ? 1.0 : 0.0;
    // The absolute value lets a table that runs from red to blue weigh the same.
    if (i == 0)
        return std::fabs(double(lambdas[1]) - double(lambdas[0]));
    if (i == count - 1)
        return std::fabs(double(lambdas[i]) - double(lambdas[i - 1]));
    return std::fabs(double(lambdas[i + 1]) - double(lambdas[i - 1])) / 2.0;
}

// Templated on the wavelength type so float and double grids share one sum. Each value is weighted
// by Span and divided by 100.
template <typename TLambda>
TTristimulus SumTristimulus(const TColourMatchTable& table, const TLambda* lambdas, const double* values,
                            int count)
{
    TTristimulus t;
    for (int i = 0; i < count; ++i) {
        // Wavelengths outside 360 ... 830 nm take the end entries instead of being skipped, so
        // they still add to the sums; 550.4 nm takes entry 190 (550 nm).
        const TColourMatch& m = table[size_t(ColourMatchIndex(double(lambdas[i])))];
        const double s = values[i] * Span(lambdas, count, i);
        t.X += m.X * s / 100.0;
        t.Y += m.Y * s / 100.0;
        t.Z += m.Z * s / 100.0;
    }
    return t;
}

bool NonNegative(double d) { return d >= 0.0; }

}  // namespace

// Missing and refused files get their own messages here. Any other status hands the text to
// ReadColourMatchText, which alone changes table.
TFileResult ReadColourMatchFile(const std::string& path, TColourMatchTable& table)
{
    // 471 lines of four numbers.
    static const TFileLimits limits{"colour-matching table", uint64_t(1) << 20, TextHeadBytes, CheckTextHead};
    std::string text;
    const TFileRead r = ReadFileChecked(path, limits, text);
    if (r.Status == TFileRead::Missing)
        return TFileResult::Error("Cannot open file \"" + path + "\". The colour-matching table is missing.");
    if (r.Status == TFileRead::Refused)
        return TFileResult::Error("The colour-matching table \"" + path + "\" cannot be read: " + r.Why);
    return ReadColourMatchText(text, path, table);
}

TFileResult ReadColourMatchText(std::string_view text, const std::string& path, TColourMatchTable& table)
{
    // Entries are parsed into this local copy and assigned to table only at the end, so any error
    // leaves the caller's table untouched.
    TColourMatchTable read{};
    int count = 0;
    int lineNo = 0;
    size_t pos = 0;
    // Reading stops after 472 entries, so later lines are neither read nor checked. With exactly
    // 471 lines the last entry stays zero, and ColourMatchIndex never reaches it because it stops
    // at 830 nm (entry 470).
    while (count < ColourMatchCount && pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // Steps past the '\n'. On the final line pos becomes text.size() + 1, which ends the loop.
        pos = end + 1;
        ++lineNo;
        if (IsBlank(line))
            continue;
        // The count-th accepted line must give 360 + count within 0.5 nm. The fourth number line
        // must read 363 (362.6 passes), and 364 there stops the read at that line.
        double numbers[4];
        if (!ParseLine(line, numbers))
            return TFileResult::Error("\"" + path + "\", line " + std::to_string(lineNo) +
                                      ": four numbers (wavelength, x, y, z) were expected.");
        // A table that does not advance by 1 nm from 360 nm would shift every colour.
        if (std::fabs(numbers[0] - double(ColourMatchFirstNm + count)) > 0.5)
            return TFileResult::Error("\"" + path + "\", line " + std::to_string(lineNo) + ": wavelength " +
                                      std::to_string(ColourMatchFirstNm + count) + " nm was expected.");
        read[size_t(count)] = {numbers[1], numbers[2], numbers[3]};
        ++count;
    }
    // Fewer than 471 entries is an error; 471 or 472 succeed.
    if (count < ColourMatchLines)
        return TFileResult::Error("\"" + path + "\" is too short: " + std::to_string(count) + " lines, " +
                                  std::to_string(ColourMatchLines) + " (360 to 830 nm) are needed.");
    table = read;
    return TFileResult::Ok();
}

TFileResult LoadColourMatchTable() { return ReadColourMatchFile(DataFileToRead(ColourMatchFileName), ColourMatchTable); }

std::string SpectrumLocusPath() { return DataFileToRead(SpectrumLocusFileName); }

int ColourMatchIndex(double lambda)
{
    double nm = std::nearbyint(lambda);
    if (!(nm >= ColourMatchFirstNm))  // also catches NaN
        nm = ColourMatchFirstNm;
    if (nm > ColourMatchLastNm)
        nm = ColourMatchLastNm;
    return int(nm) - ColourMatchFirstNm;
}

TTristimulus ComputeTristimulus(const TColourMatchTable& table, const double* lambdas, const double* values,
                                int count)
{
    return SumTristimulus(table, lambdas, values, count);
}

TTristimulus ComputeTristimulus(const TColourMatchTable& table, const float* lambdas, const double* values,
                                int count)
{
    return SumTristimulus(table, lambdas, values, count);
}

// Scales each entry so the x̄ peak of 2.0273 plots as 100; a ȳ of 1.0 shows as about 49.33. Each
// output array must hold count values.
void ColourMatchCurves(const TColourMatchTable& table, const double* lambdas, int count, double* xbar,
                       double* ybar, double* zbar)
{
    for (int i = 0; i < count; ++i) {
        const TColourMatch& m = table[size_t(ColourMatchIndex(lambdas[i]))];
        xbar[i] = m.X / ColourCurveScale * 100.0;
        ybar[i] = m.Y / ColourCurveScale * 100.0;
        zbar[i] = m.Z / ColourCurveScale * 100.0;
    }
}

// NaN fails the first comparisons and +infinity fails isfinite, so both count as unavailable.
bool TristimulusAvailable(const TTristimulus& t)
{
    return t.X >= MinTristimulus && t.Y >= MinTristimulus && t.Z >= MinTristimulus && std::isfinite(t.X) &&
           std::isfinite(t.Y) && std::isfinite(t.Z);
}

// For x = 0.3127 and y = 0.3290, round(93.81) = 94 and round(201.3) = 201, which shifts to the
// centre (144, 171). y is turned upside down because picture rows grow downwards.
TChromaMark ChromaticityMark(const TTristimulus& t)
{
    TChromaMark mark;
    if (!TristimulusAvailable(t))
        return mark;
    const double sum = t.X + t.Y + t.Z;
    mark.Available = true;
    mark.x = t.X / sum;
    mark.y = t.Y / sum;
    const int px = int(std::nearbyint(SpectrumLocusSide * mark.x));
    const int py = int(std::nearbyint((1.0 - mark.y) * SpectrumLocusSide));
    mark.Centre = {px + 50, py - 30};
    return mark;
}

// Three-pixel ticks on each side of the centre: 5 ... 7 to the left and upwards, but 4 ... 6 to
// the right and downwards. This matches the 7-pixel ellipse DrawMark draws from c − 4.
std::array<TPixelPos, 12> MarkPixels(TPixelPos c)
{
    return {{{c.X - 5, c.Y},
             {c.X - 6, c.Y},
             {c.X - 7, c.Y},
             {c.X + 5, c.Y},
             {c.X + 6, c.Y},
             {c.X + 4, c.Y},
             {c.X, c.Y + 4},
             {c.X, c.Y + 5},
             {c.X, c.Y + 6},
             {c.X, c.Y - 5},
             {c.X, c.Y - 6},
             {c.X, c.Y - 7}}};
}

// Walks the lines from the highest temperature (reciprocal near 0) down to about 1667 K (600 per
// megakelvin). For each row, d is the signed offset of (u, v) from that row's line. Where d
// changes sign between two rows the point lies between them. A point beyond either end gives no
// sign change and therefore none.
std::optional<double> RobertsonTemperatureUV(double u, double v)
{
    double dPrev = 0.0;
    for (size_t i = 0; i < RobertsonTable.size(); ++i) {
        const TRobertsonRow& row = RobertsonTable[i];
        double d = (v - row.V) - row.T * (u - row.U);
        // NonNegative puts d == 0 with the positive side. A point exactly on row i's line, with
        // the previous offset negative, gives p = 1 and row i's temperature.
        if (i > 0 && NonNegative(d) != NonNegative(dPrev)) {
            const TRobertsonRow& prev = RobertsonTable[i - 1];
            // Dividing by sqrt(1 + T²) turns each offset into a perpendicular distance, so steep
            // lines are not overweighted.
            d /= std::sqrt(1.0 + row.T * row.T);
            const double dp = dPrev / std::sqrt(1.0 + prev.T * prev.T);
            const double p = dp / (dp - d);
            // Interpolation is linear in reciprocal temperature. Between 200 and 225 per
            // megakelvin, p = 0.4 gives 210 per megakelvin, about 4762 K.
            const double temperature = 1.0 / (prev.R + (row.R - prev.R) * p);
            if (temperature < 0.0)
                return std::nullopt;
            return temperature;
        }
        dPrev = d;
    }
    return std::nullopt;
}

std::optional<double> RobertsonTemperature(const TTristimulus& t)
{
    if (!TristimulusAvailable(t))
        return std::nullopt;
    // CIE 1960 u = 4X / d and v = 6Y / d. Here d is positive because all three components passed
    // the availability check.
    const double d = t.X + 15.0 * t.Y + 3.0 * t.Z;
    return RobertsonTemperatureUV(4.0 * t.X / d, 6.0 * t.Y / d);
}

std::string ColorTemperatureText(const TTristimulus& t)
{
    const std::optional<double> temperature = RobertsonTemperature(t);
    if (!temperature)
        return NotAvailableText;
    // Formatted from the rounded value, so very large temperatures cannot overflow an integer.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(*temperature));
    return std::string("Color temperature : ") + digits + "K";
}

// Exposes Span for callers on either grid type.
double PointSpan(const double* lambdas, int count, int i) { return Span(lambdas, count, i); }

double PointSpan(const float* lambdas, int count, int i) { return Span(lambdas, count, i); }

TChromaUV TristimulusUV(const TTristimulus& t)
{
    // There is no availability check here, so a zero tristimulus divides zero by zero.
    // LocusDistance calls it only after RobertsonTemperature has checked t.
    const double d = t.X + 15.0 * t.Y + 3.0 * t.Z;
    return {4.0 * t.X / d, 6.0 * t.Y / d};
}

// Planck's law up to a constant factor, which cancels in u and v. The (nm / 560)^5 keeps the
// wavelength powers near 1. expm1 keeps exp(C2 / λT) − 1 accurate when C2 / λT is small at high
// temperatures.
TChromaUV PlanckianUV(const TColourMatchTable& table, double kelvin)
{
    constexpr double C2 = 1.4388e7;  // second radiation constant, nm K
    TTristimulus t;
    for (int k = 0; k < ColourMatchLines; ++k) {
        const double nm = ColourMatchFirstNm + k;
        const double s = 1.0 / (std::pow(nm / 560.0, 5.0) * std::expm1(C2 / (nm * kelvin)));
        const TColourMatch& m = table[size_t(k)];
        t.X += m.X * s;
        t.Y += m.Y * s;
        t.Z += m.Z * s;
    }
    return TristimulusUV(t);
}

// Combines the Robertson temperature, the Planckian point at that temperature, and the locus
// direction from the points 0.1 % below and above it. The result is the projection of (p − foot)
// on the unit normal.
std::optional<double> LocusDistance(const TColourMatchTable& table, const TTristimulus& t)
{
    const std::optional<double> kelvin = RobertsonTemperature(t);
    if (!kelvin)
        return std::nullopt;
    const TChromaUV p = TristimulusUV(t);
    const TChromaUV foot = PlanckianUV(table, *kelvin);
    // Tangent of the locus from two close temperatures; u falls steadily as
    // the temperature rises, so the normal (-dv, du) never lies flat and can
    // be turned to point towards larger v.
    const TChromaUV a = PlanckianUV(table, *kelvin * 0.999);
    const TChromaUV b = PlanckianUV(table, *kelvin * 1.001);
    double nu = -(b.V - a.V), nv = b.U - a.U;
    const double length = std::hypot(nu, nv);
    // A zero or NaN length gives none instead of a division by zero.
    if (!(length > 0.0))
        return std::nullopt;
    // Flipping keeps nv ≥ 0, so a positive result means a larger v than the locus point.
    if (nv < 0.0) {
        nu = -nu;
        nv = -nv;
    }
    return ((p.U - foot.U) * nu + (p.V - foot.V) * nv) / length;
}

namespace {

std::string Fixed4(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    // A tiny negative value reads as zero, not as "-0.0000".
    if (std::string_view(text) == "-0.0000")
        return "0.0000";
    return text;
}

}  // namespace

// When there is no chromaticity all three strings stay empty, even with correction off. The
// temperature can still be missing while the chromaticity exists (outside the Robertson table);
// then only Distance and its warning are absent.
TColourReadout ColourReadout(const TColourMatchTable& table, const TTristimulus& t, bool correctionOff)
{
    TColourReadout r;
    const TChromaMark mark = ChromaticityMark(t);
    if (!mark.Available)
        return r;
    r.Chromaticity = "x = " + Fixed4(mark.x) + "   y = " + Fixed4(mark.y);
    const std::optional<double> duv = LocusDistance(table, t);
    if (duv) {
        r.Distance = "Duv = " + Fixed4(*duv);
        if (std::fabs(*duv) > MaxMeaningfulDuv)
            r.Note = NotMeaningfulText;
    }
    // The correction note goes after the Duv warning, on its own line.
    if (correctionOff) {
        if (!r.Note.empty())
            r.Note += "\n";
        r.Note += CorrectionOffText;
    }
    return r;
}
