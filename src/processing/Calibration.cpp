/*
 * Keeps the pixel-to-wavelength calibration in force in globals (the points, their interpolation
 * type and a saved copy) and derives the 2048-entry WaveLengthTable from them through the
 * interpolation module. That module keeps shared state, so BuildTable always resets it, adds the
 * points, computes, then reads every pixel. .eta files are read as little-endian images and
 * checked in full by EtaHeadProblem and CalibrationProblem; only then does LoadEtaImage replace
 * the globals and recompute the table, and SaveEtaFile writes the same layout atomically. Start-up
 * and instrument lookups try the instrument's own file, then default.eta, then the uncalibrated
 * scale. The first word of a .lux file becomes GlobalState.LuxFactor.
 */
#include "processing/Calibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstring>

#include "global/AtomicFile.h"
#include "global/FileRead.h"
#include "global/Global.h"
#include "processing/interpolation.h"
#include "global/Folders.h"

// Starts on the uncalibrated scale: 900 nm over 2047 pixels, about 0.44 nm per pixel.
std::vector<TCalRefPoint> CalRefPoints{{0, 200.0f}, {2047, 1100.0f}};
std::vector<TCalRefPoint> SavedCalRefPoints;
int32_t CalInterType = CalInterLinear;
// All zeros until ComputeWaveLengthTable or LoadEtaImage fills it.
std::array<float, PixelCount> WaveLengthTable{};

namespace {

// The header block, then two 32-bit integers: interpolation type and point count.
constexpr size_t EtaFixedSize = HeaderBlockSize + 4 + 4;  // header, interpolation, count
// Each point is two 4-byte floats, the pixel and then the wavelength.
constexpr size_t EtaPointSize = 8;
constexpr float MaxFileWaveLength = 1.0e6f;  // nm

// The scale of an instrument without a calibration file.
std::vector<TCalRefPoint> UncalibratedScale() { return {{0, 200.0f}, {2047, 1100.0f}}; }

// Assembles the bytes least significant first, so the file is little-endian on any host; memcpy
// turns the unsigned bits into a signed value without an out-of-range conversion. Bytes 01 00 00
// 80 give 0x80000001, that is -2147483647.
int32_t ReadInt32(const unsigned char* p)
{
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

// The same four bytes taken as the bit pattern of a float.
float ReadFloat(const unsigned char* p)
{
    const int32_t bits = ReadInt32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Mirror of ReadInt32: low byte first.
void PutInt32(std::string& out, int32_t v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

// Writes the float's bit pattern, so a save followed by a load gives back exactly the same values.
void PutFloat(std::string& out, float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    PutInt32(out, bits);
}

// Whole file into memory through the checked reader; Missing when nothing is there.
TFileResult ReadWholeFile(const std::string& name, std::string& data, const TFileLimits& limits)
{
    // The limits give the kind of file for messages, its largest size and the check of its head.
    const TFileRead r = ReadFileChecked(name, limits, data);
    if (r.Status == TFileRead::Missing)
        return TFileResult::NotFound();
    if (r.Status == TFileRead::Refused)
        return TFileResult::Error("The " + limits.Kind + " \"" + name + "\" cannot be read: " + r.Why);
    return TFileResult::Ok();
}

TFileResult EtaError(const std::string& name, const std::string& why)
{
    return TFileResult::Error("The calibration file \"" + name + "\" cannot be used: " + why);
}

// Why the fixed part of a calibration file (header, interpolation type,
// count of points that the file must hold) is no calibration; empty when it
// may be one.
std::string EtaHeadProblem(std::string_view data, uint64_t fileSize)
{
    // Checked first, so the two integers below are read only when the fixed part is there.
    if (data.size() < EtaFixedSize)
        return "the file is too short.";
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const int32_t interType = ReadInt32(p + HeaderBlockSize);
    const int32_t count = ReadInt32(p + HeaderBlockSize + 4);
    if (interType != CalInterLinear && interType != CalInterSpline)
        return "unknown interpolation type " + std::to_string(interType) + ".";
    if (count < 0)
        return "negative number of points.";
    // Dividing the room left by the point size, rather than multiplying the count, keeps this test
    // from overflowing for a huge count. Bytes after the announced points are accepted.
    if (static_cast<uint64_t>(count) > (fileSize - EtaFixedSize) / EtaPointSize)
        return "it announces " + std::to_string(count) + " points but holds fewer.";
    return {};
}

// A calibration has at most one point per pixel.
const TFileLimits EtaLimits{"calibration file", EtaFixedSize + PixelCount * EtaPointSize, EtaFixedSize,
                            [](std::string_view head, uint64_t size) {
                                return head.size() < EtaFixedSize ? std::string() : EtaHeadProblem(head, size);
                            }};
// Light-meter files are at most 64 KiB and must begin as text.
const TFileLimits LuxLimits{"light-meter file", 64 * 1024, TextHeadBytes, CheckTextHead};

}  // namespace

// WaveLengthTable is not recomputed here and keeps whatever it held.
void InitCalibration()
{
    SetDefaultCalibration();
    SavedCalRefPoints.clear();
    CalInterType = CalInterLinear;
}

namespace {

// Stable, so points on one pixel keep their relative order.
void SortByPixel(std::vector<TCalRefPoint>& points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const TCalRefPoint& a, const TCalRefPoint& b) { return a.Pixel < b.Pixel; });
}

// Slope at a of the parabola through a, b and c (distinct pixels).
float EndParabolaSlope(const TCalRefPoint& a, const TCalRefPoint& b, const TCalRefPoint& c)
{
    // Newton form of the parabola: p(x) = La + sab (x - xa) + curvature (x - xa)(x - xb), so
    // p'(xa) = sab + curvature (xa - xb). Through (0, 0), (1, 1), (2, 4) this gives 0 at pixel 0;
    // called reversed as (2, 4), (1, 1), (0, 0) it gives 4 at pixel 2, the slopes of x². long
    // double keeps the differences of close float values precise.
    const long double xa = a.Pixel, xb = b.Pixel, xc = c.Pixel;
    const long double sab = (static_cast<long double>(b.Lbda) - a.Lbda) / (xb - xa);
    const long double sbc = (static_cast<long double>(c.Lbda) - b.Lbda) / (xc - xb);
    const long double curvature = (sbc - sab) / (xc - xa);
    return static_cast<float>(sab + curvature * (xa - xb));
}

// Table of points already sorted by pixel; false when there is no table.
bool BuildTable(const std::vector<TCalRefPoint>& sorted, int32_t interType, std::array<float, PixelCount>& table)
{
    // Returns before the shared interpolation state is touched.
    if (sorted.size() < 2)
        return false;
    // The interpolation module keeps its points in shared state, so it is reset before every
    // table; validation, file lookups and the table in force all pass through here in turn.
    InitInterpolation();
    for (const TCalRefPoint& p : sorted)
        AddInterpolationPoint(static_cast<float>(p.Pixel), p.Lbda);
    // The spline follows the gentle curvature of a grating's dispersion, so a
    // few well-spread lines calibrate the whole detector; segments would need
    // many more.
    if (interType == CalInterSpline && sorted.size() >= 3) {
        // End derivatives of the parabola through the three end points: a
        // grating's near-parabolic dispersion is then followed exactly, even
        // from three unevenly spread lines and beyond the outer ones.
        if (!ComputeClampedSpline(EndParabolaSlope(sorted[0], sorted[1], sorted[2]),
                                  EndParabolaSlope(sorted[sorted.size() - 1], sorted[sorted.size() - 2],
                                                   sorted[sorted.size() - 3])))
            return false;
        // Evaluated at every integer pixel, also beyond the outer points.
        for (int j = 0; j < PixelCount; ++j)
            table[j] = GetSplineValue(static_cast<float>(j));
        return true;
    }
    // Two points on one pixel give no segment between them.
    if (!ComputeLinear())
        return false;
    for (int j = 0; j < PixelCount; ++j)
        table[j] = GetSegmentValue(static_cast<float>(j));
    return true;
}

std::string Nm(float v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f nm", static_cast<double>(v));
    return buf;
}

}  // namespace

// Sorts the global points in place, so later saves write them in pixel order. On any failure
// BuildTable returns before writing, so the table keeps its previous values.
bool ComputeWaveLengthTable()
{
    if (CalRefPoints.size() < 2)
        return false;
    SortByPixel(CalRefPoints);
    return BuildTable(CalRefPoints, CalInterType, WaveLengthTable);
}

std::string CalibrationProblem(const std::vector<TCalRefPoint>& points, int32_t interType, const std::string& noun,
                               const std::vector<int>* numbers)
{
    // The caller's number for point k when numbers holds one, else k + 1.
    auto number = [&](size_t k) {
        return std::to_string(numbers && k < numbers->size() ? (*numbers)[k] : static_cast<int>(k + 1));
    };
    if (points.size() < 2)
        return "a calibration needs at least two points, and there " +
               std::string(points.size() == 1 ? "is only one." : "are none.");
    for (size_t k = 0; k < points.size(); ++k) {
        const TCalRefPoint& p = points[k];
        const std::string which = noun + " " + number(k);
        if (p.Pixel < 0 || p.Pixel > PixelCount - 1)
            return which + ": pixel " + std::to_string(p.Pixel) + " is outside 0 ... 2047.";
        // The isfinite test is needed because a NaN fails both comparisons that follow.
        if (!std::isfinite(p.Lbda) || p.Lbda <= 0.0f || p.Lbda > MaxFileWaveLength)
            return which + ": the wavelength is not a positive number of nanometres.";
    }
    // Order of the points by pixel, keeping the caller's numbering for the text.
    std::vector<size_t> order(points.size());
    // Indices are sorted instead of the points, so each message still names the point by the
    // caller's number.
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return points[a].Pixel < points[b].Pixel; });
    // After sorting, equal pixels are neighbours and a falling wavelength shows between two
    // neighbours. Rows 1 (pixel 500, 600 nm) and 3 (pixel 400, 650 nm) give "row 3 has 650.00 nm
    // at pixel 400, row 1 600.00 nm at pixel 500".
    for (size_t k = 0; k + 1 < order.size(); ++k) {
        const TCalRefPoint& a = points[order[k]];
        const TCalRefPoint& b = points[order[k + 1]];
        const std::string na = noun + " " + number(order[k]);
        const std::string nb = noun + " " + number(order[k + 1]);
        if (a.Pixel == b.Pixel)
            return na + " and " + nb + " are both on pixel " + std::to_string(a.Pixel) + ".";
        // Written as a negation so that equal wavelengths are refused too.
        if (!(b.Lbda > a.Lbda))
            return "the wavelength does not increase with the pixel: " + na + " has " + Nm(a.Lbda) + " at pixel " +
                   std::to_string(a.Pixel) + ", " + nb + " " + Nm(b.Lbda) + " at pixel " + std::to_string(b.Pixel) +
                   ".";
    }
    // A sorted copy: the caller's points and the calibration in force stay as they are.
    std::vector<TCalRefPoint> sorted = points;
    SortByPixel(sorted);
    std::array<float, PixelCount> table{};
    if (!BuildTable(sorted, interType, table))
        return "no wavelength table can be computed from these points.";
    // Points with rising wavelengths can still give a spline that bends back between or beyond
    // them, so every step of the built table is checked.
    for (int j = 0; j + 1 < PixelCount; ++j)
        if (!(table[j + 1] > table[j]) || !std::isfinite(table[j + 1]))
            return "the spline through these points does not increase at pixel " + std::to_string(j + 1) +
                   ": choose Linear or check the points.";
    return {};
}

// Appends unsorted; the table changes only at the next ComputeWaveLengthTable.
void AddCalRefPoint(int32_t pixel, float lambda) { CalRefPoints.push_back({pixel, lambda}); }

void SetDefaultCalibration() { CalRefPoints = UncalibratedScale(); }

// Neither Backup nor Restore recomputes the table.
void BackupCalibration() { SavedCalRefPoints = CalRefPoints; }
void RestoreCalibration() { CalRefPoints = SavedCalRefPoints; }

// Scans to the first pixel whose wavelength is not below lambda, or to the last pixel, then picks
// the closest of it and its two neighbours; on a tie it keeps that pixel. With 500.0 nm at i - 1
// and 500.4 nm at i, lambda 500.1 stops at i, and dPrev 0.1 < dCur 0.3 returns i - 1.
int NearestPixel(double lambda)
{
    int i = 0;
    while (WaveLengthTable[i] < lambda && i < PixelCount - 1)
        ++i;
    // No neighbour on that side: farther than any wavelength, so a lambda far
    // outside the table can never select a pixel beyond either end.
    const double far = std::numeric_limits<double>::infinity();
    const double dCur = std::fabs(lambda - WaveLengthTable[i]);
    const double dPrev = i > 0 ? std::fabs(lambda - WaveLengthTable[i - 1]) : far;
    const double dNext = i < PixelCount - 1 ? std::fabs(lambda - WaveLengthTable[i + 1]) : far;
    if (dPrev < dCur && dPrev < dNext)
        return i - 1;
    if (dNext < dCur && dNext < dPrev)
        return i + 1;
    return i;
}

double NearestWaveLength(double lambda) { return WaveLengthTable[NearestPixel(lambda)]; }

// Scans all 2048 entries instead of reading the ends, so the result does not depend on the table's
// order.
float MinWaveLength()
{
    float m = 10000.0f;
    for (float w : WaveLengthTable)
        if (w < m)
            m = w;
    return m;
}

float MaxWaveLength()
{
    float m = 0.0f;
    for (float w : WaveLengthTable)
        if (w > m)
            m = w;
    return m;
}

// A missing or refused file is returned as is; only LoadEtaImage changes the calibration.
TFileResult LoadEtaFile(const std::string& name)
{
    std::string data;
    TFileResult r = ReadWholeFile(name, data, EtaLimits);
    if (!r.IsDone())
        return r;
    return LoadEtaImage(data, name);
}

TFileResult ReadEtaImage(std::string_view data, const std::string& name, TEtaContent& content)
{
    // The image is the whole file, so its length serves as the file size.
    const std::string head = EtaHeadProblem(data, data.size());
    if (!head.empty())
        return EtaError(name, head);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const int32_t interType = ReadInt32(p + HeaderBlockSize);
    const int32_t count = ReadInt32(p + HeaderBlockSize + 4);

    // The head check bounds count by the data size, so this allocation never outgrows the image.
    std::vector<TCalRefPoint> points(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const unsigned char* q = p + EtaFixedSize + static_cast<size_t>(k) * EtaPointSize;
        const float pixel = ReadFloat(q);
        const float lbda = ReadFloat(q + 4);
        // The stored pixel float is rounded to the nearest integer; the range tests keep the
        // conversion to int32_t defined, since both bounds are exact floats.
        const float rounded = std::nearbyint(pixel);
        if (!std::isfinite(pixel) || rounded < -2147483648.0f || rounded >= 2147483648.0f || !std::isfinite(lbda))
            return EtaError(name, "point " + std::to_string(k + 1) + " is not a number.");
        // Far beyond any light; such values would only overflow the table.
        if (std::fabs(lbda) > MaxFileWaveLength)
            return EtaError(name, "the wavelength of point " + std::to_string(k + 1) + " is out of range.");
        points[k] = {static_cast<int32_t>(rounded), lbda};
    }

    // A file that cannot give a rising wavelength scale would leave the
    // table as it was, or bend it, without a word.
    const std::string problem = CalibrationProblem(points, interType);
    if (!problem.empty())
        return EtaError(name, problem);

    // The content is written only after every check has passed, so a refused file leaves it
    // untouched.
    std::copy_n(p, HeaderBlockSize, content.Header.begin());
    content.InterType = interType;
    content.Points = std::move(points);
    return TFileResult::Ok();
}

TFileResult LoadEtaImage(std::string_view data, const std::string& name)
{
    // Everything is checked before the current calibration is touched.
    TEtaContent content;
    TFileResult r = ReadEtaImage(data, name, content);
    if (!r.IsDone())
        return r;
    // The file's header goes into ReadHeaderBlock, not into the HeaderBlock that SaveEtaFile
    // writes.
    GlobalState.ReadHeaderBlock = content.Header;
    CalInterType = content.InterType;
    CalRefPoints = std::move(content.Points);
    // The return value is not used; CalibrationProblem already built a table from the same points
    // and type.
    ComputeWaveLengthTable();
    return TFileResult::Ok();
}

TFileResult ReadEtaFile(const std::string& name, TEtaContent& content)
{
    std::string data;
    TFileResult r = ReadWholeFile(name, data, EtaLimits);
    if (!r.IsDone())
        return r;
    return ReadEtaImage(data, name, content);
}

// Points are written in their current order, which is pixel order once ComputeWaveLengthTable has
// run; pixels 0 ... 2047 are exact as floats.
TFileResult SaveEtaFile(const std::string& name)
{
    std::string out;
    out.reserve(EtaFixedSize + CalRefPoints.size() * EtaPointSize);
    out.append(reinterpret_cast<const char*>(GlobalState.HeaderBlock.data()), HeaderBlockSize);
    PutInt32(out, CalInterType);
    PutInt32(out, static_cast<int32_t>(CalRefPoints.size()));
    for (const TCalRefPoint& pt : CalRefPoints) {
        PutFloat(out, static_cast<float>(pt.Pixel));
        PutFloat(out, pt.Lbda);
    }
    const TAtomicWrite w = WriteFileAtomically(name, out.data(), out.size());
    if (!w.Ok)
        return TFileResult::Error("Cannot write the calibration file \"" + name + "\": " + w.Why +
                                  " The previous file, if any, is unchanged.");
    return TFileResult::Ok();
}

std::string InstrumentCalibrationFile(int32_t serial) { return DataFileToRead(std::to_string(serial) + ".eta"); }
std::string DefaultCalibrationFile() { return DataFileToRead("default.eta"); }

namespace {

// r receives the read result, so the caller can tell a missing file from a refused one; true only
// when a table was built.
bool TableOfFile(const std::string& file, std::array<float, PixelCount>& table, TFileResult& r)
{
    TEtaContent c;
    r = ReadEtaFile(file, c);
    if (!r.IsDone())
        return false;
    SortByPixel(c.Points);
    return BuildTable(c.Points, c.InterType, table);
}

// default.eta, else the uncalibrated scale; the note says which.
void FallbackWaveLengths(TInstrumentWaveLengths& w)
{
    // d stays Missing when default.eta is absent, so only a refused file adds its message to the
    // note.
    const std::string fallback = DefaultCalibrationFile();
    TFileResult d;
    if (TableOfFile(fallback, w.Table, d)) {
        w.Source = "the default calibration (\"" + fallback + "\")";
        w.Note += " The wavelengths are those of the default calibration \"" + fallback +
                  "\", not necessarily this instrument's.";
        return;
    }
    // The two-point uncalibrated scale always gives a table.
    BuildTable(UncalibratedScale(), CalInterLinear, w.Table);
    w.Source = "the uncalibrated scale";
    if (d.IsFailed())
        w.Note += " " + d.Message;
    // Reads "(200.00 nm to 1100.00 nm)" for the uncalibrated scale.
    w.Note += " The wavelengths are those of the uncalibrated scale (" + Nm(w.Table.front()) + " to " +
              Nm(w.Table.back()) + "), not this instrument's.";
}

}  // namespace

TInstrumentWaveLengths InstrumentWaveLengths(int32_t serial)
{
    TInstrumentWaveLengths w;
    const std::string own = InstrumentCalibrationFile(serial);
    TFileResult r;
    if (TableOfFile(own, w.Table, r)) {
        w.Own = true;
        w.Source = "the calibration of instrument " + std::to_string(serial) + " (\"" + own + "\")";
        return w;
    }
    // The note begins with why the own file gave nothing; the fallback appends where the
    // wavelengths come from.
    w.Note = r.IsFailed() ? r.Message
                          : "The calibration of instrument " + std::to_string(serial) + " (\"" + own +
                                "\") is not on this computer.";
    FallbackWaveLengths(w);
    return w;
}

TInstrumentWaveLengths UnknownInstrumentWaveLengths()
{
    TInstrumentWaveLengths w;
    w.Note = "The file does not name the instrument that made it.";
    FallbackWaveLengths(w);
    return w;
}

// Same order as InstrumentWaveLengths, but each successful load replaces the calibration in force.
TFileResult LoadStartupCalibration()
{
    const std::string own = InstrumentCalibrationFile(GlobalState.SerialNumber);
    const std::string fallback = DefaultCalibrationFile();
    TFileResult r = LoadEtaFile(own);
    if (r.IsDone())
        return r;
    TFileResult d = LoadEtaFile(fallback);
    // When the own file is only missing, the default's result is returned unchanged: Missing if
    // neither file exists, with the calibration as it was.
    if (!r.IsFailed())
        return d;
    // The instrument's own file is unusable: say so, and which calibration
    // the wavelengths on screen then come from.
    if (d.IsDone())
        r.Message += " The default calibration \"default.eta\" is used instead.";
    else if (d.IsFailed())
        r.Message += " " + d.Message + " The wavelength scale is not calibrated (" + Nm(MinWaveLength()) + " to " +
                     Nm(MaxWaveLength()) + ").";
    else
        r.Message += " There is no \"default.eta\": the wavelength scale is not calibrated (" +
                     Nm(MinWaveLength()) + " to " + Nm(MaxWaveLength()) + ").";
    return r;
}

// Rebuilds what the next start would load, reading files without loading them.
bool CalibrationDiffersFromStartup()
{
    TEtaContent start;
    if (!ReadEtaFile(InstrumentCalibrationFile(GlobalState.SerialNumber), start).IsDone() &&
        !ReadEtaFile(DefaultCalibrationFile(), start).IsDone()) {
        start.InterType = CalInterLinear;
        start.Points = UncalibratedScale();
    }
    std::vector<TCalRefPoint> now = CalRefPoints;
    SortByPixel(now);
    SortByPixel(start.Points);
    // Exact comparison: any edit, however small, counts as a difference.
    const auto same = [](const TCalRefPoint& a, const TCalRefPoint& b) { return a.Pixel == b.Pixel && a.Lbda == b.Lbda; };
    // The four-iterator std::equal also compares the counts of points.
    return start.InterType != CalInterType ||
           !std::equal(now.begin(), now.end(), start.Points.begin(), start.Points.end(), same);
}

TFileResult LoadLuxFileNamed(const std::string& name)
{
    std::string data;
    TFileResult r = ReadWholeFile(name, data, LuxLimits);
    if (!r.IsDone())
        return r;
    return LoadLuxImage(data, name);
}

TFileResult LoadLuxImage(std::string_view data, const std::string& name)
{
    // A UTF-8 byte order mark and leading blanks are skipped.
    size_t pos = 0;
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\t'))
        ++pos;
    // Only the first line is read.
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos)
        end = data.size();
    // The number is the first blank-delimited word of the line: "2,5" or
    // "3x" is refused rather than read as 2 or 3.
    if (pos < end && data[pos] == '+' && pos + 1 < end && data[pos + 1] != '-')
        ++pos;
    double factor = 0.0;
    const char* first = data.data() + pos;
    const char* last = data.data() + end;
    // from_chars uses '.' whatever the locale; it may accept "inf" or "nan", which the isfinite
    // test then refuses.
    const auto [ptr, ec] = std::from_chars(first, last, factor);
    const bool wordEnds = ptr == last || *ptr == ' ' || *ptr == '\t';
    if (ec != std::errc() || ptr == first || !wordEnds || !std::isfinite(factor))
        return TFileResult::Error("The light-meter file \"" + name + "\" does not begin with a number.");
    GlobalState.LuxFactor = factor;
    return TFileResult::Ok();
}

TFileResult LoadLuxFile()
{
    return LoadLuxFileNamed(DataFileToRead(std::to_string(GlobalState.SerialNumber) + ".lux"));
}
