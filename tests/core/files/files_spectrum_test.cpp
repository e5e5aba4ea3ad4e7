// Spectrum (.spd), one-curve (.spdu) and reference files.
#include <cmath>
#include <cstring>

#include "files_support.h"
#include "processing/DisplaySteps.h"
#include "startup/CoreStart.h"

using namespace files_test;

namespace {

using FilesSpectrum = FilesTest;

// A calibration other than the start one, so that file tables and the
// instrument's own table differ.
void UseCalibration(float first, float last)
{
    // Two points at pixels 0 and 2047 fix the ends of the calibration; ComputeWaveLengthTable then
    // rebuilds WaveLengthTable from CalRefPoints.
    CalRefPoints = {{0, first}, {2047, last}};
    ComputeWaveLengthTable();
}

// Save, restart the core into another state and calibration, and read back. Then write again from
// what was read, and compare the bytes with the first file.
TEST_F(FilesSpectrum, SpdRoundTripRestoresCurvesSettingsAndTablesByteExactly)
{
    UseCalibration(300.0f, 900.0f);
    FillSpectrumState(10.0f);
    // The table the file stores. It is put back before the second write, so that both files carry
    // the same table.
    const auto fileTable = WaveLengthTable;
    const auto saved = TSnapshot::Take();
    const TSpectrumFileView savedView = *View;
    const std::string file = Path("a.spd");
    ASSERT_TRUE(ReadWriteSpd(file, *View, true, Host).IsDone());
    const auto bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), SpdFileSize);
    EXPECT_EQ(GetI32(bytes, 2048), GlobalState.SerialNumber);
    EXPECT_EQ(GetI32(bytes, 10244), 2);                     // current curve
    EXPECT_EQ(GetI32(bytes, 116913), savedView.Curves[1].Color);
    EXPECT_EQ(GetI32(bytes, 116913 + 28), savedView.Curves[4].Thickness);
    EXPECT_EQ(bytes[116789 + 77], 1);                      // last toolbar byte
    EXPECT_EQ(bytes[116867 + 45], 1);                      // last menu byte
    // The processing settings at their fixed offsets.
    double storedTime = 0.0;
    // memcpy reads the double at 108568 without an unaligned access.
    std::memcpy(&storedTime, bytes.data() + 108568, 8);
    EXPECT_EQ(storedTime, 36.5);
    // Offsets with their expected values. Int marks four-byte fields read with GetI32; the rest
    // are single bytes. For example, 116777 holds 7 as four bytes, while 116772 holds 1 in one
    // byte.
    const struct {
        size_t At;
        int32_t Value;
        bool Int;
    } settings[] = {{116772, 1, false}, {116773, 1, false}, {116774, 1, false}, {116775, 1, false},
                    {116776, 0, false}, {116777, 7, true},  {116781, 2, true},  {116785, 0, false}};
    for (const auto& f : settings)
        EXPECT_EQ(f.Int ? GetI32(bytes, f.At) : int32_t(bytes[f.At]), f.Value) << "byte " << f.At;
    // The reference frame is stored raw at 108576, right after the eight-byte integration time at
    // 108568.
    EXPECT_EQ(std::memcmp(bytes.data() + 108576, RefFrame.data(), RawFrameBytes), 0);

    // Another state entirely, and a calibration of the instrument that differs
    // from the file's table.
    StartCore(Dir.string());
    UseCalibration(350.0f, 850.0f);
    const auto ownTable = WaveLengthTable;
    FillSpectrumState(-5.0f);
    // With AppendCurve off the read is a full load, not an append.
    GlobalState.AppendCurve = false;

    ASSERT_TRUE(ReadWriteSpd(file, *View, false, Host).IsDone());
    const auto now = TSnapshot::Take();
    // Only curves 1 to 4 come back from the file; slot 0 is checked separately below.
    for (int q = 1; q <= 4; ++q) {
        EXPECT_TRUE(SameBytes(now.Slots[q], saved.Slots[q])) << q;
        EXPECT_EQ(View->Curves[q].Y, savedView.Curves[q].Y) << q;
        EXPECT_EQ(View->YCount[q], PixelCount);
        EXPECT_EQ(View->Curves[q].Color, savedView.Curves[q].Color);
        EXPECT_EQ(View->Curves[q].Thickness, savedView.Curves[q].Thickness);
        // X values come from the file's table, given while it was in place.
        EXPECT_TRUE(std::equal(fileTable.begin(), fileTable.end(), View->Curves[q].X.begin())) << q;
    }
    // Host was asked for X values once per stored curve, in the order 1, 2, 3, 4.
    EXPECT_EQ(Host.XValueCurves, (std::vector<int>{1, 2, 3, 4}));
    for (int q = 2; q <= 4; ++q)
        EXPECT_EQ(View->Curves[q].Shown, savedView.Curves[q].Shown) << q;
    // The load sets Shown for curves 2 to 4 but leaves ShownSet of curve 1 unset.
    EXPECT_FALSE(View->ShownSet[1]);
    EXPECT_TRUE(SameBytes(now.Slots[0], CurveSlots[0]));  // live curve not stored
    EXPECT_TRUE(SameBytes(now.Ref, saved.Ref));
    EXPECT_EQ(GlobalState.ActiveCurve, 2);
    EXPECT_EQ(GlobalState.IntegrationTime, 36.5);
    EXPECT_EQ(GlobalState.NbMoyAcq, 7);
    EXPECT_EQ(GlobalState.FilterLevel, 2);
    EXPECT_TRUE(GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay && GlobalState.CorrectionOn);
    EXPECT_FALSE(GlobalState.AutoGain);
    EXPECT_TRUE(GlobalState.SpareFileFlag);
    EXPECT_EQ(now.Toolbars, saved.Toolbars);
    EXPECT_EQ(now.Menus, saved.Menus);
    EXPECT_EQ(now.Valid, saved.Valid);  // same instrument: curves still recomputed
    // After the load, the header block read from the file equals the program's own header block.
    EXPECT_EQ(GlobalState.ReadHeaderBlock, GlobalState.HeaderBlock);
    // The instrument's own calibration is back once the curves have their X values.
    EXPECT_TRUE(SameBytes(WaveLengthTable, ownTable));
    // The table Host recorded at the end of the load notice is already the instrument's own.
    EXPECT_TRUE(SameBytes(Host.TableAtLoadEnd, ownTable));
    EXPECT_EQ(Host.SpectrumLoads, 1);
    EXPECT_EQ(Host.LastKind, TSpectrumLoadKind::Full);

    // Written again from what was read: the same bytes.
    WaveLengthTable = fileTable;
    ASSERT_TRUE(ReadWriteSpd(Path("b.spd"), *View, true, Host).IsDone());
    EXPECT_EQ(ReadBytes(Path("b.spd")), bytes);
}

// The file says real-time is pressed and the trigger is visible in the spectrum toolbar table;
// after loading, both must be cleared.
TEST_F(FilesSpectrum, SpdLoadReleasesRealTimeAndHidesTrigger)
{
    ASSERT_TRUE(ReadWriteSpd(Path("a.spd"), *View, true, Host).IsDone());
    ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
    SetTbPressed(t, TToolbarEntry::tbtnRealTime, true);
    SetTbVisible(t, TToolbarEntry::tbnTrigger, true);
    auto bytes = ReadBytes(Path("a.spd"));
    // 116789 is where the toolbar table starts, as the last-toolbar-byte check above shows;
    // PressedByte and VisibleByte give the entry's byte within that table.
    bytes[116789 + PressedByte(TToolbarEntry::tbtnRealTime)] = 1;
    bytes[116789 + VisibleByte(TToolbarEntry::tbnTrigger)] = 1;
    WriteBytes(Path("a.spd"), bytes);
    ASSERT_TRUE(ReadWriteSpd(Path("a.spd"), *View, false, Host).IsDone());
    EXPECT_FALSE(TbPressed(t, TToolbarEntry::tbtnRealTime));
    EXPECT_FALSE(TbVisible(t, TToolbarEntry::tbnTrigger));
}

TEST_F(FilesSpectrum, FileOfAnotherInstrumentKeepsItsValuesThroughAFilterChange)
{
    FillSpectrumState(100.0f);
    GlobalState.ReferenceMode = false;
    GlobalState.AbsorbanceDisplay = false;
    GlobalState.FilterLevel = 0;
    ASSERT_TRUE(ReadWriteSpd(Path("other.spd"), *View, true, Host).IsDone());
    const TSpectrumFileView stored = *View;

    // Changed after writing, so at read time the file's serial differs from the instrument's.
    GlobalState.SerialNumber = 4242;
    ASSERT_TRUE(ReadWriteSpd(Path("other.spd"), *View, false, Host).IsDone());
    // Only the live slot 0 stays valid; the file's curves 1 to 4 are marked invalid.
    EXPECT_EQ(SlotValid, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));

    // Redisplay with heavy smoothing and another reference: curves 1 ... 4
    // keep the file's values, the live curve is recomputed.
    std::vector<TAData> curves(5, TAData(PixelCount));
    for (int q = 0; q < 5; ++q)
        std::copy(View->Curves[q].Y.begin(), View->Curves[q].Y.end(), curves[q].begin());
    GlobalState.FilterLevel = 3;
    // Filter level 3 and a reference of all 1.0 both differ from the stored settings, so any slot
    // ShowCurves recomputes would change.
    RefFrame.fill(1.0f);
    ShowCurves(std::span<TAData>(curves));
    for (int q = 1; q <= 4; ++q)
        EXPECT_TRUE(std::equal(curves[q].begin(), curves[q].end(), stored.Curves[q].Y.begin())) << q;
    // The live curve did change, which shows the new settings took effect.
    EXPECT_FALSE(std::equal(curves[0].begin(), curves[0].end(), stored.Curves[0].Y.begin()));
}

// The file is written with curve 3 current. Reading it with AppendCurve and ActiveCurve 1 puts
// that curve into slot 2, that is ActiveCurve + 1, and makes 2 active.
TEST_F(FilesSpectrum, AppendCurveTakesTheFilesCurrentCurveIntoTheNextSlot)
{
    FillSpectrumState(50.0f);
    GlobalState.ActiveCurve = 3;
    ASSERT_TRUE(ReadWriteSpd(Path("three.spd"), *View, true, Host).IsDone());
    const Frame fileCurve3 = CurveSlots[3];
    const auto fileY3 = View->Curves[3].Y;

    FillSpectrumState(-7.0f);
    GlobalState.ActiveCurve = 1;
    GlobalState.AppendCurve = true;
    GlobalState.IntegrationTime = 99.0;
    // The serial differs, so the appended slot alone becomes invalid in SlotValid.
    GlobalState.SerialNumber = 77;  // the file is from another instrument
    const auto before = TSnapshot::Take();
    const TSpectrumFileView viewBefore = *View;

    ASSERT_TRUE(ReadWriteSpd(Path("three.spd"), *View, false, Host).IsDone());
    EXPECT_EQ(GlobalState.ActiveCurve, 2);
    EXPECT_TRUE(SameBytes(CurveSlots[2], fileCurve3));
    EXPECT_EQ(View->Curves[2].Y, fileY3);
    EXPECT_EQ(Host.XValueCurves, std::vector<int>{2});
    // Slot 2 alone is 0: the appended curve from another instrument. The validity of the other
    // slots is untouched.
    EXPECT_EQ(SlotValid, (std::array<int32_t, 5>{1, 1, 0, 1, 1}));
    EXPECT_EQ(Host.LastKind, TSpectrumLoadKind::AppendCurve);
    for (int q : {0, 1, 3, 4}) {
        EXPECT_TRUE(SameBytes(CurveSlots[q], before.Slots[q])) << q;
        EXPECT_EQ(View->Curves[q].Y, viewBefore.Curves[q].Y) << q;
        // YCount is 0 for the other curves, because only curve 2 received new Y values.
        EXPECT_EQ(View->YCount[q], 0) << q;
    }
    EXPECT_EQ(GlobalState.IntegrationTime, 99.0);  // settings are not taken
    EXPECT_TRUE(GlobalState.AppendCurve);
    // The appended curve's style is not taken from the file.
    EXPECT_FALSE(View->StyleSet[2]);
}

// No slot follows 4, so appending while curve 4 is active overwrites slot 4, and ActiveCurve stays
// 4.
TEST_F(FilesSpectrum, AppendAtCurveFourReplacesCurveFour)
{
    FillSpectrumState(1.0f);
    GlobalState.ActiveCurve = 1;
    ASSERT_TRUE(ReadWriteSpd(Path("one.spd"), *View, true, Host).IsDone());
    const Frame fileCurve1 = CurveSlots[1];
    FillSpectrumState(2.0f);
    GlobalState.ActiveCurve = 4;
    GlobalState.AppendCurve = true;
    ASSERT_TRUE(ReadWriteSpd(Path("one.spd"), *View, false, Host).IsDone());
    EXPECT_EQ(GlobalState.ActiveCurve, 4);
    EXPECT_TRUE(SameBytes(CurveSlots[4], fileCurve1));
}

// The .spdu file stores one curve as 16-byte (wavelength, value) pairs from 10244. Loading maps
// each point onto the pixel nearest its wavelength under the present calibration.
TEST_F(FilesSpectrum, OneCurveFileIsRemappedOntoThePresentCalibration)
{
    UseCalibration(300.0f, 900.0f);
    FillSpectrumState(0.0f);
    GlobalState.ActiveCurve = 3;
    // Values run from 1 to FrameSize, so each pixel's value tells which point it came from.
    for (int i = 0; i < FrameSize; ++i)
        CurveSlots[3][i] = float(i + 1);
    const auto fileX = View->Curves[3].X;
    const auto fileY = View->Curves[3].Y;
    ASSERT_TRUE(ReadWriteSpdu(Path("c.spdu"), *View, true, Host).IsDone());
    const auto bytes = ReadBytes(Path("c.spdu"));
    ASSERT_EQ(bytes.size(), SpduFileSize);
    double x5;
    // Point 5's wavelength is the first eight bytes of the sixth pair: 10244 + 5 * 16 = 10324.
    std::memcpy(&x5, bytes.data() + 10244 + 5 * 16, 8);
    EXPECT_EQ(x5, fileX[5]);

    // Present calibration 400 ... 700 nm: half the pixels are reached by no point.
    UseCalibration(400.0f, 700.0f);
    // Filled with -1 so untouched entries show. The frame has PixelCount + 1 entries, and the last
    // one is not a pixel.
    CurveSlots[3].fill(-1.0f);
    View->Curves[3].X.fill(0.0);
    ASSERT_TRUE(ReadWriteSpdu(Path("c.spdu"), *View, false, Host).IsDone());
    EXPECT_EQ(View->Curves[3].X, fileX);
    EXPECT_EQ(View->Curves[3].Y, fileY);
    EXPECT_EQ(View->XCount[3], PixelCount);
    // Zero-initialised because pixels no point reaches must be 0. The loop lets a later point win
    // where two share a pixel, and the reader must match that order.
    Frame expected{};
    expected[PixelCount] = -1.0f;  // the trailing value is left alone
    for (int i = 0; i < PixelCount; ++i)
        expected[NearestPixel(fileX[i])] = float(i + 1);
    EXPECT_TRUE(SameBytes(CurveSlots[3], expected));
    // Wavelengths outside the file's range map to no point: their pixels are 0.
    EXPECT_EQ(CurveSlots[3][NearestPixel(850.0)], float(2048));  // 900 nm point lands at the edge
    // Counts pixels that no file point reached.
    int zeros = 0;
    for (int i = 0; i < PixelCount; ++i)
        zeros += CurveSlots[3][i] == 0.0f;
    EXPECT_GT(zeros, 0);
    EXPECT_EQ(Host.OneCurveLoads, 1);
}

// Wavelengths of -1e300 and 1e300 must clamp onto pixels 0 and 2047 rather than fall outside the
// frame.
TEST_F(FilesSpectrum, OneCurvePointsFarOutsideTheCalibrationLandOnTheEdgePixels)
{
    GlobalState.ActiveCurve = 1;
    for (int i = 0; i < FrameSize; ++i)
        CurveSlots[1][i] = float(i + 1);
    std::copy(WaveLengthTable.begin(), WaveLengthTable.end(), View->Curves[1].X.begin());
    ASSERT_TRUE(ReadWriteSpdu(Path("far.spdu"), *View, true, Host).IsDone());
    auto bytes = ReadBytes(Path("far.spdu"));
    PutF64(bytes, 10244 + 16 * 3, -1e300);  // point 3
    PutF64(bytes, 10244 + 16 * 9, 1e300);   // point 9
    WriteBytes(Path("far.spdu"), bytes);
    ASSERT_TRUE(ReadWriteSpdu(Path("far.spdu"), *View, false, Host).IsDone());
    EXPECT_EQ(CurveSlots[1][0], 4.0f);        // point 3 comes after point 0
    EXPECT_EQ(CurveSlots[1][2047], 2048.0f);  // point 2047 comes after point 9
    EXPECT_EQ(CurveSlots[1][2048], 2049.0f);  // the trailing value is not a pixel
}

// ---- blank reference from a spectrum file ----------------------------------------

struct RefCase {
    // AnswerOk is Host's answer when asked about a differing integration time. Error and Warning
    // are the one expected message of each kind, or null for none.
    const char* Name;
    const char* Version;   // header text 1
    int32_t SerialDelta;   // the file's serial minus the instrument's
    double TimeDelta;      // the file's integration time minus the current one
    bool AnswerOk;
    TRefFileOutcome Outcome;
    const char* Error;
    const char* Warning;
};

class FilesReference : public FilesTest, public ::testing::WithParamInterface<RefCase> {};

// Writes a .spd file, edits its version, serial and integration time, and then loads it as the
// blank reference.
TEST_P(FilesReference, TakesOrRefusesTheReferenceWithTheProgramsMessages)
{
    const RefCase& c = GetParam();
    FillSpectrumState(20.0f);
    // The reference is taken from the file's curve 1, so that slot is kept for the Taken
    // comparison.
    const Frame fileRef = CurveSlots[1];
    ASSERT_TRUE(ReadWriteSpd(Path("ref.spd"), *View, true, Host).IsDone());
    auto bytes = ReadBytes(Path("ref.spd"));
    SetVersions(bytes, c.Version, "2.5");
    // Serial and time are rewritten relative to the current values, so the deltas alone decide the
    // outcome.
    PutI32(bytes, 2048, GlobalState.SerialNumber + c.SerialDelta);
    PutF64(bytes, 108568, GlobalState.IntegrationTime + c.TimeDelta);
    WriteBytes(Path("ref.spd"), bytes);
    // A fill of -3 makes a taken reference visible and an untouched one checkable.
    RefFrame.fill(-3.0f);
    const auto before = TSnapshot::Take();

    // False makes the integration-time question end in Cancelled.
    Host.AnswerOk = c.AnswerOk;
    const TRefFileResult r = LoadRefFile(Path("ref.spd"), Host);
    EXPECT_EQ(r.Outcome, c.Outcome);
    EXPECT_EQ(Host.Errors, c.Error ? std::vector<std::string>{c.Error} : std::vector<std::string>{});
    EXPECT_EQ(Host.Warnings, c.Warning ? std::vector<std::string>{c.Warning} : std::vector<std::string>{});
    if (c.Outcome == TRefFileOutcome::Taken) {
        EXPECT_TRUE(SameBytes(RefFrame, fileRef));  // all 2049 values
    } else {
        // Every outcome other than Taken leaves the whole state as it was, including RefFrame at
        // -3.
        ExpectSameState(before, TSnapshot::Take());
    }
}

// Same file: taken. Version 1.6: refused as old. Serial + 1: refused as another instrument.
// Integration time + 5: warned, then taken on OK or cancelled otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilesReference,
    ::testing::Values(
        RefCase{"Same", "2.5", 0, 0.0, true, TRefFileOutcome::Taken, nullptr, nullptr},
        RefCase{"OldVersion", "1.6", 0, 0.0, true, TRefFileOutcome::OldVersion, MsgOldFileVersion, nullptr},
        RefCase{"OtherInstrument", "2.5", 1, 0.0, true, TRefFileOutcome::OtherInstrument, MsgOtherSpectrometer,
                nullptr},
        RefCase{"OtherTimeOk", "2.5", 0, 5.0, true, TRefFileOutcome::Taken, nullptr, MsgIntegrationTimeDiffers},
        RefCase{"OtherTimeCancel", "2.5", 0, 5.0, false, TRefFileOutcome::Cancelled, nullptr,
                MsgIntegrationTimeDiffers}),
    [](const auto& info) { return std::string(info.param.Name); });

// Header text 1 is read as a decimal with a point. Surrounding spaces are accepted; a comma, empty
// text, letters and an exponent are refused.
TEST_F(FilesSpectrum, HeaderVersionsReadAsDecimalNumbers)
{
    struct {
        const char* Text;
        bool Ok;
        double Value;
    } cases[] = {{"2.5", true, 2.5}, {"1.7", true, 1.7}, {" 1.1 ", true, 1.1}, {"1,1", false, 0},
                 {"", false, 0},     {"abc", false, 0}, {"1e3", false, 0}};
    for (const auto& c : cases) {
        THeaderBlock h{};
        SetHeaderText(h, 1, c.Text);
        // Preset to -1 and compared only when parsing succeeded.
        double v = -1.0;
        EXPECT_EQ(HeaderVersion(h, 1, v), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

}  // namespace
