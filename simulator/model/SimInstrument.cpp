#include "model/SimInstrument.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "model/SimSources.h"

namespace TorvaneSim {

namespace {

using TMs = std::chrono::duration<double, std::milli>;

// What tells that the scene file changed: a save through a temporary file
// gives a new file (a new inode, or on Windows a new creation time) even
// within the clock's resolution.
TSimInstrument::TFileStamp StampOf(const std::string& path)
{
    TSimInstrument::TFileStamp stamp;
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA d{};
    if (!GetFileAttributesExW(std::filesystem::path(path).c_str(), GetFileExInfoStandard, &d) ||
        (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return stamp;
    auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;  // 100 ns
    };
    stamp.Exists = true;
    stamp.ModifiedNs = static_cast<int64_t>(ticks(d.ftLastWriteTime) * 100);
    stamp.Size = (static_cast<int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    stamp.Inode = ticks(d.ftCreationTime);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.Exists = true;
    stamp.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.Size = static_cast<int64_t>(st.st_size);
    stamp.Inode = static_cast<uint64_t>(st.st_ino);
#endif
    return stamp;
}

TSimInstrument::TClock::duration Milliseconds(double ms)
{
    return std::chrono::duration_cast<TSimInstrument::TClock::duration>(TMs(ms));
}

// Scales a rendered shape so that its brightest pixel reaches the typical
// peak at the given integration time; peakOverride replaces the shape's own
// maximum when given (a line outside the detector must stay invisible, not be
// blown up to full scale).
void Normalise(std::array<double, SimPixels>& rate, double brightness, double typicalMs, double peakOverride = 0.0)
{
    const double peak = peakOverride > 0.0 ? peakOverride : *std::max_element(rate.begin(), rate.end());
    const double k = peak > 0.0 ? brightness * TypicalPeakCounts / (peak * typicalMs) : 0.0;
    for (double& v : rate)
        v *= k;
}

}  // namespace

TSimInstrument::TSimInstrument(TSimClock& clock) : Clock(&clock)
{
    SceneStart = Clock->Now();
}

void TSimInstrument::SetScenePath(const std::string& path)
{
    if (SceneLoaded && path == ScenePathName)
        return;
    ScenePathName = path;
    SceneStamp = {};
    SceneLoaded = false;
    CheckScene();
}

void TSimInstrument::UseScene(const TSimScene& scene)
{
    ScenePathName.clear();
    SceneStamp = {};
    LoadScene(scene);
}

void TSimInstrument::CheckScene()
{
    TFileStamp stamp;
    if (!ScenePathName.empty())
        stamp = StampOf(ScenePathName);
    if (SceneLoaded && stamp == SceneStamp)
        return;
    std::string text;
    if (stamp.Exists) {
        std::ifstream in(ScenePathName, std::ios::binary);
        // A scene larger than this is not a scene; read the start of it.
        constexpr size_t MaxSceneBytes = 1 << 20;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.size() > MaxSceneBytes)
            text.resize(MaxSceneBytes);
    }
    SceneStamp = stamp;
    LoadScene(ParseScene(text));
}

void TSimInstrument::LoadScene(const TSimScene& scene)
{
    const bool newSerial = !SceneLoaded || scene.Serial != CurrentScene.Serial;
    CurrentScene = scene;
    SceneLoaded = true;
    if (newSerial) {
        MakePixelOptics(scene.Serial, Optics);
        for (int p = 0; p < SimPixels; ++p)
            DarkPattern[p] = 0.5 * HashUniform((static_cast<uint64_t>(static_cast<uint32_t>(scene.Serial)) << 20) ^
                                               (0xDA000 + static_cast<uint64_t>(p)));
    }
    RebuildLight();
    // Kinetics, trigger edges, the frame clock, noise and injected open
    // failures start afresh.
    SceneStart = Clock->Now();
    KineticsStart = SceneStart;
    RestartFrameClock(SceneStart);
    Random.Seed(scene.Seed);
    OpenFailuresLeft = scene.FaultOpen;
    FrameModelValid = false;
}

void TSimInstrument::RebuildLight()
{
    const TSimScene& s = CurrentScene;
    TSourceSettings settings;
    settings.Source = s.Source;
    settings.Temperature = s.Temperature;
    settings.LaserWaveLength = s.LaserWaveLength;
    RenderSource(settings, Optics, ExternalRate);
    double peak = 0.0;
    if (s.Source == TSimSource::Laser) {
        // A laser at the response maximum, centred on a pixel of average width.
        const double bandwidth = (Optics.HighEdge[SimPixels - 1] - Optics.LowEdge[0]) / SimPixels;
        peak = std::erf(bandwidth / 2.0 / (LineWidthFwhm / 2.354820045) / std::numbers::sqrt2);
    }
    Normalise(ExternalRate, s.Intensity, TypicalIntegrationTime(s.Source), peak);

    RenderInternalLamp(Optics, LampRate);
    Normalise(LampRate, s.LampIntensity, LampTypicalIntegrationTime);

    for (int p = 0; p < SimPixels; ++p) {
        AbsorbancePerMolar[p] = DyeEpsilon(s.Dye, Optics.Lambda[p]) * s.PathLength;
        ProductAbsorbancePerMolar[p] = s.HasProduct ? DyeEpsilon(s.Product, Optics.Lambda[p]) * s.PathLength : 0.0;
    }
}

double TSimInstrument::ConcentrationAt(TClock::time_point when) const
{
    const double seconds = std::chrono::duration<double>(when - KineticsStart).count();
    return CurrentScene.Concentration * std::exp(-CurrentScene.Rate * std::max(0.0, seconds));
}

double TSimInstrument::Concentration() const { return ConcentrationAt(Clock->Now()); }

void TSimInstrument::SetSampleAge(double seconds)
{
    KineticsStart = Clock->Now() - std::chrono::duration_cast<TClock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, seconds)));
    FrameModelValid = false;
}

void TSimInstrument::RebuildFrameModel(double concentration)
{
    const TSimScene& s = CurrentScene;
    const double t = IntegrationMs;
    const double darkCounts = SimDarkCurrent * t;
    double holder = 1.0;
    if (s.Sample != TSimSample::Empty)
        holder = CuvetteTransmission;
    const bool dye = s.Sample == TSimSample::Dye;
    const double lnTen = std::numbers::ln10;
    auto set = [&](int p, double offset, double signal) {
        Mean[p] = static_cast<float>(offset + signal);
        Sigma[p] = static_cast<float>(s.Noise * std::sqrt(SimReadNoise * SimReadNoise + SimShotFactor * signal));
    };
    for (int p = 0; p < SimPixels; ++p) {
        double light = ExternalRate[p];
        if (Led) {
            light = LampRate[p] * holder;
            if (dye)
                light *= std::exp(-lnTen * (AbsorbancePerMolar[p] * concentration +
                                            ProductAbsorbancePerMolar[p] * (s.Concentration - concentration)));
        }
        set(p, std::max(0.0, s.DarkOffset + DarkPattern[p]), light * t + darkCounts);
    }
    const std::span<const int32_t> defects = DefectivePixels(s.Serial);
    for (size_t k = 0; k < defects.size(); ++k) {
        const int p = defects[k];
        const double offset = std::max(0.0, s.DarkOffset + DarkPattern[p]);
        if (k % 2 == 0)
            set(p, s.DarkOffset, 0.0);  // dead: nothing but the converter offset
        else
            set(p, offset, Mean[p] - offset + SimHotPixelOffset + SimHotPixelCurrent * t);  // hot: strong dark current
    }
    ModelConcentration = concentration;
    FrameModelValid = true;
}

void TSimInstrument::UpdateFrameModel(TClock::time_point when)
{
    const TSimScene& s = CurrentScene;
    if (!FrameModelValid) {
        RebuildFrameModel(ConcentrationAt(when));
        return;
    }
    // A fading dye changes the light only through the lamp; refresh the model
    // when the concentration has moved by more than a ten-thousandth.
    if (Led && s.Sample == TSimSample::Dye && s.Rate > 0.0) {
        const double c = ConcentrationAt(when);
        if (std::abs(c - ModelConcentration) > 1e-4 * s.Concentration)
            RebuildFrameModel(c);
    }
}

std::span<const float, SimPixels> TSimInstrument::MeanCounts()
{
    CheckScene();
    UpdateFrameModel(Clock->Now());
    return Mean;
}

void TSimInstrument::PowerOn()
{
    Led = false;
    Trigger = false;
    IntegrationMs = SimPowerOnIntegrationMs;
    FrameCounter = 0;
    Random.Seed(CurrentScene.Seed);
    FrameModelValid = false;
    FrameClockStart = Clock->Now();
    LastFrameIndex = 0;
    FreeRunning = RealTime();
}

TSimInstrument::TClock::duration TSimInstrument::FramePeriod() const
{
    return Milliseconds(IntegrationMs + SimTransferMs);
}

int64_t TSimInstrument::CompletedFrames(TClock::time_point when) const
{
    const auto elapsed = when - FrameClockStart;
    return elapsed.count() <= 0 ? 0 : static_cast<int64_t>(elapsed / FramePeriod());
}

void TSimInstrument::RestartFrameClock(TClock::time_point when)
{
    // Frames completed on the old clock but never fetched were integrated all
    // the same: the counter keeps them, so the host sees the gap. The frame
    // in progress is lost.
    if (Open && FreeRunning && !Trigger) {
        const int64_t missed = CompletedFrames(when) - LastFrameIndex;
        if (missed > 0)
            FrameCounter = static_cast<uint16_t>(FrameCounter + static_cast<uint16_t>(missed));
    }
    FrameClockStart = when;
    LastFrameIndex = 0;
}

int32_t TSimInstrument::InitBoard()
{
    CheckScene();
    if (!CurrentScene.Connected)
        return SimNotConnected;
    if (OpenFailuresLeft > 0) {
        --OpenFailuresLeft;
        return SimFault;
    }
    if (!Open) {
        Open = true;
        PowerOn();
    }
    return SimOk;
}

int32_t TSimInstrument::GetSerialNumber(int32_t* serial)
{
    CheckScene();
    if (!CurrentScene.Connected)
        return SimNotConnected;
    if (!Open)
        return SimNotOpen;
    if (!serial)
        return SimBadArgument;
    *serial = CurrentScene.Serial;
    return SimOk;
}

int32_t TSimInstrument::SetIntegrationTime(double ms)
{
    CheckScene();
    if (!CurrentScene.Connected)
        return SimNotConnected;
    if (!Open)
        return SimNotOpen;
    if (CurrentScene.FaultIntegration)
        return SimFault;
    if (!std::isfinite(ms) || ms < SimMinIntegrationMs || ms > SimMaxIntegrationMs)
        return SimBadArgument;
    if (ms != IntegrationMs) {
        // The frame integrating under the old time is dropped.
        RestartFrameClock(Clock->Now());
        IntegrationMs = ms;
        FrameModelValid = false;
    }
    return SimOk;
}

int32_t TSimInstrument::SetTriggerMode(int32_t on)
{
    CheckScene();
    if (!CurrentScene.Connected)
        return SimNotConnected;
    if (!Open)
        return SimNotOpen;
    if (CurrentScene.FaultTrigger)
        return SimFault;
    if ((on != 0) != Trigger) {
        RestartFrameClock(Clock->Now());
        Trigger = on != 0;
    }
    return SimOk;
}

int32_t TSimInstrument::SetLEDState(bool on)
{
    CheckScene();
    if (!CurrentScene.Connected)
        return SimNotConnected;
    if (!Open)
        return SimNotOpen;
    if (CurrentScene.FaultLed)
        return SimFault;
    if (on != Led) {
        Led = on;
        FrameModelValid = false;
    }
    return SimOk;
}

int32_t TSimInstrument::CloseBoard()
{
    CheckScene();
    if (!Open)
        return SimNotOpen;
    Open = false;
    Led = false;
    Trigger = false;
    return SimOk;
}

void TSimInstrument::WaitForTriggerEdge(TClock::time_point& start)
{
    // Edges every period from the moment the scene was loaded; the next one
    // is never more than one period (at most 60 s) away.
    const TClock::duration period = Milliseconds(CurrentScene.TriggerPeriod * 1000.0);
    const auto elapsed = start - SceneStart;
    const auto edges = elapsed.count() < 0 ? 0 : elapsed / period + 1;
    const TClock::time_point edge = SceneStart + edges * period;
    Clock->SleepUntil(edge);
    start = edge;
}

int32_t TSimInstrument::MakeAcquisition(uint16_t* buffer)
{
    CheckScene();
    const TClock::time_point called = Clock->Now();
    if (!CurrentScene.Connected || !Open || !buffer) {
        // A missing instrument still takes its time, so that a caller's loop
        // does not spin.
        if (RealTime())
            Clock->SleepUntil(called + FramePeriod());
        return !CurrentScene.Connected ? SimNotConnected : !Open ? SimNotOpen : SimBadArgument;
    }

    // When the frame is ready and when its integration began.
    TClock::time_point ready = called;
    TClock::time_point integrationStart = called;
    uint16_t advance = 1;
    if (Trigger) {
        // Each edge starts one integration; the edges are outside events, so
        // the wait happens with real time off too.
        WaitForTriggerEdge(integrationStart);
        ready = integrationStart + FramePeriod();
    } else if (RealTime()) {
        // The CCD integrates continuously: frame k of the clock is ready at
        // start + k periods. The call takes the first frame that completes at
        // least the minimum latency after it; frames the host was too late
        // for are gone, but counted.
        if (!FreeRunning) {
            RestartFrameClock(called);
            FreeRunning = true;
        }
        const TClock::duration period = FramePeriod();
        const auto due = called + Milliseconds(SimMinLatencyMs) - FrameClockStart;
        int64_t k = due.count() <= 0 ? 1 : static_cast<int64_t>((due + period - TClock::duration(1)) / period);
        k = std::max(k, LastFrameIndex + 1);
        advance = static_cast<uint16_t>(k - LastFrameIndex);
        LastFrameIndex = k;
        ready = FrameClockStart + k * period;
        integrationStart = ready - period;
    } else {
        // Real time off: one frame per call, at once; the clock is idle.
        FreeRunning = false;
    }
    UpdateFrameModel(integrationStart);

    if (CurrentScene.FaultGarbage > 0.0 && Random.Uniform() < CurrentScene.FaultGarbage) {
        // A frame lost on the cable: any word may come.
        // The library cannot tell: the status stays 0.
        for (int i = 0; i < SimPixels; ++i)
            buffer[i] = static_cast<uint16_t>(Random.Next() >> 48);
    } else if (CurrentScene.Noise > 0.0) {
        for (int p = 0; p < SimPixels; ++p) {
            const float v = Mean[p] + Sigma[p] * Random.Gauss();
            const float c = std::clamp(v + 0.5f, 0.0f, static_cast<float>(SimMaxCount));
            buffer[SimPixels - 1 - p] = static_cast<uint16_t>(c);
        }
    } else {
        for (int p = 0; p < SimPixels; ++p) {
            const float c = std::clamp(Mean[p] + 0.5f, 0.0f, static_cast<float>(SimMaxCount));
            buffer[SimPixels - 1 - p] = static_cast<uint16_t>(c);
        }
    }
    FrameCounter = static_cast<uint16_t>(FrameCounter + advance);
    buffer[SimPixels] = FrameCounter;
    if (RealTime())
        Clock->SleepUntil(ready);
    return SimOk;
}

}  // namespace TorvaneSim
