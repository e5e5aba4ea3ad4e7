// Time-acquisition (.spt) and Beer-Lambert (.cfa) files, the table versions,
// and the File commands' choices.
#include "files/CfaFile.h"
#include "files/FileCommands.h"
#include "startup/CoreStart.h"
#include "files_support.h"
#include "global/Folders.h"

using namespace files_test;

namespace {

using FilesTime = FilesTest;

// The four screen modes whose toolbar and menu tables a time file stores, four tables of each
// kind.
constexpr std::array<TScreenMode, 4> TimeModes{TScreenMode::TimeAcquisition, TScreenMode::TimeSectionEnlarged,
                                               TScreenMode::SpectrumSectionEnlarged,
                                               TScreenMode::WaterfallEnlarged};

TEST_F(FilesTime, SptRoundTripRestoresSpectraSettingsTablesAndCursors)
{
    GlobalState.NbSpectra = 5;
    GlobalState.TimeStep = 0.25;
    GlobalState.TotalTime = 1.25;
    GlobalState.IntegrationTime = 42.0;
    GlobalState.NbMoyAcq = 3;
    GlobalState.FilterLevel = 1;
    GlobalState.ReferenceMode = true;
    // Each time frame holds its index + 1, so frames can be told apart; only the first five are
    // written.
    for (int k = 0; k < MaxTimeFrames; ++k)
        TimeFrames[k].fill(float(k + 1));
    RefFrame.fill(9.0f);
    for (size_t m = 0; m < TimeModes.size(); ++m) {
        // Mode m sets toolbar byte 70 + m and menu byte 40 + m, so each mode's tables differ and a
        // mix-up between them shows.
        ToolbarTableOf(TimeModes[m])[70 + m] = 1;
        MenuTableOf(TimeModes[m])[40 + m] = 1;
    }
    // CursorsSet is false when written, yet the checks below expect it true after loading.
    TTimeFileView tv{0x112233, 2, 0x445566, 3, 0x00FFFF, 1, 0x0000FF, 3, 612.5, 7.0, false};
    ASSERT_TRUE(ReadWriteSpt(Path("t.spt"), tv, true, Host).IsDone());
    const auto bytes = ReadBytes(Path("t.spt"));
    // The fixed part plus one raw frame per stored spectrum, here five.
    ASSERT_EQ(bytes.size(), SptFixedBytes + 5 * RawFrameBytes);
    // The spectrum count sits at 2052, the same offset the SptNoSpectra case spoils.
    EXPECT_EQ(GetI32(bytes, 2052), 5);
    const auto saved = TSnapshot::Take();

    StartCore(Dir.string());
    TTimeFileView back;
    ASSERT_TRUE(ReadWriteSpt(Path("t.spt"), back, false, Host).IsDone());
    EXPECT_EQ(GlobalState.NbSpectra, 5);
    EXPECT_EQ(GlobalState.TimeStep, 0.25);
    EXPECT_EQ(GlobalState.TotalTime, 1.25);
    EXPECT_EQ(GlobalState.IntegrationTime, 42.0);
    EXPECT_EQ(GlobalState.NbMoyAcq, 3);
    EXPECT_EQ(GlobalState.FilterLevel, 1);
    EXPECT_TRUE(GlobalState.ReferenceMode);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(SameBytes(TimeFrames[k], saved.Time[k])) << k;
    // Frames beyond the stored count keep what StartCore left, so frame 5 starts with 0.
    EXPECT_EQ(TimeFrames[5][0], 0.0f);  // only the stored spectra
    EXPECT_TRUE(SameBytes(RefFrame, saved.Ref));
    EXPECT_EQ(back.TimeSectionColor, 0x112233);
    EXPECT_EQ(back.SpectrumSectionThickness, 3);
    EXPECT_EQ(back.CursorYColor, 0x0000FF);
    EXPECT_EQ(back.CursorXPosition, 612.5);
    EXPECT_EQ(back.CursorYPosition, 7.0);
    EXPECT_TRUE(back.CursorsSet);
    EXPECT_EQ(Host.TimeLoads, 1);
    // LastTimeLegacy false means the file was read as the current layout.
    EXPECT_FALSE(Host.LastTimeLegacy);
    for (TScreenMode m : TimeModes)
        EXPECT_EQ(MenuTableOf(m), saved.Menus[int(m)]);
    // The enlarged time section offers Open again after a load.
    ToolbarModeTable expectedT = saved.Toolbars[int(TScreenMode::TimeSectionEnlarged)];
    // After a load, bytes 0 and 1 of the enlarged time section's toolbar are 1; the other mode
    // tables come back as saved.
    expectedT[0] = expectedT[1] = 1;
    EXPECT_EQ(ToolbarTableOf(TScreenMode::TimeSectionEnlarged), expectedT);
    EXPECT_EQ(ToolbarTableOf(TScreenMode::WaterfallEnlarged), saved.Toolbars[int(TScreenMode::WaterfallEnlarged)]);

    // Written again from the loaded state and compared with the first file's bytes.
    ASSERT_TRUE(ReadWriteSpt(Path("u.spt"), back, true, Host).IsDone());
    auto again = ReadBytes(Path("u.spt"));
    // Identical except the Open entry of the enlarged time section (already 1,1 at start).
    EXPECT_EQ(again, bytes);
}

// Files of table version 2.0 carry 66-byte toolbar and 38-byte menu tables.
TEST_F(FilesTime, TableVersionTwoZeroFillsOnlyTheFirstBytes)
{
    FillSpectrumState(3.0f);
    ASSERT_TRUE(ReadWriteSpd(Path("a.spd"), *View, true, Host).IsDone());
    auto full = ReadBytes(Path("a.spd"));
    // Cut the tables down to their 2.0 length.
    std::vector<uint8_t> v20;
    v20.reserve(full.size());
    // The 2.0 layout keeps the first 66 of the 78 toolbar bytes (116789 + 78 = 116867) and the
    // first 38 of the 46 menu bytes (116867 + 46 = 116913), then everything from the curve styles
    // on.
    v20.insert(v20.end(), full.begin(), full.begin() + 116789 + 66);
    v20.insert(v20.end(), full.begin() + 116867, full.begin() + 116867 + 38);
    v20.insert(v20.end(), full.begin() + 116913, full.end());
    SetVersions(v20, "2.0", "2.0");
    // An alternating 0/1 pattern in the 66 kept toolbar bytes, so they can be checked after
    // loading.
    for (size_t k = 0; k < 66; ++k)
        v20[116789 + k] = uint8_t(k % 2);
    WriteBytes(Path("v20.spd"), v20);
    ASSERT_EQ(v20.size(), SpdFileSize - 12 - 8);

    ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
    MenuModeTable& m = MenuTableOf(TScreenMode::Spectrum);
    // Filled with 5 and 6, so the bytes a 2.0 file lacks are seen to be left alone.
    t.fill(5);
    m.fill(6);
    ASSERT_TRUE(ReadWriteSpd(Path("v20.spd"), *View, false, Host).IsDone());
    for (int k = 0; k < ToolbarTableSize; ++k) {
        uint8_t expected = k < 66 ? uint8_t(k % 2) : 5;
        // Every .spd load clears the real-time pressed and trigger visible bytes, so 0 is expected
        // there whatever the file says.
        if (k == PressedByte(TToolbarEntry::tbtnRealTime) || k == VisibleByte(TToolbarEntry::tbnTrigger))
            expected = 0;
        EXPECT_EQ(t[k], expected) << k;
    }
    for (int k = 0; k < MenuTableSize; ++k)
        EXPECT_EQ(m[k], k < 38 ? full[116867 + k] : 6) << k;
    // The curve styles after the shortened tables are still found at the right place.
    EXPECT_EQ(View->Curves[4].Thickness, GetI32(full, 116913 + 28));

    // The same for a time file: four tables of each kind.
    GlobalState.NbSpectra = 1;
    TTimeFileView tv;
    ASSERT_TRUE(ReadWriteSpt(Path("a.spt"), tv, true, Host).IsDone());
    full = ReadBytes(Path("a.spt"));
    // Start of the four toolbar tables. They (4 × 78 bytes), the four menu tables (4 × 46) and 48
    // trailing bytes close the one-spectrum file.
    const size_t tables = SptFixedBytes + RawFrameBytes - 4 * 78 - 4 * 46 - 48;
    std::vector<uint8_t> s20(full.begin(), full.begin() + tables);
    for (int i = 0; i < 4; ++i)
        s20.insert(s20.end(), full.begin() + tables + 78 * i, full.begin() + tables + 78 * i + 66);
    for (int i = 0; i < 4; ++i)
        s20.insert(s20.end(), full.begin() + tables + 312 + 46 * i, full.begin() + tables + 312 + 46 * i + 38);
    s20.insert(s20.end(), full.end() - 48, full.end());
    // Only the table version is 2.0; header text 1 stays 2.5.
    SetVersions(s20, "2.5", "2.0");
    WriteBytes(Path("v20.spt"), s20);
    for (TScreenMode mode : TimeModes) {
        ToolbarTableOf(mode).fill(5);
        MenuTableOf(mode).fill(6);
    }
    ASSERT_TRUE(ReadWriteSpt(Path("v20.spt"), tv, false, Host).IsDone());
    for (size_t i = 0; i < 4; ++i) {
        // Byte 65 comes from the file and byte 66 keeps 5, so each mode's shorter table was found
        // at its own offset.
        EXPECT_EQ(ToolbarTableOf(TimeModes[i])[65], full[tables + 78 * i + 65]) << i;
        EXPECT_EQ(ToolbarTableOf(TimeModes[i])[66], 5) << i;
        EXPECT_EQ(MenuTableOf(TimeModes[i])[37], full[tables + 312 + 46 * i + 37]) << i;
        EXPECT_EQ(MenuTableOf(TimeModes[i])[38], 6) << i;
    }
}

TEST_F(FilesTime, CfaRoundTripAndMissingFile)
{
    GlobalState.WorkWavelength = 612.25;
    TCfaCalibration cal{1, {{0.2f, 1e-3f}, {0.4f, 2e-3f}, {0.9f, 4.5e-3f}}};
    ASSERT_TRUE(SaveCfaFile(Path("c.cfa"), cal).IsDone());
    const auto bytes = ReadBytes(Path("c.cfa"));
    // CfaFixedSize plus CfaPointSize per point, here three.
    ASSERT_EQ(bytes.size(), CfaFixedSize + 3 * CfaPointSize);
    // Offset 2048 holds the interpolation type 1, and 2060 the point count 3.
    EXPECT_EQ(GetI32(bytes, 2048), 1);
    EXPECT_EQ(GetI32(bytes, 2060), 3);

    GlobalState.WorkWavelength = 500.0;
    TCfaCalibration back;
    ASSERT_TRUE(LoadCfaFile(Path("c.cfa"), back).IsDone());
    // The working wavelength comes back into GlobalState, not into the calibration.
    EXPECT_EQ(GlobalState.WorkWavelength, 612.25);
    EXPECT_EQ(back.InterType, 1);
    ASSERT_EQ(back.Points.size(), 3u);
    EXPECT_EQ(back.Points[2].Absorbance, 0.9f);
    EXPECT_EQ(back.Points[2].Concentration, 4.5e-3f);
    EXPECT_EQ(GlobalState.ReadHeaderBlock, GlobalState.HeaderBlock);

    TCfaCalibration empty{0, {}};
    ASSERT_TRUE(SaveCfaFile(Path("e.cfa"), empty).IsDone());
    EXPECT_EQ(ReadBytes(Path("e.cfa")).size(), CfaFixedSize);

    EXPECT_TRUE(LoadCfaFile(Path("none.cfa"), back).IsMissing());
    // A missing file leaves back with its three points.
    EXPECT_EQ(back.Points.size(), 3u);
}

// ExportSection writes y as a .spd file without touching the state; reading that file back then
// gives y on curves 1 to 4.
TEST_F(FilesTime, SectionIsWrittenAsASpectrumWithoutChangingTheState)
{
    FillSpectrumState(8.0f);
    for (int k = 0; k < MaxTimeFrames; ++k)
        TimeFrames[k].fill(float(k));
    ToolbarModeTable& section = ToolbarTableOf(TScreenMode::SpectrumSectionEnlarged);
    // Bytes 27, 35, 42 and 50 are the ends of the copied ranges 27–35 and 42–50; bytes 26 and 51,
    // just outside, must not be copied.
    section[27] = section[35] = section[42] = section[50] = 1;
    section[26] = section[51] = 1;  // outside the copied triplets
    std::array<double, PixelCount> y{};
    for (int i = 0; i < PixelCount; ++i)
        y[i] = 0.5 * i;
    const auto before = TSnapshot::Take();
    // Time frame k holds k, so slot values of 7.0 after reading show the slots came from frame 7;
    // 400 is refused.
    ASSERT_TRUE(ExportSection(Path("s.spd"), y, 7).IsDone());
    ExpectSameState(before, TSnapshot::Take());
    EXPECT_TRUE(ExportSection(Path("t.spd"), y, 400).IsFailed());

    GlobalState.AppendCurve = false;
    ASSERT_TRUE(ReadWriteSpd(Path("s.spd"), *View, false, Host).IsDone());
    EXPECT_EQ(GlobalState.ActiveCurve, 1);
    for (int q = 1; q <= 4; ++q) {
        EXPECT_EQ(View->Curves[q].Y, y) << q;
        EXPECT_EQ(CurveSlots[q][100], 7.0f) << q;
        EXPECT_EQ(View->Curves[q].Color, 0);
        EXPECT_EQ(View->Curves[q].Thickness, 1);
    }
    EXPECT_FALSE(View->Curves[2].Shown);
    const ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
    const ToolbarModeTable& was = before.Toolbars[int(TScreenMode::Spectrum)];
    for (int k = 0; k < ToolbarTableSize; ++k) {
        // Only bytes 27–35 and 42–50 come from the section table; every other byte keeps its
        // former value.
        const bool copied = (k >= 27 && k <= 35) || (k >= 42 && k <= 50);
        EXPECT_EQ(t[k], copied ? section[k] : was[k]) << k;
    }
}

// ---- the File commands -------------------------------------------------------

TEST(FilesCommands, ExtensionsOfEitherCaseFollowTheView)
{
    // The first field is the page (0 spectrum, 1 time, 2 Beer-Lambert); the two flags pick which
    // time view is shown.
    const TViewState spectrum{0, true, true};
    const TViewState time{1, true, true};
    const TViewState waterfall{1, false, false};
    const TViewState timeSection{1, true, false};
    const TViewState spectrumSection{1, false, true};
    const TViewState beer{2, true, true};
    struct {
        TViewState View;
        const char* Name;
        TFileCommand Save, Load;
    } cases[] = {
        {spectrum, "/d/x.spd", TFileCommand::WriteSpd, TFileCommand::ReadSpd},
        {spectrum, "/d/x.SPD", TFileCommand::WriteSpd, TFileCommand::ReadSpd},
        {spectrum, "/d/x.Spd", TFileCommand::WriteSpd, TFileCommand::ReadSpd},
        {spectrum, "/d/X.SPDU", TFileCommand::WriteSpdu, TFileCommand::ReadSpdu},
        {spectrum, "/d/spd", TFileCommand::Nothing, TFileCommand::Nothing},
        {spectrum, "/d/x.spdu", TFileCommand::WriteSpdu, TFileCommand::ReadSpdu},
        {spectrum, "/d/x.spt", TFileCommand::Nothing, TFileCommand::Nothing},
        {spectrum, "/d/x.spd.txt", TFileCommand::Nothing, TFileCommand::Nothing},
        {spectrumSection, "/d/x.spd", TFileCommand::WriteSectionSpd, TFileCommand::Nothing},
        {spectrumSection, "/d/x.spdu", TFileCommand::Nothing, TFileCommand::Nothing},
        {time, "/d/x.spt", TFileCommand::WriteSpt, TFileCommand::ReadSpt},
        {time, "/d/x.SPT", TFileCommand::WriteSpt, TFileCommand::ReadSpt},
        {waterfall, "/d/x.spt", TFileCommand::WriteSpt, TFileCommand::ReadSpt},
        {timeSection, "/d/x.spt", TFileCommand::WriteSpt, TFileCommand::Nothing},
        {timeSection, "/d/x.cfa", TFileCommand::Nothing, TFileCommand::ReadCfaConcentration},
        {beer, "/d/x.cfa", TFileCommand::WriteCfa, TFileCommand::ReadCfaBeerLambert},
        {beer, "/d/x.CFA", TFileCommand::WriteCfa, TFileCommand::ReadCfaBeerLambert},
        {beer, "/d/x.cfa ", TFileCommand::Nothing, TFileCommand::Nothing},
    };
    // Case is ignored, but the whole final extension must match, so "spd" with no dot, ".spd.txt"
    // and a trailing space all give Nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(SaveCommandFor(c.View, c.Name), c.Save) << c.Name << " page " << c.View.Page;
        EXPECT_EQ(LoadCommandFor(c.View, c.Name), c.Load) << c.Name << " page " << c.View.Page;
    }
}

// A name with no writer is never dropped in silence: the message says that
// nothing was saved and which endings are saved on that page.
TEST(FilesCommands, NameWithoutWriterGetsAMessage)
{
    const TViewState spectrum{0, true, true};
    // Empty whenever a writer exists for the name, whatever its case.
    EXPECT_EQ(NothingSavedMessage(spectrum, "/d/x.SPD"), "");
    EXPECT_EQ(NothingSavedMessage(spectrum, "/d/x.txt"),
              "Nothing was saved: the name \"/d/x.txt\" does not end in \".spd\" or \".spdu\".");
    // On the spectrum section view, the message names ".spd" for the section only.
    EXPECT_NE(NothingSavedMessage({1, false, true}, "/d/x.spdu").find("\".spd\" (the spectrum section"),
              std::string::npos);
    EXPECT_NE(NothingSavedMessage({1, true, true}, "/d/x.spd").find("\".spt\""), std::string::npos);
    EXPECT_NE(NothingSavedMessage({2, true, true}, "/d/x.spt").find("\".cfa\""), std::string::npos);
}

TEST(FilesCommands, DialogSetups)
{
    // Filters are description|pattern pairs; FilterIndex 1 selects the first pair.
    TFileDialogSetup s = SaveDialogFor({0, true, true});
    EXPECT_EQ(s.Filter, "Spectrum (*.spd)|*.spd|Spectrum (*.spdu)|*.spdu");
    EXPECT_EQ(s.DefaultExt, "spd");
    EXPECT_EQ(s.FileName, "*.spd");
    EXPECT_EQ(s.FilterIndex, 1);
    EXPECT_EQ(SaveDialogFor({1, false, true}).Filter, s.Filter);
    s = SaveDialogFor({1, true, true});
    EXPECT_EQ(s.Filter, "Time Acquisition (*.spt)|*.spt");
    EXPECT_EQ(s.DefaultExt, "spt");
    EXPECT_EQ(s.FileName, "*.spt");
    s = SaveDialogFor({2, true, true});
    EXPECT_EQ(s.Filter, "Calibration C=f(A) (*.cfa)|*.cfa");
    EXPECT_EQ(s.FileName, "*.cfa");
    EXPECT_EQ(ReferenceDialogSetup().Filter, "Spectrum (*.spd)|*.spd");

    TFileDialogSetup l;
    // Nothing can be loaded on the spectrum section view; the time section view loads .cfa.
    EXPECT_FALSE(LoadDialogFor({1, false, true}, l));
    ASSERT_TRUE(LoadDialogFor({1, true, false}, l));
    EXPECT_EQ(l.DefaultExt, "cfa");

    // FilterPairs splits a filter at '|' into (description, pattern) pairs.
    const auto pairs = FilterPairs(SpectrumDialogSetup().Filter);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first, "Spectrum (*.spdu)");
    EXPECT_EQ(pairs[1].second, "*.spdu");
}

TEST(FilesCommands, StartConfigurationName)
{
    InitGlobalState("/opt/vesk");
    // InitFileName puts its argument between "config" and ".spd"; an empty argument gives
    // config.spd.
    EXPECT_EQ(InitFileName(""), DataFileToRead("config.spd"));
    EXPECT_EQ(InitFileName("2"), DataFileToRead("config2.spd"));
    // "abs" is matched with case, so "ABS" and empty text give false.
    EXPECT_TRUE(StartOnBeerLambert("abs"));
    EXPECT_FALSE(StartOnBeerLambert("ABS"));
    EXPECT_FALSE(StartOnBeerLambert(""));
}

}  // namespace
