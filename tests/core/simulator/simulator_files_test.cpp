// The per-instrument files generated for the simulated spectrometer match it:
// the calibration follows its true dispersion, the correction flattens its
// response, and its defects are those of the program's repair table.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "simulator_fixture.h"

using namespace TorvaneSim;

namespace {

std::string SystemFile(const std::string& name)
{
    const char* dir = std::getenv("VESK_RUNTIME_DIR");
    return dir ? std::string(dir) + "/system/" + name : std::string();
}

// Restores the calibration and correction start values after a test loaded files.
struct TRestoreUnits {
    ~TRestoreUnits()
    {
        InitCalibration();
        InitSignalProcessing();
    }
};

}  // namespace

TEST(SimulatorInstrumentFiles, CalibrationFollowsTheTrueDispersion)
{
    if (SystemFile("").empty())
        GTEST_SKIP() << "VESK_RUNTIME_DIR is not set";
    TRestoreUnits restore;
    const std::pair<const char*, int32_t> files[] = {
        {"default.eta", DefaultSerial}, {"12694.eta", DefaultSerial}, {"12423.eta", 12423}, {"62013.eta", 62013}};
    for (const auto& [name, serial] : files) {
        InitCalibration();
        ASSERT_TRUE(LoadEtaFile(SystemFile(name)).IsDone()) << name;
        EXPECT_GE(CalRefPoints.size(), 5u) << name;
        double worst = 0.0;
        for (int p = 0; p < SimPixels; ++p)
            worst = std::max(worst, std::abs(WaveLengthTable[p] - TrueWaveLength(serial, p)));
        EXPECT_LT(worst, 0.1) << name;
    }
    // The straight line of the program's start calibration would be far off.
    EXPECT_NEAR(TrueWaveLength(DefaultSerial, 0), 340.0, 1e-9);
    EXPECT_NEAR(TrueWaveLength(DefaultSerial, 2047), 920.0, 1e-9);
    EXPECT_GT(TrueWaveLength(DefaultSerial, 1023.5) - 630.0, 5.0) << "the dispersion is curved";
}

// An equal-energy source, dark subtracted and multiplied by the correction
// factors the way the display applies them, gives a flat spectrum.
TEST_F(SimulatorTest, CorrectionFlattensAnEqualEnergySpectrum)
{
    if (SystemFile("").empty())
        GTEST_SKIP() << "VESK_RUNTIME_DIR is not set";
    TRestoreUnits restore;
    auto light = OpenOn("source = equal\nnoise = 0\n");
    auto dark = OpenOn("source = dark\nnoise = 0\n");
    ASSERT_EQ(light->SetIntegrationTime(30.0), SimOk);
    ASSERT_EQ(dark->SetIntegrationTime(30.0), SimOk);
    const TSimFrame f = Acquire(*light);
    const TSimFrame d = Acquire(*dark);
    const std::span<const int32_t> defects = DefectivePixels(DefaultSerial);

    // The instrument's own file knows each pixel's gain; the default one only the model.
    for (const auto& [name, tolerance] : {std::pair{"12694.ufs", 0.01}, std::pair{"default.ufs", 0.025}}) {
        ASSERT_TRUE(LoadUfsFile(SystemFile(name)).IsDone()) << name;
        double low = 1e9, high = 0.0;
        for (int p = 0; p < SimPixels; ++p) {
            if (std::find(defects.begin(), defects.end(), p) != defects.end())
                continue;
            const double signal = Pixel(f, p) - Pixel(d, p);
            ASSERT_GT(signal, 200.0) << "pixel " << p;
            ASSERT_LT(Pixel(f, p), SimMaxCount) << "pixel " << p;
            const double corrected = signal * CorrectionTable[p];
            low = std::min(low, corrected);
            high = std::max(high, corrected);
        }
        EXPECT_LT(high / low - 1.0, 2.0 * tolerance) << name;
        // Scaled so that no factor lifts a count.
        EXPECT_EQ(*std::max_element(CorrectionTable.begin(), CorrectionTable.end()), 1.0f) << name;
    }
}

// With its own files, a light-meter instrument reads the halogen source of the
// default scene as 500 lux, the program's way: percent at 583 nm x factor / 50
// x 100 / integration time.
TEST_F(SimulatorTest, LightMeterFactorGivesTheSceneIlluminance)
{
    if (SystemFile("").empty())
        GTEST_SKIP() << "VESK_RUNTIME_DIR is not set";
    TRestoreUnits restore;
    for (int32_t serial : {12423, 62013}) {
        const std::string name = std::to_string(serial);
        ASSERT_TRUE(LoadEtaFile(SystemFile(name + ".eta")).IsDone());
        GlobalState.LuxFactor = 0.0;
        ASSERT_TRUE(LoadLuxFileNamed(SystemFile(name + ".lux")).IsDone());
        EXPECT_GT(GlobalState.LuxFactor, 0.0);
        auto sim = OpenOn("noise = 0\nserial = " + name + "\n");
        ASSERT_EQ(sim->SetIntegrationTime(25.0), SimOk);
        const TSimFrame f = Acquire(*sim);
        const double percent = 100.0 / 4096.0 * Pixel(f, NearestPixel(583.0));
        EXPECT_NEAR(percent * GlobalState.LuxFactor / 50.0 * (100.0 / 25.0), 500.0, 10.0) << name;
    }
    GlobalState.LuxFactor = 0.0;
}

// The program repairs exactly the pixels that are faulty on each instrument.
TEST(SimulatorInstrumentFiles, DefectsMatchTheRepairTable)
{
    std::set<std::pair<int32_t, int32_t>> repairs, simulated;
    for (const TDefectPixel& d : DefectPixels)
        repairs.insert({d.Serial, d.Pixel});
    for (const TDefectPixel& d : DefectPixels)
        for (int32_t p : TorvaneSim::DefectivePixels(d.Serial))
            simulated.insert({d.Serial, p});
    EXPECT_EQ(simulated, repairs);
}

TEST(SimulatorInstrumentFiles, DefaultSerialIsAStandardInstrumentWithDefects)
{
    EXPECT_EQ(InstrumentWindowRule(DefaultSerial), TWindowRule::Default350To900);
    EXPECT_FALSE(InstrumentHasLuxMeter(DefaultSerial));
    EXPECT_EQ(TorvaneSim::DefectivePixels(DefaultSerial).size(), 4u);
    // The wide family covers 200 to 950 nm; other serials differ a little.
    EXPECT_LT(TrueWaveLength(62013, 0), 200.0);
    EXPECT_GT(TrueWaveLength(62013, 2047), 950.0);
    EXPECT_NEAR(TrueWaveLength(12695, 1000), TrueWaveLength(DefaultSerial, 1000), 10.0);
    EXPECT_NE(TrueWaveLength(12695, 1000), TrueWaveLength(DefaultSerial, 1000));
}

TEST(SimulatorInstrumentFiles, DefaultSceneFileIsTheDefaultScene)
{
    if (SystemFile("").empty())
        GTEST_SKIP() << "VESK_RUNTIME_DIR is not set";
    std::ifstream in(SystemFile("simulator.ini"), std::ios::binary);
    ASSERT_TRUE(in) << "simulator.ini is generated";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> ignored;
    const TSimScene s = ParseScene(text, &ignored);
    EXPECT_TRUE(ignored.empty()) << ignored.front();
    const TSimScene defaults;
    EXPECT_EQ(s.Serial, defaults.Serial);
    EXPECT_EQ(s.Source, defaults.Source);
    EXPECT_EQ(s.Sample, defaults.Sample);
    EXPECT_EQ(s.RealTime, defaults.RealTime);
    EXPECT_DOUBLE_EQ(s.Concentration, defaults.Concentration);
    EXPECT_DOUBLE_EQ(s.TriggerPeriod, defaults.TriggerPeriod);
}

// Through the program's reordering and repair, the faulty pixels of the
// default instrument no longer stand out from their neighbours.
TEST_F(SimulatorTest, RepairHidesTheDefectivePixels)
{
    auto sim = OpenOn("noise = 0\n");
    ASSERT_EQ(sim->SetLEDState(true), SimOk);
    const TSimFrame raw = Acquire(*sim);
    Frame frame{};
    ReorderAndRepair(raw.data(), DefaultSerial, frame);
    for (int p = 1; p < SimPixels - 1; ++p)
        EXPECT_NEAR(frame[p], 0.5 * (frame[p - 1] + frame[p + 1]), 0.03 * frame[p] + 3.0) << "pixel " << p;
    EXPECT_EQ(frame[SimPixels], 1.0f);
}
