/*
 * Turns raw frames into displayed values: percent of a 4096-count full scale, optionally
 * multiplied by a per-pixel correction, or transmittance or absorbance against the blank, followed
 * by a moving average set by the filter level. CorrectionTable is shared state. LoadCorrectionFile
 * fills it through LoadUfsFile and LoadUfsImage, which replace it only after every line has
 * parsed, and ProcessFrame reads it whenever correction is on.
 */
#include "processing/SignalProcessing.h"

#include "global/FileRead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "global/Global.h"
#include "processing/Saisie.h"
#include "global/Folders.h"

namespace {
std::array<float, PixelCount> OnesTable()
{
    std::array<float, PixelCount> t;
    t.fill(1.0f);
    return t;
}
}  // namespace

std::array<float, PixelCount> CorrectionTable = OnesTable();
std::array<int32_t, CurveSlotCount> SlotValid{1, 1, 1, 1, 1};

void InitSignalProcessing()
{
    CorrectionTable.fill(1.0f);
    SlotValid.fill(1);
}

// Levels 0 to 3 give windows of 1, 5, 17 and 33 points; any other level gives half-width 1.
int FilterHalfWidth(int level)
{
    switch (level) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 8;
    case 3: return 16;
    default: return 1;
    }
}

void SmoothSignal(double* values, int count, int level)
{
    int h = FilterHalfWidth(level);
    // The edge reflections need h averaged points on each side of the middle.
    h = std::min(h, std::max(count - 1, 0) / 4);
    // Below 5 points h is 0 and the signal is left unchanged; for example, 10 points at level 3
    // give h = min(16, 9/4) = 2.
    if (h <= 0)
        return;

    // The scratch buffer is on the stack for up to PixelCount points and on the heap only for
    // longer signals.
    std::array<double, PixelCount> local;
    std::vector<double> large;
    double* tmp = local.data();
    if (count > PixelCount) {
        large.resize(static_cast<size_t>(count));
        tmp = large.data();
    }
    std::fill(tmp, tmp + count, 0.0);

    // Each window sum is formed from scratch, left to right; running the
    // offsets in the outer loop keeps that order for every point while the
    // inner loop runs over independent points.
    const int width = 2 * h + 1;
    const int last = count - 1 - h;
    for (int d = -h; d <= h; ++d) {
        const double* src = values + d;
        for (int i = h; i <= last; ++i)
            tmp[i] += src[i];
    }
    for (int i = h; i <= last; ++i)
        tmp[i] /= width;
    // Each edge point mirrors an averaged one through tmp[h] or tmp[last]: with h = 2 and
    // tmp[2..4] = 5, 6, 7, tmp[1] becomes 4 and tmp[0] becomes 3. Since h is at most (count-1)/4,
    // last is at least 3h, so every mirrored source is an averaged point.
    for (int k = 1; k <= h; ++k) {
        tmp[h - k] = 2 * tmp[h] - tmp[h + k];
        tmp[last + k] = 2 * tmp[last] - tmp[last - k];
    }
    std::copy(tmp, tmp + count, values);
}

void ProcessFrame(const Frame& raw, const Frame& ref, double* values)
{
    if (!GlobalState.ReferenceMode) {
        const bool correct = GlobalState.CorrectionOn;
        for (int i = 0; i < PixelCount; ++i) {
            // 2048 counts read 50; the value is capped at 100 before and after the correction
            // factor, with no lower cap.
            const float p = static_cast<float>(100.0 / 4096.0 * raw[i]);
            double v = p > 100.0f ? 100.0 : p;
            if (correct) {
                v *= CorrectionTable[i];
                if (v > 100.0)
                    v = 100.0;
            }
            values[i] = v;
        }
    } else if (!GlobalState.AbsorbanceDisplay) {
        for (int i = 0; i < PixelCount; ++i) {
            const float b = ref[i];
            // A zero blank pixel reads 100 percent.
            const float t = b == 0.0f ? 100.0f : static_cast<float>(100.0 / b * raw[i]);
            values[i] = t > 100.0f ? 100.0 : t;
        }
    } else {
        for (int i = 0; i < PixelCount; ++i) {
            const float b = ref[i];
            // A zero blank pixel gives q = 1000 and so absorbance 0; q below 0.001 reads 3, q of 1
            // or more reads 0, and q = 0.1 reads 1.
            const float q = b == 0.0f ? 1000.0f : static_cast<float>(static_cast<double>(raw[i]) / b);
            if (q < 0.001f)
                values[i] = 3.0;
            else if (q >= 1.0f)
                values[i] = 0.0;
            else
                values[i] = -std::log10(static_cast<double>(q));
        }
    }
    SmoothSignal(values, PixelCount, GlobalState.FilterLevel);
}

void ProcessFrameToFloat(const Frame& raw, const Frame& ref, float* values)
{
    std::array<double, PixelCount> tmp;
    ProcessFrame(raw, ref, tmp.data());
    for (int i = 0; i < PixelCount; ++i)
        values[i] = static_cast<float>(tmp[i]);
}

void CopyRawFrame(const Frame& source, Frame& dest) { dest = source; }

TFileResult LoadUfsFile(const std::string& name)
{
    // 2048 lines of one number each; a line is read as at most 255
    // characters, so even padded lines stay far below this.
    static const TFileLimits limits{"correction file", uint64_t(4) << 20, TextHeadBytes, CheckTextHead};
    std::string data;
    const TFileRead r = ReadFileChecked(name, limits, data);
    // A missing file is NotFound, so the caller can fall back; a refused file becomes an error
    // carrying the reason.
    if (r.Status == TFileRead::Missing)
        return TFileResult::NotFound();
    if (r.Status == TFileRead::Refused)
        return TFileResult::Error("The correction file \"" + name + "\" cannot be read: " + r.Why);
    return LoadUfsImage(data, name);
}

TFileResult LoadUfsImage(std::string_view data, const std::string& name)
{
    // Every line is checked before the current table is touched.
    std::array<float, PixelCount> factors;
    size_t pos = 0;
    for (int i = 0; i < PixelCount; ++i) {
        if (pos >= data.size())
            return TFileResult::Error("The correction file \"" + name + "\" cannot be used: it holds " +
                                      std::to_string(i) + " lines instead of 2048.");
        size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = data.size();
        // A line is read as at most 255 characters; the rest of it is skipped.
        std::string_view line(data.data() + pos, std::min<size_t>(end - pos, EntryMaxLength));
        double v = 0.0;
        if (ParseEntry(line, v) < 0)
            return TFileResult::Error("The correction file \"" + name + "\" cannot be used: line " +
                                      std::to_string(i + 1) + " is not a number.");
        factors[i] = static_cast<float>(v);
        // Skipping one \r and then one \n lets CRLF, LF or a lone CR each end one line.
        pos = end;
        if (pos < data.size() && data[pos] == '\r')
            ++pos;
        if (pos < data.size() && data[pos] == '\n')
            ++pos;
    }
    // This is only reached when every line parsed, so a failed load keeps the old table.
    CorrectionTable = factors;
    return TFileResult::Ok();
}

TFileResult LoadCorrectionFile()
{
    const std::string own = DataFileToRead(std::to_string(GlobalState.SerialNumber) + ".ufs");
    TFileResult r = LoadUfsFile(own);
    if (r.IsDone())
        return r;
    // The default is tried whenever the own file did not load; when default.ufs loads it replaces
    // the table, even if the own file's error is the result returned.
    TFileResult d = LoadUfsFile(DataFileToRead("default.ufs"));
    if (r.IsFailed()) {
        if (d.IsDone())
            r.Message += " The default correction is used instead.";
        return r;
    }
    // The own file was missing, so the default's result stands; NotFound leaves the factors as
    // they were.
    return d;
}
