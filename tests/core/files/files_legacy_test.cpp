// Spectrum and time files of the layouts below version 1.7, built here byte
// by byte from their documented layout.
#include <cmath>

#include "files_support.h"

using namespace files_test;

namespace {

// Fields of one legacy spectrum file; the defaults give a file the reader accepts. V2 is the
// second header version and picks the table layout, C is the last curve index so curves 1 to C+1
// carry points, Np is the point count, S is the shown-curve setting, M counts the four-byte words
// skipped after it, and Filter becomes FilterLevel.
struct LegacySpd {
    std::string V2 = "1.1";
    int32_t C = 1;
    int32_t Np = 2048;
    int32_t StoredCurve = 1;  // ActiveCurve - 1
    int32_t S = 1;
    int32_t M = 3;
    double IntegrationTime = 20.0;
    int32_t NbMoy = 4;
    double Filter = 3.0;
    uint8_t Spare = 1;
    uint8_t Abs = 1;
};

// Each value depends on curve and index, so a value read into the wrong curve or place fails a
// check: curve 2, point 7 gives x 402.7 and y 27.
float LX(int q, int i) { return 400.0f + q + i * 0.1f; }
float LY(int q, int i) { return q * 10.0f + i; }
// Each table's bytes stay in their own band of 32 values, so a byte taken from the wrong table
// shows: table 1, byte 34 gives 0x60 + 2 = 0x62.
uint8_t TableByte(int table, int k) { return uint8_t(0x40 + table * 0x20 + k % 32); }
// One colour per curve: curve 3 gives 0x000303.
int32_t LColor(int q) { return 0x000101 * q; }

// Writes the fields in file order, with 0xEE where the reader skips bytes. Point and count runs
// follow Np, but the skipped runs do not, so a smaller Np gives a shorter file.
std::vector<uint8_t> BuildLegacySpd(const LegacySpd& L)
{
    TBytes b;
    b.Header("1.5", L.V2);
    b.I32(L.C).I32(L.Np);
    // Points for curves 1 to C+1, x then y, four bytes each; the default C = 1 writes 2 × 2048
    // pairs.
    for (int q = 1; q <= L.C + 1; ++q)
        for (int i = 0; i < L.Np; ++i)
            b.F32(LX(q, i)).F32(LY(q, i));
    // Four frames, each holding Np counts, one trailing value -q and 400 skipped bytes. With Np =
    // 100 the reader still puts the trailing value at index 2048.
    for (int q = 1; q <= 4; ++q) {
        for (int i = 0; i < L.Np; ++i)
            b.F32(1000.0f * q + i);
        b.F32(-float(q));
        b.Fill(400, 0xEE);
    }
    // The reference holds Np counts followed by 404 skipped bytes.
    for (int i = 0; i < L.Np; ++i)
        b.F32(5000.0f + i);
    b.Fill(404, 0xEE);
    // Table version 1.0 stores 63 toolbar bytes; later versions store 66.
    const int toolbarBytes = L.V2 == "1.0" ? 63 : 66;
    for (int k = 0; k < toolbarBytes; ++k)
        b.U8(TableByte(0, k));
    for (int k = 0; k < 34; ++k)
        b.U8(TableByte(1, k));
    b.Fill(65, 0xEE);
    b.I32(L.StoredCurve).Fill(12, 0xEE);
    b.I32(L.S).Fill(18, 0xEE);
    // M is followed by M words and 258 more bytes, so a huge M asks the reader to skip past the
    // end of the file.
    b.I32(L.M).Fill(4 * size_t(L.M), 0xEE).Fill(258, 0xEE);
    // Colour and thickness go to curves 2 to C+2, one further along than the point curves; by
    // default that is curves 2 and 3.
    for (int q = 2; q <= L.C + 2; ++q)
        b.I32(LColor(q)).I32(q);
    b.Fill(1 + 149 + 36 + 4 + 24 + 636 + 2, 0xEE);
    b.F64(L.IntegrationTime).I32(L.NbMoy).F64(L.Filter).U8(L.Spare).Fill(4, 0xEE);
    // Only table versions other than 1.0 carry the absorbance byte.
    if (L.V2 != "1.0")
        b.U8(L.Abs);
    return b.B;
}

using FilesLegacy = FilesTest;

TEST_F(FilesLegacy, SpectrumFileFillsItsCurvesAndSettings)
{
    WriteBytes(Path("old.spd"), BuildLegacySpd({}));
    // A state filled with -1 keeps every value the file does not replace visible after the read.
    FillSpectrumState(-1.0f);
    GlobalState.AbsorbanceDisplay = false;
    // Changed before the snapshot, so a reader that reset the slot flags would differ from
    // before.Valid.
    SlotValid[3] = 0;
    const auto before = TSnapshot::Take();
    const TSpectrumFileView viewBefore = *View;

    ASSERT_TRUE(ReadWriteSpd(Path("old.spd"), *View, false, Host).IsDone());
    EXPECT_EQ(Host.LastKind, TSpectrumLoadKind::Legacy);
    // c = 1: curves 1 and 2 get points, curves 2 and 3 get colours.
    for (int q = 1; q <= 2; ++q) {
        EXPECT_EQ(View->XCount[q], 2048);
        EXPECT_EQ(View->Curves[q].X[7], double(LX(q, 7)));
        EXPECT_EQ(View->Curves[q].Y[2047], double(LY(q, 2047)));
    }
    // With C = 1, curve 3 gets no points, and its Y must keep the values it had.
    EXPECT_EQ(View->XCount[3], 0);
    EXPECT_EQ(View->Curves[3].Y, viewBefore.Curves[3].Y);
    EXPECT_FALSE(View->StyleSet[1]);
    for (int q = 2; q <= 3; ++q) {
        EXPECT_TRUE(View->StyleSet[q]);
        EXPECT_EQ(View->Curves[q].Color, LColor(q));
        EXPECT_EQ(View->Curves[q].Thickness, q);
    }
    EXPECT_FALSE(View->StyleSet[4]);
    // s = 1: curves 1 and 2 shown.
    EXPECT_EQ((std::array<bool, 4>{View->Curves[1].Shown, View->Curves[2].Shown, View->Curves[3].Shown,
                                   View->Curves[4].Shown}),
              (std::array<bool, 4>{true, true, false, false}));
    // The trailing value -q lands at index 2048, after the 2048 counts.
    for (int q = 1; q <= 4; ++q) {
        EXPECT_EQ(CurveSlots[q][0], 1000.0f * q);
        EXPECT_EQ(CurveSlots[q][2047], 1000.0f * q + 2047);
        EXPECT_EQ(CurveSlots[q][2048], -float(q));
    }
    EXPECT_EQ(RefFrame[10], 5010.0f);
    // The reference holds 2048 counts only, so index 2048 keeps its earlier value.
    EXPECT_EQ(RefFrame[2048], before.Ref[2048]);
    // The stored curve plus one: 1 gives 2.
    EXPECT_EQ(GlobalState.ActiveCurve, 2);
    EXPECT_EQ(GlobalState.IntegrationTime, 20.0);
    EXPECT_EQ(GlobalState.NbMoyAcq, 4);
    // Filter 3.0 rounds to 3, and minus one gives level 2.
    EXPECT_EQ(GlobalState.FilterLevel, 2);
    EXPECT_TRUE(GlobalState.SpareFileFlag);
    // The absorbance byte 1 turns on a display the test had turned off.
    EXPECT_TRUE(GlobalState.AbsorbanceDisplay);
    // No serial number nor wavelength table in these files.
    EXPECT_TRUE(SameBytes(WaveLengthTable, before.Table));
    EXPECT_EQ(SlotValid, before.Valid);

    // Toolbar bytes below 66 come from the file and the rest stay unchanged. After the load, the
    // listed bytes are 1 and byte 15 is 0, whatever the file held.
    const ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
    for (int k = 0; k < ToolbarTableSize; ++k) {
        uint8_t expected = k < 66 ? TableByte(0, k) : before.Toolbars[0][k];
        for (int one : {21, 22, 24, 25, 28, 31, 43, 46, 49})
            if (k == one)
                expected = 1;
        if (k == 15)
            expected = 0;
        EXPECT_EQ(t[k], expected) << "toolbar byte " << k;
    }
    // Only the first 34 menu bytes come from the file.
    const MenuModeTable& m = MenuTableOf(TScreenMode::Spectrum);
    for (int k = 0; k < MenuTableSize; ++k)
        EXPECT_EQ(m[k], k < 34 ? TableByte(1, k) : before.Menus[0][k]) << "menu byte " << k;
}

// A 1.0 file leaves toolbar bytes 63 and 64 at the 7 and 8 set here, and absorbance stays on
// because the file has no byte for it.
TEST_F(FilesLegacy, TableVersionOneZeroHas63ButtonBytesAndNoAbsorbanceByte)
{
    LegacySpd L;
    L.V2 = "1.0";
    L.Np = 100;
    L.C = 0;
    WriteBytes(Path("old.spd"), BuildLegacySpd(L));
    GlobalState.AbsorbanceDisplay = true;
    ToolbarTableOf(TScreenMode::Spectrum)[63] = 7;
    ToolbarTableOf(TScreenMode::Spectrum)[64] = 8;
    // A copy of curve 1's frame, to show that counts past Np are left alone.
    const Frame before = CurveSlots[1];

    ASSERT_TRUE(ReadWriteSpd(Path("old.spd"), *View, false, Host).IsDone());
    EXPECT_EQ(ToolbarTableOf(TScreenMode::Spectrum)[62], TableByte(0, 62));
    EXPECT_EQ(ToolbarTableOf(TScreenMode::Spectrum)[63], 7);
    EXPECT_EQ(ToolbarTableOf(TScreenMode::Spectrum)[64], 8);
    EXPECT_TRUE(GlobalState.AbsorbanceDisplay);
    // np = 100: only the first 100 counts and the trailing value are replaced.
    EXPECT_EQ(View->XCount[1], 100);
    EXPECT_EQ(View->XCount[2], 0);
    // 1000 × 1 + 99 for the last of the 100 counts.
    EXPECT_EQ(CurveSlots[1][99], 1099.0f);
    EXPECT_EQ(CurveSlots[1][100], before[100]);
    EXPECT_EQ(CurveSlots[1][2048], -1.0f);
}

// The stored setting is rounded halves to even and then lowered by one: 2.5 rounds to 2, like 1.5,
// so both give level 1.
TEST_F(FilesLegacy, StoredFilterSettingIsRoundedHalvesToEvenMinusOne)
{
    const struct {
        double Stored;
        int32_t Level;
    } cases[] = {{1.0, 0}, {1.5, 1}, {2.5, 1}, {3.49, 2}, {4.5, 3}};
    for (const auto& c : cases) {
        LegacySpd L;
        L.Filter = c.Stored;
        WriteBytes(Path("old.spd"), BuildLegacySpd(L));
        ASSERT_TRUE(ReadWriteSpd(Path("old.spd"), *View, false, Host).IsDone()) << c.Stored;
        EXPECT_EQ(GlobalState.FilterLevel, c.Level) << c.Stored;
    }
}

// One refused file: a case name, its fields, and text the message must contain.
struct LegacyReject {
    const char* Name;
    LegacySpd File;
    const char* Why;
};

class FilesLegacyReject : public FilesTest, public ::testing::WithParamInterface<LegacyReject> {};

// A refused file must leave the whole state unchanged and count no spectrum load.
TEST_P(FilesLegacyReject, SpectrumFileThatDoesNotFitTheGraphIsRefused)
{
    // Hand-made: the builder writes what the numbers say, so a file with
    // np 4000 really holds 4000 points per curve.
    WriteBytes(Path("bad.spd"), BuildLegacySpd(GetParam().File));
    FillSpectrumState(2.0f);
    const auto before = TSnapshot::Take();
    const TFileResult r = ReadWriteSpd(Path("bad.spd"), *View, false, Host);
    ASSERT_TRUE(r.IsFailed());
    EXPECT_NE(r.Message.find(GetParam().Why), std::string::npos) << r.Message;
    ExpectSameState(before, TSnapshot::Take());
    EXPECT_EQ(Host.SpectrumLoads, 0);
}

// Builds the default file with one change; the captureless lambdas below convert to this function
// pointer.
LegacySpd With(void (*f)(LegacySpd&))
{
    LegacySpd L;
    f(L);
    return L;
}

// The stored curve 4 is reported as curve number 5, its value plus one, and Filter 9.0 would give
// level 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilesLegacyReject,
    ::testing::Values(
        LegacyReject{"ThreeCurvesTooMany", With([](LegacySpd& L) { L.C = 3; }), "last curve index 3"},
        LegacyReject{"NegativeCurve", With([](LegacySpd& L) { L.C = -1; }), "last curve index -1"},
        LegacyReject{"TooManyPoints", With([](LegacySpd& L) { L.Np = 4000; }), "point count 4000"},
        LegacyReject{"NoPoints", With([](LegacySpd& L) { L.Np = 0; }), "point count 0"},
        LegacyReject{"CurveOutside", With([](LegacySpd& L) { L.StoredCurve = 4; }), "current curve number 5"},
        LegacyReject{"FilterOutside", With([](LegacySpd& L) { L.Filter = 9.0; }), "filter"},
        // 0.5 rounds halves-to-even to 0: no level at all, not level -1.
        LegacyReject{"FilterHalfRoundsToZero", With([](LegacySpd& L) { L.Filter = 0.5; }), "filter"},
        LegacyReject{"FilterNotANumber", With([](LegacySpd& L) { L.Filter = std::nan(""); }), "filter"},
        LegacyReject{"VersionNotANumber", With([](LegacySpd& L) { L.V2 = "x"; }), "version"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FilesLegacy, HugeSkipCountIsRefused)
{
    auto bytes = BuildLegacySpd({});
    // The count m sits after the point data, frames, reference, tables and two integers.
    const size_t at = 2048 + 8 + 2 * 2048 * 8 + 4 * (2048 * 4 + 4 + 400) + 2048 * 4 + 404 + 66 + 34 + 65 + 4 + 12 +
                      4 + 18;
    // Checking the offset against M's default 3 before the overwrite keeps the arithmetic honest.
    // 0x40000000 words asks for a skip of 4 GiB, far beyond the file.
    ASSERT_EQ(GetI32(bytes, at), 3);
    PutI32(bytes, at, 0x40000000);
    WriteBytes(Path("bad.spd"), bytes);
    const auto before = TSnapshot::Take();
    EXPECT_TRUE(ReadWriteSpd(Path("bad.spd"), *View, false, Host).IsFailed());
    ExpectSameState(before, TSnapshot::Take());
}

// ---- time file -----------------------------------------------------------------

std::vector<uint8_t> BuildLegacySpt(const std::string& v2, int32_t nbSpectra)
{
    // Time files carry header 1.6 with table version v2, and 1.1 stores 63-byte tables.
    TBytes b;
    b.Header("1.6", v2);
    const int tableBytes = v2 == "1.1" ? 63 : 66;
    // TableByte uses table numbers 0 to 3 in this order.
    for (int t = 0; t < 4; ++t)  // S, T, O, W
        for (int k = 0; k < tableBytes; ++k)
            b.U8(TableByte(t, k));
    b.Fill(136, 0xEE);
    for (int i = 0; i < 2048; ++i)
        b.F32(7000.0f + i);
    b.Fill(404, 0xEE);
    // The file always stores exactly 50 spectra of 2049 counts, whatever nbSpectra says; spectrum
    // s, count i holds s × 10000 + i.
    for (int s = 0; s < 50; ++s) {
        for (int i = 0; i < 2049; ++i)
            b.F32(float(s * 10000 + i));
        b.Fill(396, 0xEE);
    }
    b.Fill(2474070, 0xEE);
    b.I32(2).Fill(16, 0xEE).Fill(699 + 103, 0xEE);
    b.I32(1).Fill(4, 0xEE).Fill(258, 0xEE);
    // Time-section colour and thickness, then below them the spectrum section's.
    b.I32(0x0000FF).I32(2).Fill(850 + 103, 0xEE);
    b.I32(0).Fill(258, 0xEE);
    b.I32(0x00FF00).I32(3).Fill(850 + 2, 0xEE);
    // Integration time 12.5, averaging 3, the spectrum count, time step, total time, filter 2.0
    // (level 1) and the spare flag.
    b.F64(12.5).I32(3).I32(nbSpectra).F64(0.5).F64(60.0).F64(2.0).U8(1).Fill(4, 0xEE);
    // Every table version but 1.0 carries the absorbance byte.
    if (v2 != "1.0")
        b.U8(1);
    return b.B;
}

TEST_F(FilesLegacy, TimeFileAlwaysYieldsFiftySpectraAndRepairsTheTables)
{
    // The count 120 goes to NbSpectra, yet only the 50 stored spectra fill TimeFrames, and frame
    // 50 keeps its -2 fill.
    WriteBytes(Path("old.spt"), BuildLegacySpt("1.2", 120));
    for (Frame& f : TimeFrames)
        f.fill(-2.0f);
    GlobalState.AbsorbanceDisplay = false;
    const auto before = TSnapshot::Take();
    TTimeFileView tv;
    // A cursor position set before the read must survive it, because the file leaves the cursors
    // unset.
    tv.CursorXPosition = 600.0;

    ASSERT_TRUE(ReadWriteSpt(Path("old.spt"), tv, false, Host).IsDone());
    EXPECT_TRUE(Host.LastTimeLegacy);
    EXPECT_EQ(TimeFrames[0][0], 0.0f);
    EXPECT_EQ(TimeFrames[49][2048], float(49 * 10000 + 2048));
    EXPECT_EQ(TimeFrames[50][0], -2.0f);
    EXPECT_EQ(GlobalState.NbSpectra, 120);
    EXPECT_EQ(GlobalState.IntegrationTime, 12.5);
    EXPECT_EQ(GlobalState.NbMoyAcq, 3);
    EXPECT_EQ(GlobalState.TimeStep, 0.5);
    EXPECT_EQ(GlobalState.TotalTime, 60.0);
    EXPECT_EQ(GlobalState.FilterLevel, 1);
    EXPECT_TRUE(GlobalState.SpareFileFlag);
    EXPECT_TRUE(GlobalState.AbsorbanceDisplay);
    EXPECT_EQ(RefFrame[5], 7005.0f);
    EXPECT_EQ(tv.TimeSectionColor, 0x0000FF);
    EXPECT_EQ(tv.TimeSectionThickness, 2);
    EXPECT_EQ(tv.SpectrumSectionColor, 0x00FF00);
    EXPECT_EQ(tv.SpectrumSectionThickness, 3);
    EXPECT_FALSE(tv.CursorsSet);
    EXPECT_EQ(tv.CursorXPosition, 600.0);

    // Stored tables: S = 0, T = 1, O = 2, W = 3.
    const auto& S = ToolbarTableOf(TScreenMode::SpectrumSectionEnlarged);
    const auto& T = ToolbarTableOf(TScreenMode::TimeSectionEnlarged);
    const auto& O = ToolbarTableOf(TScreenMode::TimeAcquisition);
    const auto& W = ToolbarTableOf(TScreenMode::WaterfallEnlarged);
    auto stored = [](int t, int k) { return TableByte(t, k); };
    // Bytes 42 to 50 of both O and W take O's stored bytes 54 to 62.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(O[42 + k], stored(2, 54 + k)) << k;
        EXPECT_EQ(W[42 + k], stored(2, 54 + k)) << k;
    }
    // These W bytes end as 1, while bytes 53 and 65 come from O's table and byte 2 from W's own.
    for (int k : {0, 1, 3, 4, 12, 13, 51, 52, 63, 64})
        EXPECT_EQ(W[k], 1) << k;
    EXPECT_EQ(W[53], stored(2, 53));
    EXPECT_EQ(W[65], stored(2, 65));
    EXPECT_EQ(W[2], stored(3, 2));
    EXPECT_EQ(O[28], 1);
    EXPECT_EQ(O[31], 1);
    EXPECT_EQ(O[0], stored(2, 0));
    // The listed S bytes end as 1; byte 44 stays S's own, and 53 and 65 come from O.
    for (int k : {3, 4, 28, 31, 42, 43, 45, 46, 48, 49, 63, 64, 51, 52})
        EXPECT_EQ(S[k], 1) << k;
    EXPECT_EQ(S[44], stored(0, 44));
    EXPECT_EQ(S[53], stored(2, 53));
    EXPECT_EQ(S[65], stored(2, 65));
    // T takes the same forced bytes and O's 53 and 65, and keeps its own byte 2.
    for (int k : {0, 1, 28, 31, 51, 52, 63, 64})
        EXPECT_EQ(T[k], 1) << k;
    EXPECT_EQ(T[53], stored(2, 53));
    EXPECT_EQ(T[65], stored(2, 65));
    EXPECT_EQ(T[2], stored(1, 2));
    // O's bytes from 66 on are not in the file and keep their values.
    for (int k = 66; k < ToolbarTableSize; ++k)
        EXPECT_EQ(O[k], before.Toolbars[int(TScreenMode::TimeAcquisition)][k]) << k;
    // Menu tables are not in these files.
    EXPECT_EQ(MenuModeTables, before.Menus);
}

// With 63-byte tables, O's byte 63 keeps the 9 set here, and W's byte 65 still follows O's after
// the load.
TEST_F(FilesLegacy, TimeFileOfTableVersionOneOneHas63ByteTables)
{
    WriteBytes(Path("old.spt"), BuildLegacySpt("1.1", 50));
    ToolbarTableOf(TScreenMode::TimeAcquisition)[63] = 9;
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpt(Path("old.spt"), tv, false, Host).IsDone());
    EXPECT_EQ(ToolbarTableOf(TScreenMode::TimeAcquisition)[62], TableByte(2, 62));
    EXPECT_EQ(ToolbarTableOf(TScreenMode::TimeAcquisition)[63], 9);
    EXPECT_EQ(ToolbarTableOf(TScreenMode::WaterfallEnlarged)[65],
              ToolbarTableOf(TScreenMode::TimeAcquisition)[65]);
}

TEST_F(FilesLegacy, ShortTimeFileIsRefused)
{
    auto bytes = BuildLegacySpt("1.2", 50);
    // Dropping the last byte removes the absorbance byte that version 1.2 must carry, so the file
    // is refused as too short and the state stays as it was.
    bytes.resize(bytes.size() - 1);
    WriteBytes(Path("old.spt"), bytes);
    const auto before = TSnapshot::Take();
    TTimeFileView tv;
    const TFileResult r = ReadWriteSpt(Path("old.spt"), tv, false, Host);
    ASSERT_TRUE(r.IsFailed());
    EXPECT_NE(r.Message.find("too short"), std::string::npos);
    ExpectSameState(before, TSnapshot::Take());
}

}  // namespace
