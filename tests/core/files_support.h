// Shared fixture of the file-format tests: a fresh program state, a scratch
// folder, a host that records what the readers ask of the window, byte
// builders for hand-made files, and a snapshot of everything a reader may
// change.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "files/OpenSave.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace files_test {

namespace fs = std::filesystem;

// Reads the whole file in binary mode; a missing file gives an empty vector.
inline std::vector<uint8_t> ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// trunc makes a shorter buffer replace a longer earlier file completely, with no old tail left.
inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Little-endian byte builder for hand-made files.
struct TBytes {
    // The bytes in the order they were appended; every builder returns *this so calls chain.
    std::vector<uint8_t> B;
    // The shifts take the low byte first, so the output is little-endian on any host: 0x01020304
    // gives 04 03 02 01. memcpy keeps a negative value's bit pattern.
    TBytes& I32(int32_t v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int k = 0; k < 4; ++k)
            B.push_back(uint8_t(u >> (8 * k)));
        return *this;
    }
    // memcpy reuses the IEEE bits of the float, so 1.0f, whose bits are 0x3F800000, is written as
    // 00 00 80 3F.
    TBytes& F32(float v)
    {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return I32(i);
    }
    // The same low-byte-first layout, over eight bytes.
    TBytes& F64(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            B.push_back(uint8_t(u >> (8 * k)));
        return *this;
    }
    TBytes& U8(uint8_t v)
    {
        B.push_back(v);
        return *this;
    }
    // Appends n copies of v, which gives zero padding by default.
    TBytes& Fill(size_t n, uint8_t v = 0)
    {
        B.insert(B.end(), n, v);
        return *this;
    }
    TBytes& Raw(const uint8_t* p, size_t n)
    {
        B.insert(B.end(), p, p + n);
        return *this;
    }
    // Builds a header block with MakeHeaderBlock, sets its text fields 1 and 2, and appends all of
    // its bytes.
    TBytes& Header(const std::string& v1, const std::string& v2)
    {
        THeaderBlock h = MakeHeaderBlock();
        SetHeaderText(h, 1, v1);
        SetHeaderText(h, 2, v2);
        return Raw(h.data(), h.size());
    }
};

// The caller keeps at + 4 within b; nothing here checks the bounds.
inline void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);  // the test machine is little-endian
}
// Same host-order write as PutI32, with 4 bytes for a float and 8 for a double; the caller keeps
// the range inside b.
inline void PutF32(std::vector<uint8_t>& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }
inline void PutF64(std::vector<uint8_t>& b, size_t at, double v) { std::memcpy(b.data() + at, &v, 8); }
inline int32_t GetI32(const std::vector<uint8_t>& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// Rewrites text fields 1 and 2 of a header already at the start of b and keeps the rest of its
// bytes; b must hold at least one whole header block.
inline void SetVersions(std::vector<uint8_t>& b, const std::string& v1, const std::string& v2)
{
    // Zeroed first, though the memcpy that follows overwrites all of it.
    THeaderBlock h{};
    std::memcpy(h.data(), b.data(), h.size());
    SetHeaderText(h, 1, v1);
    SetHeaderText(h, 2, v2);
    std::memcpy(b.data(), h.data(), h.size());
}

// Records the window side of the readers; SetCurveXValue gives the view's
// curve the wavelength table as it stands at that moment.
struct TRecordingHost : TFileHost {
    // When null, the host only records, and SetCurveXValue writes into no view.
    TSpectrumFileView* View = nullptr;
    // The curve indices passed to SetCurveXValue, in call order and with repeats kept.
    std::vector<int> XValueCurves;
    std::vector<std::string> Errors, Warnings;
    // The value WarningOkCancel returns, so a test can answer Cancel by setting it false.
    bool AnswerOk = true;
    int SpectrumLoads = 0, OneCurveLoads = 0, TimeLoads = 0;
    TSpectrumLoadKind LastKind = TSpectrumLoadKind::Full;
    bool LastTimeLegacy = false;
    // The wavelength table as it was at the last SpectrumLoaded call, for comparison with the
    // table after the reader returns.
    std::array<float, PixelCount> TableAtLoadEnd{};

    void SetCurveXValue(int curve) override
    {
        XValueCurves.push_back(curve);
        // Copies the whole table into that curve's X, so curve must be a valid index into
        // View->Curves.
        if (View)
            std::copy(WaveLengthTable.begin(), WaveLengthTable.end(), View->Curves[size_t(curve)].X.begin());
    }
    void SpectrumLoaded(TSpectrumFileView&, TSpectrumLoadKind kind) override
    {
        ++SpectrumLoads;
        LastKind = kind;
        TableAtLoadEnd = WaveLengthTable;
    }
    void OneCurveLoaded(TSpectrumFileView&) override { ++OneCurveLoads; }
    void TimeLoaded(const TTimeFileView&, bool legacy) override
    {
        ++TimeLoads;
        LastTimeLegacy = legacy;
    }
    void ErrorBox(const std::string& text) override { Errors.push_back(text); }
    bool WarningOkCancel(const std::string& text) override
    {
        Warnings.push_back(text);
        return AnswerOk;
    }
};

// Everything a reader may change.
struct TSnapshot {
    // Copies of the globals that a reader may change, taken by value so that later writes do not
    // reach them.
    TGlobalState G;
    std::array<Frame, CurveSlotCount> Slots;
    std::vector<Frame> Time;
    Frame Ref;
    std::array<float, PixelCount> Table;
    std::array<int32_t, CurveSlotCount> Valid;
    std::array<ToolbarModeTable, ScreenModeCount> Toolbars;
    std::array<MenuModeTable, ScreenModeCount> Menus;

    // The time frames are copied into a vector so they can be compared with == later.
    static TSnapshot Take()
    {
        return {GlobalState, CurveSlots, std::vector<Frame>(TimeFrames.begin(), TimeFrames.end()),
                RefFrame,    WaveLengthTable, SlotValid, ToolbarModeTables, MenuModeTables};
    }
};

// Compares object bytes, so padding counts, two NaNs with the same bits are equal, and +0 differs
// from −0.
template <typename T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Global state is compared field by field, since its other fields may legitimately differ. Slots,
// reference and table are compared bytewise, and time frames with ==.
inline void ExpectSameState(const TSnapshot& a, const TSnapshot& b)
{
    const TGlobalState &x = a.G, &y = b.G;
    EXPECT_EQ(x.IntegrationTime, y.IntegrationTime);
    EXPECT_EQ(x.AutoGain, y.AutoGain);
    EXPECT_EQ(x.NbMoyAcq, y.NbMoyAcq);
    EXPECT_EQ(x.FilterLevel, y.FilterLevel);
    EXPECT_EQ(x.ActiveCurve, y.ActiveCurve);
    EXPECT_EQ(x.ReferenceMode, y.ReferenceMode);
    EXPECT_EQ(x.AbsorbanceDisplay, y.AbsorbanceDisplay);
    EXPECT_EQ(x.CorrectionOn, y.CorrectionOn);
    EXPECT_EQ(x.NbSpectra, y.NbSpectra);
    EXPECT_EQ(x.TimeStep, y.TimeStep);
    EXPECT_EQ(x.TotalTime, y.TotalTime);
    EXPECT_EQ(x.WorkWavelength, y.WorkWavelength);
    EXPECT_EQ(x.AppendCurve, y.AppendCurve);
    EXPECT_EQ(x.SpareFileFlag, y.SpareFileFlag);
    EXPECT_EQ(x.ReadHeaderBlock, y.ReadHeaderBlock);
    EXPECT_TRUE(SameBytes(a.Slots, b.Slots)) << "curve slots changed";
    EXPECT_TRUE(a.Time == b.Time) << "time frames changed";
    EXPECT_TRUE(SameBytes(a.Ref, b.Ref)) << "reference changed";
    EXPECT_TRUE(SameBytes(a.Table, b.Table)) << "wavelength table changed";
    EXPECT_EQ(a.Valid, b.Valid);
    EXPECT_EQ(a.Toolbars, b.Toolbars);
    EXPECT_EQ(a.Menus, b.Menus);
}

class FilesTest : public ::testing::Test {
protected:
    // The folder name joins suite, test and process id, so separate tests and processes never
    // share a folder. The "system" subfolder exists before StartCore receives the folder.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = fs::temp_directory_path() /
              (std::string("vesk_files_") + info->test_suite_name() + "_" + info->name() + "_" +
               std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "system");
        StartCore(Dir.string());
        View = std::make_unique<TSpectrumFileView>();
        // The host writes curve X values into this view, so it must be set before any reader runs.
        Host.View = View.get();
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    // Distinct values in every field a spectrum file keeps.
    void FillSpectrumState(float seed)
    {
        // Slot q, pixel i holds seed + q·1000 + i mod 977; for example q = 2, i = 1000 gives seed
        // + 2023. Each slot therefore differs from every other slot.
        for (int q = 0; q < CurveSlotCount; ++q)
            for (int i = 0; i < FrameSize; ++i)
                CurveSlots[q][i] = seed + float(q * 1000 + (i % 977));
        // The reference repeats with period 13, a pattern unlike any slot's.
        for (int i = 0; i < FrameSize; ++i)
            RefFrame[i] = seed + 3000.0f + float(i % 13);
        for (int q = 0; q < CurveSlotCount; ++q) {
            TCurveView& c = View->Curves[q];
            for (int i = 0; i < PixelCount; ++i) {
                c.X[i] = WaveLengthTable[i];
                // Curve Y rises by 0.5 per curve and 0.001 per pixel; X is a copy of the current
                // wavelength table.
                c.Y[i] = seed + q * 0.5 + i * 0.001;
            }
            // Alternating visibility, distinct colours and thickness cycling 1, 2, 3 give every
            // curve its own combination.
            c.Shown = q % 2 == 0;
            c.Color = 0x00102030 + q;
            c.Thickness = 1 + q % 3;
        }
        // Each setting is moved off the value the other tests rely on, so a reader that restores
        // or ignores it shows up in the comparison.
        GlobalState.ActiveCurve = 2;
        GlobalState.IntegrationTime = 36.5;
        GlobalState.ReferenceMode = true;
        GlobalState.AbsorbanceDisplay = true;
        GlobalState.CorrectionOn = true;
        GlobalState.AutoGain = false;
        GlobalState.SpareFileFlag = true;
        GlobalState.NbMoyAcq = 7;
        GlobalState.FilterLevel = 2;
        GlobalState.AppendCurve = false;
        // A few entries of the spectrum mode's toolbar and menu tables are set, so those tables
        // are part of the state as well.
        ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
        t[20] = 1;
        t[77] = 1;
        MenuTableOf(TScreenMode::Spectrum)[45] = 1;
    }

    fs::path Dir;
    std::unique_ptr<TSpectrumFileView> View;
    TRecordingHost Host;
};

}  // namespace files_test
