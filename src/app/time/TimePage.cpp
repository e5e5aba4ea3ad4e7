/*
 * Runs the Time Acquisition page, which has two waterfalls (uCinetique and the map view uVisual),
 * a time section and a spectrum section with cursor read-outs and entry boxes, enlarged views, and
 * the timed loop that takes a series. PrepareTimeAcquisition sizes every graph from GlobalState's
 * NbSpectra, TimeStep and TotalTime. StartTimeAcquisition then takes the spectra one by one, and
 * the engine's TimeFrameStored signal redraws each one while FRunning is set. ShowTimeFrames turns
 * TimeFrames into waterfall rows. The two sections are cut from those rows at the waterfall's
 * cursors: the X cursor gives one column over time, and the Y cursor gives one row as a spectrum.
 * Enlarged views hide the other graphs and hand the screen mode to the window through ApplyMode;
 * CloseEnlargedView puts everything back.
 */
#include "app/time/TimePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/engine/Session.h"
#include "app/time/uExTimer.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/FloatFormat.h"
#include "processing/Readouts.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"

namespace {

// Each curve of the spectrum section is drawn in SectionGrey, and then the curve at the
// waterfall's Y-cursor row is drawn again in SectionBlue.
constexpr uint32_t SectionGrey = 0x808080;
constexpr uint32_t SectionBlue = 0xFF0000;
// The waterfall's design top. LayoutFor keeps the waterfall's y, so CloseEnlargedView moves it
// back to this value after an enlarged view has put it at 0.
constexpr int CinetiqueDesignTop = 24;

// Makes a named child label at a fixed geometry; the Qt parent owns and deletes it.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    return g;
}

// v starts at 0.0, and whatever ParseEntry leaves in it is returned. ParseEntry's own result is
// not checked, so the caller always gets a number.
double SilentValue(const QLineEdit* box)
{
    double v = 0.0;
    ParseEntry(box->text().toStdU16String(), v);
    return v;
}

QString Num(double v, TFloatFormat format, int precision, int digits)
{
    return QString::fromStdString(FloatToStrF(v, format, precision, digits));
}

// Both cursors of each direction and their distance, in the graph's units,
// each at the precision of its unit (not of the axis labels).
void FillReadouts(QLabel* const (&labels)[6], TChart2D* g)
{
    // The units are read once. Cursors 0 and 1 are read in the horizontal unit and cursors 2 and 3
    // in the vertical unit, so x1=2 s and x2=4 s give "x2-x1= 2 s".
    const std::string xu = g->Rules().HUnitText(), yu = g->Rules().VUnitText();
    double v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = mg::CursorValue(g, i);
    const auto line = [](const char* name, double value, const std::string& unit) {
        return QString::fromLatin1(name) + "= " + QString::fromStdString(ReadoutText(value, unit) + " " + unit);
    };
    labels[0]->setText(line("x1", v[0], xu));
    labels[1]->setText(line("x2", v[1], xu));
    labels[2]->setText(line("x2-x1", v[1] - v[0], xu));
    labels[3]->setText(line("y1", v[2], yu));
    labels[4]->setText(line("y2", v[3], yu));
    labels[5]->setText(line("y2-y1", v[3] - v[2], yu));
}

}  // namespace

// Build must run before Connect, because Connect uses the widget pointers that Build creates.
TTimePage::TTimePage(TSession& session, QWidget* parent) : QWidget(parent), S(session)
{
    setObjectName("CinSheet");
    Build();
    Connect();
}

void TTimePage::Build()
{
    // Every geometry here is the design layout for an 800x600 window; LayoutFor adds half of any
    // extra size to it.
    uTimeSection = mg::New2D(mg::T2D::TimeSection, this);
    mg::W(uTimeSection)->setObjectName("uTimeSection");
    mg::W(uTimeSection)->setGeometry(0, 0, 329, 209);
    // uVisual is created first because uCinetique receives it when it is created.
    uVisual = mg::New3D(mg::T3D::Visual, this, nullptr);
    uCinetique = mg::New3D(mg::T3D::Cinetique, this, uVisual);
    uSpectrumSection = mg::New2D(mg::T2D::SpectrumSection, this);
    mg::W(uSpectrumSection)->setObjectName("uSpectrumSection");
    mg::W(uSpectrumSection)->setGeometry(450, 288, 330, 225);

    gbxTimeSection = Group(this, "gbxTimeSection", tr("Cursors"), QRect(0, 216, 329, 68));
    gbxCursXLeft = Group(gbxTimeSection, "gbxCursXLeft", "", QRect(4, 12, 160, 54));
    gbxCursYLeft = Group(gbxTimeSection, "gbxCursYLeft", "", QRect(166, 12, 160, 54));
    // Labels 0-2 go in the X box and 3-5 in the Y box, one row per i%3 at a 17 px pitch. For
    // example, label 4 sits in the Y box at top 2+17=19.
    const char* tsn[6] = {"CursTS1", "CursTS2", "CursTS3", "CursTS4", "CursTS5", "CursTS6"};
    for (int i = 0; i < 6; ++i)
        CursTS[i] = Label(i < 3 ? gbxCursXLeft : gbxCursYLeft, tsn[i], "", QRect(4, 2 + 17 * (i % 3), 152, 16));

    gbxSpectrumSection = Group(this, "gbxSpectrumSection", tr("Cursors"), QRect(332, 312, 113, 121));
    gbxCursXDown = Group(gbxSpectrumSection, "gbxCursXDown", "", QRect(8, 8, 100, 52));
    gbxCursYDown = Group(gbxSpectrumSection, "gbxCursYDown", "", QRect(8, 60, 100, 52));
    const char* ssn[6] = {"CursSS1", "CursSS2", "CursSS3", "CursSS4", "CursSS5", "CursSS6"};
    for (int i = 0; i < 6; ++i)
        CursSS[i] = Label(i < 3 ? gbxCursXDown : gbxCursYDown, ssn[i], "", QRect(4, 2 + 16 * (i % 3), 94, 15));

    // Holds the two entry boxes: t sets the waterfall's Y cursor (a time) and λ sets its X cursor
    // (a wavelength).
    pnlCrossSection = new QFrame(this);
    pnlCrossSection->setObjectName("pnlCrossSection");
    pnlCrossSection->setGeometry(540, 260, 182, 26);
    pnlCrossSection->setAutoFillBackground(true);
    Label(pnlCrossSection, "lblCinY", tr("t"), QRect(2, 4, 10, 18));
    ebxCinY = new QLineEdit(pnlCrossSection);
    ebxCinY->setObjectName("ebxCinY");
    ebxCinY->setGeometry(14, 2, 50, 22);
    Label(pnlCrossSection, "lblCinYUnit", tr("s"), QRect(66, 4, 12, 18));
    Label(pnlCrossSection, "lblCinX", tr("λ"), QRect(84, 4, 12, 18));
    ebxCinX = new QLineEdit(pnlCrossSection);
    ebxCinX->setObjectName("ebxCinX");
    ebxCinX->setGeometry(98, 2, 56, 22);
    Label(pnlCrossSection, "lblCinXUnit", tr("nm"), QRect(156, 4, 24, 18));

    btnStopCinetic = new QPushButton(tr("STOP"), this);
    btnStopCinetic->setObjectName("btnStopCinetic");
    btnStopCinetic->setGeometry(728, 260, 56, 26);
    btnUnGraphZoom = new QPushButton(tr("Close"), this);
    btnUnGraphZoom->setObjectName("btnUnGraphZoom");
    btnUnGraphZoom->setGeometry(8, 8, 75, 25);
    // Stays hidden until an enlarged view shows it.
    btnUnGraphZoom->hide();
}

void TTimePage::Connect()
{
    // Pressing return in the t box moves the Y cursor and rebuilds the spectrum section. Pressing
    // return in the λ box goes through RefreshTimeSection, which also leaves concentration mode.
    connect(ebxCinY, &QLineEdit::returnPressed, this, [this] { ebxCinYEnter(); });
    connect(ebxCinX, &QLineEdit::returnPressed, this, [this] { RefreshTimeSection(); });
    // Each edit is checked by CheckEntry as the user types; the parsed value is thrown away.
    for (QLineEdit* box : {ebxCinX, ebxCinY})
        connect(box, &QLineEdit::textEdited, this, [](const QString& text) {
            double v = 0;
            CheckEntry(text.toStdU16String(), v);
        });

    connect(uCinetique, &TChart3D::OnDblClick, this, [this] { EnlargeWaterfall(); });
    // The 2D charts take plain callback members, not Qt signals.
    uTimeSection->OnDblClick = [this](TChart2D*) { EnlargeTimeSection(); };
    uSpectrumSection->OnDblClick = [this](TChart2D*) { EnlargeSpectrumSection(); };
    mg::OnCursorMove(uTimeSection, [this] { UpdateTimeSectionReadouts(); });
    // A stored frame redraws the page only while this page's series is running, so frames stored
    // at any other time are ignored here.
    connect(S.Events, &TAcquisitionEvents::TimeFrameStored, this, [this](int k) {
        if (FRunning)
            ShowSpectrum(k);
    });
    mg::OnCursorMove(uSpectrumSection, [this] { UpdateSpectrumSectionReadouts(); });
    connect(btnUnGraphZoom, &QPushButton::clicked, this, [this] { CloseEnlargedView(); });
    // Clearing TimeAcqRunning ends the loop in StartTimeAcquisition at its next check, and it also
    // cuts short a wait in progress through StopRequested.
    connect(btnStopCinetic, &QPushButton::clicked, this, [this] {
        S.Run.TimeAcqRunning = false;
        AbandonInstrumentWait();  // a spectrum being waited for (long time, trigger) is given up
    });
}

// Does nothing if the window has supplied no LockCommands.
void TTimePage::Lock(bool locked)
{
    if (LockCommands)
        LockCommands(locked);
}

// ---- what the window tells -----------------------------------------------------

void TTimePage::LayoutFor(int W, int H, QSize sheet)
{
    // The extra size beyond the 800x600 design is split between the two columns. For W=1000 and
    // H=700: dW=200, hW=100 and hH=50, so the time section becomes 429x259 and the waterfall
    // starts at x=436 with size 544x277 (257+50-30).
    const int dW = W - 800, dH = H - 600;
    const int hW = dW / 2, hH = dH / 2;  // truncating toward zero
    auto place = [](QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); };
    auto move = [](QWidget* w, int left, int top) { w->move(left, top); };

    QWidget* ts = mg::W(uTimeSection);
    place(ts, ts->x(), ts->y(), hW + 329, hH + 209);
    // The section boxes and STOP have a strip of their own under the
    // waterfall: over it they hid its axis labels and it hid their labels.
    const int strip = 30;
    QWidget* ci = mg::W(uCinetique);
    place(ci, hW + 336, ci->y(), hW + 444, hH + 257 - strip);
    // The lower graphs end inside the page, their axis titles with them.
    const int lowerTop = hH + 288, lowerHeight = std::min(hH + 225, sheet.height() - lowerTop - 2);
    QWidget* vi = mg::W(uVisual);
    place(vi, vi->x(), lowerTop, hW + 321, lowerHeight);
    QWidget* ss = mg::W(uSpectrumSection);
    place(ss, hW + 450, lowerTop, hW + 330, lowerHeight);
    move(gbxSpectrumSection, hW + 332, hH + 312);
    move(gbxTimeSection, gbxTimeSection->x(), hH + 216);
    // STOP and the cross-section panel are anchored to the right edge of the window, not to the
    // column split.
    move(btnStopCinetic, W - 72, hH + 260);
    move(pnlCrossSection, W - 260, hH + 260);
    mg::Paint(uTimeSection);
    mg::Paint(uCinetique);
    mg::Paint(uVisual);
    mg::Paint(uSpectrumSection);
}

void TTimePage::SetSpectrumPath(const std::string& bitmap)
{
    mg::SetSpectrumPath(uSpectrumSection, bitmap);
    mg::SetSpectrumPath(uVisual, bitmap);
    mg::SetSpectrumPath(uCinetique, bitmap);
}

// Default cursor places are set first, so that RestoreCursPos can then replace them with saved
// places; swapping the two steps would always leave the defaults. Cursors 0 and 1 are the
// horizontal pair and 2 and 3 the vertical pair.
void TTimePage::SetUpCursors()
{
    mg::SetCursor(uTimeSection, 0, true, 2);
    mg::SetCursor(uTimeSection, 1, true, 4);
    mg::SetCursor(uTimeSection, 2, false, 10);
    mg::SetCursor(uTimeSection, 3, false, 50);
    mg::SetHUnit(uTimeSection, "Time", "s");
    mg::SetCursor(uSpectrumSection, 0, true, 400);
    mg::SetCursor(uSpectrumSection, 1, true, 500);
    mg::SetCursor(uSpectrumSection, 2, false, 10);
    mg::SetCursor(uSpectrumSection, 3, false, 50);
    mg::SetHUnit(uSpectrumSection, "Wavelength", "nm");
    mg::RestoreCursPos(uTimeSection);
    mg::RestoreCursPos(uSpectrumSection);
    mg::SetXCursor(uCinetique, 600);
    // The read-out boxes follow which cursors ended up active.
    SyncCursorBoxes();
}

void TTimePage::SetWavelengthTable()
{
    // Either the foreign table or the instrument's WaveLengthTable is chosen, and the same array
    // becomes the X values of all three graphs.
    const std::array<float, PixelCount>& waves = SeriesWaveLengths();
    mg::SetXTable(uVisual, waves.data(), PixelCount);
    mg::SetXTable(uCinetique, waves.data(), PixelCount);
    mg::SetCurveX(uSpectrumSection, 0, waves.data(), PixelCount);
}

void TTimePage::UseInstrumentWaveLengths()
{
    // If the series already uses the instrument's wavelengths, nothing is redrawn.
    if (!FForeignSerial)
        return;
    FForeignSerial.reset();
    SetWavelengthTable();
}

void TTimePage::UseForeignWaveLengths(int32_t serial, const std::array<float, PixelCount>& table)
{
    // The serial is stored before the table is pushed, so SeriesWaveLengths already returns the
    // foreign copy.
    FForeignSerial = serial;
    FForeignWaves = table;
    SetWavelengthTable();
}

const std::array<float, PixelCount>& TTimePage::SeriesWaveLengths() const
{
    return FForeignSerial ? FForeignWaves : WaveLengthTable;
}

bool TTimePage::RowMissing(int row)
{
    // A row is missing only if it lies inside min(NbSpectra, MaxTimeFrames) and its frame is
    // marked missing. Rows out of that range, including negative ones, count as present, and
    // TimeFrames is never indexed for them.
    return row >= 0 && row < std::min<int>(GlobalState.NbSpectra, MaxTimeFrames) &&
           IsMissingSpectrum(TimeFrames[size_t(row)]);
}

std::vector<bool> TTimePage::MissingRows() const
{
    // The clamp gives an empty vector when NbSpectra is negative.
    const int n = std::clamp<int>(GlobalState.NbSpectra, 0, MaxTimeFrames);
    std::vector<bool> missing(size_t(n), false);
    for (int k = 0; k < n; ++k)
        missing[size_t(k)] = RowMissing(k);
    return missing;
}

void TTimePage::SetWindowRange(double lo, double hi)
{
    // The spectrum section receives a start and a width (400..700 gives 400, 300), while the map
    // view receives the two ends (400, 700).
    mg::SetXRange(uSpectrumSection, lo, hi - lo);
    mg::SetXRange(uVisual, lo, hi);
}

void TTimePage::SetYDisplay(TYDisplay display)
{
    // Percent uses a 0-100 scale and absorbance a 0-3 scale. Concentration starts from the
    // absorbance settings and then replaces only the time section's unit and range.
    if (display == TYDisplay::Percent) {
        mg::SetZMax(uVisual, 100);
        mg::SetVUnit(uTimeSection, "%");
        mg::SetYRange(uTimeSection, 0, 100);
        mg::SetYFixedLabels(uTimeSection, true);
        mg::SetVUnit(uSpectrumSection, "%");
        mg::SetYRange(uSpectrumSection, 0, 100);
    } else {
        mg::SetZMax(uVisual, 3);
        mg::SetVUnit(uTimeSection, "A");
        mg::SetYRange(uTimeSection, 0, 3);
        mg::SetYFixedLabels(uTimeSection, true);
        mg::SetVUnit(uSpectrumSection, "A");
        mg::SetYRange(uSpectrumSection, 0, 3);
        if (display == TYDisplay::Concentration) {
            mg::SetVUnit(uTimeSection, "mol/L");
            mg::SetYFixedLabels(uTimeSection, false);
            // These starting values are used only if the window gives no ConcentrationRange.
            double cmin = 10000.0, cmax = 0.0;
            if (ConcentrationRange)
                ConcentrationRange(cmin, cmax);
            // The time section is padded by 1% of the span on each side, and the range is given as
            // a start and a width. With cmin=0.1 and cmax=0.5: m=0.004, the start is 0.096 and the
            // width is 0.408, so the range ends at 0.504.
            const double m = (cmax - cmin) * 0.01;
            const double offset = cmin - m;
            mg::SetYRange(uTimeSection, offset, cmax - offset + m);
        }
    }
    mg::Paint(uTimeSection);
    mg::Paint(uSpectrumSection);
}

bool TTimePage::WaterfallInView() const
{
    // Returns true when both sections are shown or both are hidden. EnlargeWaterfall hides both,
    // so the enlarged waterfall also counts as the waterfall in view.
    return mg::W(uTimeSection)->isVisibleTo(this) == mg::W(uSpectrumSection)->isVisibleTo(this);
}

TChart2D* TTimePage::SectionInView() const
{
    if (WaterfallInView())
        return nullptr;
    // Exactly one section is visible here; this returns that section.
    return mg::W(uTimeSection)->isVisibleTo(this) ? uTimeSection : uSpectrumSection;
}

// ---- preparation -------------------------------------------------------------

void TTimePage::PrepareGraphs()
{
    // The map view's Y axis spans 0..TotalTime, and point i of the time section sits at
    // i*TimeStep. For example, 11 spectra 0.5 s apart give X values 0 to 5 s.
    const TGlobalState& g = GlobalState;
    const int n = g.NbSpectra;
    uVisual->Signal().SetYStep(g.TimeStep);
    uVisual->SetPointsY(n);
    uCinetique->SetPointsY(n);
    TAxis3D& y = uVisual->Mark().YAxis();
    y.SetLimitMax(g.TotalTime);
    y.SetValueMax(g.TotalTime);

    TChart2D* ts = uTimeSection;
    mg::SetNbPts(ts, n);
    mg::SetXRange(ts, 0, g.TotalTime);
    for (int i = 0; i < n; ++i)
        ts->Signal().SetXData(0, i, i * g.TimeStep);

    // With AllTimeSpectra set, there is one curve per spectrum; otherwise a single curve follows
    // the Y cursor.
    mg::SetNbCrv(uSpectrumSection, g.AllTimeSpectra ? n : 1);
}

void TTimePage::PrepareTimeAcquisition()
{
    TGlobalState& g = GlobalState;
    mg::UnZoom(uVisual);
    // Checked before PlanSeries, so PlanSeries never sees an unusable step.
    if (!UsableTimeStep(g.TimeStep)) {
        // Only a damaged or foreign file brings such a step: its spectra are
        // kept and shown one second apart rather than dividing by it.
        ShowMessage(window(),
                    tr("The time step of this series (%1 s) cannot be used; its spectra are shown 1 s apart.")
                        .arg(g.TimeStep),
                    "VESK HR", TMsgIcon::Warning, mbOk);
        // The fallback keeps the spectra 1 s apart. For example, 20 spectra get a TotalTime of 19
        // s.
        g.NbSpectra = std::clamp<int32_t>(g.NbSpectra, 1, MaxTimeFrames);
        g.TimeStep = 1.0;
        g.TotalTime = g.NbSpectra - 1.0;
    }
    // The plan's count and total replace the settings before any graph is sized.
    const TSeriesPlan plan = PlanSeries(g.TotalTime, g.TimeStep);
    g.NbSpectra = plan.NbSpectra;
    g.TotalTime = plan.TotalTime;
    PrepareGraphs();
}

// ---- the timed loop ------------------------------------------------------------

bool TTimePage::StopRequested() const { return !S.Run.TimeAcqRunning; }

void TTimePage::StartTimeAcquisition()
{
    // processEvents inside the loop can deliver another start request; FRunning turns it away.
    if (FRunning)
        return;  // one series at a time
    TGlobalState& g = GlobalState;
    TRunState& run = S.Run;
    FStats = {};
    // When a series cannot start, the flag is cleared and the frames already held are redrawn, so
    // the page still shows the old series.
    if (!run.TimeAcqReady || !UsableTimeStep(g.TimeStep)) {
        run.TimeAcqRunning = false;
        ShowTimeFrames();
        return;
    }
    if (!S.InstrumentReady(window())) {
        run.TimeAcqRunning = false;
        ShowTimeFrames();
        return;
    }
    FRunning = true;
    // The new series is this instrument's, whatever series was shown before.
    UseInstrumentWaveLengths();
    Lock(true);
    QWidget* const top = window();
    const QString title = top->windowTitle();
    // The step is rounded to whole milliseconds before conversion, so 0.25 s becomes 250 ms in
    // counter units.
    const int64_t step = MsToCounter(std::nearbyint(g.TimeStep * 1000.0));
    run.TimeAcqIndex = 0;
    run.TimeAcqRunning = true;
    int taken = 0;
    // The first start is due now, and every later start is reckoned from this one.
    int64_t due = ClockCounter();
    while (run.TimeAcqIndex < g.NbSpectra && run.TimeAcqRunning) {
        const int k = run.TimeAcqIndex;
        FStats.Starts.push_back(ClockCounter());
        const int32_t status = AcquireTimeFrame(k);
        // If the instrument gives up on spectrum k>0, the loop ends with taken=k, and CutSeries
        // drops that row. If it gives up on spectrum 0, the row is marked missing and kept, so the
        // series has one row.
        if (status == TorvaneAbandoned && k > 0)
            break;  // STOP or closing gave up the spectrum being waited for
        if (status != TorvaneOk) {
            // Never the previous spectrum again: the gap shows as such.
            MarkMissingSpectrum(TimeFrames[size_t(k)]);
            ++FStats.Missing;
        }
        // A row that was marked missing still counts as taken.
        taken = k + 1;
        if (status == TorvaneAbandoned)
            break;

        // (The spectrum was shown when the engine stored it.)
        ShowProgress(k);
        btnStopCinetic->repaint();
        // Lets STOP clicks and the engine's TimeFrameStored signal reach the page between spectra.
        QCoreApplication::processEvents();
        if (OnSpectrumShown)
            OnSpectrumShown(k);

        // Each start is due one step after the previous one was due, so the
        // starts keep to k steps from the first; a spectrum that took longer
        // than a step starts the next one at once and the series runs late
        // from there. No wait follows the last spectrum.
        due += step;
        const int64_t now = ClockCounter();
        if (due < now) {
            due = now;
        } else if (run.TimeAcqRunning && k + 1 < g.NbSpectra) {
            const std::clock_t cpu0 = std::clock();
            WaitUntil(due, [this] { return StopRequested(); });
            // The processor time and wall time of each wait are added to FStats for tests and
            // benchmarks.
            FStats.WaitCpuMs += (std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
            FStats.WaitWallMs += CounterToMs(ClockCounter() - now);
        }
        // The index moves on only after the wait, so the loop condition sees the next spectrum.
        run.TimeAcqIndex = k + 1;
    }
    run.TimeAcqRunning = false;
    // A series in which nothing was taken leaves the unsaved flag as it was.
    if (taken > 0)
        FUnsaved = true;
    // Only a series that stopped early is shortened.
    if (taken > 0 && taken < g.NbSpectra)
        CutSeries(taken);
    ShowTimeFrames();
    // Restores the title that ShowProgress replaced on every spectrum.
    top->setWindowTitle(title);
    Lock(false);
    // Cleared last, after the commands are given back, so TimeFrameStored stops redrawing only
    // once the series has fully ended.
    FRunning = false;
}

void TTimePage::ShowSpectrum(int k)
{
    // The time axis grows with the series: for k=4 and a 0.5 s step it spans 0 to 2 s.
    mg::SetXRange(uTimeSection, 0, k * GlobalState.TimeStep);
    std::array<float, PixelCount> row;
    TimeFrameRow(k, row.data());
    mg::SetRow(uCinetique, k, row.data());
    SetTimeSection();
    ShowTimeFrames();
}

void TTimePage::ShowTimeFrames()
{
    // The clamp stops the rows from going past TimeFrames and skips the loop when the count is
    // negative.
    const int count = std::clamp<int32_t>(GlobalState.NbSpectra, 0, MaxTimeFrames);
    std::array<float, PixelCount> row;
    for (int k = 0; k < count; ++k) {
        TimeFrameRow(k, row.data());
        mg::SetRow(uCinetique, k, row.data());
        mg::SetRow(uVisual, k, row.data());
    }
    mg::Paint(uVisual);
    // Both sections end by redrawing their graph.
    SetSpectrumSection();
    SetTimeSection();
}

void TTimePage::CutSeries(int taken)
{
    // A stopped series keeps only what was measured: the rows, both sections
    // and a saved file then hold no spectrum of an earlier series.
    GlobalState.NbSpectra = taken;
    // For example, 5 spectra taken 2 s apart leave a TotalTime of 8 s.
    GlobalState.TotalTime = (taken - 1) * GlobalState.TimeStep;
    PrepareGraphs();
}

void TTimePage::ShowProgress(int k)
{
    const int n = GlobalState.NbSpectra;
    // Counts the steps still to come after spectrum k. With n=10, k=2 and a 1.5 s step, 10.5 s is
    // left, shown as 11 s.
    const double left = (n - 1 - k) * GlobalState.TimeStep;
    QString text = QString("Vesk H.R. - spectrum %1 of %2, %3 s left").arg(k + 1).arg(n).arg(std::ceil(left), 0, 'f', 0);
    if (FStats.Missing > 0)
        text += QString(" (%1 missing)").arg(FStats.Missing);
    window()->setWindowTitle(text);
}

// ---- sections --------------------------------------------------------------------

void TTimePage::SetSpectrumSection()
{
    TChart3D* c = uCinetique;
    TChart2D* ss = uSpectrumSection;
    // Rows and columns come from the waterfall's stored data, not from GlobalState.
    const int rows = static_cast<int>(c->HdZData.size());
    const int cols = static_cast<int>(c->HdXData.size());
    const int curves = mg::NbCrv(ss);
    const int cursorRow = c->Cursors().CursorY().Indice;
    // The row is clamped to the curve range only to pick the blue curve. With a single curve it is
    // always curve 0.
    const int k = std::clamp(cursorRow, 0, std::max(curves - 1, 0));
    auto fill = [&](int curve, int r) {
        double* y = mg::CurveY(ss, curve);
        // A curve with no Y buffer, or a row outside the waterfall, keeps its old values.
        if (!y || r < 0 || r >= rows)
            return;
        const auto& values = c->HdZData[size_t(r)];
        // The copy is limited by the graph's points, the length of the row and PixelCount,
        // whichever is smallest.
        const int n = std::min({ss->Signal().NbPts(), static_cast<int>(values.size()), PixelCount});
        for (int i = 0; i < n; ++i)
            y[i] = values[size_t(i)];
        // A spectrum that could not be taken is left out rather than drawn as a flat line.
        mg::ShowCurve(ss, curve, !RowMissing(r));
    };
    for (int curve = 0; curve < curves; ++curve) {
        mg::SetCurveX(ss, curve, c->HdXData.Get().data(), cols);
        mg::SetCurveColor(ss, curve, SectionGrey);
        // Every curve is shown first; fill then hides it again if its row is missing.
        mg::ShowCurve(ss, curve, true);
        fill(curve, curve);
    }
    if (curves > 0)
        mg::SetCurveColor(ss, k, SectionBlue);
    // With one curve, that curve shows the cursor's row instead of row 0. For example, with the
    // cursor on row 7, fill(0, 7) runs.
    if (curves == 1)
        fill(0, std::clamp(cursorRow, 0, std::max(rows - 1, 0)));
    ebxCinY->setText(Num(c->Cursors().CursorY().Position(), TFloatFormat::Fixed, 10, 2));
    // The text is selected, so typing replaces the old value.
    ebxCinY->selectAll();
    mg::Paint(ss);
    UpdateSpectrumSectionReadouts();
}

void TTimePage::SetTimeSection()
{
    TChart3D* c = uCinetique;
    TChart2D* ts = uTimeSection;
    const TGlobalState& g = GlobalState;
    double* y = mg::CurveY(ts, 0);
    const int rows = std::min(static_cast<int>(c->HdZData.size()), ts->Signal().NbPts());
    // The X cursor's column (a wavelength index) supplies one value from each row.
    const int m = c->Cursors().CursorX().MainIndice;
    // Concentration is drawn only in reference mode with absorbance display and concentration mode
    // on, and only if the window gave ConcentrationOf.
    const bool concentration = g.ReferenceMode && g.AbsorbanceDisplay && S.Run.ConcentrationMode && ConcentrationOf;
    const double step = UsableTimeStep(g.TimeStep) ? g.TimeStep : 1.0;
    if (y) {
        // Points of spectra that could not be taken sit on a measured
        // neighbour (the one before, else the first), so the line passes them
        // by without inventing a value.
        std::vector<int> missing;
        for (int i = 0; i < rows; ++i) {
            const auto& values = c->HdZData[size_t(i)];
            // A column outside the row is treated like a missing spectrum for this drawing.
            if (RowMissing(i) || m < 0 || m >= static_cast<int>(values.size())) {
                missing.push_back(i);
                continue;
            }
            const double v = values[size_t(m)];
            y[i] = concentration ? ConcentrationOf(v) : v;
            ts->Signal().SetXData(0, i, i * step);
        }
        int first = 0;
        // missing is filled in ascending order, so binary_search works on it. first becomes the
        // first measured row, or rows if there is none.
        while (first < rows && std::binary_search(missing.begin(), missing.end(), first))
            ++first;
        int previous = -1;
        size_t next = 0;
        for (int i = 0; i < rows; ++i) {
            if (next >= missing.size() || missing[next] != i) {
                previous = i;
                continue;
            }
            ++next;
            // Missing rows {0,2} of rows 0..4 both copy row 1's value and its X (1*step). If no
            // row was measured, y becomes 0 at the row's own X.
            const int src = previous >= 0 ? previous : first;
            y[i] = src < rows ? y[src] : 0.0;
            ts->Signal().SetXData(0, i, (src < rows ? src : i) * step);
        }
    }
    ebxCinX->setText(Num(c->Cursors().CursorX().Position(), TFloatFormat::Fixed, 10, 1));
    ebxCinX->selectAll();
    mg::Paint(ts);
    UpdateTimeSectionReadouts();
}

void TTimePage::RefreshTimeSection()
{
    // Typing a wavelength leaves the concentration display, and the window then resets the units.
    if (S.Run.ConcentrationMode) {
        S.Run.ConcentrationMode = false;
        if (RefreshUnits)
            RefreshUnits();
    }
    // The box text is read without any message. The cursor is moved and drawn before the section
    // is rebuilt from its new column.
    uCinetique->Cursors().CursorX().SetPosition(SilentValue(ebxCinX));
    mg::PaintCursors(uCinetique);
    SetTimeSection();
}

void TTimePage::ebxCinYEnter()
{
    // The Y cursor is set from the t box, and then the spectrum section is rebuilt from the
    // cursor's new row.
    uCinetique->Cursors().CursorY().SetPosition(SilentValue(ebxCinY));
    mg::PaintCursors(uCinetique);
    SetSpectrumSection();
}

// ---- read-outs -------------------------------------------------------------------

void TTimePage::UpdateTimeSectionReadouts() { FillReadouts(CursTS, uTimeSection); }

// Each section's labels come from its own chart; the two label arrays are never mixed.
void TTimePage::UpdateSpectrumSectionReadouts() { FillReadouts(CursSS, uSpectrumSection); }

// ---- enlarged views ------------------------------------------------------------

void TTimePage::HideAll()
{
    // The cross-section panel is not hidden here, and only the close button is shown.
    for (QWidget* w : {static_cast<QWidget*>(gbxTimeSection), static_cast<QWidget*>(gbxSpectrumSection),
                       mg::W(uTimeSection), mg::W(uSpectrumSection), mg::W(uVisual), mg::W(uCinetique)})
        w->hide();
    if (ShowOtherPages)
        ShowOtherPages(false);
    btnUnGraphZoom->show();
}

void TTimePage::ShowSectionCursors(bool x, bool y, bool grid)
{
    // Works only while one section is shown alone.
    TChart2D* g = SectionInView();
    if (!g)
        return;
    const bool time = g == uTimeSection;
    // Cursors 0 and 1 follow x, and cursors 2 and 3 follow y. The matching read-out boxes of the
    // section in view follow them.
    for (int c = 0; c < 4; ++c)
        mg::SetCursorActive(g, c, c < 2 ? x : y);
    (time ? gbxCursXLeft : gbxCursXDown)->setVisible(x);
    (time ? gbxCursYLeft : gbxCursYDown)->setVisible(y);
    mg::SetGridActive(g, grid);
    mg::Paint(g);
}

void TTimePage::SyncCursorBoxes()
{
    // Read-outs only of cursors that are drawn: the sections' cursors are
    // switched on in their enlarged views.
    const auto active = [](TChart2D* g, int i) { return i < g->CursorNumber() && g->Cursor(i).Active(); };
    const auto boxes = [&](TChart2D* g, QGroupBox* all, QGroupBox* x, QGroupBox* y) {
        x->setVisible(active(g, 0));
        y->setVisible(active(g, 2));
        // The outer box is shown if either pair is active.
        all->setVisible(active(g, 0) || active(g, 2));
    };
    boxes(uTimeSection, gbxTimeSection, gbxCursXLeft, gbxCursYLeft);
    boxes(uSpectrumSection, gbxSpectrumSection, gbxCursXDown, gbxCursYDown);
}

void TTimePage::ShowAll()
{
    // The cursor boxes are left out here; SyncCursorBoxes decides whether they are shown.
    for (QWidget* w : {mg::W(uTimeSection), mg::W(uSpectrumSection), mg::W(uVisual), mg::W(uCinetique)})
        w->show();
    SyncCursorBoxes();
    if (ShowOtherPages)
        ShowOtherPages(true);
    btnUnGraphZoom->hide();
}

void TTimePage::EnlargeWaterfall()
{
    HideAll();
    QWidget* g = mg::W(uCinetique);
    g->show();
    pnlCrossSection->show();
    g->setGeometry(0, 0, width(), height());
    btnUnGraphZoom->raise();
    mg::Paint(uCinetique);
    // ApplyMode applies the mode's tables, which can give commands back. While a series runs, they
    // are locked again just after.
    if (ApplyMode)
        ApplyMode(TScreenMode::WaterfallEnlarged);
    if (FRunning)
        Lock(true);
}

void TTimePage::EnlargeTimeSection()
{
    HideAll();
    QWidget* g = mg::W(uTimeSection);
    gbxTimeSection->show();
    g->show();
    const int w = width(), h = height();
    // The section is made 80 px shorter, and its cursor box is placed 70 px above the bottom of
    // the page.
    g->resize(w, h - 80);
    gbxTimeSection->move(gbxTimeSection->x(), h - 70);
    btnUnGraphZoom->raise();
    mg::RestoreCursPos(uTimeSection);
    mg::Paint(uTimeSection);
    if (ApplyMode)
        ApplyMode(TScreenMode::TimeSectionEnlarged);
    if (FRunning)
        Lock(true);
}

void TTimePage::EnlargeSpectrumSection()
{
    HideAll();
    QWidget* g = mg::W(uSpectrumSection);
    g->show();
    gbxSpectrumSection->show();
    const int w = width(), h = height();
    g->setGeometry(0, 0, w, h - 80);
    gbxSpectrumSection->setGeometry(14, h - 70, 235, 54);
    // The Y box moves beside the X box in the wider strip. CloseEnlargedView puts back the design
    // size of 113x121 and the position (8,60) from Build.
    gbxCursYDown->move(120, 20);
    btnUnGraphZoom->raise();
    mg::RestoreCursPos(uSpectrumSection);
    mg::Paint(uSpectrumSection);
    if (ApplyMode)
        ApplyMode(TScreenMode::SpectrumSectionEnlarged);
    if (FRunning)
        Lock(true);
}

void TTimePage::CloseEnlargedView()
{
    gbxSpectrumSection->resize(113, 121);
    gbxCursYDown->move(8, 60);
    // The layout runs before ShowAll, so the graphs reappear at the sizes for the present window.
    if (Relayout)
        Relayout();
    ShowAll();
    mg::RestoreCursPos(uTimeSection);
    mg::Paint(uTimeSection);
    mg::RestoreCursPos(uSpectrumSection);
    mg::Paint(uSpectrumSection);
    // Closing an enlarged view applies the Time acquisition tables; a series
    // still running keeps its commands refused.
    if (ApplyMode)
        ApplyMode(TScreenMode::TimeAcquisition);
    // The layout places the waterfall's left and size only: its top, moved
    // to the page's corner by the enlarged view, comes back here.
    QWidget* g = mg::W(uCinetique);
    // The graph is moved and repainted only if the enlarged view changed its top.
    if (g->y() != CinetiqueDesignTop) {
        g->move(g->x(), CinetiqueDesignTop);
        mg::Paint(uCinetique);
    }
    if (FRunning)
        Lock(true);
}
