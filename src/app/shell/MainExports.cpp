// The Export menu and the Help item of the main window.
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/MainExports.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "gui/FileDialog.h"
#include "app/analysis/AnalysisTools.h"
#include "app/kinetics/KineticsTool.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "files/ExportWriter.h"
#include "files/Exports.h"
#include "files/XlsxExport.h"
#include "global/Global.h"
#include "global/Folders.h"
#include "language/CoreTexts.h"

void ConnectPrintCommand(TIHM& w);  // MainPrint.cpp

namespace {

// A function-local static, created on first use and empty until SetDocumentOpener installs an
// opener.
TDocumentOpener& Opener()
{
    static TDocumentOpener opener;
    return opener;
}

// An empty std::function tests false, so the desktop service is used when no opener is set. The
// result is the opener's or openUrl's success.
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
    // The text comes from the core and is turned into the window's language by CoreText.
    ShowMessage(&w, CoreText(text), "VESK HR", icon, mbOk);
}

void Report(TIHM& w, const TFileResult& r)
{
    // Successes are silent; only a failed result shows a message.
    if (r.IsFailed())
        Tell(w, r.Message, TMsgIcon::Error);
}

// What the page in view exports: a curve with its neighbours, and its picture.
struct TExportSource {
    TExportSeries Series;
    // Writes the page's picture to the given name: PNG when png is true, bitmap otherwise.
    std::function<TFileResult(const std::string& name, bool png)> Picture;
};

TExportSource SpectrumSource(TIHM& w)
{
    TSpectrumPage* page = w.StdSheet;
    // The lambda keeps the page pointer, so it must only be called while the spectrum page exists.
    return {page->ExportSeries(), [page](const std::string& name, bool png) { return page->WritePicture(name, png); }};
}

// The one section shown alone on the time page; none with both or none shown.
std::optional<TExportSource> SourceOfPage(TIHM& w)
{
    // Page 2, the Beer-Lambert page, falls through to the nullopt return.
    if (w.PageIndex() == 0)
        return SpectrumSource(w);
    if (w.PageIndex() != 1 || w.CinSheet->SectionAlone() == TTimePage::TSectionAlone::None)
        return std::nullopt;
    TTimePage* page = w.CinSheet;
    TExportSource source{page->ExportSeries(),
                         [page](const std::string& name, bool png) { return page->WritePicture(name, png); }};
    // The rate law drawn over the time section goes with it.
    const TKineticsTool* kinetics = AnalysisToolsOf(w).Kinetics;
    // The kinetics fields are added only when the time section is alone, a fit is shown and the
    // last fit succeeded.
    if (page->SectionAlone() == TTimePage::TSectionAlone::Time && kinetics && kinetics->FitShown() &&
        kinetics->LastFit().Ok)
        source.Series.Results = KineticsResultFields(kinetics->LastFit());
    return source;
}

void ExportGraph(TIHM& w, TExportKind kind, TExportSource source)
{
    TExportSeries& series = source.Series;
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
        r = source.Picture(choice.FileName, choice.Writer == TExportWriter::Png);
        break;
    case TExportWriter::Excel: {
        // The busy cursor covers only the workbook write, and is released when the block closes.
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
    // The series is built from the calibration's manual reference points. The same
    // ChooseExportWriter call is made with true here and with false for the graph export.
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
        // Formats other than Excel are written and reported with no further step.
        Report(w, WriteExport(choice.Writer, series, choice.FileName));
        return;
    }
    TFileResult r;
    {
        TBusyCursor busy;
        r = WriteXlsx(series, choice.FileName);
    }
    // A workbook that was written but could not be opened is still reported as saved.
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
    // Routing by page. On page 2, Bitmap and IRC do nothing. IRC works only from the spectrum
    // page. Every other kind takes the page's source, and the time page explains when no single
    // section is enlarged.
    if (w.PageIndex() == 2) {
        if (kind != TExportKind::Bitmap && kind != TExportKind::Irc)
            ExportCalibration(w, kind);
        return;
    }
    if (kind == TExportKind::Irc) {
        if (w.PageIndex() == 0)
            ExportGraph(w, kind, SpectrumSource(w));
        return;
    }
    if (auto source = SourceOfPage(w))
        ExportGraph(w, kind, std::move(*source));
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
    // The manual's name goes through translation, so a translation can name its own manual. When
    // that file does not exist, the plain name is tried.
    QString manual = dir + QCoreApplication::translate("TIHM", "Notice.pdf");
    if (!QFileInfo::exists(manual))
        manual = dir + "Notice.pdf";
    // One message covers both a missing manual and a failure to open it, and shows the path that
    // was tried.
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
    // The previous opener is returned so a test can put it back afterwards.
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
    // Null actions are skipped. Each connection uses w as its context object, so it is removed
    // when the window is destroyed, and the lambdas never outlive the w they capture.
    for (const auto& [item, kind] : items)
        if (item)
            QObject::connect(item, &QAction::triggered, &w, [&w, kind] { ExportFromPage(w, kind); });
    if (w.menExporterMenu) {
        // CSV and JCAMP-DX are appended after the six existing items. Their captions are not
        // passed through translation.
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
