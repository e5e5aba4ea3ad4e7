#include "processing/Calibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "global/Global.h"
#include "processing/interpolation.h"

std::vector<TCalRefPoint> CalRefPoints{{0, 200.0f}, {2047, 1100.0f}};
std::vector<TCalRefPoint> SavedCalRefPoints;
int32_t CalInterType = CalInterLinear;
std::array<float, PixelCount> WaveLengthTable{};

namespace {

constexpr size_t EtaFixedSize = HeaderBlockSize + 4 + 4;  // header, interpolation, count
constexpr size_t EtaPointSize = 8;
constexpr float MaxFileWaveLength = 1.0e6f;  // nm

int32_t ReadInt32(const unsigned char* p)
{
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

float ReadFloat(const unsigned char* p)
{
    const int32_t bits = ReadInt32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void PutInt32(std::string& out, int32_t v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

void PutFloat(std::string& out, float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    PutInt32(out, bits);
}

// Whole file into memory; Missing when it does not exist.
TFileResult ReadWholeFile(const std::string& name, std::string& data, const char* kind)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec))
        return TFileResult::NotFound();
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return TFileResult::Error(std::string("Cannot open the ") + kind + " file \"" + name + "\".");
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return TFileResult::Error(std::string("Cannot read the ") + kind + " file \"" + name + "\".");
    return TFileResult::Ok();
}

TFileResult EtaError(const std::string& name, const std::string& why)
{
    return TFileResult::Error("The calibration file \"" + name + "\" cannot be used: " + why);
}

}  // namespace

void InitCalibration()
{
    SetDefaultCalibration();
    SavedCalRefPoints.clear();
    CalInterType = CalInterLinear;
}

bool ComputeWaveLengthTable()
{
    if (CalRefPoints.size() < 2)
        return false;
    std::stable_sort(CalRefPoints.begin(), CalRefPoints.end(),
                     [](const TCalRefPoint& a, const TCalRefPoint& b) { return a.Pixel < b.Pixel; });
    InitInterpolation();
    for (const TCalRefPoint& p : CalRefPoints)
        AddInterpolationPoint(static_cast<float>(p.Pixel), p.Lbda);
    // Two points on one pixel give no segment between them: keep the table.
    if (!ComputeLinear())
        return false;
    for (int j = 0; j < PixelCount; ++j)
        WaveLengthTable[j] = GetSegmentValue(static_cast<float>(j));
    return true;
}

void AddCalRefPoint(int32_t pixel, float lambda) { CalRefPoints.push_back({pixel, lambda}); }

void SetDefaultCalibration() { CalRefPoints = {{0, 200.0f}, {2047, 1100.0f}}; }

void BackupCalibration() { SavedCalRefPoints = CalRefPoints; }
void RestoreCalibration() { CalRefPoints = SavedCalRefPoints; }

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

TFileResult LoadEtaFile(const std::string& name)
{
    std::string data;
    TFileResult r = ReadWholeFile(name, data, "calibration");
    if (!r.IsDone())
        return r;
    return LoadEtaImage(data, name);
}

TFileResult LoadEtaImage(std::string_view data, const std::string& name)
{
    // Everything is checked before the current calibration is touched.
    if (data.size() < EtaFixedSize)
        return EtaError(name, "the file is too short.");
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const int32_t interType = ReadInt32(p + HeaderBlockSize);
    const int32_t count = ReadInt32(p + HeaderBlockSize + 4);
    if (interType != CalInterLinear && interType != CalInterSpline)
        return EtaError(name, "unknown interpolation type " + std::to_string(interType) + ".");
    if (count < 0)
        return EtaError(name, "negative number of points.");
    if (static_cast<uint64_t>(count) > (data.size() - EtaFixedSize) / EtaPointSize)
        return EtaError(name, "it announces " + std::to_string(count) + " points but holds fewer.");

    std::vector<TCalRefPoint> points(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const unsigned char* q = p + EtaFixedSize + static_cast<size_t>(k) * EtaPointSize;
        const float pixel = ReadFloat(q);
        const float lbda = ReadFloat(q + 4);
        const float rounded = std::nearbyint(pixel);
        if (!std::isfinite(pixel) || rounded < -2147483648.0f || rounded >= 2147483648.0f || !std::isfinite(lbda))
            return EtaError(name, "point " + std::to_string(k + 1) + " is not a number.");
        // Far beyond any light; such values would only overflow the table.
        if (std::fabs(lbda) > MaxFileWaveLength)
            return EtaError(name, "the wavelength of point " + std::to_string(k + 1) + " is out of range.");
        points[k] = {static_cast<int32_t>(rounded), lbda};
    }

    std::copy_n(p, HeaderBlockSize, GlobalState.ReadHeaderBlock.begin());
    CalInterType = interType;
    CalRefPoints = std::move(points);
    ComputeWaveLengthTable();
    return TFileResult::Ok();
}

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
    // Written beside the target first, so a failed write leaves an existing
    // calibration file as it was.
    const std::string temp = name + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (f)
            f.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (f)
            f.close();
        if (!f) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return TFileResult::Error("Cannot write the calibration file \"" + name + "\".");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, name, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return TFileResult::Error("Cannot write the calibration file \"" + name + "\".");
    }
    return TFileResult::Ok();
}

TFileResult LoadStartupCalibration()
{
    const std::string own = SystemDir() + std::to_string(GlobalState.SerialNumber) + ".eta";
    const std::string fallback = SystemDir() + "default.eta";
    TFileResult r = LoadEtaFile(own);
    if (r.IsDone())
        return r;
    TFileResult d = LoadEtaFile(fallback);
    if (r.IsFailed()) {
        // The instrument's own file is damaged: say so, but still start with
        // the default calibration when there is one.
        if (d.IsDone())
            r.Message += " The default calibration is used instead.";
        return r;
    }
    return d;
}

TFileResult LoadLuxFileNamed(const std::string& name)
{
    std::string data;
    TFileResult r = ReadWholeFile(name, data, "light-meter");
    if (!r.IsDone())
        return r;
    size_t pos = 0;
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\t'))
        ++pos;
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
    const auto [ptr, ec] = std::from_chars(first, last, factor);
    const bool wordEnds = ptr == last || *ptr == ' ' || *ptr == '\t';
    if (ec != std::errc() || ptr == first || !wordEnds || !std::isfinite(factor))
        return TFileResult::Error("The light-meter file \"" + name + "\" does not begin with a number.");
    GlobalState.LuxFactor = factor;
    return TFileResult::Ok();
}

TFileResult LoadLuxFile()
{
    return LoadLuxFileNamed(SystemDir() + std::to_string(GlobalState.SerialNumber) + ".lux");
}
