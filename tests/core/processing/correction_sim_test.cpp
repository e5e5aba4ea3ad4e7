// The shipped spectrometer corrections on the simulated instruments: no factor
// above 1, so a spectrum that the automatic time exposes below full scale
// never reaches the 100 % clip once corrected, while it still fills a
// readable part of the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"

namespace {

struct TShippedFile {
    const char* Name;
    int32_t Serial;  // the instrument it is used on
};
// default.ufs serves every instrument without a file of its own.
constexpr TShippedFile ShippedFiles[] = {
    {"12694.ufs", 12694}, {"default.ufs", 12694}, {"12423.ufs", 12423}, {"62013.ufs", 62013}};

// Resolves a name under the system folder of VESK_RUNTIME_DIR, or of the current directory when
// the variable is unset; the first test skips in that case, while the simulator test still tries
// the relative path.
std::string SystemFile(const std::string& name)
{
    const char* dir = std::getenv("VESK_RUNTIME_DIR");
    return std::string(dir ? dir : ".") + "/system/" + name;
}

class CorrectionSimTest : public EngineOnSimulatorTest {
protected:
    CorrectionSimTest() : EngineOnSimulatorTest(13) {}

    // Base teardown runs first, then the signal-processing state is reinitialised so a correction
    // table loaded by a test does not carry into later tests.
    void TearDown() override
    {
        EngineOnSimulatorTest::TearDown();
        InitSignalProcessing();
    }
};

}  // namespace

TEST(ShippedCorrections, EveryFactorLiesBetweenAnEighthAndOne)
{
    if (!std::getenv("VESK_RUNTIME_DIR"))
        GTEST_SKIP() << "VESK_RUNTIME_DIR is not set";
    for (const TShippedFile& f : ShippedFiles) {
        // Reinitialising before every load keeps one file's table from being judged with another's
        // leftovers.
        InitSignalProcessing();
        ASSERT_TRUE(LoadUfsFile(SystemFile(f.Name)).IsDone()) << f.Name;
        // A largest factor of exactly 1 and a smallest of at least 0.125 mean correction only
        // lowers a count, by at most a factor of eight.
        const auto [low, high] = std::minmax_element(CorrectionTable.begin(), CorrectionTable.end());
        EXPECT_EQ(*high, 1.0f) << f.Name;  // the least sensitive pixel keeps its count
        EXPECT_GE(*low, 0.125f) << f.Name;
    }
    InitSignalProcessing();
}

TEST_F(CorrectionSimTest, AutomaticExposuresNeverClipOnceCorrected)
{
    const struct {
        const char* name;
        const char* scene;
        bool lamp;  // the instrument's own lamp through the empty holder
    } sources[] = {
        {"lamp", "source = dark\nsample = empty\n", true},
        {"halogen", "source = halogen\ntemperature = 2856\n", false},
        {"daylight", "source = daylight\n", false},
        {"white LED", "source = led\n", false},
    };
    GlobalState.FilterLevel = 0;
    for (const TShippedFile& f : ShippedFiles) {
        InitSignalProcessing();
        ASSERT_TRUE(LoadUfsFile(SystemFile(f.Name)).IsDone()) << f.Name;
        for (const auto& s : sources) {
            const std::string what = std::string(f.Name) + ", " + s.name;
            // The scene sets the simulated instrument's serial; reading it back confirms the
            // acquisition runs on the instrument this file belongs to.
            WriteScene("serial = " + std::to_string(f.Serial) + "\n" + s.scene);
            ReadSerialNumber(GlobalState.SerialNumber);
            ASSERT_EQ(GlobalState.SerialNumber, f.Serial) << what;
            SetLED(s.lamp);

            // One acquisition is shown twice, correction off then on, so raw and corrected differ
            // only by the correction; slot 1 is copied as raw because the second ShowCurves
            // overwrites it, while corrected is only a reference into curves.
            GlobalState.CorrectionOn = false;
            std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, 0.0));
            ASSERT_TRUE(AcquireAveraged(1, 1, true).Done) << what;
            ShowCurves(std::span<TAData>(curves));
            const TAData raw = curves[1];
            GlobalState.CorrectionOn = true;
            ShowCurves(std::span<TAData>(curves));
            const TAData& corrected = curves[1];

            const double rawPeak = *std::max_element(raw.begin(), raw.end());
            const double peak = *std::max_element(corrected.begin(), corrected.end());
            // A pixel counts as above when it exceeds raw by more than a relative 1e-6, so float
            // rounding of a factor of 1 is not counted; for raw 80.0 the bound is 80.00008.
            int clipped = 0, above = 0;
            for (int i = 0; i < PixelCount; ++i) {
                clipped += corrected[size_t(i)] >= 100.0;
                above += corrected[size_t(i)] > raw[size_t(i)] * (1.0 + 1e-6);
            }
            std::printf("[ measured ] %-22s raw peak %5.1f %%, corrected peak %5.1f %%, %.1f ms\n", what.c_str(),
                        rawPeak, peak, GlobalState.IntegrationTime);
            // A raw peak above 75 shows the automatic time gave a normal exposure, so the no-clip
            // result is tested near full scale rather than on a weak signal.
            EXPECT_GT(rawPeak, 75.0) << what << ": a normal exposure";
            EXPECT_EQ(clipped, 0) << what;
            EXPECT_EQ(above, 0) << what;
            EXPECT_GT(peak, 10.0) << what << ": the corrected spectrum stays readable";
        }
    }
}
