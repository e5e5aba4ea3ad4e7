// The acquisition engine on the simulated instrument (real time off): the
// automatic integration time, the repair of defective pixels, the sliding
// average and an absorbance measured against a blank.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "global/Global.h"
#include "engine_fixture.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "model/SimOptics.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"

namespace {

namespace fs = std::filesystem;

class AcquisitionSimTest : public EngineOnSimulatorTest {
protected:
    AcquisitionSimTest() : EngineOnSimulatorTest(7) {}

    // Peak scans only pixel indices, so the trailing word at PixelCount is never counted. Because
    // the scan starts from 0, a frame with only negative counts gives 0.
    static float Peak(const Frame& f)
    {
        float m = 0;
        for (int i = 0; i < PixelCount; ++i)
            m = std::max(m, f[i]);
        return m;
    }

    // Real-time steps with the automatic time until it settles.
    static bool Settle()
    {
        // The ring is cleared so the first step averages only fresh frames. Each try uses slot 0
        // at depth 1 with the automatic time on. The result is true once a step reports Done, and
        // false if the time is still changing after ten steps.
        ResetAverage();
        for (int n = 0; n < 10; ++n)
            if (AcquireAveraged(0, 1, true).Done)
                return true;
        return false;
    }
};

TEST_F(AcquisitionSimTest, AutomaticTimeBringsThePeakIntoRange)
{
    struct Case {
        const char* scene;
        double start;
    };
    // Each light source starts from both ends of the allowed time range, 1.5 ms and 500 ms, so the
    // automatic time is tested both shrinking and growing.
    const Case cases[] = {
        {"source = halogen\n", 1.5},    {"source = halogen\n", 500},
        {"source = led\n", 1.5},        {"source = led\n", 500},
        {"source = laser\n", 500},      {"source = hgar\n", 1.5},
    };
    for (const Case& c : cases) {
        WriteScene(c.scene);
        GlobalState.IntegrationTime = c.start;
        // The global and the instrument get the same start time so that the first frame is taken
        // at the time the engine believes is in force.
        SendIntegrationTime(c.start);
        ASSERT_TRUE(Settle()) << c.scene << " from " << c.start;
        // The frame that settled the time is the one stored (depth 1).
        const double rounded = std::nearbyint(static_cast<double>(Peak(CurveSlots[0])) + 1.0);
        EXPECT_GT(rounded, 3200) << c.scene << " from " << c.start << " ms, now " << GlobalState.IntegrationTime;
        EXPECT_LT(rounded, 4095) << c.scene << " from " << c.start << " ms, now " << GlobalState.IntegrationTime;
        // Whatever time the automatic step settles on must stay within 1.5 to 500 ms.
        EXPECT_GE(GlobalState.IntegrationTime, 1.5);
        EXPECT_LE(GlobalState.IntegrationTime, 500);
    }
}

TEST_F(AcquisitionSimTest, DefectivePixelsOfTheInstrumentAreRepaired)
{
    struct Case {
        int32_t serial;
        std::vector<int> pixels;
    };
    const Case cases[] = {{12694, {22, 236, 617, 1064}}, {12801, {32, 2027}}};
    for (const Case& c : cases) {
        WriteScene("serial = " + std::to_string(c.serial) + "\nsource = halogen\n");
        // Opening the board and reading the serial makes the scene's serial the one the engine
        // keys its pixel repairs on.
        ASSERT_EQ(OpenBoard(), 0);
        ReadSerialNumber(GlobalState.SerialNumber);
        ASSERT_EQ(GlobalState.SerialNumber, c.serial);
        ASSERT_TRUE(Settle());  // no pixel clipped, so the counts can tell pixels apart
        std::vector<double> difference(c.pixels.size(), 0.0);
        for (int n = 0; n < 5; ++n) {
            Frame f;
            AcquireFrame(f);
            for (size_t k = 0; k < c.pixels.size(); ++k) {
                const int p = c.pixels[k];
                // A repaired pixel must hold exactly the value of the pixel after it.
                EXPECT_EQ(f[p], f[p + 1]) << "serial " << c.serial << " pixel " << p;
                // RawFrames holds words in reverse pixel order, so pixel p's own raw word sits at
                // PixelCount - 1 - p. The sum over five frames records how far that raw word
                // differs from the neighbour value copied over it.
                difference[k] += std::abs(RawFrames[PixelCount - 1 - p] - f[p + 1]);
            }
        }
        // The instrument really delivers something else there (dead or hot pixels).
        for (size_t k = 0; k < c.pixels.size(); ++k)
            EXPECT_GT(difference[k], 0.0) << "serial " << c.serial << " pixel " << c.pixels[k];
    }
}

TEST_F(AcquisitionSimTest, SlidingAverageOfDepthFiveCoversTheLastFiveFrames)
{
    WriteScene("source = halogen\n");
    GlobalState.IntegrationTime = 20;
    SendIntegrationTime(20);
    ResetAverage();
    std::vector<Frame> taken;  // frames in the order they were acquired
    // The count grows by one per step until it reaches depth 5, then stays at 5.
    const int expectedCounts[] = {1, 2, 3, 4, 5, 5, 5};
    for (int step = 0; step < 7; ++step) {
        // RingIndex read before the call names the ring entry this call fills, so AvgRing[written]
        // afterwards is this step's frame.
        const int written = RingIndex;
        const TAveragedStep s = AcquireAveraged(0, 5, false);
        taken.push_back(AvgRing[written]);
        ASSERT_EQ(s.FrameCount, expectedCounts[step]);
        const int n = expectedCounts[step];
        // Word 2048 counts frames: the trailing value tells which ones were averaged.
        double counters = 0, pixel = 0;
        // The expected mean covers the last n frames taken. For example, at step 6 with n = 5 it
        // covers taken[2] to taken[6].
        for (int k = step + 1 - n; k <= step; ++k) {
            counters += taken[k][PixelCount];
            pixel += taken[k][1000];
        }
        EXPECT_EQ(CurveSlots[0][PixelCount], static_cast<float>(counters / n)) << "step " << step;
        EXPECT_NEAR(CurveSlots[0][1000], pixel / n, 1e-3) << "step " << step;
        if (step > 0) {
            // Consecutive frames carry counters one apart, which is what lets the trailing mean
            // show exactly which frames were averaged.
            EXPECT_EQ(taken[step][PixelCount], taken[step - 1][PixelCount] + 1) << "frame counter";
        }
    }
}

TEST_F(AcquisitionSimTest, TimeFrameAveragesItsOwnBlockOfFrames)
{
    WriteScene("source = halogen\n");
    GlobalState.IntegrationTime = 20;
    SendIntegrationTime(20);
    Frame f;
    AcquireFrame(f);
    const float before = f[PixelCount];  // counter of the last frame taken
    GlobalState.NbMoyAcq = 4;
    AcquireTimeFrame(3);
    // With NbMoyAcq = 4, the next four counters are before + 1 to before + 4, which average to
    // before + 2.5. The following block, before + 5 to before + 8, averages to before + 6.5.
    EXPECT_FLOAT_EQ(TimeFrames[3][PixelCount], before + 2.5f) << "frames before + 1 ... before + 4";
    AcquireTimeFrame(4);
    EXPECT_FLOAT_EQ(TimeFrames[4][PixelCount], before + 6.5f) << "the next block of four";
}

TEST_F(AcquisitionSimTest, AbsorbanceOfADyeFollowsBeerLambert)
{
    const int32_t serial = GlobalState.SerialNumber;
    SetLED(true);
    WriteScene("sample = blank\n");
    ASSERT_TRUE(Settle());
    // Blank: twenty frames averaged into curve 1, taken as the reference.
    ResetAverage();
    for (int n = 0; n < 20; ++n)
        AcquireAveraged(1, 20, false);
    CopyRawFrame(CurveSlots[1], RefFrame);

    const double concentration = 2.0e-5;  // mol/L
    WriteScene("sample = dye\ndye = red\nconcentration = 2e-5\n");
    // With both flags set, ShowCurves writes the absorbance of each slot against RefFrame instead
    // of percent.
    GlobalState.ReferenceMode = true;
    GlobalState.AbsorbanceDisplay = true;
    std::vector<TAData> curves(CurveSlotCount, TAData(PixelCount, 0.0));
    ResetAverage();
    for (int n = 0; n < 20; ++n)
        AcquireAveraged(1, 20, true);  // no automatic time against a reference
    ShowCurves(std::span<TAData>(curves));

    int checked = 0;
    // Every seventh pixel whose true wavelength lies in 450-600 nm is compared. The tolerance is
    // 0.02 plus 3 percent of the expected value; an expected absorbance of 1.0 allows 0.05.
    for (int p = 0; p < PixelCount; p += 7) {
        const double lambda = TorvaneSim::TrueWaveLength(serial, p);
        if (lambda < 450 || lambda > 600)
            continue;
        const double expected =
            TorvaneSim::DyeAbsorbance(TorvaneSim::TDye::Red, lambda, concentration, 1.0);
        EXPECT_NEAR(curves[1][p], expected, 0.02 + 0.03 * expected) << lambda << " nm";
        ++checked;
    }
    // Requiring more than 30 checked pixels stops the band check from passing on an empty
    // selection.
    EXPECT_GT(checked, 30);
    // The pixel whose true wavelength is nearest 530 nm. The comparison is strict, so the lowest
    // such pixel wins on a tie.
    const int top = [&] {
        int best = 0;
        for (int p = 0; p < PixelCount; ++p)
            if (std::abs(TorvaneSim::TrueWaveLength(serial, p) - 530.0) <
                std::abs(TorvaneSim::TrueWaveLength(serial, best) - 530.0))
                best = p;
        return best;
    }();
    EXPECT_NEAR(curves[1][top], TorvaneSim::DyeAbsorbance(TorvaneSim::TDye::Red, 530.0, concentration, 1.0), 0.03);
}

}  // namespace
