// Colour temperature of a light measured end to end on the simulated
// instrument: lamp off, the external source in front of the fibre, spectral
// correction on, automatic integration time, one acquisition into the main
// curve, then the tristimulus values over the calibrated wavelengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "global/Global.h"
#include "engine_fixture.h"
#include "colorimetry/Colorimetrie.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "model/SimSources.h"

namespace {

namespace fs = std::filesystem;

class ColorimetrySimTest : public EngineOnSimulatorTest {
protected:
    ColorimetrySimTest() : EngineOnSimulatorTest(11) {}

    void SetUp() override
    {
        InitCalibration();
        EngineOnSimulatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadStartupCalibration().IsDone());
        ASSERT_TRUE(LoadCorrectionFile().IsDone());
        ASSERT_TRUE(LoadColourMatchTable().IsDone());
        GlobalState.CorrectionOn = true;
        GlobalState.AutoGain = true;
        GlobalState.FilterLevel = 0;
    }

    void TearDown() override
    {
        EngineOnSimulatorTest::TearDown();
        InitCalibration();
        InitSignalProcessing();
    }

    // One acquisition into the main curve with the automatic integration
    // time; returns the displayed values of curve 1.
    std::vector<double> AcquireMainCurve()
    {
        std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, 0.0));
        const TAveragedStep step = AcquireAveraged(1, 1, true, std::span<TAData>(curves));
        EXPECT_TRUE(step.Done);
        return curves[1];
    }
};

// Planck's law on the 1 nm grid of the colour-matching table.
TTristimulus BlackBodyTristimulus(double kelvin)
{
    std::vector<double> nm, s;
    for (int l = 360; l <= 830; ++l) {
        const double m = l * 1e-9;
        nm.push_back(l);
        s.push_back(1e-14 / (std::pow(m, 5) * (std::exp(1.438776877e-2 / (m * kelvin)) - 1.0)));
    }
    return ComputeTristimulus(ColourMatchTable, nm.data(), s.data(), int(nm.size()));
}

}  // namespace

TEST_F(ColorimetrySimTest, BlackBody2856KReadsWithinOnePercentAtItsChromaticity)
{
    WriteScene("source = halogen\ntemperature = 2856\n");
    const std::vector<double> main = AcquireMainCurve();
    const TTristimulus t = ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), main.data(), PixelCount);
    const std::optional<double> k = RobertsonTemperature(t);
    ASSERT_TRUE(k.has_value()) << ColorTemperatureText(t);
    std::printf("[ measured ] 2856 K black body: %.1f K (%s), integration time %.2f ms\n", *k,
                ColorTemperatureText(t).c_str(), GlobalState.IntegrationTime);
    EXPECT_NEAR(*k, 2856.0, 0.01 * 2856.0);

    const TChromaMark measured = ChromaticityMark(t);
    const TChromaMark expected = ChromaticityMark(BlackBodyTristimulus(2856.0));
    ASSERT_TRUE(measured.Available);
    std::printf("[ measured ] chromaticity (%.4f, %.4f), mark (%d, %d); black body (%.4f, %.4f), mark (%d, %d)\n",
                measured.x, measured.y, measured.Centre.X, measured.Centre.Y, expected.x, expected.y,
                expected.Centre.X, expected.Centre.Y);
    EXPECT_NEAR(measured.x, 0.4476, 0.003);
    EXPECT_NEAR(measured.y, 0.4074, 0.003);
    EXPECT_NEAR(measured.Centre.X, expected.Centre.X, 1);
    EXPECT_NEAR(measured.Centre.Y, expected.Centre.Y, 1);
}

TEST_F(ColorimetrySimTest, MeasuredSourcesMatchTheirSpectraOnTheInstrumentGrid)
{
    // The sums take every pixel once, so on this instrument (0.31 nm per pixel
    // in the blue, 0.26 nm in the near infrared) a light reads somewhat redder
    // than its own colour temperature. The measurement must agree with the
    // same sums over the source's true spectrum on the calibrated wavelengths.
    const struct {
        const char* scene;
        double (*spectrum)(double);
    } cases[] = {
        {"source = halogen\ntemperature = 2000\n", [](double l) { return TorvaneSim::PlanckRelative(l, 2000.0); }},
        {"source = halogen\ntemperature = 4500\n", [](double l) { return TorvaneSim::PlanckRelative(l, 4500.0); }},
        {"source = equal\n", [](double) { return 1.0; }},
        {"source = daylight\n", [](double l) { return TorvaneSim::DaylightD65(l); }},
    };
    for (const auto& c : cases) {
        WriteScene(c.scene);
        const std::vector<double> main = AcquireMainCurve();
        const TTristimulus t =
            ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), main.data(), PixelCount);
        std::vector<double> truth(PixelCount);
        for (int i = 0; i < PixelCount; ++i)
            truth[size_t(i)] = c.spectrum(WaveLengthTable[size_t(i)]) * 100.0;
        const TTristimulus e =
            ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), truth.data(), PixelCount);
        const std::optional<double> k = RobertsonTemperature(t);
        const std::optional<double> expected = RobertsonTemperature(e);
        ASSERT_TRUE(k.has_value()) << c.scene;
        ASSERT_TRUE(expected.has_value()) << c.scene;
        std::string name = c.scene;
        std::replace(name.begin(), name.end(), '\n', ' ');
        std::printf("[ measured ] %s-> %.1f K, true spectrum on the same grid %.1f K\n", name.c_str(), *k, *expected);
        EXPECT_NEAR(*k / *expected, 1.0, 0.015) << c.scene;
        const TChromaMark mm = ChromaticityMark(t), me = ChromaticityMark(e);
        EXPECT_NEAR(mm.x, me.x, 0.003) << c.scene;
        EXPECT_NEAR(mm.y, me.y, 0.003) << c.scene;
    }
}
