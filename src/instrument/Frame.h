// Measurement data shared by every unit: one frame of the CCD.
#pragma once
#include <array>
#include <vector>

inline constexpr int PixelCount = 2048;  // CCD pixels per frame
inline constexpr int FrameSize = 2049;   // pixels plus the trailing value
inline constexpr int MaxTimeFrames = 400;
inline constexpr int AvgRingSize = 20;
inline constexpr int CurveSlotCount = 5;

// Pixel counts 0 ... 2047 in pixel order, then the trailing value carried along.
using Frame = std::array<float, FrameSize>;

// Dynamic array of 64-bit floats (curve values of the graphs).
using TAData = std::vector<double>;
