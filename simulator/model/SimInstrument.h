// The simulated spectrometer behind the board-library functions: the state of
// the opened instrument, the scene it sees, and the frames it delivers.
// One caller thread; the library keeps exactly one of these.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "model/SimClock.h"
#include "model/SimOptics.h"
#include "model/SimRandom.h"
#include "model/SimScene.h"

namespace TorvaneSim {

// Status values written by the library functions.
enum TSimStatus : int32_t {
    SimOk = 0,
    SimNotConnected = 1,  // no instrument on the cable (scene: connected = 0)
    SimNotOpen = 2,       // call before TORVANE_InitBoard or after TORVANE_CloseBoard
    SimBadArgument = 3,   // null pointer, integration time out of range
    SimFault = 4,         // failure injected by the scene
};

inline constexpr int SimFrameWords = SimPixels + 1;     // pixels, then the frame counter
inline constexpr double SimTransferMs = 2.0;            // read-out of one frame over USB
// A call can still take the frame that completes this soon after it: the
// read-out of a frame already integrating when the call came.
inline constexpr double SimMinLatencyMs = SimTransferMs;
inline constexpr double SimMinIntegrationMs = 0.01;
inline constexpr double SimMaxIntegrationMs = 65000.0;
inline constexpr double SimPowerOnIntegrationMs = 10.0;

// Detector constants.
inline constexpr double SimReadNoise = 1.2;       // counts rms
inline constexpr double SimShotFactor = 0.02;     // variance per count of signal
inline constexpr double SimDarkCurrent = 0.01;    // counts per ms
inline constexpr double SimHotPixelOffset = 150.0;
inline constexpr double SimHotPixelCurrent = 25.0;  // counts per ms

class TSimInstrument {
public:
    using TClock = TSimClock::TClock;

    // The instrument keeps time with this clock, which must outlive it.
    explicit TSimInstrument(TSimClock& clock = SteadySimClock());

    // File that holds the scene; it is read now and again whenever its
    // modification time, size or identity changes. Empty or missing: the
    // default scene.
    void SetScenePath(const std::string& path);
    const std::string& ScenePath() const { return ScenePathName; }
    // Uses this scene as it stands, with no file behind it.
    void UseScene(const TSimScene& scene);
    // 0 or 1 forces real time off or on whatever the scene says; -1 follows it.
    void SetRealTimeOverride(int mode) { RealTimeOverride = mode; }

    // The seven library functions; each returns the status it reports.
    int32_t InitBoard();
    int32_t GetSerialNumber(int32_t* serial);
    int32_t SetIntegrationTime(double ms);
    int32_t MakeAcquisition(uint16_t* buffer);
    int32_t SetTriggerMode(int32_t on);
    int32_t SetLEDState(bool on);
    int32_t CloseBoard();

    // State, for tests and tools.
    const TSimScene& Scene() const { return CurrentScene; }
    bool IsOpen() const { return Open; }
    bool LedOn() const { return Led; }
    bool TriggerOn() const { return Trigger; }
    double IntegrationTime() const { return IntegrationMs; }
    bool RealTime() const { return RealTimeOverride >= 0 ? RealTimeOverride == 1 : CurrentScene.RealTime; }
    // Noiseless counts of the next frame in pixel order (before rounding and
    // clipping), for the state and scene as they are now.
    std::span<const float, SimPixels> MeanCounts();
    // Dye concentration at this moment (mol/L), kinetics included.
    double Concentration() const;
    // Makes the sample as old as this (seconds since the scene was read), so
    // that a test or a tool can step a fading dye through a long series
    // without waiting for it; the kinetics then go on from there.
    void SetSampleAge(double seconds);
    // Reads the scene file again if it has changed; every library call does this.
    void CheckScene();

    // What identifies one version of the scene file.
    struct TFileStamp {
        bool Exists = false;
        int64_t ModifiedNs = 0;
        int64_t Size = 0;
        uint64_t Inode = 0;
        bool operator==(const TFileStamp&) const = default;
    };

private:
    void LoadScene(const TSimScene& scene);
    void RebuildLight();
    void RebuildFrameModel(double concentration);
    void UpdateFrameModel(TClock::time_point when);
    void WaitForTriggerEdge(TClock::time_point& start);
    double ConcentrationAt(TClock::time_point when) const;
    void PowerOn();
    // The free-running frame clock: one frame every integration time plus
    // transfer, counted from the last restart.
    TClock::duration FramePeriod() const;
    void RestartFrameClock(TClock::time_point when);
    int64_t CompletedFrames(TClock::time_point when) const;

    TSimClock* Clock;
    std::string ScenePathName;
    TFileStamp SceneStamp;
    bool SceneLoaded = false;
    TSimScene CurrentScene;
    TClock::time_point SceneStart;
    TClock::time_point KineticsStart;  // t = 0 of the fading dye
    int RealTimeOverride = -1;

    // Per-serial optics and precomputed light, counts per ms for each pixel.
    TPixelOptics Optics;
    std::array<double, SimPixels> DarkPattern{};
    std::array<double, SimPixels> ExternalRate{};
    std::array<double, SimPixels> LampRate{};
    std::array<double, SimPixels> AbsorbancePerMolar{};  // epsilon x path
    std::array<double, SimPixels> ProductAbsorbancePerMolar{};  // the same for the product dye

    // Per-frame model: mean and standard deviation of each pixel.
    std::array<float, SimPixels> Mean{};
    std::array<float, SimPixels> Sigma{};
    bool FrameModelValid = false;
    double ModelConcentration = 0.0;

    TSimRandom Random;
    bool Open = false;
    bool Led = false;
    bool Trigger = false;
    double IntegrationMs = SimPowerOnIntegrationMs;
    uint16_t FrameCounter = 0;
    TClock::time_point FrameClockStart;
    int64_t LastFrameIndex = 0;  // frame of the current clock last delivered (0: none yet)
    bool FreeRunning = false;    // the clock has been running in real time since its start
    int32_t OpenFailuresLeft = 0;
};

}  // namespace TorvaneSim
