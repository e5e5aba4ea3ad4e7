/*
 * Finds and labels the peaks of the curve drawn on the spectrum page's graph, and feeds the same
 * peaks to the floating peak table. The tool hooks the graph's before-paint callback: each paint
 * builds a key from the chosen curve, the view, the threshold and the curve's values, and runs the
 * finder again only when that key differs from the last one. Refresh clears the key, so a settings
 * change forces a new search on the next paint. The on state and the threshold are read from the
 * user's settings at construction and written back on each change.
 */
#include "app/spectrum/SpectrumPage.h"
#include "app/peaks/PeaksTool.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QDockWidget>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>

#include "app/actions/ToolPlace.h"
#include "app/actions/WindowActions.h"
#include "app/graphs/MainGraphs.h"
#include "gui/UserSettings.h"
#include "gui/Icons.h"
#include "app/peaks/PeakTablePanel.h"
#include "chart2d/Chart2D.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"

namespace {

const char* const OnKey = "Display/Peaks";
const char* const ProminenceKey = "Display/PeakProminence";

// Without a reference the curve is an emission spectrum; with one, the absorbance flag chooses
// between absorbance and transmission.
TPeakView ViewNow()
{
    if (!GlobalState.ReferenceMode)
        return TPeakView::Emission;
    return GlobalState.AbsorbanceDisplay ? TPeakView::Absorbance : TPeakView::Transmission;
}

// X of the graph at a sub-pixel position of its curve (the wavelength, or the
// pixel number in the calibration view).
double XAt(const std::vector<double>& x, double pixel)
{
    // With no X table the pixel itself is the X value. For x = {400, 401, 402} and pixel 1.25 the
    // result is 401.25; pixel 5 is clamped to 2 and gives 402.
    if (x.empty())
        return pixel;
    const double p = std::clamp(pixel, 0.0, double(x.size() - 1));
    const size_t i = std::min(size_t(p), x.size() - 1);
    const size_t j = std::min(i + 1, x.size() - 1);
    return x[i] + (x[j] - x[i]) * (p - double(i));
}

}  // namespace

void TPeakDisplaySettings::Load(const QSettings& settings)
{
    On = settings.value(OnKey, false).toBool();
    bool ok = false;
    // A stored value that is missing, is not a number, or is infinite falls back to the finder's
    // default; any other value is clamped to the allowed range.
    const double p = settings.value(ProminenceKey, TPeakSettings{}.Prominence).toDouble(&ok);
    Prominence = ok && std::isfinite(p) ? std::clamp(p, MinPeakProminence, MaxPeakProminence)
                                        : TPeakSettings{}.Prominence;
}

void TPeakDisplaySettings::Store(QSettings& settings) const
{
    settings.setValue(OnKey, On);
    settings.setValue(ProminenceKey, Prominence);
    settings.sync();
}

TPeaksTool::TPeaksTool(const TToolPlace& place, TSpectrumPage& page)
    : QObject(&place.Window), W(place.Window), A(place.Actions), Pages(place.Pages), Page(page)
{
    setObjectName("PeaksTool");
    {
        const auto settings = UserSettings();
        FSettings.Load(*settings);
    }

    PeaksAction = new QAction(tr("Peaks"), this);
    PeaksAction->setObjectName("tbnPeaks");
    PeaksAction->setCheckable(true);
    PeaksAction->setIcon(ToolIcon(TToolIcon::Peaks));
    PeaksAction->setChecked(FSettings.On);
    PeaksAction->setToolTip(tr("Peaks: label the peaks of the shown curve"));
    connect(PeaksAction, &QAction::toggled, this, [this](bool on) { SetOn(on); });

    ThresholdAction = new QAction(tr("Peak &threshold ..."), this);
    ThresholdAction->setObjectName("menPeakThreshold");
    connect(ThresholdAction, &QAction::triggered, this, [this] { AskThreshold(); });

    // The panel is created without a parent; the dock's setWidget makes the dock its owner.
    Table = new TPeakTablePanel;
    TableDock = new QDockWidget(tr("Peak table"), &W);
    TableDock->setObjectName("dckPeakTable");
    TableDock->setWidget(Table);
    // The dock can only float beside the window, never be docked into it.
    TableDock->setAllowedAreas(Qt::NoDockWidgetArea);
    TableDock->setFloating(true);
    TableDock->resize(460, 300);
    TableDock->hide();
    // The dock's own toggle action keeps the menu check mark in step with the dock's visibility.
    TableAction = TableDock->toggleViewAction();
    TableAction->setText(tr("Peak &table"));
    TableAction->setObjectName("menPeakTable");

    if (A.ToolBar1)
        A.ToolBar1->addAction(PeaksAction);
    if (A.Affichage1) {
        A.Affichage1->addSeparator();
        A.Affichage1->addAction(PeaksAction);
        A.Affichage1->addAction(TableAction);
        A.Affichage1->addAction(ThresholdAction);
    }

    Page.uSimple->OnBeforePaint = [this](TChart2D* g) { BeforePaint(g); };
    connect(&Pages, &QTabWidget::currentChanged, this, [this](int page) { PageChanged(page); });
    // The table is only filled during a paint, so showing it triggers a paint that fills it.
    connect(TableDock, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            Refresh();
    });
    // Sets the actions' visibility and enabled state for the page shown at start.
    PageChanged(Pages.currentIndex());
}

void TPeaksTool::SetOn(bool on)
{
    // Setting the check here re-enters SetOn through toggled, and that inner call stores and
    // refreshes; when control returns here the flag already matches and the early return below
    // stops a second store.
    if (PeaksAction->isChecked() != on)
        PeaksAction->setChecked(on);  // comes back here through toggled
    if (FSettings.On == on)
        return;
    FSettings.On = on;
    Store();
    Refresh();
}

void TPeaksTool::SetProminence(double share)
{
    if (!std::isfinite(share))
        return;
    FSettings.Prominence = std::clamp(share, MinPeakProminence, MaxPeakProminence);
    Store();
    Refresh();
}

void TPeaksTool::AskThreshold()
{
    bool ok = false;
    const double percent = QInputDialog::getDouble(
        &W, tr("Peak threshold"),
        tr("A peak must rise this share of the tallest peak above its surroundings (%):"),
        FSettings.Prominence * 100.0, MinPeakProminence * 100.0, MaxPeakProminence * 100.0, 1, &ok);
    if (ok)
        SetProminence(percent / 100.0);
}

void TPeaksTool::ShowTable(bool shown)
{
    TableDock->setVisible(shown);
}

void TPeaksTool::Store() const
{
    const auto settings = UserSettings();
    FSettings.Store(*settings);
}

void TPeaksTool::PageChanged(int page)
{
    // The labels belong to the spectrum page's graph.
    PeaksAction->setVisible(page == 0);
    TableAction->setEnabled(page == 0);
    ThresholdAction->setEnabled(page == 0);
}

void TPeaksTool::Refresh()
{
    FKeyValid = false;
    mg::Paint(Page.uSimple);
}

void TPeaksTool::BeforePaint(TChart2D* g)
{
    // The peaks are needed for the labels or for a visible table; with neither, the curve stays -1
    // and the peak list is emptied.
    const bool wanted = FSettings.On || TableDock->isVisible();
    // The live curve while it is shown, else the active curve.
    int curve = -1;
    if (wanted) {
        // Slot 0, the live curve, is tried first, then the active curve clamped to
        // 1..CurveSlotCount-1; a slot counts only if it is valid, shown and holds Y data.
        const int active = std::clamp<int>(GlobalState.ActiveCurve, 1, CurveSlotCount - 1);
        for (int c : {0, active})
            if (SlotValid[size_t(c)] == 1 && mg::CurveShown(g, c) && mg::CurveY(g, c)) {
                curve = c;
                break;
            }
    }
    TKey key;
    key.Curve = curve;
    key.View = ViewNow();
    key.Prominence = FSettings.Prominence;
    if (curve >= 0) {
        const TSignal& s = g->Signal();
        const size_t n = size_t(std::min(s.NbPts(), PixelCount));
        key.Values.assign(s.YData[size_t(curve)].begin(), s.YData[size_t(curve)].begin() + n);
        key.X.assign(s.XData[size_t(curve)].begin(), s.XData[size_t(curve)].begin() + n);
    }
    // The search runs only when curve, view, threshold, values or X differ from the last key, so
    // repaints from zoom or scroll reuse the peaks.
    if (!(FKeyValid && key == FKey)) {
        FKey = std::move(key);
        FKeyValid = true;
        FCurve = curve;
        FPeaks.clear();
        // The search needs a complete curve; with fewer than PixelCount points the list stays
        // empty.
        if (curve >= 0 && FKey.Values.size() == size_t(PixelCount)) {
            TPeakSettings settings;
            settings.View = FKey.View;
            settings.Prominence = FSettings.Prominence;
            // Known lines are loaded once, at the first emission search; a load failure leaves the
            // list empty and is not tried again.
            if (settings.View == TPeakView::Emission && !FKnownLoaded) {
                FKnownLoaded = true;
                if (!LoadKnownLines(KnownLinesPath(), FKnown).IsDone())
                    FKnown.clear();  // the peaks are listed without names
            }
            // The raw counts of the curve slot and the known lines are passed only in the emission
            // view; the other views get empty lists.
            std::array<float, PixelCount> raw{};
            std::copy_n(CurveSlots[size_t(curve)].begin(), PixelCount, raw.begin());
            FPeaks = FindSpectrumPeaks(FKey.Values, WaveLengthTable, settings,
                                       settings.View == TPeakView::Emission ? std::span<const float>(raw)
                                                                            : std::span<const float>(),
                                       settings.View == TPeakView::Emission ? FKnown : std::vector<TKnownLine>{});
        }
        const int digits = FKey.View == TPeakView::Absorbance ? 3 : 2;
        // The table is updated even when labels are off, since it may be shown on its own.
        Table->SetPeaks(FPeaks, GlobalState.YUnitText, digits);
    }
    // Labels and snap targets are rebuilt on every paint, so turning peaks off clears them at the
    // next paint.
    g->Labels.clear();
    g->SnapTargets.clear();
    // With peaks on, a vertical cursor placed near a peak rests on it.
    g->CursorSnap = FSettings.On ? TChart2D::TCursorSnap::Targets : SnapWhenOff;
    if (!FSettings.On)
        return;
    for (const TSpectrumPeak& p : FPeaks) {
        TChart2D::TLabel label;
        label.X = XAt(FKey.X, p.Pixel);
        label.Y = p.Value;
        QString text = QString::fromStdString(PeakLabel(p));
        if (p.Saturated)
            text = tr("%1 (sat.)").arg(text);
        label.Text = text;
        // A peak's height is used as its label priority.
        label.Priority = p.Height;
        g->Labels.push_back(label);
        g->SnapTargets.push_back(label.X);
    }
}
