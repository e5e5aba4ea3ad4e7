// The shared state's start values, the file header block and the instrument
// family rules fixed from the serial number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "global/Global.h"

namespace {

// Fixture that copies GlobalState before each test and writes the copy back afterwards. Calls to
// InitGlobalState and direct field writes in one test therefore never reach the next test.
class GlobalStateTest : public ::testing::Test {
protected:
    void SetUp() override { Saved = GlobalState; }
    void TearDown() override { GlobalState = Saved; }
    TGlobalState Saved;
};

TEST_F(GlobalStateTest, StartValues)
{
    // The three writes below hold values other than the start values. The checks then show that
    // InitGlobalState overwrites these fields instead of finding them already set.
    GlobalState.IntegrationTime = 99;
    GlobalState.ReferenceMode = true;
    GlobalState.SerialNumber = 12694;
    InitGlobalState("/opt/vesk");
    const TGlobalState& g = GlobalState;
    EXPECT_EQ(g.IntegrationTime, 10.0);
    EXPECT_TRUE(g.AutoGain);
    EXPECT_EQ(g.NbMoyAcq, 1);
    EXPECT_EQ(g.FilterLevel, 0);
    EXPECT_EQ(g.ActiveCurve, 1);
    // Each of these six flags must be false after init, including ReferenceMode, which was set
    // true just above.
    for (bool flag : {g.ReferenceMode, g.AbsorbanceDisplay, g.CorrectionOn, g.AllTimeSpectra, g.AppendCurve,
                      g.SpareFileFlag})
        EXPECT_FALSE(flag);
    EXPECT_EQ(g.NbSpectra, 10);
    EXPECT_EQ(g.TimeStep, 1.0);
    EXPECT_EQ(g.TotalTime, 10.0);
    EXPECT_EQ(g.WorkWavelength, 530.0);
    // SerialNumber goes back to 100, although 12694 was written before the call.
    EXPECT_EQ(g.SerialNumber, 100);
    EXPECT_EQ(g.LuxFactor, 0.0);
    EXPECT_EQ(g.XUnitText, "nm");
    EXPECT_EQ(g.YUnitText, "%");
    // ReadHeaderBlock must equal a value-initialised THeaderBlock.
    EXPECT_EQ(g.ReadHeaderBlock, THeaderBlock{});
}

TEST_F(GlobalStateTest, AppDirEndsWithOneSeparator)
{
    // The separator is the platform's preferred one, so the first case expects "/opt/vesk"
    // followed by that character. A path that already ends in '/' or '\\' is kept as it is. An
    // empty path stays empty and gets no separator.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    const std::pair<const char*, std::string> cases[] = {
        {"/opt/vesk", "/opt/vesk" + sep}, {"/opt/vesk/", "/opt/vesk/"}, {"C:\\vesk\\", "C:\\vesk\\"}, {"", ""}};
    for (const auto& [in, out] : cases) {
        InitGlobalState(in);
        EXPECT_EQ(GlobalState.AppDir, out) << in;
    }
}

TEST_F(GlobalStateTest, HeaderBlockByteLayout)
{
    InitGlobalState("/tmp/");
    const THeaderBlock& h = GlobalState.HeaderBlock;
    ASSERT_EQ(h.size(), 2048u);
    const std::string texts[] = {"TAVEN Lumetrique", "2.5", "2.5"};
    for (int n = 0; n < 3; ++n) {
        // Each text has its own 256-byte slot: one length byte, then up to 255 characters. Text n
        // starts at byte 256 * n, so text 1 starts at byte 256.
        const uint8_t* p = h.data() + 256 * n;
        ASSERT_EQ(p[0], texts[n].size()) << "text " << n;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 1), p[0]), texts[n]);
    }
    // For slot 3 only the length is checked to be non-zero; its content is not fixed here.
    EXPECT_GT(h[256 * 3], 0) << "release text";
    for (int n = 0; n < 8; ++n) {
        const uint8_t* p = h.data() + 256 * n;
        // Every byte after a text's characters must be zero, and slots 4 to 7 must be empty.
        for (int k = 1 + p[0]; k < 256; ++k) {
            ASSERT_EQ(p[k], 0) << "text " << n << " byte " << k;
        }
        if (n >= 4) {
            EXPECT_EQ(p[0], 0) << "text " << n;
        }
    }

    // A text of more than 255 characters keeps its first 255.
    THeaderBlock b{};
    // Slot 7 is the last of the eight slots in 2048 bytes. Writing to it must leave slot 6 empty.
    SetHeaderText(b, 7, std::string(300, 'x'));
    EXPECT_EQ(HeaderText(b, 7), std::string(255, 'x'));
    EXPECT_EQ(HeaderText(b, 6), "");
}

TEST(InstrumentFamily, WindowAndLuxMeterFollowTheSerialNumber)
{
    // The pairs sit on both sides of each range edge, such as 999/1000 and 2999/3000. They show
    // that 1000-2999 and 4000-4999 use Calibration, 62000-63999 uses Wide200To950, and everything
    // else uses the default. The start serial 100 gets the default.
    const std::pair<int32_t, TWindowRule> windows[] = {
        {999, TWindowRule::Default350To900},   {1000, TWindowRule::Calibration},
        {2999, TWindowRule::Calibration},      {3000, TWindowRule::Default350To900},
        {3999, TWindowRule::Default350To900},  {4000, TWindowRule::Calibration},
        {4999, TWindowRule::Calibration},      {5000, TWindowRule::Default350To900},
        {61999, TWindowRule::Default350To900}, {62000, TWindowRule::Wide200To950},
        {63999, TWindowRule::Wide200To950},    {64000, TWindowRule::Default350To900},
        {65535, TWindowRule::Default350To900}, {100, TWindowRule::Default350To900},
    };
    for (auto [serial, rule] : windows)
        EXPECT_EQ(InstrumentWindowRule(serial), rule) << serial;

    // The lux meter goes with exact serials only: the neighbours 39024 and 62014 do not have one.
    for (int32_t serial : {39025, 62013, 12423})
        EXPECT_TRUE(InstrumentHasLuxMeter(serial)) << serial;
    for (int32_t serial : {100, 65535, 12694, 39024, 62014})
        EXPECT_FALSE(InstrumentHasLuxMeter(serial)) << serial;
}

}  // namespace
