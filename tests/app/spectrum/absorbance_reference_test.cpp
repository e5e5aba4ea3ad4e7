// The blank reference is measured with the instrument's lamp on, the light
// every later frame is measured in: a blank then reads 100 % / 0 A, and a dye
// reads epsilon * c * l, in a dark room as under an external light.
#include <QAction>

#include "app/spectrum/SpectrumPage.h"
#include "bench_scene_fixture.h"
#include "chart2d/Chart2D.h"

namespace {

using bench::BenchTest;
using bench::RedEpsilon;
using bench::TBench;

class AbsorbanceReferenceTest : public BenchTest {
protected:
    // One averaged single acquisition into the active curve; its displayed values.
    const std::vector<double>& Single()
    {
        IHM->tbtnAcquisition->trigger();
        return IHM->StdSheet->uSimple->Signal().YData[size_t(GlobalState.ActiveCurve)];
    }
};

TEST_F(AbsorbanceReferenceTest, IdleBlankThenDyeReadsEpsilonCL)
{
    struct TCase {
        const char* Room;
        std::string Source;
    };
    for (const TCase& c : {TCase{"dark room", "dark"}, TCase{"halogen lamp in the room", "halogen"}}) {
        SCOPED_TRACE(c.Room);
        TBench b;
        b.Source = c.Source;
        Start(b);
        GlobalState.NbMoyAcq = 5;
        GlobalState.AbsorbanceDisplay = true;
        IHM->tbnAbsorp->trigger();
        EXPECT_TRUE(Messages.empty());
        EXPECT_TRUE(GlobalState.ReferenceMode);
        EXPECT_FALSE(IHM->Run.AbsorbancePending);
        EXPECT_FALSE(IHM->Run.RealTimeRunning);
        EXPECT_FALSE(IHM->tbtnRealTime->isChecked());  // the display stays idle
        EXPECT_EQ(GlobalState.YUnitText, "A");
        // The reference holds the lamp through the blank: well lit at 530 nm
        // (a dark room alone gives only the converter offset).
        EXPECT_GT(RefFrame[NearestPixel(530.0)], 1000.0f);

        EXPECT_NEAR(MeanAround(Single().data(), 530.0), 0.0, 0.01);
        TBench dyeBench = b;
        for (double conc : {2.0e-5, 4.0e-5}) {
            dyeBench.Sample = "dye";
            dyeBench.Concentration = conc;
            SetBench(dyeBench);
            // The conversion divides counts that still hold the detector's
            // dark level (about 10 counts): at 1.25 A, where the sample lets
            // through 5.6 % of the light, that reads about 2 % low; at 0.63 A
            // under 1 %. Both within 3 % of epsilon * c * l.
            for (double nm : {528.0, 530.0}) {
                const double expected = RedEpsilon(nm) * conc * 1.0;
                EXPECT_NEAR(MeanAround(Single().data(), nm), expected, 0.03 * expected) << conc << " mol/L at " << nm;
            }
        }
        TearDown();
        Messages.clear();
    }
}

TEST_F(AbsorbanceReferenceTest, BlankReadsOneHundredPercentInTransmission)
{
    Start();
    GlobalState.NbMoyAcq = 3;
    IHM->tbnAbsorp->trigger();
    ASSERT_TRUE(GlobalState.ReferenceMode);
    const std::vector<double>& y = Single();
    for (double nm : {420.0, 530.0, 650.0, 800.0})
        EXPECT_NEAR(MeanAround(y.data(), nm), 100.0, 1.0) << nm;
}

TEST_F(AbsorbanceReferenceTest, LiveBlankIsTakenWithTheLampAndLiveGoesOnAgainstIt)
{
    Start();  // external halogen light, blank in the holder
    GlobalState.NbMoyAcq = 4;
    GlobalState.AbsorbanceDisplay = true;
    int passes = 0, after = 0;
    double blankA = -1, dyeA = -1;
    IHM->Session->OnLoopPass = [&] {
        ++passes;
        ASSERT_LT(passes, 200);
        if (passes == 6) {
            IHM->tbnAbsorp->trigger();
            return;
        }
        if (!GlobalState.ReferenceMode || !IHM->tbtnRealTime->isChecked())
            return;
        ++after;
        const double* live = IHM->StdSheet->uSimple->Signal().YData[0].data();
        if (after == 5) {
            blankA = MeanAround(live, 530.0);
            TBench dye;
            dye.Sample = "dye";
            dye.Concentration = 2.0e-5;
            SetBench(dye);
        } else if (after == 10) {  // four frames of the dye in the mean
            dyeA = MeanAround(live, 530.0);
            IHM->tbtnRealTime->trigger();
        }
    };
    IHM->tbtnRealTime->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_NEAR(blankA, 0.0, 0.01);
    EXPECT_NEAR(dyeA, RedEpsilon(530.0) * 2.0e-5, 0.02);
}

TEST_F(AbsorbanceReferenceTest, WithoutInstrumentTheStoredCurveIsTheReference)
{
    TBench b;
    b.Connected = false;
    Start(b);  // "Instrument not connected." answered with Ignore
    ASSERT_EQ(Messages.size(), 1u);
    // A curve read from a file, say.
    for (int i = 0; i < FrameSize; ++i)
        CurveSlots[1][size_t(i)] = float(1000 + i % 7);
    IHM->tbnAbsorp->trigger();
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(GlobalState.ReferenceMode);
    EXPECT_EQ(RefFrame, CurveSlots[1]);
}

TEST_F(AbsorbanceReferenceTest, BlankStoppedBeforeItsMeasurementLeavesTheReferenceOff)
{
    Start();
    GlobalState.NbMoyAcq = 5;
    const Frame before = RefFrame;
    int passes = 0;
    IHM->Session->OnLoopPass = [&] {
        ASSERT_LT(++passes, 100);
        if (passes == 3) {
            IHM->tbnAbsorp->trigger();
            IHM->tbtnRealTime->trigger();  // released before the blank's frames came
        }
    };
    IHM->tbtnRealTime->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "The blank was not measured: the reference mode stays off.");
    EXPECT_FALSE(IHM->tbnAbsorp->isChecked());
    EXPECT_FALSE(GlobalState.ReferenceMode);
    EXPECT_FALSE(IHM->Run.AbsorbancePending);
    EXPECT_FALSE(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnAbsorp));
    EXPECT_EQ(RefFrame, before);
    EXPECT_EQ(GlobalState.YUnitText, "%");
}

}  // namespace
