// The dark spectrum through the window: the Dark action asks for the light
// to be blocked, refuses a lit "dark" and keeps the previous one, shows the
// dark's state right of the page tabs, keeps a dark per instrument across
// sessions, hatches the absorbances the instrument cannot trust, and lets a
// dye be read up to 2.5 A against a blank.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <QLabel>

#include "app/spectrum/SpectrumPage.h"
#include "app/dark/DarkActions.h"
#include "bench_scene_fixture.h"
#include "chart2d/Chart2D.h"
#include "colorimetry/Colorimetrie.h"
#include "files/DarkFile.h"
#include "instrument/Dark.h"
#include "startup/CoreStart.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using bench::RedEpsilon;
using bench::TBench;

// The bench with a program folder of its own: a dark taken here is stored
// beside a copy of the instrument files, never among the files that the
// other tests start from.
class DarkWindowTest : public bench::BenchTest {
protected:
    void SetUp() override
    {
        Dir = fs::path(TempDir.path().toStdString()) / "program";
        fs::create_directories(Dir);
        fs::copy(fs::path(TestRuntimeDir()) / "system", Dir / "system", fs::copy_options::recursive);
        fs::create_directories(Dir / "sauvegardes");
    }

    void StartIn(const TBench& b, int32_t serial = 12694)
    {
        SetBench(b);
        if (serial != 12694) {
            // The same bench with another instrument.
            const std::string scene = std::getenv("TORVANE_SIM_SCENE");
            FILE* f = std::fopen(scene.c_str(), "a");
            std::fprintf(f, "serial = %d\n", serial);
            std::fclose(f);
        }
        StartCore(Dir.string());
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            if (!Answers.empty()) {
                const TMsgButton a = Answers.front();
                Answers.erase(Answers.begin());
                return a;
            }
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();
    }

    void Restart(const TBench& b, int32_t serial = 12694)
    {
        TearDown();
        Messages.clear();
        StartIn(b, serial);
    }

    // The Dark action with the light blocked (the dark room, the lamp off).
    void TakeDarkInTheDark(TBench b)
    {
        b.Source = "dark";
        SetBench(b);
        IHM->Dark->DarkAction->trigger();
    }

    QString State() const { return IHM->Dark->StateLabel->text(); }

    double Single(double nm)
    {
        IHM->tbtnAcquisition->trigger();
        return MeanAround(IHM->StdSheet->uSimple->Signal().YData[size_t(GlobalState.ActiveCurve)].data(), nm);
    }

    fs::path Dir;
};

TEST_F(DarkWindowTest, DarkThenBlankReadsTheDyeUpTo2point5AAndHatchesWhatIsNotTrusted)
{
    TBench b;
    b.Noise = 1.0;
    StartIn(b);
    EXPECT_EQ(State(), "No dark");
    GlobalState.NbMoyAcq = 20;
    GlobalState.AbsorbanceDisplay = true;

    // A blank without a dark: the state warns that high absorbances read low.
    IHM->tbnAbsorp->trigger();
    ASSERT_TRUE(GlobalState.ReferenceMode);
    EXPECT_TRUE(State().contains("above 1 read low")) << State().toStdString();
    EXPECT_TRUE(IHM->StdSheet->uSimple->RegionsAbove.empty()) << "nothing is known to hatch without a dark";
    const double lambda = 530.0, epsilon = RedEpsilon(lambda);
    std::vector<double> raw;
    TBench dye = b;
    dye.Sample = "dye";
    for (double a : {2.0, 2.5}) {
        dye.Concentration = a / epsilon;
        SetBench(dye);
        raw.push_back(Single(lambda));
    }

    // The dark, asked for and measured; then a new blank.
    Messages.clear();
    TakeDarkInTheDark(b);
    ASSERT_GE(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Buttons, unsigned(mbOk | mbCancel)) << "the user is asked to block the light first";
    EXPECT_TRUE(DarkInUse().Valid) << (Messages.size() > 1 ? Messages[1].Text.toStdString() : "");
    EXPECT_TRUE(State().startsWith("Dark ")) << State().toStdString();
    EXPECT_TRUE(fs::exists(Dir / "system" / "12694.drk"));
    SetBench(b);
    IHM->tbnAbsorp->trigger();  // off
    IHM->tbnAbsorp->trigger();  // a new blank, now dark-corrected
    ASSERT_TRUE(GlobalState.ReferenceMode);
    EXPECT_TRUE(ReferenceMatchesDark());

    std::printf("[ measured ] window, red dye at %.0f nm, averaging 20: eps c l, with a dark, without\n", lambda);
    for (size_t k = 0; k < 2; ++k) {
        const double a = k == 0 ? 2.0 : 2.5;
        dye.Concentration = a / epsilon;
        SetBench(dye);
        const double read = Single(lambda);
        std::printf("[ measured ]   %.2f A   %.4f A (%+.2f %%)   %.4f A (%+.2f %%)\n", a, read, 100 * (read / a - 1),
                    raw[k], 100 * (raw[k] / a - 1));
        EXPECT_NEAR(read, a, a <= 2.0 ? 0.01 * a : 0.03 * a) << a << " A with a dark";
        EXPECT_LT(raw[k], read) << a << " A reads low without a dark";
    }

    // Past the trusted absorbance the graph is hatched (where the blank is
    // weak first), and the read-out tells it.
    ASSERT_EQ(IHM->StdSheet->uSimple->RegionsAbove.size(), 1u);
    const auto& region = IHM->StdSheet->uSimple->RegionsAbove[0];
    ASSERT_EQ(region.Y.size(), size_t(PixelCount));
    const double atBand = region.Y[size_t(NearestPixel(lambda))];
    EXPECT_GT(atBand, 2.5) << "a well-lit band is trusted past 2.5 A";
    EXPECT_LT(region.Y[size_t(NearestPixel(360.0))], atBand) << "the blank is weaker in the near UV";
    EXPECT_TRUE(IHM->Dark->TrustedNote(atBand - 0.1, lambda).isEmpty());
    EXPECT_FALSE(IHM->Dark->TrustedNote(atBand + 0.1, lambda).isEmpty());

    // Transmission shows no hatch.
    GlobalState.AbsorbanceDisplay = false;
    IHM->RefreshAllDisplays();
    EXPECT_TRUE(IHM->StdSheet->uSimple->RegionsAbove.empty());
}

TEST_F(DarkWindowTest, ALitDarkOrACancelChangesNothing)
{
    TBench b;
    StartIn(b);
    struct TCase {
        const char* What;
        TMsgButton Answer;
        bool Told;  // a message says why nothing was taken
    } cases[] = {
        {"cancelled", mbCancel, false},
        {"light still on the detector", mbOk, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Messages.clear();
        Answers = {c.Answer};
        SetBench(b);  // the halogen light reaches the detector
        IHM->Dark->DarkAction->trigger();
        EXPECT_FALSE(DarkInUse().Valid);
        EXPECT_FALSE(fs::exists(Dir / "system" / "12694.drk"));
        EXPECT_EQ(State(), "No dark");
        ASSERT_EQ(Messages.size(), c.Told ? 2u : 1u);
        if (c.Told) {
            EXPECT_TRUE(Messages[1].Text.contains("light still reaches")) << Messages[1].Text.toStdString();
            EXPECT_TRUE(Messages[1].Text.contains("previous dark stays")) << Messages[1].Text.toStdString();
        }
    }
    // A dark in use stays through a lit attempt.
    TakeDarkInTheDark(b);
    ASSERT_TRUE(DarkInUse().Valid);
    const uint64_t id = DarkIdentity(DarkInUse());
    SetBench(b);
    IHM->Dark->DarkAction->trigger();
    EXPECT_EQ(DarkIdentity(DarkInUse()), id);
}

TEST_F(DarkWindowTest, TheDarkBelongsToItsInstrumentAndSurvivesARestartUntilCleared)
{
    TBench b;
    StartIn(b);
    TakeDarkInTheDark(b);
    ASSERT_TRUE(DarkInUse().Valid);
    const QString taken = State();

    Restart(b);
    EXPECT_TRUE(DarkInUse().Valid) << "the stored dark is used at start-up";
    EXPECT_EQ(State(), taken);

    Restart(b, 12423);
    EXPECT_FALSE(DarkInUse().Valid) << "another instrument does not use it";
    EXPECT_EQ(State(), "No dark");

    Restart(b);
    ASSERT_TRUE(DarkInUse().Valid);
    IHM->Dark->ClearAction->trigger();
    EXPECT_FALSE(DarkInUse().Valid);
    EXPECT_EQ(State(), "No dark");
    EXPECT_FALSE(fs::exists(Dir / "system" / "12694.drk"));
    Restart(b);
    EXPECT_FALSE(DarkInUse().Valid) << "cleared for the next session too";
}

}  // namespace
