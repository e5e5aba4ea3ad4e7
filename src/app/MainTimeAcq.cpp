/*
 * Drives the time-acquisition page of the main window. It sizes the waterfall, map and section
 * graphs for a planned series, then runs the series as a timed loop that takes one spectrum per
 * step and waits for the next due time. It also keeps the two cross-sections and their read-outs
 * in step with the waterfall's cursors. The constructor registers the page's commands on the
 * window by name and connects entry boxes, double clicks, cursor moves and the engine's
 * TimeFrameStored signal. PrepareTimeAcquisition runs before StartTimeAcquisition so that
 * NbSpectra, TotalTime and the graphs' point counts agree. While a series runs, Lock disables
 * commands and records their earlier states in FLocked; Unlock restores them and reapplies the
 * current mode tables.
 */
#include "app/MainTimeAcq.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/Main.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/MainGraphs.h"
#include "app/common/MessageBox.h"
#include "app/uExTimer.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/DisplaySteps.h"
#include "processing/FloatFormat.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"

namespace {

// Colour of every curve of the spectrum section except the one at the waterfall's Y cursor, which
// gets SectionBlue.
constexpr uint32_t SectionGrey = 0x808080;
constexpr uint32_t SectionBlue = 0xFF0000;
// Top of the waterfall in the page layout. The enlarged view moves the widget to y = 0, and the
// un-zoom handler puts it back at this value.
constexpr int CinetiqueDesignTop = 24;

// Reads a number from an entry box without any message. The result starts at 0.0, so it is
// whatever ParseEntry leaves in v; ParseEntry's return value is ignored.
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

// Builds a cursor read-out: Readout("x1", "2.5", "s") gives "x1= 2.5 s", that is the label, "= ",
// the number, a space and the unit.
QString Readout(const char* label, const QString& number, const std::string& unit)
{
    return QString::fromLatin1(label) + "= " + number + " " + QString::fromStdString(unit);
}

// True only for a row below both NbSpectra and MaxTimeFrames whose stored frame is marked missing.
// Negative or out-of-range rows count as present, so they are drawn unless the caller bounds them.
bool RowMissing(int row)
{
    return row >= 0 && row < std::min<int>(GlobalState.NbSpectra, MaxTimeFrames) &&
           IsMissingSpectrum(TimeFrames[size_t(row)]);
}

}  // namespace

TTimeAcqPage::TTimeAcqPage(TIHM& w) : QObject(&w), W(w)
{
    setObjectName("TimeAcqPage");
    W.AddAction("PrepareTimeAcquisition", [this] { PrepareTimeAcquisition(); });
    W.AddAction("StartTimeAcquisition", [this] { StartTimeAcquisition(); });
    W.AddAction("SetSpectrumSection", [this] { SetSpectrumSection(); });
    W.AddAction("SetTimeSection", [this] { SetTimeSection(); });
    W.AddAction("RefreshTimeSection", [this] { RefreshTimeSection(); });

    // Enter in the X box goes through the registered "RefreshTimeSection" command, while Enter in
    // the Y box calls its handler directly.
    connect(W.ebxCinY, &QLineEdit::returnPressed, this, [this] { ebxCinYEnter(); });
    connect(W.ebxCinX, &QLineEdit::returnPressed, this, [this] { W.Execute("RefreshTimeSection"); });
    for (QLineEdit* box : {W.ebxCinX, W.ebxCinY})
        connect(box, &QLineEdit::textEdited, this, [](const QString& text) {
            // Each edit is checked as it is typed; the parsed value is thrown away, so only
            // CheckEntry's own handling of the text has any effect.
            double v = 0;
            CheckEntry(text.toStdU16String(), v);
        });

    connect(W.uCinetique, &TChart3D::OnDblClick, this, [this] { EnlargeWaterfall(); });
    W.uTimeSection->OnDblClick = [this](TChart2D*) { EnlargeTimeSection(); };
    W.uSpectrumSection->OnDblClick = [this](TChart2D*) { EnlargeSpectrumSection(); };
    mg::OnCursorMove(W.uTimeSection, [this] { UpdateTimeSectionReadouts(); });
    // A spectrum stored by the engine is drawn as it arrives, but only during a series this page
    // started; stores at other times are ignored here.
    connect(W.Session->Events, &TAcquisitionEvents::TimeFrameStored, this, [this](int k) {
        if (FRunning)
            ShowSpectrum(k);
    });
    mg::OnCursorMove(W.uSpectrumSection, [this] { UpdateSpectrumSectionReadouts(); });
    // Closing an enlarged view applies the Time acquisition tables; a series
    // still running keeps its commands refused.
    connect(W.btnUnGraphZoom, &QPushButton::clicked, this, [this] {
        // The layout places the waterfall's left and size only: its top,
        // moved to the page's corner by the enlarged view, comes back here.
        QWidget* g = mg::W(W.uCinetique);
        if (g->y() != CinetiqueDesignTop) {
            g->move(g->x(), CinetiqueDesignTop);
            mg::Paint(W.uCinetique);
        }
        // Lock records only actions it has not seen yet, so locking again after the mode tables
        // keeps each action's state from before the series.
        if (FRunning)
            Lock();
    });
}

// ---- preparation -------------------------------------------------------------

void TTimeAcqPage::PrepareGraphs()
{
    // Sizes every graph for n = NbSpectra spectra taken TimeStep apart. The map view and the
    // waterfall get n rows, the map's Y axis ends at TotalTime, and the time section gets n points
    // at x = i * TimeStep: 5 spectra 2 s apart give x = 0, 2, 4, 6, 8.
    const TGlobalState& g = GlobalState;
    const int n = g.NbSpectra;
    W.uVisual->Signal().SetYStep(g.TimeStep);
    W.uVisual->SetPointsY(n);
    W.uCinetique->SetPointsY(n);
    TAxis3D& y = W.uVisual->Mark().YAxis();
    y.SetLimitMax(g.TotalTime);
    y.SetValueMax(g.TotalTime);

    TChart2D* ts = W.uTimeSection;
    mg::SetNbPts(ts, n);
    mg::SetXRange(ts, 0, g.TotalTime);
    for (int i = 0; i < n; ++i)
        ts->Signal().SetXData(0, i, i * g.TimeStep);

    // One curve per spectrum when all spectra are shown; otherwise a single curve, which
    // SetSpectrumSection fills from the row under the cursor.
    mg::SetNbCrv(W.uSpectrumSection, g.AllTimeSpectra ? n : 1);
}

void TTimeAcqPage::PrepareTimeAcquisition()
{
    TGlobalState& g = GlobalState;
    mg::UnZoom(W.uVisual);
    if (!UsableTimeStep(g.TimeStep)) {
        // Only a damaged or foreign file brings such a step: its spectra are
        // kept and shown one second apart rather than dividing by it.
        ShowMessage(&W,
                    QString("The time step of this series (%1 s) cannot be used; its spectra are shown 1 s apart.")
                        .arg(g.TimeStep),
                    "VESK HR", TMsgIcon::Warning, mbOk);
        // The count is clamped to 1 ... MaxTimeFrames so that TotalTime = NbSpectra - 1 is never
        // negative: 12 spectra give 0 ... 11 s at 1 s.
        g.NbSpectra = std::clamp<int32_t>(g.NbSpectra, 1, MaxTimeFrames);
        g.TimeStep = 1.0;
        g.TotalTime = g.NbSpectra - 1.0;
    }
    // PlanSeries sets the spectrum count and may change the total time. Both are written back
    // before PrepareGraphs sizes the graphs from them.
    const TSeriesPlan plan = PlanSeries(g.TotalTime, g.TimeStep);
    g.NbSpectra = plan.NbSpectra;
    g.TotalTime = plan.TotalTime;
    PrepareGraphs();
}

// ---- the timed loop ------------------------------------------------------------

bool TTimeAcqPage::StopRequested() const { return !W.Run.TimeAcqRunning; }

void TTimeAcqPage::StartTimeAcquisition()
{
    if (FRunning)
        return;  // one series at a time
    TGlobalState& g = GlobalState;
    // Statistics are cleared before the checks below, so a refused start leaves no figures from an
    // earlier series in LastSeries.
    FStats = {};
    // A refused start clears the running flag and redraws the stored frames, so the page shows
    // only what it already holds.
    if (!W.Run.TimeAcqReady || !UsableTimeStep(g.TimeStep)) {
        W.Run.TimeAcqRunning = false;
        ShowTimeFrames();
        return;
    }
    if (!W.InstrumentReady()) {
        W.Run.TimeAcqRunning = false;
        ShowTimeFrames();
        return;
    }
    FRunning = true;
    // Commands are locked before the loop because processEvents inside it lets the user act while
    // spectra are being taken.
    Lock();
    // The tooltip and the title are saved here and restored after the loop; ShowProgress
    // overwrites the title at each spectrum.
    const QString hint = W.tbtnAcquisition->toolTip();
    W.tbtnAcquisition->setToolTip(QString());
    const QString title = W.windowTitle();
    // The step in clock counter units, rounded to whole milliseconds: a 0.25 s step becomes 250 ms
    // before MsToCounter converts it.
    const int64_t step = MsToCounter(std::nearbyint(g.TimeStep * 1000.0));
    W.Run.TimeAcqIndex = 0;
    W.Run.TimeAcqRunning = true;
    int taken = 0;
    // The first spectrum is due now, and every later one is due a whole number of steps after it.
    int64_t due = ClockCounter();
    // The loop also ends when TimeAcqRunning turns false. Other handlers can change it during
    // processEvents and the waits, which is why StopRequested reads it.
    while (W.Run.TimeAcqIndex < g.NbSpectra && W.Run.TimeAcqRunning) {
        const int k = W.Run.TimeAcqIndex;
        FStats.Starts.push_back(ClockCounter());
        const int32_t status = AcquireTimeFrame(k);
        if (status == TorvaneAbandoned && k > 0)
            break;  // STOP or closing gave up the spectrum being waited for
        if (status != TorvaneOk) {
            // Never the previous spectrum again: the gap shows as such.
            MarkMissingSpectrum(TimeFrames[size_t(k)]);
            ++FStats.Missing;
        }
        // taken counts the spectra that have a row, measured or marked missing. An abandonment at
        // k = 0 reaches this point, so the series keeps one missing row; an abandonment at k > 0
        // leaves taken at k.
        taken = k + 1;
        if (status == TorvaneAbandoned)
            break;

        // (The spectrum was shown when the engine stored it.)
        ShowProgress(k);
        W.btnStopCinetic->repaint();
        // Events are processed here so that STOP and the engine's stored-spectrum signal are
        // handled between spectra.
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
            // A late start moves the schedule to now: with a step of 1000 ms, a due time of 1000
            // and now at 1300, due becomes 1300, there is no wait, and the next due time is 2300.
            due = now;
        } else if (W.Run.TimeAcqRunning && k + 1 < g.NbSpectra) {
            const std::clock_t cpu0 = std::clock();
            // The wait ends early as soon as StopRequested sees that TimeAcqRunning is false.
            WaitUntil(due, [this] { return StopRequested(); });
            // Processor time of the process during the wait, with clock() ticks scaled to
            // milliseconds; WaitWallMs beside it holds the elapsed time.
            FStats.WaitCpuMs += (std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
            FStats.WaitWallMs += CounterToMs(ClockCounter() - now);
        }
        // The index advances only after the wait, so during a wait TimeAcqIndex still names the
        // spectrum just taken.
        W.Run.TimeAcqIndex = k + 1;
    }
    W.tbtnAcquisition->setToolTip(hint);
    W.Run.TimeAcqRunning = false;
    // A series stopped early is cut to the spectra taken. A series that took none, or all of its
    // spectra, keeps its planned size.
    if (taken > 0 && taken < g.NbSpectra)
        CutSeries(taken);
    ShowTimeFrames();
    W.setWindowTitle(title);
    Unlock();
    FRunning = false;
}

void TTimeAcqPage::ShowSpectrum(int k)
{
    // The time section's x range grows with the latest spectrum: spectrum 3 at a 2 s step shows 0
    // ... 6 s, and spectrum 0 shows 0 ... 0.
    mg::SetXRange(W.uTimeSection, 0, k * GlobalState.TimeStep);
    std::array<float, PixelCount> row;
    // Converts stored spectrum k into PixelCount floats, which form row k of the waterfall.
    TimeFrameRow(k, row.data());
    mg::SetRow(W.uCinetique, k, row.data());
    SetTimeSection();
    // Rewrites every row of both waterfalls and redraws the map and both sections, the time
    // section included.
    ShowTimeFrames();
}

void TTimeAcqPage::ShowTimeFrames()
{
    // The count is bounded to 0 ... MaxTimeFrames, so a negative or oversized NbSpectra reads only
    // stored frames.
    const int count = std::clamp<int32_t>(GlobalState.NbSpectra, 0, MaxTimeFrames);
    std::array<float, PixelCount> row;
    for (int k = 0; k < count; ++k) {
        TimeFrameRow(k, row.data());
        mg::SetRow(W.uCinetique, k, row.data());
        mg::SetRow(W.uVisual, k, row.data());
    }
    mg::Paint(W.uVisual);
    // Both sections end by redrawing their graph.
    SetSpectrumSection();
    SetTimeSection();
}

void TTimeAcqPage::CutSeries(int taken)
{
    // A stopped series keeps only what was measured: the rows, both sections
    // and a saved file then hold no spectrum of an earlier series.
    GlobalState.NbSpectra = taken;
    // The total becomes the time of the last spectrum taken: 7 spectra at 0.5 s give 3 s.
    GlobalState.TotalTime = (taken - 1) * GlobalState.TimeStep;
    PrepareGraphs();
}

void TTimeAcqPage::ShowProgress(int k)
{
    const int n = GlobalState.NbSpectra;
    // Time left counts the steps after spectrum k: 10 spectra at 2 s leave 6 steps, or 12 s, at k
    // = 3. The value is shown rounded up to whole seconds.
    const double left = (n - 1 - k) * GlobalState.TimeStep;
    QString text = QString("Vesk H.R. - spectrum %1 of %2, %3 s left").arg(k + 1).arg(n).arg(std::ceil(left), 0, 'f', 0);
    if (FStats.Missing > 0)
        text += QString(" (%1 missing)").arg(FStats.Missing);
    W.setWindowTitle(text);
}

void TTimeAcqPage::Lock()
{
    // These toolbar buttons are locked whatever menu they also appear in; null entries are skipped
    // below.
    std::vector<QAction*> actions = {W.tbtnOpen,    W.tbtnSave,    W.tbtnRealTime,    W.tbtnAcquisition,
                                     W.tbnTrigger,  W.tbnAbsorp,   W.tbnRepPlate,     W.tbnColorimetrie};
    // The File menu (open, save, exports, reference) but Print and Quit, and
    // the Parameters menu.
    std::vector<QMenu*> menus = {W.Fichier1, W.Paramtre1};
    // The index loop also reaches submenus appended to menus while it runs, so nested submenus of
    // File and Parameters are covered at any depth.
    for (size_t i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            // A submenu's own action is added to the list as well as its items, so the submenu
            // entry is disabled too.
            if (a->menu())
                menus.push_back(a->menu());
            if (a != W.menQuitter && a != W.menImprimer && !a->isSeparator())
                actions.push_back(a);
        }
    for (QAction* a : actions) {
        if (!a)
            continue;
        // An action already recorded keeps its first state and is only raised to enabled if
        // something enabled it since. A repeated Lock therefore never records the disabled state
        // it set itself.
        const bool known = std::any_of(FLocked.begin(), FLocked.end(), [a](const auto& p) { return p.first == a; });
        if (!known)
            FLocked.emplace_back(a, a->isEnabled());
        else if (a->isEnabled())
            for (auto& p : FLocked)
                if (p.first == a)
                    p.second = true;
        a->setEnabled(false);
    }
    if (W.pnlPageControl->tabBar()->isEnabled()) {
        FTabsWereEnabled = true;
        W.pnlPageControl->tabBar()->setEnabled(false);
    }
}

void TTimeAcqPage::Unlock()
{
    // Each recorded action gets back the state captured when it was first locked. The list is then
    // emptied, so the next series captures its states afresh.
    for (auto& [a, enabled] : FLocked)
        a->setEnabled(enabled);
    FLocked.clear();
    if (FTabsWereEnabled)
        W.pnlPageControl->tabBar()->setEnabled(true);
    // The mode in view decides its own buttons and menu items again.
    if (CurrentToolbarTable)
        W.ApplyToolbarTable(*CurrentToolbarTable);
    if (CurrentMenuTable)
        W.ApplyMenuTable(*CurrentMenuTable);
}

// ---- sections --------------------------------------------------------------------

void TTimeAcqPage::SetSpectrumSection()
{
    // Fills the spectrum section from the waterfall's Z rows. With one curve per spectrum, every
    // row is drawn grey and the row at the Y cursor is drawn blue; with a single curve, that curve
    // shows the cursor's row.
    TChart3D* c = W.uCinetique;
    TChart2D* ss = W.uSpectrumSection;
    const int rows = static_cast<int>(c->HdZData.size());
    const int cols = static_cast<int>(c->HdXData.size());
    const int curves = mg::NbCrv(ss);
    const int cursorRow = c->Cursors().CursorY().Indice;
    // The highlighted curve is the cursor row clamped to the curves: row 9 with 5 curves
    // highlights curve 4. With no curves, k is 0 and is not used.
    const int k = std::clamp(cursorRow, 0, std::max(curves - 1, 0));
    // Copies row r into the curve's y data, up to the section's point count, the row's length and
    // PixelCount. An out-of-range row or a curve without data is left unchanged.
    auto fill = [&](int curve, int r) {
        double* y = mg::CurveY(ss, curve);
        if (!y || r < 0 || r >= rows)
            return;
        const auto& values = c->HdZData[size_t(r)];
        const int n = std::min({ss->Signal().NbPts(), static_cast<int>(values.size()), PixelCount});
        for (int i = 0; i < n; ++i)
            y[i] = values[size_t(i)];
        // A spectrum that could not be taken is left out rather than drawn as a flat line.
        mg::ShowCurve(ss, curve, !RowMissing(r));
    };
    // Every curve takes the waterfall's X data and is reset to grey and visible before fill may
    // hide it for a missing row.
    for (int curve = 0; curve < curves; ++curve) {
        mg::SetCurveX(ss, curve, c->HdXData.Get().data(), cols);
        mg::SetCurveColor(ss, curve, SectionGrey);
        mg::ShowCurve(ss, curve, true);
        fill(curve, curve);
    }
    if (curves > 0)
        mg::SetCurveColor(ss, k, SectionBlue);
    if (curves == 1)
        fill(0, std::clamp(cursorRow, 0, std::max(rows - 1, 0)));
    // The Y cursor's position goes back into its box with 2 decimals and is selected, so that
    // typing replaces it.
    W.ebxCinY->setText(Num(c->Cursors().CursorY().Position(), TFloatFormat::Fixed, 10, 2));
    W.ebxCinY->selectAll();
    mg::Paint(ss);
}

void TTimeAcqPage::SetTimeSection()
{
    // Builds the time section from column m of every waterfall row: point i is row i's value at
    // the X cursor's main index, placed at x = i * step.
    TChart3D* c = W.uCinetique;
    TChart2D* ts = W.uTimeSection;
    const TGlobalState& g = GlobalState;
    double* y = mg::CurveY(ts, 0);
    const int rows = std::min(static_cast<int>(c->HdZData.size()), ts->Signal().NbPts());
    const int m = c->Cursors().CursorX().MainIndice;
    // Values become concentrations only in reference mode with absorbance shown, with
    // concentration mode on and a conversion function set.
    const bool concentration = g.ReferenceMode && g.AbsorbanceDisplay && W.Run.ConcentrationMode && W.ConcentrationOf;
    // An unusable step is drawn as 1 s, as PrepareTimeAcquisition also does.
    const double step = UsableTimeStep(g.TimeStep) ? g.TimeStep : 1.0;
    if (y) {
        // Points of spectra that could not be taken sit on a measured
        // neighbour (the one before, else the first), so the line passes them
        // by without inventing a value.
        std::vector<int> missing;
        for (int i = 0; i < rows; ++i) {
            const auto& values = c->HdZData[size_t(i)];
            // A row also counts as missing when the cursor's index falls outside it. Missing rows
            // are collected in increasing order, which the binary_search below relies on.
            if (RowMissing(i) || m < 0 || m >= static_cast<int>(values.size())) {
                missing.push_back(i);
                continue;
            }
            const double v = values[size_t(m)];
            y[i] = concentration ? W.ConcentrationOf(v) : v;
            ts->Signal().SetXData(0, i, i * step);
        }
        // first is the first measured row, or rows when no row is measured.
        int first = 0;
        while (first < rows && std::binary_search(missing.begin(), missing.end(), first))
            ++first;
        int previous = -1;
        size_t next = 0;
        // A missing point takes the value and x of the previous measured point, else of first.
        // With rows 0 and 3 missing out of 5, point 0 copies point 1 and point 3 copies point 2.
        // When no row is measured, each point is 0 at its own x.
        for (int i = 0; i < rows; ++i) {
            if (next >= missing.size() || missing[next] != i) {
                previous = i;
                continue;
            }
            ++next;
            const int src = previous >= 0 ? previous : first;
            y[i] = src < rows ? y[src] : 0.0;
            ts->Signal().SetXData(0, i, (src < rows ? src : i) * step);
        }
    }
    // The X cursor's position goes back into its box with 1 decimal.
    W.ebxCinX->setText(Num(c->Cursors().CursorX().Position(), TFloatFormat::Fixed, 10, 1));
    W.ebxCinX->selectAll();
    mg::Paint(ts);
}

void TTimeAcqPage::RefreshTimeSection()
{
    // Concentration mode is turned off and "ChangeAbsorbance" runs before the cursor moves.
    // SetTimeSection then finds ConcentrationMode false and shows the values unconverted.
    if (W.Run.ConcentrationMode) {
        W.Run.ConcentrationMode = false;
        W.Execute("ChangeAbsorbance");
    }
    // The typed X goes to the waterfall's cursor, and SetTimeSection then reads it back through
    // the cursor's main index.
    W.uCinetique->Cursors().CursorX().SetPosition(SilentValue(W.ebxCinX));
    mg::Paint(W.uCinetique);
    W.Execute("SetTimeSection");
}

void TTimeAcqPage::ebxCinYEnter()
{
    // The typed Y goes to the waterfall's cursor, whose row index SetSpectrumSection then reads.
    W.uCinetique->Cursors().CursorY().SetPosition(SilentValue(W.ebxCinY));
    mg::Paint(W.uCinetique);
    W.Execute("SetSpectrumSection");
}

// ---- read-outs -------------------------------------------------------------------

void TTimeAcqPage::UpdateTimeSectionReadouts()
{
    TChart2D* g = W.uTimeSection;
    const int xd = g->Rules().DigitsX(), yd = g->Rules().DigitsY();
    const TFloatFormat yf = g->Rules().FloatFormatY();
    const std::string& yu = GlobalState.YUnitText;
    // Entries 0 and 1 get x1 and x2, and entries 3 and 4 get y1 and y2, from cursor values 0 ...
    // 3; entry 2 is not written. The y values use the chart's own float format with precision 3.
    W.CursTS[0]->setText(Readout("x1", Num(mg::CursorValue(g, 0), TFloatFormat::Fixed, 20, xd), "s"));
    W.CursTS[1]->setText(Readout("x2", Num(mg::CursorValue(g, 1), TFloatFormat::Fixed, 20, xd), "s"));
    W.CursTS[3]->setText(Readout("y1", Num(mg::CursorValue(g, 2), yf, 3, yd), yu));
    W.CursTS[4]->setText(Readout("y2", Num(mg::CursorValue(g, 3), yf, 3, yd), yu));
}

void TTimeAcqPage::UpdateSpectrumSectionReadouts()
{
    TChart2D* g = W.uSpectrumSection;
    const int xd = g->Rules().DigitsX(), yd = g->Rules().DigitsY();
    const std::string& xu = GlobalState.XUnitText;
    const std::string& yu = GlobalState.YUnitText;
    W.CursSS[0]->setText(Readout("x1", Num(mg::CursorValue(g, 0), TFloatFormat::Fixed, 20, xd), xu));
    W.CursSS[1]->setText(Readout("x2", Num(mg::CursorValue(g, 1), TFloatFormat::Fixed, 20, xd), xu));
    // Unlike the time section, the y read-outs here always use the Fixed format with precision 20.
    W.CursSS[3]->setText(Readout("y1", Num(mg::CursorValue(g, 2), TFloatFormat::Fixed, 20, yd), yu));
    W.CursSS[4]->setText(Readout("y2", Num(mg::CursorValue(g, 3), TFloatFormat::Fixed, 20, yd), yu));
}

// ---- enlarged views ------------------------------------------------------------

void TTimeAcqPage::EnlargeWaterfall()
{
    // After HideAll, only the waterfall and the cross-section panel are shown, with the waterfall
    // filling the sheet from its corner.
    W.Execute("HideAll");
    QWidget* g = mg::W(W.uCinetique);
    g->show();
    W.pnlCrossSection->show();
    g->setGeometry(0, 0, W.CinSheet->width(), W.CinSheet->height());
    W.btnUnGraphZoom->raise();
    mg::Paint(W.uCinetique);
    W.ApplyModeTables(TScreenMode::WaterfallEnlarged);
    if (FRunning)
        Lock();
}

void TTimeAcqPage::EnlargeTimeSection()
{
    W.Execute("HideAll");
    QWidget* g = mg::W(W.uTimeSection);
    W.gbxTimeSection->show();
    g->show();
    const int w = W.CinSheet->width(), h = W.CinSheet->height();
    // The graph leaves 80 px at the bottom, where the group box of the section is placed 70 px
    // from the bottom edge.
    g->resize(w, h - 80);
    W.gbxTimeSection->move(W.gbxTimeSection->x(), h - 70);
    W.btnUnGraphZoom->raise();
    mg::RestoreCursPos(W.uTimeSection);
    mg::Paint(W.uTimeSection);
    W.ApplyModeTables(TScreenMode::TimeSectionEnlarged);
    if (FRunning)
        Lock();
}

void TTimeAcqPage::EnlargeSpectrumSection()
{
    W.Execute("HideAll");
    QWidget* g = mg::W(W.uSpectrumSection);
    g->show();
    W.gbxSpectrumSection->show();
    const int w = W.CinSheet->width(), h = W.CinSheet->height();
    g->setGeometry(0, 0, w, h - 80);
    // The group box gets a fixed place and size under the graph, with the lower Y cursor box moved
    // inside it.
    W.gbxSpectrumSection->setGeometry(14, h - 70, 235, 54);
    W.gbxCursYDown->move(120, 20);
    W.btnUnGraphZoom->raise();
    mg::RestoreCursPos(W.uSpectrumSection);
    mg::Paint(W.uSpectrumSection);
    W.ApplyModeTables(TScreenMode::SpectrumSectionEnlarged);
    if (FRunning)
        Lock();
}
