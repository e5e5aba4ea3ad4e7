/*
 * Links the fit dialog and the species analysis to the time page. Fit reads the dialog's settings
 * and the time section's measured points, fits them, and keeps the settings, points and result.
 * BeforeTimeSectionPaint, hooked as the section's pre-paint callback, refits when those points
 * change; DrawFit then writes the fitted curve as the section's second curve. AnalyseSpecies works
 * on the spectrum section's visible wavelength range and marks isosbestic points with bands and
 * labels. PrintFitResult finds the tool among the window's children to print the fit shown. Both
 * actions are enabled only on tab index 1.
 */
#include "app/kinetics/KineticsTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>

#include "app/actions/ToolPlace.h"
#include "app/engine/RunState.h"
#include "app/time/TimePage.h"
#include "app/graphs/MainGraphs.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "app/kinetics/FitDialog.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "files/ResultFiles.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Frame.h"
#include "instrument/TimeSeries.h"
#include "language/CoreTexts.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"

namespace {

// Curve 0 holds the measured section; the fit is drawn as the curve after it.
constexpr int FitCurve = 1;                // of the time section
constexpr uint32_t FitColor = 0x0000C0;    // red (0x00BBGGRR)
constexpr uint32_t IsosbesticColor = 0x008000;

}  // namespace

TKineticsTool::TKineticsTool(const TToolPlace& place, TTimePage& page, const TRunState& run)
    : QObject(&place.Window), W(place.Window), Pages(place.Pages), Page(page), Run(run)
{
    setObjectName("KineticsTool");
    Dialog = new TFitDialog(&W);
    FitAction = new QAction(tr("&Fit the time section ..."), this);
    FitAction->setObjectName("menFitTimeSection");
    FitAction->setToolTip(tr("Rate law of the time section: k, half-life, R\u00B2"));
    connect(FitAction, &QAction::triggered, this, [this] {
        Dialog->show();
        Dialog->raise();
        Fit();
    });
    SpeciesAction = new QAction(tr("&Isosbestic points and species ..."), this);
    SpeciesAction->setObjectName("menSpecies");
    connect(SpeciesAction, &QAction::triggered, this, [this] { AnalyseSpecies(); });
    connect(Dialog, &TFitDialog::FitAsked, this, [this] { Fit(); });
    connect(Dialog, &TFitDialog::SaveAsked, this, [this] { SaveFit(); });
    connect(Dialog, &TFitDialog::ClearAsked, this, [this] { ClearFit(); });
    // Replaces whatever pre-paint handler the section had, so every repaint of it passes through
    // the fit.
    Page.uTimeSection->OnBeforePaint = [this](TChart2D* g) { BeforeTimeSectionPaint(g); };
    auto pageChanged = [this](int page) {
        FitAction->setEnabled(page == 1);
        SpeciesAction->setEnabled(page == 1);
    };
    connect(&Pages, &QTabWidget::currentChanged, this, pageChanged);
    // Called once here so the actions match the tab already shown, before any change signal.
    pageChanged(Pages.currentIndex());
}

// Without a reference the quantity is Percent; with one but no absorbance display it is
// Transmission; with absorbance it is Concentration when concentration mode is on and
// ConcentrationOf is set, else Absorbance. This decides the unit of k.
TKineticsQuantity TKineticsTool::QuantityNow() const
{
    const TGlobalState& g = GlobalState;
    if (!g.ReferenceMode)
        return TKineticsQuantity::Percent;
    if (!g.AbsorbanceDisplay)
        return TKineticsQuantity::Transmission;
    return Run.ConcentrationMode && Page.ConcentrationOf ? TKineticsQuantity::Concentration
                                                    : TKineticsQuantity::Absorbance;
}

void TKineticsTool::SectionPoints(std::vector<double>& t, std::vector<double>& v) const
{
    t.clear();
    v.clear();
    const TSignal& s = Page.uTimeSection->Signal();
    if (s.NbCrv() < 1)
        return;
    // Reads at most the smallest of the section's points, NbSpectra and MaxTimeFrames: with 2048
    // points and 30 spectra, only the first 30 are read, all from curve 0.
    const int n = std::min(s.NbPts(), std::min<int>(GlobalState.NbSpectra, MaxTimeFrames));
    for (int k = 0; k < n; ++k) {
        // Skipped rows make t and v shorter than n, so their indices no longer match the row
        // numbers.
        if (TTimePage::RowMissing(k))
            continue;  // the section repeats a neighbour there: no measurement
        t.push_back(s.XData[0][size_t(k)]);
        v.push_back(s.YData[0][size_t(k)]);
    }
}

void TKineticsTool::Fit()
{
    // The section changes while a series runs, so no fit is made then.
    if (Run.TimeAcqRunning) {
        Dialog->ShowProblem(tr("The series is still running: fit it once it has ended."));
        return;
    }
    TKineticsSettings settings;
    QString why;
    if (!Dialog->Settings(settings, why)) {
        Dialog->ShowProblem(why);
        return;
    }
    // The settings and the fitted points are kept so that a repaint can tell whether to refit with
    // the same settings.
    FSettings = settings;
    SectionPoints(FFittedT, FFittedV);
    FFit = FitKinetics(FFittedT, FFittedV, FSettings, QuantityNow());
    // A failed fit hides the curve; the dialog still shows why.
    FShown = FFit.Ok;
    Dialog->ShowResult(FFit);
    // The repaint runs BeforeTimeSectionPaint, which finds the same points and only draws.
    mg::Paint(Page.uTimeSection);
}

void TKineticsTool::ClearFit()
{
    FShown = false;
    // Emptying FFit also makes SaveFit return early until the next successful fit.
    FFit = {};
    Dialog->ShowProblem(QString());
    mg::Paint(Page.uTimeSection);
}

void TKineticsTool::SaveFit()
{
    // Guards callers other than the Save button, which is disabled in this state.
    if (!FFit.Ok)
        return;
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = tr("CSV (*.csv)|*.csv|Text (*.txt)|*.txt");
    request.DefaultExt = "csv";
    request.FileName = "rate.csv";
    const QString name = RunFileDialog(Dialog, request);
    if (name.isEmpty())
        return;
    const TFileResult r = SaveKineticsResult(name.toStdString(), FFit);
    if (r.IsFailed())
        ShowMessage(Dialog, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}

double TKineticsTool::SectionWavelength() const
{
    // The section's wavelength is the X cursor position of the perspective chart on the page.
    return Page.uCinetique->Cursors().CursorX().Position();
}

QStringList TKineticsTool::PrintLines() const
{
    return FShown ? TFitDialog::ResultLines(FFit) : QStringList{};
}

void TKineticsTool::BeforeTimeSectionPaint(TChart2D* g)
{
    if (FShown && !Run.TimeAcqRunning) {
        // Another wavelength, another series or another display: the fit
        // follows what the section shows.
        std::vector<double> t, v;
        SectionPoints(t, v);
        // An exact comparison of every time and value: any change, even of one point, refits with
        // the kept settings.
        if (t != FFittedT || v != FFittedV) {
            FFittedT = std::move(t);
            FFittedV = std::move(v);
            FFit = FitKinetics(FFittedT, FFittedV, FSettings, QuantityNow());
            // If the refit fails, the curve stays hidden until a new Fit succeeds, since nothing
            // else sets FShown again.
            FShown = FFit.Ok;
            Dialog->ShowResult(FFit);
        }
    }
    DrawFit(g);
}

void TKineticsTool::DrawFit(TChart2D* g)
{
    TSignal& s = g->Signal();
    const bool show = FShown && !Run.TimeAcqRunning;
    // The fit curve is hidden, not removed, so the curve count stays at two once grown.
    if (!show) {
        if (s.NbCrv() > FitCurve)
            mg::ShowCurve(g, FitCurve, false);
        return;
    }
    // Grows the section to two curves the first time; curve 0's shown state is read before
    // SetNbCrv and put back after it.
    if (s.NbCrv() <= FitCurve) {
        const bool shown0 = s.GetCurveState(0);
        s.SetNbCrv(FitCurve + 1);
        mg::ShowCurve(g, 0, shown0);
    }
    // The model is evaluated at every X of curve 0, missing rows included, so the fitted line
    // covers the whole section.
    const int n = s.NbPts();
    for (int i = 0; i < n; ++i) {
        const double t = s.XData[0][size_t(i)];
        s.XData[FitCurve][size_t(i)] = t;
        s.YData[FitCurve][size_t(i)] = KineticsValue(FFit, t);
    }
    mg::SetCurveColor(g, FitCurve, FitColor);
    mg::SetCurveThickness(g, FitCurve, 2);
    mg::ShowCurve(g, FitCurve, true);
}

void TKineticsTool::AnalyseSpecies()
{
    TChart2D* section = Page.uSpectrumSection;
    // Old bands, labels and results are cleared first, so every early return leaves the section
    // unmarked.
    section->Bands.clear();
    section->Labels.clear();
    FAnalysis = {};
    auto tell = [this](const QString& text, TMsgIcon icon) {
        ShowMessage(&W, text, tr("Isosbestic points and species"), icon, mbOk);
    };
    if (Run.TimeAcqRunning) {
        tell(tr("The series is still running: analyse it once it has ended."), TMsgIcon::Information);
        return;
    }
    // The analysis needs absorbance spectra, which requires both a reference and the absorbance
    // display.
    if (!(GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay)) {
        mg::Paint(section);
        tell(tr("The species of a series are found from its absorbance spectra: take a blank and show the "
                "absorbance first."),
             TMsgIcon::Information);
        return;
    }
    // A negative NbSpectra gives 0 spectra, and at most MaxTimeFrames are read.
    const int n = std::clamp<int32_t>(GlobalState.NbSpectra, 0, MaxTimeFrames);
    std::vector<std::array<double, PixelCount>> rows;
    std::array<float, PixelCount> row{};
    for (int k = 0; k < n; ++k) {
        if (TTimePage::RowMissing(k))
            continue;
        // Each row is read as floats and copied into doubles; the spans below point into rows, so
        // rows must not grow after they are made.
        TimeFrameRow(k, row.data());
        auto& r = rows.emplace_back();
        std::copy(row.begin(), row.end(), r.begin());
    }
    std::vector<std::span<const double>> spectra;
    for (const auto& r : rows)
        spectra.emplace_back(r.data(), r.size());
    // The wavelengths the spectrum section shows: zoom in to leave out a noisy end.
    const double from = section->Zoom().OffsetX, to = from + section->Zoom().Width;
    // min and max keep the range ordered even when the zoom width is negative.
    FAnalysis = AnalyseSeries(spectra, Page.SeriesWaveLengths(), std::min(from, to), std::max(from, to));
    if (!FAnalysis.Ok) {
        mg::Paint(section);
        tell(CoreText(FAnalysis.Problem), TMsgIcon::Information);
        return;
    }
    const TSignal& s = section->Signal();
    for (const TIsosbesticPoint& p : FAnalysis.Isosbestic) {
        // A band one nm wide centred on the point, for example 499.5 to 500.5 for 500.0.
        section->Bands.push_back({p.Lambda - 0.5, p.Lambda + 0.5, IsosbesticColor, bsBDiagonal});
        double y = 0.0;
        if (s.NbCrv() > 0 && s.NbPts() > 0) {
            const auto& xs = s.XData[0];
            // The label sits at the curve 0 value of the first X not below the wavelength, which
            // assumes rising X; past the last X the index is clamped, e.g. 2048 becomes 2047.
            const auto it = std::lower_bound(xs.begin(), xs.begin() + s.NbPts(), p.Lambda);
            const size_t i = std::min<size_t>(size_t(it - xs.begin()), size_t(s.NbPts() - 1));
            y = s.YData[0][i];
        }
        section->Labels.push_back({p.Lambda, y, QString::number(p.Lambda, 'f', 1), 1.0});
    }
    mg::Paint(section);
    QStringList values;
    for (double v : FAnalysis.Species.SingularValues) {
        // At most six singular values are listed.
        if (values.size() == 6)
            break;
        values << QString::number(v, 'g', 3);
    }
    QStringList iso;
    for (const TIsosbesticPoint& p : FAnalysis.Isosbestic)
        iso << QString::number(p.Lambda, 'f', 1);
    const QString text =
        tr("Species: %1 (singular values %2 times the noise; noise alone reaches %3)")
            .arg(FAnalysis.Species.Species)
            .arg(values.join(", "), QString::number(FAnalysis.Species.NoiseEdge, 'g', 3)) +
        "\n" +
        (iso.isEmpty() ? tr("Isosbestic points: none") : tr("Isosbestic points: %1 nm").arg(iso.join(", "))) + "\n" +
        tr("%1 spectra from %2 to %3 nm.")
            .arg(FAnalysis.Spectra)
            .arg(QString::number(std::min(from, to), 'f', 0), QString::number(std::max(from, to), 'f', 0));
    tell(text, TMsgIcon::Information);
}

void PrintFitResult(const QObject& window, QPrinter& printer, QPainter& painter)
{
    // With no tool or no fit shown, nothing is printed and no page is added.
    const TKineticsTool* tool = window.findChild<TKineticsTool*>();
    const QStringList lines = tool ? tool->PrintLines() : QStringList{};
    // The fit goes on a new page after what was already printed; if that page cannot be started,
    // nothing is drawn.
    if (lines.isEmpty() || !printer.newPage())
        return;
    QFont font("Arial", 11);
    painter.setFont(font);
    // Lines are 1.5 font heights apart, with a margin of one step on the left and two above the
    // title.
    const int step = painter.fontMetrics().height() * 3 / 2;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    int y = step * 2;
    painter.drawText(step, y, TKineticsTool::tr("Rate law of the time section at %1 nm")
                                  .arg(QString::number(tool->SectionWavelength(), 'f', 1)));
    y += step * 2;
    for (const QString& line : lines) {
        // Each line is drawn in a box one step high that ends at y, aligned to its bottom, and one
        // step narrower than the page on each side.
        painter.drawText(QRect(step, y - step, page.width() - 2 * step, step), Qt::AlignLeft | Qt::AlignBottom, line);
        y += step;
    }
}
