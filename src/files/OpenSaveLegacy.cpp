// Spectrum and time files of the layouts older than version 1.7. Only the
// fields that still mean something are taken; the rest is passed over by
// fixed byte counts. The screen-mode tables of those versions had fewer or
// differently placed entries and are repaired after reading.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "files/OpenSaveLegacy.h"
#include "instrument/Acquisition.h"

namespace {

// Largest curve index c a legacy spectrum file may name: curves 1 ... c + 1
// get values and curves 2 ... c + 2 get colours, all within curves 1 ... 4.
constexpr int32_t LegacyMaxLastCurve = 2;
// Number of spectra every legacy time file holds; ReadLegacySpt reads exactly this many frames
// whatever NbSpectra says, and commits them to TimeFrames 0 ... 49.
constexpr int LegacySpectra = 50;

// Skips m items of itemBytes bytes, m read from the file.
void SkipCounted(TFieldWalker& w, size_t itemBytes, const char* what)
{
    int32_t m = 0;
    w.Int32(m, what);
    // The count is compared with Remaining() / itemBytes instead of m * itemBytes, so a huge count
    // cannot overflow size_t. For example, m = 3 and itemBytes = 4 with 10 bytes left is refused,
    // since 10 / 4 = 2. A negative count is refused too.
    Require(m >= 0 && size_t(m) <= w.Remaining() / itemBytes,
            "the count " + std::to_string(m) + " of the " + what + " does not fit the file.");
    w.Skip(size_t(m) * itemBytes, what);
}

// The stored filter setting is one more than the level, as a double.
int32_t LegacyFilterLevel(double d)
{
    // Judged after rounding: 0.5 rounds (halves to even) to 0, which is no level.
    const double rounded = std::isfinite(d) ? std::nearbyint(d) : 0.0;
    Require(rounded >= 1.0 && rounded <= 4.0, "the stored filter setting is outside 1 ... 4.");
    // The range check guarantees the cast fits. For example, a stored 2.0 gives level 1 and 4.4
    // gives level 3. A stored 4.6 rounds to 5 and is refused, and NaN or infinity becomes 0 and is
    // refused.
    return static_cast<int32_t>(rounded) - 1;
}

// No index is checked here: first + count and fromFirst + count must lie within the tables. to and
// from may be the same table.
void CopyBytes(ToolbarModeTable& to, int first, const ToolbarModeTable& from, int fromFirst, int count)
{
    std::copy_n(from.begin() + fromFirst, count, to.begin() + first);
}

// Each listed index must lie within the table; none is checked.
void SetBytes(ToolbarModeTable& t, std::initializer_list<int> bytes, uint8_t value)
{
    for (int b : bytes)
        t[size_t(b)] = value;
}

// Staging for a legacy spectrum file. Every field is read and checked here before any view or
// global state changes, so a refused file leaves the program as it was.
struct TLegacySpdRecord {
    int32_t LastCurve = 0;  // c
    int32_t Points = 0;     // np
    // Curves 1 ... LastCurve + 1 sit at indices 0 ... LastCurve; only the first Points entries of
    // each are filled.
    std::array<std::array<float, PixelCount>, 4> X{}, Y{};
    std::array<std::array<float, PixelCount>, 4> Frames{};
    // The single float stored after each raw frame's np values; on commit it goes to index
    // PixelCount of the matching CurveSlots entry.
    std::array<float, 4> FrameLast{};
    std::array<float, PixelCount> Ref{};
    ToolbarModeTable Toolbar{};
    MenuModeTable Menu{};
    int32_t ActiveCurve = 0;
    int32_t ShownLast = 0;  // s
    std::array<int32_t, 4> Color{}, Thickness{};  // curves 1 ... 4 (0 unused)
    double IntegrationTime = 0.0;
    int32_t NbMoyAcq = 1;
    double Filter = 1.0;
    bool SpareFileFlag = false;
    bool AbsorbanceDisplay = false;
};

// The same staging role for the time layout; of View, only the two colour and two thickness fields
// are filled and committed.
struct TLegacySptRecord {
    std::array<ToolbarModeTable, 4> Tables{};  // S, T, O, W as stored
    std::array<float, PixelCount> Ref{};
    std::vector<std::array<float, FrameSize>> Frames;
    TTimeFileView View;
    double IntegrationTime = 0.0;
    int32_t NbMoyAcq = 1, NbSpectra = 0;
    double TimeStep = 0.0, TotalTime = 0.0, Filter = 1.0;
    bool SpareFileFlag = false;
    bool AbsorbanceDisplay = false;
};

}  // namespace

void ReadLegacySpd(const THeaderBlock& header, TFieldWalker& w, TSpectrumFileView& view, TFileHost& host)
{
    // Header text 2 must parse as a version. tableVersion then picks the toolbar table length (63
    // bytes before 1.1, 66 from 1.1) and whether the absorbance flag is stored.
    const double tableVersion = RequireVersion(header, 2);
    // The record holds many PixelCount-long arrays, so it is allocated on the heap rather than the
    // stack.
    auto r = std::make_unique<TLegacySpdRecord>();
    TLegacySpdRecord& d = *r;

    w.Int32(d.LastCurve, "curve count");
    w.Int32(d.Points, "point count");
    // With c = 2, three curves of points are read, and colours for curves 2, 3 and 4, which stays
    // inside the four-entry arrays.
    Require(d.LastCurve >= 0 && d.LastCurve <= LegacyMaxLastCurve,
            "the last curve index " + std::to_string(d.LastCurve) + " is outside 0 ... " +
                std::to_string(LegacyMaxLastCurve) + ".");
    Require(d.Points >= 1 && d.Points <= PixelCount,
            "the point count " + std::to_string(d.Points) + " is outside 1 ... " + std::to_string(PixelCount) + ".");
    const size_t np = size_t(d.Points);
    // Points are interleaved in the file, X then Y per point, one curve after another.
    for (int q = 0; q <= d.LastCurve; ++q)
        for (size_t i = 0; i < np; ++i) {
            w.Float(d.X[q][i], "points of the curves");
            w.Float(d.Y[q][i], "points of the curves");
        }
    // All four raw frames are stored whatever LastCurve is. Each is np floats, one trailing float,
    // then 400 bytes passed over.
    for (int q = 0; q < 4; ++q) {
        w.Floats(d.Frames[q].data(), np, "raw frames of the curves");
        w.Float(d.FrameLast[q], "raw frames of the curves");
        w.Skip(400, "raw frames of the curves");
    }
    w.Floats(d.Ref.data(), np, "reference frame");
    w.Skip(404, "reference frame");

    // Starting from the current Spectrum tables means entries past the bytes read keep their
    // present values; for example, an older 63-byte table leaves entries 63 ... 65 as they were.
    d.Toolbar = ToolbarTableOf(TScreenMode::Spectrum);
    d.Menu = MenuTableOf(TScreenMode::Spectrum);
    w.Bytes(d.Toolbar.data(), tableVersion < 1.1 ? 63 : 66, "toolbar table");
    w.Bytes(d.Menu.data(), 34, "menu table");
    w.Skip(65, "settings");
    w.Int32(d.ActiveCurve, "current curve number");
    // The file stores the current curve counted from 0. The guard stops INT32_MAX from
    // overflowing; that value then fails the range check.
    d.ActiveCurve += d.ActiveCurve < INT32_MAX ? 1 : 0;
    Require(d.ActiveCurve >= 1 && d.ActiveCurve <= 4,
            "the current curve number " + std::to_string(d.ActiveCurve) + " is outside 1 ... 4.");
    w.Skip(12, "settings");
    // Curves 1 ... s + 1 are shown on commit. s is not range-checked; the comparison widens it to
    // int64_t so that s + 1 cannot overflow.
    w.Int32(d.ShownLast, "shown curves");
    w.Skip(18, "settings");
    // A variable-length block: a count, then that many 4-byte items.
    SkipCounted(w, 4, "settings");
    w.Skip(258, "settings");
    // Curve q's colour and pen go to index q - 1, so c = 0 fills only index 1. Each pen width is
    // checked as soon as it is read.
    for (int q = 2; q <= d.LastCurve + 2; ++q) {
        w.Int32(d.Color[q - 1], "curve colours");
        w.Int32(d.Thickness[q - 1], "curve colours");
        RequirePenWidth(d.Thickness[q - 1], "curve thickness");
    }
    w.Skip(1 + 149 + 36 + 4 + 24 + 636 + 2, "settings");
    w.Double(d.IntegrationTime, "integration time");
    w.Int32(d.NbMoyAcq, "settings");
    w.Double(d.Filter, "settings");
    w.Bool(d.SpareFileFlag, "settings");
    w.Skip(4, "settings");
    // Only files of table version 1.1 or later carry this flag; for older files
    // g.AbsorbanceDisplay keeps its current value at commit.
    if (tableVersion >= 1.1)
        w.Bool(d.AbsorbanceDisplay, "settings");

    RequireIntegrationTime(d.IntegrationTime);
    RequireAveraging(d.NbMoyAcq);
    const int32_t filterLevel = LegacyFilterLevel(d.Filter);
    for (int q = 0; q < 4; ++q)
        for (size_t i = 0; i < np; ++i)
            Require(std::isfinite(d.Frames[q][i]), "a raw frame holds a value that is not a number.");
    for (size_t i = 0; i < np; ++i)
        Require(std::isfinite(d.Ref[i]), "the reference frame holds a value that is not a number.");
    for (int q = 0; q <= d.LastCurve; ++q)
        for (size_t i = 0; i < np; ++i)
            Require(std::isfinite(d.X[q][i]), "a wavelength of a curve is not a number.");

    // Commit. No serial number and no wavelength table in these files: the
    // calibration stays and SlotValid is left alone.
    TGlobalState& g = GlobalState;
    // Every check has passed by here, so the changes below happen only for an accepted file.
    view.ClearChanges();
    g.ReadHeaderBlock = header;
    // view.Curves is indexed from 1: curve q takes record index q - 1. For example, c = 1 fills
    // curves 1 and 2 with np points each.
    for (int q = 1; q <= d.LastCurve + 1; ++q) {
        for (size_t i = 0; i < np; ++i) {
            view.Curves[q].X[i] = d.X[q - 1][i];
            view.Curves[q].Y[i] = d.Y[q - 1][i];
        }
        view.XCount[q] = d.Points;
        view.YCount[q] = d.Points;
    }
    for (int q = 1; q <= 4; ++q) {
        // Entries np ... PixelCount - 1 of each slot keep what they held; only np values and the
        // trailing float at PixelCount are replaced.
        std::copy_n(d.Frames[q - 1].begin(), np, CurveSlots[q].begin());
        CurveSlots[q][PixelCount] = d.FrameLast[q - 1];
    }
    std::copy_n(d.Ref.begin(), np, RefFrame.begin());
    g.ActiveCurve = d.ActiveCurve;
    for (int q = 1; q <= 4; ++q) {
        // s = 1 shows curves 1 and 2 and hides 3 and 4; s = -1 hides all four.
        view.Curves[q].Shown = q <= int64_t(d.ShownLast) + 1;
        view.ShownSet[q] = true;
    }
    for (int q = 2; q <= d.LastCurve + 2; ++q) {
        view.Curves[q].Color = d.Color[q - 1];
        view.Curves[q].Thickness = d.Thickness[q - 1];
        view.StyleSet[q] = true;
    }
    g.IntegrationTime = d.IntegrationTime;
    g.NbMoyAcq = d.NbMoyAcq;
    g.FilterLevel = filterLevel;
    g.SpareFileFlag = d.SpareFileFlag;
    if (tableVersion >= 1.1)
        g.AbsorbanceDisplay = d.AbsorbanceDisplay;

    // The older table had its cursor, grid and colour-mode entries elsewhere.
    SetBytes(d.Toolbar, {21, 22, 24, 25, 28, 31, 43, 46, 49}, 1);
    d.Toolbar[15] = 0;
    // The repairs above override whatever the file stored at those indices. The tables are
    // installed only after the repairs.
    ToolbarTableOf(TScreenMode::Spectrum) = d.Toolbar;
    MenuTableOf(TScreenMode::Spectrum) = d.Menu;
    // The host is told last, once all state is in place.
    host.SpectrumLoaded(view, TSpectrumLoadKind::Legacy);
}

void ReadLegacySpt(const THeaderBlock& header, TFieldWalker& w, TTimeFileView& view, TFileHost& host)
{
    // Table length here follows the exact header text: only "1.1" gives 63-byte tables. Any other
    // text that parses as a version, such as "1.0" or "1.10", reads 66 bytes.
    const bool tables11 = HeaderText(header, 2) == "1.1";
    const double tableVersion = RequireVersion(header, 2);
    auto r = std::make_unique<TLegacySptRecord>();
    TLegacySptRecord& d = *r;

    // Stored order: Spectrum section enlarged, Time section enlarged, Time
    // acquisition, Waterfall enlarged.
    constexpr std::array<TScreenMode, 4> modes{TScreenMode::SpectrumSectionEnlarged,
                                               TScreenMode::TimeSectionEnlarged, TScreenMode::TimeAcquisition,
                                               TScreenMode::WaterfallEnlarged};
    // Each table starts as a copy of its mode's current table, so bytes past those read keep their
    // values.
    for (size_t m = 0; m < 4; ++m) {
        d.Tables[m] = ToolbarTableOf(modes[m]);
        w.Bytes(d.Tables[m].data(), tables11 ? 63 : 66, "toolbar tables");
    }
    w.Skip(136, "settings");
    w.Floats(d.Ref.data(), PixelCount, "reference frame");
    w.Skip(404, "reference frame");
    // Room for all 50 frames, each RawFrameBytes plus 396 passed-over bytes, is checked once
    // before any frame is read.
    Require(w.Remaining() >= LegacySpectra * (RawFrameBytes + 396), "the file is too short to hold its 50 spectra.");
    d.Frames.resize(LegacySpectra);
    for (auto& f : d.Frames) {
        w.Floats(f.data(), FrameSize, "spectra");
        w.Skip(396, "spectra");
    }
    w.Skip(2474070, "waterfall data");
    SkipCounted(w, 8, "settings");
    w.Skip(699 + 103, "settings");
    SkipCounted(w, 4, "settings");
    w.Skip(258, "settings");
    // The time-section pen follows the first counted block and its 258 bytes; the spectrum-section
    // pen follows the second.
    w.Int32(d.View.TimeSectionColor, "graph colours");
    w.Int32(d.View.TimeSectionThickness, "graph colours");
    w.Skip(850 + 103, "settings");
    SkipCounted(w, 4, "settings");
    w.Skip(258, "settings");
    w.Int32(d.View.SpectrumSectionColor, "graph colours");
    w.Int32(d.View.SpectrumSectionThickness, "graph colours");
    w.Skip(850 + 2, "settings");
    w.Double(d.IntegrationTime, "integration time");
    w.Int32(d.NbMoyAcq, "settings");
    w.Int32(d.NbSpectra, "number of spectra");
    w.Double(d.TimeStep, "time step");
    w.Double(d.TotalTime, "total time");
    w.Double(d.Filter, "settings");
    w.Bool(d.SpareFileFlag, "settings");
    w.Skip(4, "settings");
    if (tableVersion >= 1.1)
        w.Bool(d.AbsorbanceDisplay, "settings");

    // Every FrameSize value of all 50 frames is checked, not just the first np as in
    // ReadLegacySpd.
    for (const auto& f : d.Frames)
        for (float v : f)
            Require(std::isfinite(v), "a spectrum holds a value that is not a number.");
    for (float v : d.Ref)
        Require(std::isfinite(v), "the reference frame holds a value that is not a number.");
    RequirePenWidth(d.View.TimeSectionThickness, "curve thickness");
    RequirePenWidth(d.View.SpectrumSectionThickness, "curve thickness");
    RequireIntegrationTime(d.IntegrationTime);
    RequireAveraging(d.NbMoyAcq);
    // NbSpectra is only range-checked and committed; it does not change how many frames were read.
    Require(d.NbSpectra >= 1 && d.NbSpectra <= MaxTimeFrames, "the number of spectra " +
                                                                  std::to_string(d.NbSpectra) + " is outside 1 ... " +
                                                                  std::to_string(MaxTimeFrames) + ".");
    RequireFinite(d.TimeStep, "time step");
    RequireFinite(d.TotalTime, "total time");
    const int32_t filterLevel = LegacyFilterLevel(d.Filter);

    // Table repairs: the older layout placed the colour-mode entries at 54 ... 62.
    ToolbarModeTable& S = d.Tables[0];
    ToolbarModeTable& T = d.Tables[1];
    ToolbarModeTable& O = d.Tables[2];
    ToolbarModeTable& W = d.Tables[3];
    // O's three groups at 54 ... 62 move down to 42 ... 50. These copies never write 54 ... 62, so
    // the copies into W below still read the bytes as stored.
    CopyBytes(O, 42, O, 54, 3);
    CopyBytes(O, 45, O, 57, 3);
    CopyBytes(O, 48, O, 60, 3);
    CopyBytes(W, 42, O, 54, 3);
    CopyBytes(W, 45, O, 57, 3);
    CopyBytes(W, 48, O, 60, 3);
    SetBytes(W, {0, 1, 3, 4, 12, 13, 51, 52, 63, 64}, 1);
    // W, S and T take entries 53 and 65 from O, so all four tables agree there.
    W[53] = O[53];
    W[65] = O[65];
    SetBytes(O, {28, 31}, 1);
    SetBytes(S, {3, 4, 28, 31, 42, 43, 45, 46, 48, 49, 63, 64}, 1);
    S[53] = O[53];
    S[65] = O[65];
    SetBytes(S, {51, 52}, 1);
    SetBytes(T, {0, 1, 28, 31, 51, 52, 63, 64}, 1);
    T[53] = O[53];
    T[65] = O[65];

    // Commit.
    TGlobalState& g = GlobalState;
    g.ReadHeaderBlock = header;
    for (size_t m = 0; m < 4; ++m)
        ToolbarTableOf(modes[m]) = d.Tables[m];
    std::copy(d.Ref.begin(), d.Ref.end(), RefFrame.begin());
    // Only TimeFrames 0 ... 49 are written; any later frames keep their contents.
    for (int i = 0; i < LegacySpectra; ++i)
        std::copy(d.Frames[size_t(i)].begin(), d.Frames[size_t(i)].end(), TimeFrames[size_t(i)].begin());
    view.TimeSectionColor = d.View.TimeSectionColor;
    view.TimeSectionThickness = d.View.TimeSectionThickness;
    view.SpectrumSectionColor = d.View.SpectrumSectionColor;
    view.SpectrumSectionThickness = d.View.SpectrumSectionThickness;
    view.CursorsSet = false;
    view.SerialSet = false;  // the older layout names no instrument
    g.IntegrationTime = d.IntegrationTime;
    g.NbMoyAcq = d.NbMoyAcq;
    g.NbSpectra = d.NbSpectra;
    g.TimeStep = d.TimeStep;
    g.TotalTime = d.TotalTime;
    g.FilterLevel = filterLevel;
    g.SpareFileFlag = d.SpareFileFlag;
    if (tableVersion >= 1.1)
        g.AbsorbanceDisplay = d.AbsorbanceDisplay;
    // The host is told last, after tables, frames and settings are committed.
    host.TimeLoaded(view, true);
}
