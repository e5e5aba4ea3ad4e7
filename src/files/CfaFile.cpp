/*
 * Reads and writes the .cfa calibration through one field walk that serves both directions:
 * WalkCfa fills a TCfaRecord when the walker holds an image and appends the fields when it does
 * not. Loading first reads the whole image under CfaFileLimits, whose head check refuses a point
 * count the file cannot hold. It then walks and validates the image, and only when every check
 * passes copies the header and wavelength into GlobalState and the type and points into the
 * caller's calibration. The manual-mode pair adds a rebuild of the concentration table after a
 * load.
 */
#include "files/CfaFile.h"

#include <cmath>
#include <new>

#include "global/Global.h"
#include "files/FieldWalker.h"
#include "files/FileImage.h"

namespace {

struct TCfaRecord {
    THeaderBlock Header{};
    int32_t InterType = 0;
    double WorkWavelength = 0.0;
    std::vector<TCfaPoint> Points;
};

void WalkCfa(TFieldWalker& w, TCfaRecord& r)
{
    w.Bytes(r.Header.data(), r.Header.size(), "header");
    w.Int32(r.InterType, "interpolation type");
    w.Double(r.WorkWavelength, "working wavelength");
    // The count comes from the points, so a write stores their number; on a read the file's count
    // overwrites it.
    int32_t n = static_cast<int32_t>(r.Points.size());
    w.Int32(n, "number of points");
    if (w.Reading()) {
        Require(n >= 0, "the number of points " + std::to_string(n) + " is negative.");
        // Dividing the remaining bytes instead of multiplying n cannot overflow: 80 bytes left
        // allow at most 10 points of 8 bytes, so a count of 11 fails before any resize.
        Require(size_t(n) <= w.Remaining() / CfaPointSize,
                "it announces " + std::to_string(n) + " points but holds fewer.");
        r.Points.resize(size_t(n));
    }
    for (TCfaPoint& p : r.Points) {
        w.Float(p.Absorbance, "points");
        w.Float(p.Concentration, "points");
    }
}

// The count of points must fit the file before the points are read; a
// shorter head is left to the reader, which says where the file ends.
std::string CheckCfaHead(std::string_view head, uint64_t size)
{
    if (head.size() < CfaFixedSize)
        return {};
    int32_t n = 0;
    // The count is the last 4 bytes of the fixed part, so the walker is placed over just those
    // bytes.
    TFieldWalker w(reinterpret_cast<const uint8_t*>(head.data()) + CfaFixedSize - 4, 4);
    w.Int32(n, "number of points");
    if (n < 0)
        return "the number of points " + std::to_string(n) + " is negative.";
    // Division as in WalkCfa: a 2080-byte file leaves 16 bytes after the 2064-byte fixed part,
    // room for 2 points.
    if (uint64_t(n) > (size - CfaFixedSize) / CfaPointSize)
        return "it announces " + std::to_string(n) + " points but holds fewer.";
    return {};
}

}  // namespace

TFileLimits CfaFileLimits()
{
    return {"Beer-Lambert calibration file", MaxCfaFileBytes, CfaFixedSize, CheckCfaHead};
}

TFileResult LoadCfaFile(const std::string& name, TCfaCalibration& cal)
{
    std::vector<uint8_t> image;
    TFileResult res = ReadFileImage(name, CfaFileLimits(), image);
    if (!res.IsDone())
        return res;
    return LoadCfaImage(name, image, cal);
}

TFileResult LoadCfaImage(const std::string& name, const std::vector<uint8_t>& image, TCfaCalibration& cal)
{
    TCfaRecord r;
    try {
        TFieldWalker w(image.data(), image.size());
        WalkCfa(w, r);
        Require(std::isfinite(r.WorkWavelength) && r.WorkWavelength > 0.0,
                "the working wavelength is not a positive number.");
        for (const TCfaPoint& p : r.Points)
            Require(std::isfinite(p.Absorbance) && std::isfinite(p.Concentration),
                    "a point holds a value that is not a number.");
    } catch (const TFileFormatError& e) {
        return FileFormatFailure(name, e.what());
    } catch (const std::bad_alloc&) {
        // An allocation failure while resizing the points is reported as a refused file instead of
        // escaping.
        return FileFormatFailure(name, "there is not enough memory to read it.");
    }
    // Globals and cal change only here, after every Require has passed, so a refused file leaves
    // them as they were.
    GlobalState.ReadHeaderBlock = r.Header;
    GlobalState.WorkWavelength = r.WorkWavelength;
    cal.InterType = r.InterType;
    cal.Points = std::move(r.Points);
    return TFileResult::Ok();
}

TFileResult SaveCfaFile(const std::string& name, const TCfaCalibration& cal)
{
    TCfaRecord r;
    // A load fills ReadHeaderBlock, not HeaderBlock, so loading a file does not change the header
    // the next save writes.
    r.Header = GlobalState.HeaderBlock;
    r.InterType = cal.InterType;
    r.WorkWavelength = GlobalState.WorkWavelength;
    r.Points = cal.Points;
    TFieldWalker w;
    WalkCfa(w, r);
    return WriteFileImage(name, w.Output());
}

TFileResult LoadCalibrationCfa(const std::string& name, TManualMode& m, TCalibrationFit* fit)
{
    TCfaCalibration cal;
    TFileResult res = LoadCfaFile(name, cal);
    if (!res.IsDone())
        return res;
    m.ManualInterType = cal.InterType;
    m.ManualRefPoints = std::move(cal.Points);
    // The table is rebuilt after each successful load; the fit is computed even when the caller
    // passes no fit.
    const TCalibrationFit f = ComputeConcentrationTable(m);
    if (fit)
        *fit = f;
    return res;
}

TFileResult SaveCalibrationCfa(const std::string& name, const TManualMode& m)
{
    return SaveCfaFile(name, TCfaCalibration{m.ManualInterType, m.ManualRefPoints});
}
