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
#include "cie_d65.h"
#include "engine_fixture.h"
#include "colorimetry/Colorimetrie.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "model/SimSources.h"

namespace {

namespace fs = std::filesystem;

class ColorimetrySimTest : public EngineOnSimulatorTest {
protected:
    ColorimetrySimTest() : EngineOnSimulatorTest(11) {}

    void SetUp() override
    {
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
        const TAveragedStep step = AcquireAveraged(1, 1, true);
        EXPECT_TRUE(step.Done);
        ShowCurves(std::span<TAData>(curves));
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

TEST_F(ColorimetrySimTest, BlackBody2856KReadsItsTemperatureAndChromaticity)
{
    WriteScene("source = halogen\ntemperature = 2856\n");
    const std::vector<double> main = AcquireMainCurve();
    const TTristimulus t = ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), main.data(), PixelCount);
    const std::optional<double> k = RobertsonTemperature(t);
    ASSERT_TRUE(k.has_value()) << ColorTemperatureText(t);
    std::printf("[ measured ] 2856 K black body: %.1f K (%s), integration time %.2f ms\n", *k,
                ColorTemperatureText(t).c_str(), GlobalState.IntegrationTime);
    EXPECT_NEAR(*k, 2856.0, 6.0);

    const TChromaMark measured = ChromaticityMark(t);
    const TChromaMark expected = ChromaticityMark(BlackBodyTristimulus(2856.0));
    ASSERT_TRUE(measured.Available);
    std::printf("[ measured ] chromaticity (%.4f, %.4f), mark (%d, %d); black body (%.4f, %.4f), mark (%d, %d)\n",
                measured.x, measured.y, measured.Centre.X, measured.Centre.Y, expected.x, expected.y,
                expected.Centre.X, expected.Centre.Y);
    EXPECT_NEAR(measured.x, 0.4476, 0.002);
    EXPECT_NEAR(measured.y, 0.4074, 0.002);
    EXPECT_EQ(measured.Centre.X, expected.Centre.X);
    EXPECT_EQ(measured.Centre.Y, expected.Centre.Y);
    const std::optional<double> duv = LocusDistance(ColourMatchTable, t);
    ASSERT_TRUE(duv.has_value());
    EXPECT_LT(std::fabs(*duv), 0.002);
}

TEST_F(ColorimetrySimTest, MeasuredSourcesReadTheirOwnTemperature)
{
    // Through the instrument (response, uneven dispersion, correction, the
    // calibrated wavelengths) a light reads what its own spectrum gives. The
    // uncorrected dark level of the detector (8 counts) adds a little blue;
    // it weighs most on the weak blue of a 2000 K source.
    const struct {
        const char* scene;
        double kelvin;     // of the source's own spectrum
        double tolerance;  // relative
    } cases[] = {
        {"source = halogen\ntemperature = 2000\n", 2000.0, 0.006},
        {"source = halogen\ntemperature = 4500\n", 4500.0, 0.002},
        {"source = equal\n", 5454.0, 0.002},
        {"source = daylight\n", 6504.0, 0.002},
    };
    for (const auto& c : cases) {
        WriteScene(c.scene);
        const std::vector<double> main = AcquireMainCurve();
        const TTristimulus t =
            ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), main.data(), PixelCount);
        const std::optional<double> k = RobertsonTemperature(t);
        ASSERT_TRUE(k.has_value()) << c.scene;
        std::string name = c.scene;
        std::replace(name.begin(), name.end(), '\n', ' ');
        const TChromaMark m = ChromaticityMark(t);
        std::printf("[ measured ] %s-> %.1f K (%.4f, %.4f)\n", name.c_str(), *k, m.x, m.y);
        EXPECT_NEAR(*k / c.kelvin, 1.0, c.tolerance) << c.scene;
    }
}

// The simulator's daylight is the published D65 (its 10 nm table, linear in
// between, which is how the published 5 nm values were made), scaled to 1 at 560 nm.
TEST(SimulatedDaylight, IsThePublishedD65)
{
    for (size_t i = 0; i < CieD65.size(); ++i) {
        const double nm = CieD65FirstNm + CieD65StepNm * double(i);
        EXPECT_NEAR(TorvaneSim::DaylightD65(nm) * 100.0, CieD65[i], 1e-4 * std::max(1.0, CieD65[i])) << nm;
    }
}
