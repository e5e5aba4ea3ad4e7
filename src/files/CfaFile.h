// Beer-Lambert calibration file (.cfa): header, interpolation type, working
// wavelength, then the calibration points (absorbance, concentration).
// The Beer-Lambert calibration (TManualMode) is read and written whole; the
// working wavelength lives in GlobalState.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "global/FileRead.h"
#include "processing/FileResult.h"
#include "processing/UManualMode.h"

inline constexpr size_t CfaFixedSize = 2064;  // header, type, wavelength, count
inline constexpr size_t CfaPointSize = 8;
// Far more standards than anyone prepares; a larger file is no calibration.
inline constexpr uint64_t MaxCfaFileBytes = uint64_t(1) << 20;

// One point as a .cfa file stores it: the fields of TManualRefPoint, in order.
using TCfaPoint = TManualRefPoint;

struct TCfaCalibration {
    int32_t InterType = 0;  // 1 spline, anything else least-squares line
    std::vector<TCfaPoint> Points;
};

// Missing (and nothing changes) when the file does not exist. Otherwise the
// whole file is checked first; on success GlobalState.ReadHeaderBlock and
// GlobalState.WorkWavelength take the file's values and cal its type and
// points. The caller then rebuilds the concentration table.
TFileResult LoadCfaFile(const std::string& name, TCfaCalibration& cal);
// The same reader on a file image already in memory.
TFileResult LoadCfaImage(const std::string& name, const std::vector<uint8_t>& image, TCfaCalibration& cal);
// What the reader takes as a .cfa file (size, and a count of points the
// file can hold), for callers that read the image themselves.
TFileLimits CfaFileLimits();
// GlobalState.HeaderBlock, cal's type, GlobalState.WorkWavelength, cal's points.
TFileResult SaveCfaFile(const std::string& name, const TCfaCalibration& cal);

// The calibration of the Beer-Lambert page: on success its type and points
// are replaced and its table rebuilt (fit, when given, says how the rebuild
// went); on Missing or Failed nothing changes.
TFileResult LoadCalibrationCfa(const std::string& name, TManualMode& m, TCalibrationFit* fit = nullptr);
TFileResult SaveCalibrationCfa(const std::string& name, const TManualMode& m);
