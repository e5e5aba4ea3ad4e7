// The Export menu and the Help item of the main window.
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/MainExports.h"

#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "gui/FileDialog.h"
#include "app/graphs/MainGraphs.h"
#include "app/analysis/AnalysisTools.h"
#include "app/kinetics/KineticsTool.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "files/Exports.h"
#include "files/FileImage.h"
#include "files/XlsxExport.h"
#include "global/Global.h"
#include "global/Folders.h"
#include "instrument/TimeSeries.h"
#include "language/CoreTexts.h"

void ConnectPrintCommand(TIHM& w);  // MainPrint.cpp

namespace {

TDocumentOpener& Opener()
{
    static TDocumentOpener opener;
    return opener;
}

bool OpenDocument(const QString& file)
{
    if (Opener())
        return Opener()(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void Tell(TIHM& w, const QString& text, TMsgIcon icon)
{
    ShowMessage(&w, text, "VESK HR", icon, mbOk);
}

// The core's texts, worded in the window's language.
void Tell(TIHM& w, const std::string& text, TMsgIcon icon)
{
    ShowMessage(&w, CoreText(text), "VESK HR", icon, mbOk);
}

void Report(TIHM& w, const TFileResult& r)
{
    if (r.IsFailed())
        Tell(w, r.Message, TMsgIcon::Error);
}

// The graph whose curve the page exports: the main graph, or on the time
// page the one section graph shown alone.
TChart2D* GraphOfPage(TIHM& w)
{
    if (w.PageIndex() == 0)
        return w.StdSheet->uSimple;
    if (w.PageIndex() != 1)
        return nullptr;
    const bool time = !mg::W(w.CinSheet->uTimeSection)->isHidden(), spectrum = !mg::W(w.CinSheet->uSpectrumSection)->isHidden();
    if (time && !spectrum)
        return w.CinSheet->uTimeSection;
    if (spectrum && !time)
        return w.CinSheet->uSpectrumSection;
    return nullptr;
}

std::string CurveName(TIHM& w, TChart2D* g, int q)
{
    static const char* const slotNames[] = {"Live curve", "Main curve", "Curve 2", "Curve 3", "Curve 4"};
    if (g == w.StdSheet->uSimple && q >= 0 && q < 5)
        return slotNames[q];
    if (g == w.CinSheet->uTimeSection && q == 1)
        return "Fit";  // the rate law drawn over the section
    return "Curve " + std::to_string(q + 1);
}

// Row k of the time section is spectrum k at k steps: the graph places a
// missing spectrum's point on a measured neighbour, the export leaves it empty.
void MarkMissingTimes(TExportSeries& s, const std::vector<bool>& missing)
{
    const double step = UsableTimeStep(GlobalState.TimeStep) ? GlobalState.TimeStep : 1.0;
    for (size_t k = 0; k < s.X.size() && k < missing.size(); ++k)
        if (missing[k])
            s.X[k] = double(k) * step;
    MarkMissingPoints(s, missing);
}

TExportSeries SeriesOf(TIHM& w, TChart2D* g)
{
    const TSignal& s = g->Signal();
    const int active = GlobalState.ActiveCurve;
    // The time section's second curve is the fit drawn over it, never its data.
    const int c = g != w.CinSheet->uTimeSection && active >= 0 && active <= s.NbCrv() - 1 ? active : 0;
    const size_t n = size_t(std::max(0, s.NbPts()));
    auto firstN = [n](const std::vector<double>& v) {
        return std::vector<double>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    const TRules& r = g->Rules();
    TExportSeries series =
        GraphSeries(r.HDUnitText(), r.HUnitText(), r.VUnitText(), firstN(s.XData[size_t(c)]), firstN(s.YData[size_t(c)]));
    series.YColumnName = CurveName(w, g, c);
    series.Title = "VESK-HR " + CurveName(w, g, c);
    // The other curves shown on the same X become further CSV columns.
    for (int q = 0; q < s.NbCrv(); ++q) {
        if (q == c || !s.GetCurveState(q) || firstN(s.XData[size_t(q)]) != series.X)
            continue;
        series.MoreColumns.push_back({CurveName(w, g, q), firstN(s.YData[size_t(q)])});
    }
    // The rate law drawn over the time section goes with it.
    // The points of spectra never delivered are missing, not the neighbour's
    // value the graph draws them at.
    if (g == w.CinSheet->uTimeSection)
        MarkMissingTimes(series, w.CinSheet->MissingRows());
    const TKineticsTool* kinetics = AnalysisToolsOf(w).Kinetics;
    if (g == w.CinSheet->uTimeSection && kinetics && kinetics->FitShown() && kinetics->LastFit().Ok)
        series.Results = KineticsResultFields(kinetics->LastFit());
    return series;
}

// The graph's picture as shown, as a Windows bitmap or PNG, written whole.
TFileResult WriteGraphPicture(TChart2D* g, const std::string& name, bool png)
{
    QTemporaryDir temp;
    const std::string bmp = temp.filePath("graph.bmp").toStdString();
    try {
        if (!temp.isValid())
            throw std::runtime_error("no temporary folder can be made");
        g->ExportToBMP(bmp);
    } catch (const std::exception& e) {
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + e.what() + ".");
    }
    std::vector<uint8_t> bytes;
    if (png) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!QImage(QString::fromStdString(bmp)).save(&buffer, "PNG"))
            return TFileResult::Error("The file \"" + name + "\" cannot be written: the picture cannot be encoded.");
        bytes.assign(data.begin(), data.end());
    } else {
        const TFileResult read = ReadFileImage(bmp, bytes);
        if (!read.IsDone())
            return TFileResult::Error("The file \"" + name + "\" cannot be written: the picture was not made.");
    }
    return WriteFileImage(name, bytes);
}

void ExportGraph(TIHM& w, TExportKind kind, TChart2D* g)
{
    TExportSeries series = SeriesOf(w, g);
    const std::string name = RunFileDialog(&w, true, PrepareExportDialog(kind), w.DialogDir).toStdString();
    if (name.empty())
        return;
    const TExportChoice choice = ChooseExportWriter(kind, name, false);
    if (choice.Writer == TExportWriter::None) {
        Tell(w, choice.Refusal, TMsgIcon::Information);
        return;
    }
    if (choice.Writer != TExportWriter::Irc)
        ApplyExportWindow(series, GlobalState.SerialNumber);
    TFileResult r;
    switch (choice.Writer) {
    case TExportWriter::Bitmap:
    case TExportWriter::Png:
        r = WriteGraphPicture(g, choice.FileName, choice.Writer == TExportWriter::Png);
        break;
    case TExportWriter::Excel: {
        TBusyCursor busy;
        r = WriteXlsx(series, choice.FileName);
        break;
    }
    default:
        r = WriteExport(choice.Writer, series, choice.FileName);
    }
    Report(w, r);
    if (r.IsDone() && choice.Writer != TExportWriter::Bitmap && choice.Writer != TExportWriter::Png) {
        const std::string missing = MissingValuesNote(series, choice.Writer);
        if (!missing.empty())
            ShowMessage(&w, CoreText(missing), "VESK HR", TMsgIcon::Information, mbOk);
    }
}

void ExportCalibration(TIHM& w, TExportKind kind)
{
    const TExportSeries series =
        BeerLambertSeries(w.shtCFA->Calibration().ManualRefPoints);
    const std::string name = RunFileDialog(&w, true, PrepareExportDialog(kind), w.DialogDir).toStdString();
    if (name.empty())
        return;
    const TExportChoice choice = ChooseExportWriter(kind, name, true);
    if (choice.Writer == TExportWriter::None) {
        Tell(w, choice.Refusal, TMsgIcon::Information);
        return;
    }
    if (choice.Writer != TExportWriter::Excel) {
        Report(w, WriteExport(choice.Writer, series, choice.FileName));
        return;
    }
    TFileResult r;
    {
        TBusyCursor busy;
        r = WriteXlsx(series, choice.FileName);
    }
    if (r.IsFailed()) {
        Report(w, r);
        return;
    }
    // The user sees the workbook in the desktop's spreadsheet program.
    if (!OpenDocument(QString::fromStdString(choice.FileName)))
        Tell(w,
             QCoreApplication::translate("TIHM", "The workbook \"%1\" was saved, but no program could open it.")
                 .arg(QString::fromStdString(choice.FileName)),
             TMsgIcon::Information);
}

void ExportFromPage(TIHM& w, TExportKind kind)
{
    if (w.PageIndex() == 2) {
        if (kind != TExportKind::Bitmap && kind != TExportKind::Irc)
            ExportCalibration(w, kind);
        return;
    }
    if (kind == TExportKind::Irc) {
        if (w.PageIndex() == 0)
            ExportGraph(w, kind, w.StdSheet->uSimple);
        return;
    }
    if (TChart2D* g = GraphOfPage(w))
        ExportGraph(w, kind, g);
    else if (w.PageIndex() == 1)
        Tell(w,
             QCoreApplication::translate("TIHM",
                                         "Nothing was exported: enlarge the time section or the spectrum section first."),
             TMsgIcon::Information);
}

void AideAcrobat1Click(TIHM& w)
{
    // The translation names its own edition of the manual; without it the
    // English one is opened.
    const QString dir = QString::fromStdString(SharedFilesDir());
    QString manual = dir + QCoreApplication::translate("TIHM", "Notice.pdf");
    if (!QFileInfo::exists(manual))
        manual = dir + "Notice.pdf";
    if (!QFileInfo::exists(manual) || !OpenDocument(manual))
        ShowMessage(&w,
                    QCoreApplication::translate("TIHM", "Unable to launch Acrobat.") + "\n" +
                        QCoreApplication::translate("TIHM", "The manual was looked for as \"%1\".")
                            .arg(QDir::toNativeSeparators(manual)),
                    QCoreApplication::translate("TIHM", "Error"), TMsgIcon::Error, mbOk);
}

}  // namespace

TDocumentOpener SetDocumentOpener(TDocumentOpener opener)
{
    TDocumentOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

void ConnectExportCommands(TIHM& w)
{
    const std::pair<QAction*, TExportKind> items[] = {
        {w.menFichiertexte1, TExportKind::Text}, {w.menImagebitmap1, TExportKind::Bitmap},
        {w.menRegressi1, TExportKind::Regressi}, {w.menSynchronie1, TExportKind::Synchronie},
        {w.menExcel1, TExportKind::Excel},       {w.menIRC1, TExportKind::Irc},
    };
    for (const auto& [item, kind] : items)
        if (item)
            QObject::connect(item, &QAction::triggered, &w, [&w, kind] { ExportFromPage(w, kind); });
    if (w.menExporterMenu) {
        QAction* csv = w.menExporterMenu->addAction("CS&V ...");
        csv->setObjectName("menCsv1");
        QObject::connect(csv, &QAction::triggered, &w, [&w] { ExportFromPage(w, TExportKind::Csv); });
        QAction* jcamp = w.menExporterMenu->addAction("&JCAMP-DX ...");
        jcamp->setObjectName("menJcamp1");
        QObject::connect(jcamp, &QAction::triggered, &w, [&w] { ExportFromPage(w, TExportKind::Jcamp); });
    }
    if (w.AideAcrobat1)
        QObject::connect(w.AideAcrobat1, &QAction::triggered, &w, [&w] { AideAcrobat1Click(w); });
    ConnectPrintCommand(w);
}
