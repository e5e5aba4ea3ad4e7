// Frames of the simulated spectrometer: order, counter, clipping, linearity,
// noise, determinism and the defective pixels of its serial number.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "model/SimOptics.h"
#include "simulator_fixture.h"

using namespace TorvaneSim;

namespace {

int NearestTruePixel(int32_t serial, double lambda)
{
    int best = 0;
    for (int p = 1; p < SimPixels; ++p)
        if (std::abs(TrueWaveLength(serial, p) - lambda) < std::abs(TrueWaveLength(serial, best) - lambda))
            best = p;
    return best;
}

int ArgMax(const TSimFrame& f)
{
    return static_cast<int>(std::max_element(f.begin(), f.begin() + SimPixels) - f.begin());
}

}  // namespace

// A laser line lands on the word 2047 - p of its pixel p: the frame comes
// reversed, and the line sits where the true dispersion puts it.
TEST_F(SimulatorTest, FrameIsDeliveredInReversePixelOrder)
{
    for (double laser : {405.0, 532.0, 650.0, 880.0}) {
        auto sim = OpenOn("source = laser\nnoise = 0\nlaser = " + std::to_string(laser) + "\n");
        ASSERT_EQ(sim->SetIntegrationTime(3.0), SimOk);
        const TSimFrame f = Acquire(*sim);
        const int p = NearestTruePixel(DefaultSerial, laser);
        EXPECT_NEAR(SimPixels - 1 - ArgMax(f), p, 1) << laser << " nm";
    }
}

TEST_F(SimulatorTest, TrailingWordCountsFramesFromTheOpen)
{
    auto sim = OpenOn("");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Acquire(*sim)[SimPixels], n);
    // A new open starts the count again.
    ASSERT_EQ(sim->CloseBoard(), SimOk);
    ASSERT_EQ(sim->InitBoard(), SimOk);
    EXPECT_EQ(Acquire(*sim)[SimPixels], 1);
}

TEST_F(SimulatorTest, CountsClipAtTwelveBits)
{
    auto sim = OpenOn("source = daylight\nintensity = 50\n");
    ASSERT_EQ(sim->SetIntegrationTime(100.0), SimOk);
    const TSimFrame f = Acquire(*sim);
    const int high = *std::max_element(f.begin(), f.begin() + SimPixels);
    EXPECT_EQ(high, SimMaxCount);
    EXPECT_GT(std::count(f.begin(), f.begin() + SimPixels, SimMaxCount), 500);
}

// Counts grow in proportion to the integration time (offset aside), for the
// lamp through the sample holder and for an external source.
TEST_F(SimulatorTest, CountsAreLinearInIntegrationTime)
{
    struct TCase {
        const char* scene;
        bool lamp;
    };
    for (const TCase& c : {TCase{"source = halogen\n", false}, TCase{"source = dark\n", true},
                           TCase{"source = led\n", false}}) {
        auto sim = OpenOn(std::string(c.scene) + "noise = 0\ndark = 0\n");
        ASSERT_EQ(sim->SetLEDState(c.lamp), SimOk);
        ASSERT_EQ(sim->SetIntegrationTime(4.0), SimOk);
        const TSimFrame a = Acquire(*sim);
        ASSERT_EQ(sim->SetIntegrationTime(12.0), SimOk);
        const TSimFrame b = Acquire(*sim);
        const std::span<const int32_t> defects = DefectivePixels(DefaultSerial);
        int checked = 0;
        for (int i = 0; i < SimPixels; ++i) {
            // Hot pixels have an offset of their own; they are not light.
            if (b[i] >= SimMaxCount || a[i] < 5 ||
                std::find(defects.begin(), defects.end(), SimPixels - 1 - i) != defects.end())
                continue;
            EXPECT_NEAR(b[i], 3.0 * a[i], 2.0) << c.scene << " word " << i;
            ++checked;
        }
        EXPECT_GT(checked, 1000) << c.scene;
    }
}

// Over many frames each pixel averages to the model's mean, and its spread
// is read noise plus shot noise (plus the rounding to whole counts).
TEST_F(SimulatorTest, NoiseHasTheModelsMeanAndSpread)
{
    auto sim = OpenOn("source = halogen\nseed = 7\n");
    ASSERT_EQ(sim->SetIntegrationTime(40.0), SimOk);
    const auto meanSpan = sim->MeanCounts();
    const std::vector<float> mean(meanSpan.begin(), meanSpan.end());
    constexpr int Frames = 400;
    std::vector<double> sum(SimPixels, 0.0), sum2(SimPixels, 0.0);
    for (int n = 0; n < Frames; ++n) {
        const TSimFrame f = Acquire(*sim);
        for (int p = 0; p < SimPixels; ++p) {
            const double v = Pixel(f, p);
            sum[p] += v;
            sum2[p] += v * v;
        }
    }
    for (int p = 40; p < SimPixels; p += 97) {
        const double m = sum[p] / Frames;
        const double var = sum2[p] / Frames - m * m;
        const double signal = mean[p] - 8.0;
        const double expected = SimReadNoise * SimReadNoise + SimShotFactor * signal + 1.0 / 12.0;
        EXPECT_NEAR(m, mean[p], 4.0 * std::sqrt(expected / Frames) + 0.05) << "pixel " << p;
        EXPECT_NEAR(var, expected, 0.25 * expected) << "pixel " << p;
    }
}

TEST_F(SimulatorTest, SameSeedGivesTheSameFrames)
{
    auto a = OpenOn("seed = 42\n");
    auto b = std::make_unique<TSimInstrument>();
    b->SetScenePath(ScenePath);
    ASSERT_EQ(b->InitBoard(), SimOk);
    std::vector<TSimFrame> first;
    for (int n = 0; n < 3; ++n) {
        first.push_back(Acquire(*a));
        EXPECT_EQ(first.back(), Acquire(*b)) << "frame " << n;
    }
    auto c = OpenOn("seed = 43\n");
    EXPECT_NE(Acquire(*c), first[0]);
}

// The instrument shows the faults of its serial number: dead pixels stay at
// the dark offset, hot pixels stand far above their neighbours, and the
// neighbour that the repair copies is sound.
TEST_F(SimulatorTest, DefectivePixelsOfTheSerialAreVisible)
{
    auto sim = OpenOn("noise = 0\n");
    ASSERT_EQ(sim->SetLEDState(true), SimOk);
    ASSERT_EQ(sim->SetIntegrationTime(10.0), SimOk);
    const TSimFrame f = Acquire(*sim);
    const std::span<const int32_t> defects = DefectivePixels(DefaultSerial);
    ASSERT_EQ(defects.size(), 4u);
    for (size_t k = 0; k < defects.size(); ++k) {
        const int p = defects[k];
        const int next = Pixel(f, p + 1);
        ASSERT_GT(next, 30) << "pixel " << p + 1 << " should see the lamp";
        if (k % 2 == 0)
            EXPECT_NEAR(Pixel(f, p), 8, 1) << "dead pixel " << p;
        else
            EXPECT_GT(Pixel(f, p), next + 300) << "hot pixel " << p;
    }
    // A sound instrument has no such pixel.
    auto sound = OpenOn("noise = 0\nserial = 12695\n");
    ASSERT_EQ(sound->SetLEDState(true), SimOk);
    const TSimFrame g = Acquire(*sound);
    for (int p : {22, 236, 617, 1064})
        EXPECT_NEAR(Pixel(g, p), Pixel(g, p + 1), 0.05 * Pixel(g, p + 1) + 2);
}

TEST_F(SimulatorTest, LampThroughDyeGivesBeerLambertAbsorbance)
{
    for (TDye dye : AllDyes) {
        const std::string common = "noise = 0\ndark = 0\nconcentration = 1.5e-5\ndye = " + std::string(DyeName(dye)) + "\n";
        auto blank = OpenOn(common + "sample = blank\n");
        auto sample = OpenOn(common + "sample = dye\n");
        for (auto* s : {blank.get(), sample.get()}) {
            ASSERT_EQ(s->SetLEDState(true), SimOk);
            ASSERT_EQ(s->SetIntegrationTime(40.0), SimOk);
        }
        const TSimFrame b = Acquire(*blank);
        const TSimFrame d = Acquire(*sample);
        int checked = 0;
        for (int p = 100; p < SimPixels - 100; p += 5) {
            const double expected = DyeAbsorbance(dye, TrueWaveLength(DefaultSerial, p), 1.5e-5, 1.0);
            if (Pixel(b, p) >= SimMaxCount || Pixel(b, p) < 300 || expected > 1.5)
                continue;
            const double measured = -std::log10(static_cast<double>(Pixel(d, p)) / Pixel(b, p));
            EXPECT_NEAR(measured, expected, 0.01 + 0.01 * expected) << DyeName(dye) << " pixel " << p;
            ++checked;
        }
        EXPECT_GT(checked, 150) << DyeName(dye);
    }
}

// The red dye is the one the Beer-Lambert page works with at 530 nm.
TEST(SimulatorDyes, RedDyePeaksNear530WithPlausibleAbsorptivity)
{
    double best = 0.0, at = 0.0;
    for (double l = 380.0; l <= 900.0; l += 0.5)
        if (DyeEpsilon(TDye::Red, l) > best) {
            best = DyeEpsilon(TDye::Red, l);
            at = l;
        }
    EXPECT_NEAR(at, 530.0, 5.0);
    EXPECT_GT(best, 2.0e4);
    EXPECT_LT(best, 9.0e4);
}

TEST_F(SimulatorTest, DyeFadesWithFirstOrderKinetics)
{
    TManualSimClock clock;
    auto sim = OpenOn("noise = 0\ndark = 0\nsample = dye\nconcentration = 3e-5\nrate = 2\n", clock);
    ASSERT_EQ(sim->SetLEDState(true), SimOk);
    ASSERT_EQ(sim->SetIntegrationTime(20.0), SimOk);
    const int peak = NearestTruePixel(DefaultSerial, 530.0);
    EXPECT_DOUBLE_EQ(sim->Concentration(), 3e-5);
    const TSimFrame early = Acquire(*sim);
    clock.Advance(std::chrono::milliseconds(300));
    const double before = sim->Concentration();
    const TSimFrame late = Acquire(*sim);
    const double after = sim->Concentration();
    EXPECT_GT(Pixel(late, peak), Pixel(early, peak) + 50) << "the solution gets lighter";
    // c(t) = c0 exp(-k t), t counted from the scene's start.
    EXPECT_DOUBLE_EQ(before, 3e-5 * std::exp(-2.0 * 0.3));
    EXPECT_DOUBLE_EQ(after, before) << "no time passes with real time off";
    // The late frame shows the concentration of its moment.
    const double lambda = TrueWaveLength(DefaultSerial, peak);
    auto blankScene = OpenOn("noise = 0\ndark = 0\nsample = blank\n");
    ASSERT_EQ(blankScene->SetLEDState(true), SimOk);
    ASSERT_EQ(blankScene->SetIntegrationTime(20.0), SimOk);
    const TSimFrame b = Acquire(*blankScene);
    const double a = -std::log10(static_cast<double>(Pixel(late, peak)) / Pixel(b, peak));
    EXPECT_LE(a, DyeAbsorbance(TDye::Red, lambda, before, 1.0) + 0.01);
    EXPECT_GE(a, DyeAbsorbance(TDye::Red, lambda, after, 1.0) - 0.01);
}
