/*
 * Reads and writes the program's spectrum, one-curve, time and reference files, each format
 * through one walk routine that a TFieldWalker runs for both writing and reading. A write fills a
 * record from the global state and the view, then WriteImage sends the header block and the walked
 * fields to WriteFileImage. A read takes the file image within the limits of its kind, parses the
 * header and fields into a heap record, and checks every value. Only then does the commit step
 * copy the record into GlobalState, the curve slots, the mode tables and the view, and call the
 * TFileHost hooks. Older layouts are handed to the legacy readers.
 */
#include "files/OpenSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "files/FieldWalker.h"
#include "files/FileImage.h"
#include "files/OpenSaveLegacy.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

// ---- view and host ---------------------------------------------------------------

void TSpectrumFileView::ClearChanges()
{
    // Resets only the change records (counts and set flags); curve values stay, so a reader that
    // follows records just what it writes and the window applies only that.
    XCount.fill(0);
    YCount.fill(0);
    ShownSet.fill(false);
    StyleSet.fill(false);
    FileWaveLengthsSet = false;
}

// Default hooks do nothing, so the formats run without a window; DisplayNextCurve is the only one
// that changes state.
void TFileHost::SetCurveXValue(int) {}

void TFileHost::DisplayNextCurve()
{
    // Steps to the next slot but never past the last: with CurveSlotCount 5, ActiveCurve 3 becomes
    // 4, and 4 stays 4.
    if (GlobalState.ActiveCurve + 1 <= CurveSlotCount - 1)
        GlobalState.ActiveCurve += 1;
    else
        GlobalState.ActiveCurve = CurveSlotCount - 1;
}

void TFileHost::SpectrumLoaded(TSpectrumFileView&, TSpectrumLoadKind) {}
void TFileHost::OneCurveLoaded(TSpectrumFileView&) {}
void TFileHost::TimeLoaded(const TTimeFileView&, bool) {}
void TFileHost::ErrorBox(const std::string&) {}
bool TFileHost::WarningOkCancel(const std::string&) { return true; }

// ---- checks shared by the readers --------------------------------------------------

bool HeaderVersion(const THeaderBlock& header, int n, double& version)
{
    // Leading and trailing spaces are cut, then the whole rest must parse as one fixed-format
    // number: " 1.7 " gives 1.7, while "1.7a", "1e2" or an all-space text give false.
    std::string text = HeaderText(header, n);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    // find_last_not_of cannot fail here, because a non-space character was already found at first.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const char* end = text.data() + text.size();
    double v = 0.0;
    // from_chars with chars_format::fixed takes no exponent and no leading '+'; ptr != end rejects
    // any trailing character.
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return false;
    version = v;
    return true;
}

std::string NoVersionText(const THeaderBlock& header, int n)
{
    // The excerpt quotes the offending text through PrintableExcerpt, so the message can show what
    // the header held in place of a version.
    return "its header holds no version number in text " + std::to_string(n) + " (\"" +
           PrintableExcerpt(HeaderText(header, n)) + "\").";
}

double RequireVersion(const THeaderBlock& header, int n)
{
    double v = 0.0;
    // Require turns a false check into a refusal carrying the message, which Guarded turns into a
    // file result when it runs inside a parse.
    Require(HeaderVersion(header, n, v), NoVersionText(header, n));
    return v;
}

void RequireFinite(double v, const char* what)
{
    Require(std::isfinite(v), std::string("the ") + what + " is not a number.");
}

void RequireFiniteFrame(const Frame& f, const char* what)
{
    for (float v : f)
        Require(std::isfinite(v), std::string("the ") + what + " holds a value that is not a number.");
}

void RequireIntegrationTime(double ms)
{
    // The negated form refuses NaN as well as zero and negative times.
    Require(std::isfinite(ms) && ms > 0.0, "the integration time is not a positive number.");
}

void RequireAveraging(int32_t n)
{
    // Averaging counts run from 1 up to AvgRingSize inclusive; 0 is refused as well.
    Require(n >= 1 && n <= AvgRingSize,
            "the averaging count " + std::to_string(n) + " is outside 1 ... " + std::to_string(AvgRingSize) + ".");
}

void RequireFilterLevel(int32_t level)
{
    Require(level >= 0 && level <= 3, "the filter level " + std::to_string(level) + " is outside 0 ... 3.");
}

void RequirePenWidth(int32_t width, const char* what)
{
    Require(width >= 0 && width <= MaxFilePenWidth, "the " + std::string(what) + " " + std::to_string(width) +
                                                        " is outside 0 ... " + std::to_string(MaxFilePenWidth) + ".");
}

namespace {

// Reference files are spectrum files that are read only for their blank, so they share the size
// limit of Spectrum but get a shorter head check.
enum class TFileKind { Spectrum, Reference, OneCurve, Time };

// What a spectrum or time file's first bytes must say before the rest is
// read: a version in header text 1 (and text 2 for the current layouts);
// a time file's count of spectra, and a file long enough to hold them. A
// head shorter than that is left to the reader, which says where it ends.
std::string CheckFileHead(std::string_view head, uint64_t size, TFileKind kind)
{
    // One-curve files carry no versions to check. A head shorter than the header passes here, so
    // the reader itself reports where the file ends.
    if (kind == TFileKind::OneCurve || head.size() < HeaderBlockSize)
        return {};
    THeaderBlock header{};
    std::copy_n(reinterpret_cast<const uint8_t*>(head.data()), HeaderBlockSize, header.begin());
    double v1 = 0.0, v2 = 0.0;
    if (!HeaderVersion(header, 1, v1))
        return NoVersionText(header, 1);
    // Older layouts and reference files are checked on text 1 only; text 2 matters only for the
    // current layouts.
    if (v1 < CurrentLayoutVersion || kind == TFileKind::Reference)
        return {};
    if (!HeaderVersion(header, 2, v2))
        return NoVersionText(header, 2);
    // Only time files carry a count of spectra, and it can be checked only when the head reaches
    // the eight bytes after the header.
    if (kind != TFileKind::Time || head.size() < HeaderBlockSize + 8)
        return {};
    int32_t n = 0;
    // The count sits after the 4-byte serial number, so a 4-byte walker is placed at
    // HeaderBlockSize + 4.
    TFieldWalker w(reinterpret_cast<const uint8_t*>(head.data()) + HeaderBlockSize + 4, 4);
    w.Int32(n, "number of spectra");
    if (n < 1 || n > MaxTimeFrames)
        return "the number of spectra " + std::to_string(n) + " is outside 1 ... " + std::to_string(MaxTimeFrames) +
               ".";
    // Files whose text 2 is below FullTablesVersion store four shorter toolbar tables and four
    // shorter menu tables. Their length shortfall against SptFixedBytes is four times each size
    // difference, which is taken off the minimum size.
    const uint64_t shorterTables = v2 < FullTablesVersion ? 4 * (ToolbarTableSize - ToolbarTableSizeV20) +
                                                                4 * (MenuTableSize - MenuTableSizeV20)
                                                          : 0;
    // The minimum is the fixed part plus one raw frame per spectrum, so with n = 10 a file must
    // hold SptFixedBytes + 10 * RawFrameBytes bytes, less the shortfall.
    if (size < SptFixedBytes + uint64_t(n) * RawFrameBytes - shorterTables)
        return "it announces " + std::to_string(n) + " spectra but is too short to hold them.";
    return {};
}

TFileLimits LimitsOf(TFileKind kind)
{
    TFileLimits l;
    switch (kind) {
    case TFileKind::Spectrum:
    case TFileKind::Reference:
        l.Kind = "spectrum file";
        l.MaxBytes = MaxSpdFileBytes;
        break;
    case TFileKind::OneCurve:
        l.Kind = "one-curve spectrum file";
        l.MaxBytes = MaxSpduFileBytes;
        break;
    case TFileKind::Time:
        l.Kind = "time-acquisition file";
        l.MaxBytes = MaxSptFileBytes;
        break;
    }
    // Covers the header, the serial number and the count of spectra, all CheckFileHead reads.
    l.HeadBytes = HeaderBlockSize + 8;  // header, serial number, count of spectra
    // kind is captured by value, so the limits stay valid after LimitsOf returns.
    l.CheckHead = [kind](std::string_view head, uint64_t size) { return CheckFileHead(head, size, kind); };
    return l;
}

TFileResult ReadImageOf(const std::string& file, TFileKind kind, std::vector<uint8_t>& image)
{
    return ReadFileImage(file, LimitsOf(kind), image);
}

// The curve that one-curve files and appended curves go to.
int ActiveSlot()
{
    // Slot 0 is the live curve, so a stored ActiveCurve of 0 maps to slot 1, and anything above
    // the last slot maps to the last slot.
    return std::clamp<int>(GlobalState.ActiveCurve, 1, CurveSlotCount - 1);
}

// A walk through a file image: runs body, turning a refusal into a message.
template <typename Body>
TFileResult Guarded(const std::string& file, Body body)
{
    // Only format refusals and failed allocations become messages; any other exception leaves this
    // function unchanged.
    try {
        body();
    } catch (const TFileFormatError& e) {
        return FileFormatFailure(file, e.what());
    } catch (const std::bad_alloc&) {
        return FileFormatFailure(file, "there is not enough memory to read it.");
    }
    return TFileResult::Ok();
}

// The steps every format shares. Writing: the program's header, then the
// fields walk puts, as one file. Reading: the file's image within the limits
// of its kind, handed to read. Parsing: the header of the image into header,
// then the fields walk takes, a refusal becoming a message.
template <typename Walk>
TFileResult WriteImage(const std::string& file, Walk walk)
{
    // Files always carry the program's own header block; the walker built with no image collects
    // the output, header first.
    THeaderBlock header = GlobalState.HeaderBlock;
    TFieldWalker w;
    w.Bytes(header.data(), header.size(), "header");
    walk(w);
    return WriteFileImage(file, w.Output());
}

template <typename Read>
TFileResult ReadImage(const std::string& file, TFileKind kind, Read read)
{
    std::vector<uint8_t> image;
    // A missing file or a refused image returns its result untouched, and read is never called.
    TFileResult res = ReadImageOf(file, kind, image);
    if (!res.IsDone())
        return res;
    return read(image);
}

template <typename Walk>
TFileResult ParseImage(const std::string& file, const std::vector<uint8_t>& image, THeaderBlock& header, Walk walk)
{
    // The header is read before walk runs, and the walk lambdas look at it by reference to choose
    // the layout.
    return Guarded(file, [&] {
        TFieldWalker w(image.data(), image.size());
        w.Bytes(header.data(), header.size(), "header");
        walk(w);
    });
}

// Steps that end every spectrum load: the instrument's own calibration comes
// back (the loaded curves keep the file's wavelengths), the real-time button
// is released and the trigger hidden, then the window takes over.
void FinishSpectrumLoad(TSpectrumFileView& view, TSpectrumLoadKind kind, TFileHost& host)
{
    // CommitSpd sets WaveLengthTable to the file's table before calling SetCurveXValue, so the
    // curves take the file's wavelengths. This call then puts the table back to the instrument's
    // calibration.
    ComputeWaveLengthTable();
    ToolbarModeTable& t = ToolbarTableOf(TScreenMode::Spectrum);
    SetTbPressed(t, TToolbarEntry::tbtnRealTime, false);
    SetTbVisible(t, TToolbarEntry::tbnTrigger, false);
    host.SpectrumLoaded(view, kind);
}

// ---- processing settings ------------------------------------------------------------

// The settings block that spectrum and time files both keep, in the same
// order: integration time, reference frame, five flags, averaging, filter.
struct TProcessingRecord {
    // Field order matches WalkProcessing, which is the order in both spectrum and time files.
    double IntegrationTime = 0.0;
    Frame Ref{};
    bool SpareFileFlag = false, ReferenceMode = false, AbsorbanceDisplay = false, CorrectionOn = false,
         AutoGain = false;
    int32_t NbMoyAcq = 1, FilterLevel = 0;
};

void WalkProcessing(TFieldWalker& w, TProcessingRecord& p)
{
    // The labels name the field in a refusal message when the walker runs out of bytes; the flags
    // and counts all share "settings".
    w.Double(p.IntegrationTime, "integration time");
    w.RawFrame(p.Ref, "reference frame");
    w.Bool(p.SpareFileFlag, "settings");
    w.Bool(p.ReferenceMode, "settings");
    w.Bool(p.AbsorbanceDisplay, "settings");
    w.Bool(p.CorrectionOn, "settings");
    w.Bool(p.AutoGain, "settings");
    w.Int32(p.NbMoyAcq, "settings");
    w.Int32(p.FilterLevel, "settings");
}

void CheckProcessing(const TProcessingRecord& p)
{
    // Ranges come from the Require helpers: time > 0, averaging 1 ... AvgRingSize, filter 0 ... 3.
    RequireIntegrationTime(p.IntegrationTime);
    RequireFiniteFrame(p.Ref, "reference frame");
    RequireAveraging(p.NbMoyAcq);
    RequireFilterLevel(p.FilterLevel);
}

TProcessingRecord ProcessingFromState()
{
    const TGlobalState& g = GlobalState;
    TProcessingRecord p;
    p.IntegrationTime = g.IntegrationTime;
    // The reference frame is a global of its own, outside GlobalState, yet it travels with the
    // settings.
    p.Ref = RefFrame;
    p.SpareFileFlag = g.SpareFileFlag;
    p.ReferenceMode = g.ReferenceMode;
    p.AbsorbanceDisplay = g.AbsorbanceDisplay;
    p.CorrectionOn = g.CorrectionOn;
    p.AutoGain = g.AutoGain;
    p.NbMoyAcq = g.NbMoyAcq;
    p.FilterLevel = g.FilterLevel;
    return p;
}

void ProcessingToState(const TProcessingRecord& p)
{
    TGlobalState& g = GlobalState;
    g.IntegrationTime = p.IntegrationTime;
    RefFrame = p.Ref;
    g.SpareFileFlag = p.SpareFileFlag;
    g.ReferenceMode = p.ReferenceMode;
    g.AbsorbanceDisplay = p.AbsorbanceDisplay;
    g.CorrectionOn = p.CorrectionOn;
    g.AutoGain = p.AutoGain;
    g.NbMoyAcq = p.NbMoyAcq;
    g.FilterLevel = p.FilterLevel;
}

// ---- spectrum file (.spd) ---------------------------------------------------------

struct TSpdRecord {
    // Every array of four runs over curves 1 ... 4, with index q - 1; the live curve 0 is never
    // stored.
    int32_t Serial = 0;
    std::array<float, PixelCount> WaveLengths{};
    int32_t ActiveCurve = 1;
    std::array<Frame, 4> Frames{};
    std::array<std::array<double, PixelCount>, 4> Y{};
    TProcessingRecord Processing;
    bool AppendCurve = false;
    // Curve 1 keeps no shown state: only curves 2 ... 4 are walked and applied.
    std::array<bool, 3> Shown{};  // curves 2 ... 4
    ToolbarModeTable Toolbar{};
    MenuModeTable Menu{};
    std::array<int32_t, 4> Color{}, Thickness{};
};

// The field list after the header; the tables take toolbarBytes / menuBytes.
void WalkSpd(TFieldWalker& w, TSpdRecord& r, size_t toolbarBytes, size_t menuBytes)
{
    w.Int32(r.Serial, "serial number");
    w.Floats(r.WaveLengths.data(), PixelCount, "wavelength table");
    w.Int32(r.ActiveCurve, "current curve number");
    // The range check runs only when reading, before CommitSpd uses ActiveCurve - 1 as an index
    // into the four frames.
    if (w.Reading())
        Require(r.ActiveCurve >= 1 && r.ActiveCurve <= 4,
                "the current curve number " + std::to_string(r.ActiveCurve) + " is outside 1 ... 4.");
    for (Frame& f : r.Frames)
        w.RawFrame(f, "raw frames of the curves");
    for (auto& y : r.Y)
        w.Doubles(y.data(), PixelCount, "values of the curves");
    WalkProcessing(w, r.Processing);
    w.Bool(r.AppendCurve, "settings");
    for (bool& s : r.Shown)
        w.Bool(s, "shown states of the curves");
    // When reading with older table sizes, only the first toolbarBytes / menuBytes bytes are
    // walked, so the rest of each table keeps the values put there beforehand.
    w.Bytes(r.Toolbar.data(), toolbarBytes, "toolbar table");
    w.Bytes(r.Menu.data(), menuBytes, "menu table");
    // Colour and thickness alternate per curve in the file, so they are walked together in one
    // loop.
    for (size_t q = 0; q < 4; ++q) {
        w.Int32(r.Color[q], "curve colours");
        w.Int32(r.Thickness[q], "curve colours");
    }
}

void CheckSpd(const TSpdRecord& r)
{
    // Curve Y values are not part of these checks; the wavelengths, raw frames, settings and pen
    // widths are.
    for (float v : r.WaveLengths)
        Require(std::isfinite(v), "the wavelength table holds a value that is not a number.");
    for (const Frame& f : r.Frames)
        RequireFiniteFrame(f, "raw frame of a curve");
    CheckProcessing(r.Processing);
    for (int32_t t : r.Thickness)
        RequirePenWidth(t, "curve thickness");
}

void RecordFromState(TSpdRecord& r, const TSpectrumFileView& view)
{
    const TGlobalState& g = GlobalState;
    r.Serial = g.SerialNumber;
    r.WaveLengths = WaveLengthTable;
    r.ActiveCurve = g.ActiveCurve;
    for (int q = 1; q <= 4; ++q) {
        r.Frames[q - 1] = CurveSlots[q];
        r.Y[q - 1] = view.Curves[q].Y;
        r.Color[q - 1] = view.Curves[q].Color;
        r.Thickness[q - 1] = view.Curves[q].Thickness;
    }
    // The Shown array index is offset by two, so curve 2 sits at 0.
    for (int q = 2; q <= 4; ++q)
        r.Shown[q - 2] = view.Curves[q].Shown;
    r.Processing = ProcessingFromState();
    r.AppendCurve = g.AppendCurve;
    r.Toolbar = ToolbarTableOf(TScreenMode::Spectrum);
    r.Menu = MenuTableOf(TScreenMode::Spectrum);
}

void CommitSpd(const THeaderBlock& header, const TSpdRecord& r, TSpectrumFileView& view, TFileHost& host)
{
    TGlobalState& g = GlobalState;
    view.ClearChanges();
    g.ReadHeaderBlock = header;
    // A file from another instrument still loads, but its slots are marked invalid, so its curves
    // keep the values the file stores.
    const bool ownInstrument = r.Serial == g.SerialNumber;
    WaveLengthTable = r.WaveLengths;
    view.FileWaveLengths = r.WaveLengths;
    view.FileSerial = r.Serial;
    view.FileWaveLengthsSet = true;

    // In append mode the file's processing settings, tables and styles are left alone; only its
    // current curve is taken.
    if (g.AppendCurve) {
        // The file's current curve becomes the next curve; nothing else changes.
        host.DisplayNextCurve();
        const int a = ActiveSlot();
        // CheckSpd's range check keeps k within 0 ... 3.
        const int k = r.ActiveCurve - 1;
        CurveSlots[a] = r.Frames[k];
        host.SetCurveXValue(a);
        if (!ownInstrument)
            SlotValid[a] = 0;
        view.Curves[a].Y = r.Y[k];
        view.YCount[a] = PixelCount;
        FinishSpectrumLoad(view, TSpectrumLoadKind::AppendCurve, host);
        return;
    }

    // Setting ActiveCurve before the slots follows the file. SetCurveXValue runs per slot while
    // WaveLengthTable still holds the file's table.
    g.ActiveCurve = r.ActiveCurve;
    for (int q = 1; q <= 4; ++q) {
        CurveSlots[q] = r.Frames[q - 1];
        host.SetCurveXValue(q);
    }
    for (int q = 1; q <= 4; ++q) {
        view.Curves[q].Y = r.Y[q - 1];
        view.YCount[q] = PixelCount;
    }
    ProcessingToState(r.Processing);
    g.AppendCurve = r.AppendCurve;
    if (!ownInstrument)
        for (int q = 1; q <= 4; ++q)
            SlotValid[q] = 0;  // recorded elsewhere: the curves keep their stored values
    for (int q = 2; q <= 4; ++q) {
        view.Curves[q].Shown = r.Shown[q - 2];
        view.ShownSet[q] = true;
    }
    ToolbarTableOf(TScreenMode::Spectrum) = r.Toolbar;
    MenuTableOf(TScreenMode::Spectrum) = r.Menu;
    for (int q = 1; q <= 4; ++q) {
        view.Curves[q].Color = r.Color[q - 1];
        view.Curves[q].Thickness = r.Thickness[q - 1];
        view.StyleSet[q] = true;
    }
    FinishSpectrumLoad(view, TSpectrumLoadKind::Full, host);
}

// ---- one-curve spectrum file (.spdu) ------------------------------------------------

struct TSpduRecord {
    // Points are stored interleaved, X then Y for each pixel, after the raw frame.
    Frame Raw{};
    std::array<double, PixelCount> X{}, Y{};
};

void WalkSpdu(TFieldWalker& w, TSpduRecord& r)
{
    w.RawFrame(r.Raw, "raw frame");
    for (int i = 0; i < PixelCount; ++i) {
        w.Double(r.X[i], "points of the curve");
        w.Double(r.Y[i], "points of the curve");
    }
}

// ---- time-acquisition file (.spt) ---------------------------------------------------

// Modes whose tables a time file keeps, in file order.
constexpr std::array<TScreenMode, 4> TimeFileModes{TScreenMode::TimeAcquisition, TScreenMode::TimeSectionEnlarged,
                                                   TScreenMode::SpectrumSectionEnlarged,
                                                   TScreenMode::WaterfallEnlarged};

struct TSptRecord {
    int32_t Serial = 0;
    int32_t NbSpectra = 0;
    double TimeStep = 0.0, TotalTime = 0.0;
    std::vector<Frame> Frames;
    TProcessingRecord Processing;
    std::array<ToolbarModeTable, 4> Toolbars{};
    std::array<MenuModeTable, 4> Menus{};
    TTimeFileView View;
};

void WalkSpt(TFieldWalker& w, TSptRecord& r, size_t toolbarBytes, size_t menuBytes)
{
    w.Int32(r.Serial, "serial number");
    w.Int32(r.NbSpectra, "number of spectra");
    // The count check runs in both directions, since an out-of-range count makes the frame loop
    // meaningless either way.
    Require(r.NbSpectra >= 1 && r.NbSpectra <= MaxTimeFrames, "the number of spectra " +
                                                                  std::to_string(r.NbSpectra) + " is outside 1 ... " +
                                                                  std::to_string(MaxTimeFrames) + ".");
    w.Double(r.TimeStep, "time step");
    w.Double(r.TotalTime, "total time");
    if (w.Reading()) {
        // Refuse before allocating when the file cannot hold the frames.
        Require(w.Remaining() >= size_t(r.NbSpectra) * RawFrameBytes,
                "it announces " + std::to_string(r.NbSpectra) + " spectra but is too short to hold them.");
        r.Frames.resize(size_t(r.NbSpectra));
    }
    // When writing, Frames is already filled by ReadWriteSpt; when reading, it was just sized to
    // NbSpectra.
    for (Frame& f : r.Frames)
        w.RawFrame(f, "spectra");
    WalkProcessing(w, r.Processing);
    for (ToolbarModeTable& t : r.Toolbars)
        w.Bytes(t.data(), toolbarBytes, "toolbar tables");
    for (MenuModeTable& t : r.Menus)
        w.Bytes(t.data(), menuBytes, "menu tables");
    TTimeFileView& v = r.View;
    w.Int32(v.TimeSectionColor, "graph colours");
    w.Int32(v.TimeSectionThickness, "graph colours");
    w.Int32(v.SpectrumSectionColor, "graph colours");
    w.Int32(v.SpectrumSectionThickness, "graph colours");
    w.Int32(v.CursorXColor, "cursors");
    w.Int32(v.CursorXWidth, "cursors");
    w.Int32(v.CursorYColor, "cursors");
    w.Int32(v.CursorYWidth, "cursors");
    w.Double(v.CursorXPosition, "cursors");
    w.Double(v.CursorYPosition, "cursors");
}

void CheckSpt(const TSptRecord& r)
{
    RequireFinite(r.TimeStep, "time step");
    RequireFinite(r.TotalTime, "total time");
    for (const Frame& f : r.Frames)
        RequireFiniteFrame(f, "spectra");
    CheckProcessing(r.Processing);
    // Both graph thicknesses and both cursor widths must lie within 0 ... MaxFilePenWidth.
    RequirePenWidth(r.View.TimeSectionThickness, "curve thickness");
    RequirePenWidth(r.View.SpectrumSectionThickness, "curve thickness");
    RequirePenWidth(r.View.CursorXWidth, "cursor width");
    RequirePenWidth(r.View.CursorYWidth, "cursor width");
    RequireFinite(r.View.CursorXPosition, "cursor position");
    RequireFinite(r.View.CursorYPosition, "cursor position");
}

// Header text 2 decides the sizes of the stored tables.
void TableSizes(const THeaderBlock& header, size_t& toolbarBytes, size_t& menuBytes)
{
    // A header without a readable text 2 is refused here. Versions at or above 2.1 select the full
    // tables.
    const bool full = RequireVersion(header, 2) >= FullTablesVersion;
    toolbarBytes = full ? ToolbarTableSize : ToolbarTableSizeV20;
    menuBytes = full ? MenuTableSize : MenuTableSizeV20;
}

}  // namespace

// ---- public routines ------------------------------------------------------------------

TFileLimits SpdFileLimits() { return LimitsOf(TFileKind::Spectrum); }
TFileLimits SpduFileLimits() { return LimitsOf(TFileKind::OneCurve); }
TFileLimits SptFileLimits() { return LimitsOf(TFileKind::Time); }

TFileResult ReadWriteSpd(const std::string& file, TSpectrumFileView& view, bool writing, TFileHost& host)
{
    if (writing) {
        // The record holds four frames and four curves of doubles, so it lives on the heap rather
        // than the stack.
        auto r = std::make_unique<TSpdRecord>();
        RecordFromState(*r, view);
        // Writers always put the full table sizes, so every saved file is of the full-table
        // layout.
        return WriteImage(file, [&](TFieldWalker& w) { WalkSpd(w, *r, ToolbarTableSize, MenuTableSize); });
    }
    return ReadImage(file, TFileKind::Spectrum, [&](const std::vector<uint8_t>& image) {
        return ReadSpdImage(file, image, view, host);
    });
}

TFileResult ExportSection(const std::string& file, const std::array<double, PixelCount>& sectionY, int timeRow)
{
    // The row is checked before it indexes TimeFrames; a negative row means nothing is selected.
    if (timeRow < 0 || timeRow >= MaxTimeFrames)
        return TFileResult::Error("The file \"" + file + "\" cannot be written: no spectrum is selected (row " +
                                  std::to_string(timeRow) + ").");
    // A measured spectrum whose four stored curves are the section: the same
    // record the section graph with five fresh curves would give.
    auto r = std::make_unique<TSpdRecord>();
    // A local view holds the section in all four curves, so the window's own view and the
    // program's state are never touched.
    TSpectrumFileView view;
    for (int q = 1; q <= 4; ++q) {
        view.Curves[q].Y = sectionY;
        view.Curves[q].Color = 0;
        view.Curves[q].Thickness = 1;
        view.Curves[q].Shown = false;
    }
    // RecordFromState still takes the serial, wavelengths, settings and Spectrum tables from the
    // global state; the lines after it overwrite the curve number, the append flag and the frames.
    RecordFromState(*r, view);
    r->ActiveCurve = 1;
    r->AppendCurve = false;
    r->Frames.fill(TimeFrames[size_t(timeRow)]);
    // Cursor, grid and colour-mode states as the enlarged section shows them.
    const ToolbarModeTable& section = ToolbarTableOf(TScreenMode::SpectrumSectionEnlarged);
    // Two ranges of nine toolbar entries, 27 ... 35 and 42 ... 50, come from the enlarged
    // section's table; every other entry is the Spectrum mode's own.
    std::copy(section.begin() + 27, section.begin() + 36, r->Toolbar.begin() + 27);
    std::copy(section.begin() + 42, section.begin() + 51, r->Toolbar.begin() + 42);
    return WriteImage(file, [&](TFieldWalker& w) { WalkSpd(w, *r, ToolbarTableSize, MenuTableSize); });
}

TFileResult ReadSpdImage(const std::string& file, const std::vector<uint8_t>& image, TSpectrumFileView& view,
                         TFileHost& host)
{
    auto r = std::make_unique<TSpdRecord>();
    THeaderBlock header{};
    bool legacy = false;
    TFileResult res = ParseImage(file, image, header, [&](TFieldWalker& w) {
        // The legacy reader walks and applies the file itself, so the flag keeps CommitSpd from
        // running afterwards.
        if (RequireVersion(header, 1) < CurrentLayoutVersion) {
            legacy = true;
            ReadLegacySpd(header, w, view, host);
            return;
        }
        size_t tb = 0, mb = 0;
        TableSizes(header, tb, mb);
        // Shorter tables fill the first bytes; the rest keeps its values.
        r->Toolbar = ToolbarTableOf(TScreenMode::Spectrum);
        r->Menu = MenuTableOf(TScreenMode::Spectrum);
        WalkSpd(w, *r, tb, mb);
        CheckSpd(*r);
    });
    // Commit runs only after the whole walk and CheckSpd have passed, so a refused file changes
    // nothing.
    if (res.IsDone() && !legacy)
        CommitSpd(header, *r, view, host);
    return res;
}

TFileResult ReadWriteSpdu(const std::string& file, TSpectrumFileView& view, bool writing, TFileHost& host)
{
    // Reading and writing both use the active slot, clamped to 1 ... CurveSlotCount - 1.
    const int a = ActiveSlot();
    if (writing) {
        auto r = std::make_unique<TSpduRecord>();
        r->Raw = CurveSlots[a];
        r->X = view.Curves[a].X;
        r->Y = view.Curves[a].Y;
        return WriteImage(file, [&](TFieldWalker& w) { WalkSpdu(w, *r); });
    }
    return ReadImage(file, TFileKind::OneCurve, [&](const std::vector<uint8_t>& image) {
        return ReadSpduImage(file, image, view, host);
    });
}

TFileResult ReadSpduImage(const std::string& file, const std::vector<uint8_t>& image, TSpectrumFileView& view,
                          TFileHost& host)
{
    auto r = std::make_unique<TSpduRecord>();
    THeaderBlock header{};
    const int a = ActiveSlot();
    // The header is read but its versions are not consulted; the layout is the same for every
    // one-curve file.
    TFileResult res = ParseImage(file, image, header, [&](TFieldWalker& w) {
        WalkSpdu(w, *r);
        RequireFiniteFrame(r->Raw, "raw frame");
        // Only X values are checked: they choose a pixel index below.
        for (double x : r->X)
            RequireFinite(x, "wavelength of a point");
    });
    if (!res.IsDone())
        return res;

    view.ClearChanges();
    GlobalState.ReadHeaderBlock = header;
    view.Curves[a].X = r->X;
    view.Curves[a].Y = r->Y;
    view.XCount[a] = PixelCount;
    view.YCount[a] = PixelCount;
    // The raw counts follow the present calibration: each point goes to the
    // pixel nearest its wavelength; pixels no point reaches stay 0.
    Frame& slot = CurveSlots[a];
    // Only the first PixelCount entries are zeroed; any frame entries beyond them keep their
    // values.
    std::fill(slot.begin(), slot.begin() + PixelCount, 0.0f);
    // The clamp keeps a file's wild wavelength from ever indexing outside the slot.
    for (int i = 0; i < PixelCount; ++i)
        slot[std::clamp(NearestPixel(r->X[i]), 0, PixelCount - 1)] = r->Raw[i];
    host.OneCurveLoaded(view);
    return res;
}

TFileResult ReadWriteSpt(const std::string& file, TTimeFileView& view, bool writing, TFileHost& host)
{
    TGlobalState& g = GlobalState;
    if (writing) {
        auto r = std::make_unique<TSptRecord>();
        // A series measured with another instrument keeps that instrument's serial number, which a
        // loaded time file records in the view.
        r->Serial = view.SerialSet ? view.Serial : g.SerialNumber;
        r->NbSpectra = g.NbSpectra;
        r->TimeStep = g.TimeStep;
        r->TotalTime = g.TotalTime;
        // This check comes before assign, which reads g.NbSpectra frames from TimeFrames.
        if (g.NbSpectra < 1 || g.NbSpectra > MaxTimeFrames)
            return TFileResult::Error("The file \"" + file + "\" cannot be written: the number of spectra " +
                                      std::to_string(g.NbSpectra) + " is outside 1 ... " +
                                      std::to_string(MaxTimeFrames) + ".");
        r->Frames.assign(TimeFrames.begin(), TimeFrames.begin() + g.NbSpectra);
        r->Processing = ProcessingFromState();
        for (size_t m = 0; m < TimeFileModes.size(); ++m) {
            r->Toolbars[m] = ToolbarTableOf(TimeFileModes[m]);
            r->Menus[m] = MenuTableOf(TimeFileModes[m]);
        }
        r->View = view;
        return WriteImage(file, [&](TFieldWalker& w) { WalkSpt(w, *r, ToolbarTableSize, MenuTableSize); });
    }
    return ReadImage(file, TFileKind::Time, [&](const std::vector<uint8_t>& image) {
        return ReadSptImage(file, image, view, host);
    });
}

TFileResult ReadSptImage(const std::string& file, const std::vector<uint8_t>& image, TTimeFileView& view,
                         TFileHost& host)
{
    auto r = std::make_unique<TSptRecord>();
    THeaderBlock header{};
    TGlobalState& g = GlobalState;
    bool legacy = false;
    TFileResult res = ParseImage(file, image, header, [&](TFieldWalker& w) {
        if (RequireVersion(header, 1) < CurrentLayoutVersion) {
            legacy = true;
            ReadLegacySpt(header, w, view, host);
            return;
        }
        size_t tb = 0, mb = 0;
        TableSizes(header, tb, mb);
        for (size_t m = 0; m < TimeFileModes.size(); ++m) {
            r->Toolbars[m] = ToolbarTableOf(TimeFileModes[m]);
            r->Menus[m] = MenuTableOf(TimeFileModes[m]);
        }
        WalkSpt(w, *r, tb, mb);
        CheckSpt(*r);
    });
    // A legacy file has already been applied by its reader, and a refused file changes nothing.
    if (!res.IsDone() || legacy)
        return res;

    g.ReadHeaderBlock = header;
    g.NbSpectra = r->NbSpectra;
    g.TimeStep = r->TimeStep;
    g.TotalTime = r->TotalTime;
    // Only the first NbSpectra frames of TimeFrames are replaced; later rows keep their old
    // frames.
    std::copy(r->Frames.begin(), r->Frames.end(), TimeFrames.begin());
    ProcessingToState(r->Processing);
    for (size_t m = 0; m < TimeFileModes.size(); ++m) {
        ToolbarTableOf(TimeFileModes[m]) = r->Toolbars[m];
        MenuTableOf(TimeFileModes[m]) = r->Menus[m];
    }
    view = r->View;
    // These flags tell the window that the cursors and the serial number now come from the file.
    view.CursorsSet = true;
    view.SerialSet = true;
    view.Serial = r->Serial;
    // The enlarged time section offers Open again.
    ToolbarModeTable& t = ToolbarTableOf(TScreenMode::TimeSectionEnlarged);
    SetTbVisible(t, TToolbarEntry::tbtnOpen, true);
    SetTbEnabled(t, TToolbarEntry::tbtnOpen, true);
    host.TimeLoaded(view, false);
    return res;
}

TRefFileResult LoadRefFile(const std::string& file, TFileHost& host)
{
    TRefFileResult out;
    std::vector<uint8_t> image;
    // The Reference kind stops the head check after text 1, so any current-layout spectrum file
    // passes it.
    out.Result = ReadImageOf(file, TFileKind::Reference, image);
    // Unlike the other readers, a missing reference file is reported as an error.
    if (out.Result.IsMissing())
        out.Result = TFileResult::Error("The file \"" + file + "\" does not exist.");
    if (!out.Result.IsDone())
        return out;
    return LoadRefImage(file, image, host);
}

TRefFileResult LoadRefImage(const std::string& file, const std::vector<uint8_t>& image, TFileHost& host)
{
    TRefFileResult out;
    THeaderBlock header{};
    int32_t serial = 0;
    Frame scratch{};
    double integrationTime = 0.0;
    bool oldVersion = false;
    out.Result = ParseImage(file, image, header, [&](TFieldWalker& w) {
        // Older layouts are recognised but not read, so IntegrationTime stays 0 for them.
        if (RequireVersion(header, 1) < CurrentLayoutVersion) {
            oldVersion = true;
            return;
        }
        w.Int32(serial, "serial number");
        // The skips follow the spectrum layout of WalkSpd: wavelengths, curve number, the other
        // three frames and the four curves of doubles, down to the integration time that opens the
        // settings block.
        w.Skip(PixelCount * 4, "wavelength table");
        w.Skip(4, "current curve number");
        w.RawFrame(scratch, "raw frame of the main curve");
        w.Skip(3 * RawFrameBytes, "raw frames of the curves");
        w.Skip(4 * CurveValueBytes, "values of the curves");
        w.Double(integrationTime, "integration time");
        RequireFiniteFrame(scratch, "raw frame of the main curve");
    });
    // A refused image leaves Outcome at its default, Failed, with the message in Result.
    if (!out.Result.IsDone())
        return out;
    out.IntegrationTime = integrationTime;
    if (oldVersion) {
        host.ErrorBox(MsgOldFileVersion);
        out.Outcome = TRefFileOutcome::OldVersion;
        return out;
    }
    if (serial != GlobalState.SerialNumber) {
        host.ErrorBox(MsgOtherSpectrometer);
        out.Outcome = TRefFileOutcome::OtherInstrument;
        return out;
    }
    // Times are compared exactly; a difference asks the user, and Cancel leaves RefFrame as it
    // was.
    if (integrationTime != GlobalState.IntegrationTime && !host.WarningOkCancel(MsgIntegrationTimeDiffers)) {
        out.Outcome = TRefFileOutcome::Cancelled;
        return out;
    }
    // The header and the frame are taken only when the outcome is Taken; every earlier return
    // leaves both unchanged.
    GlobalState.ReadHeaderBlock = header;
    RefFrame = scratch;
    out.Outcome = TRefFileOutcome::Taken;
    return out;
}
