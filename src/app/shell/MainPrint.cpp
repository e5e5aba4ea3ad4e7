// The Print command: the standard print dialog (or a PDF file when no
// printer is installed), then the graph of the page in view, and on the
// Beer-Lambert page the table of standards.
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "app/spectrum/SpectrumPage.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/shell/MainExports.h"
#include "app/kinetics/KineticsTool.h"
#include "gui/MessageBox.h"
#include "files/FileImage.h"
#include "language/CoreTexts.h"

void ConnectPrintCommand(TIHM& w);

namespace {

TPrintDialogHandler& PrintDialog()
{
    static TPrintDialogHandler handler;
    return handler;
}

bool RunPrintDialog(TIHM& w, QPrinter& printer)
{
    if (PrintDialog())
        return PrintDialog()(printer);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString file = QFileDialog::getSaveFileName(&w, QCoreApplication::translate("TIHM", "Print to PDF"), QFileInfo(w.DialogDir).absolutePath(),
                                                          "PDF (*.pdf)");
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
        return true;
    }
    QPrintDialog dialog(&printer, &w);
    return dialog.exec() == QDialog::Accepted;
}

void Fail(TIHM& w, const QString& text)
{
    ShowMessage(&w, text, "VESK HR", TMsgIcon::Error, mbOk);
}

void tbnPrintClick(TIHM& w)
{
    const int page = w.PageIndex();
    if (page < 0 || page > 2)
        return;  // nothing to print: no job
    QPrinter printer(QPrinter::HighResolution);
    if (!RunPrintDialog(w, printer))
        return;
    printer.setDocName(PrintJobTitle);
    // A PDF is drawn in a private folder of its own (the printer opens its
    // file by name, so nobody else may place anything there) and then put in
    // place whole by the program's one writer, like every file written.
    const QString pdf = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    QTemporaryDir privateDir;
    QString temp;
    if (!pdf.isEmpty()) {
        if (!privateDir.isValid()) {
            Fail(w, QCoreApplication::translate("TIHM", "The file \"%1\" cannot be written: no temporary folder for "
                                                        "the print.")
                        .arg(pdf));
            return;
        }
        temp = privateDir.filePath("print.pdf");
        printer.setOutputFileName(temp);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        Fail(w, QCoreApplication::translate("TIHM", "The print job cannot be started."));
        return;
    }
    switch (page) {
    case 0:
        w.StdSheet->PrintTo(printer, painter);
        break;
    case 1:
        w.CinSheet->PrintTo(printer, painter);
        if (w.CinSheet->SectionAlone() == TTimePage::TSectionAlone::Time)
            PrintFitResult(w, printer, painter);
        break;
    case 2:
        w.shtCFA->PrintTo(printer, painter);
        break;
    }
    painter.end();
    if (pdf.isEmpty())
        return;
    std::vector<uint8_t> bytes;
    TFileResult r = ReadFileImage(temp.toStdString(), bytes);
    if (r.IsDone())
        r = WriteFileImage(pdf.toStdString(), bytes);
    else
        r = TFileResult::Error("The file \"" + pdf.toStdString() + "\" cannot be written: the print was not made.");
    if (r.IsFailed())
        Fail(w, CoreText(r.Message));
}

}  // namespace

TPrintDialogHandler SetPrintDialogHandler(TPrintDialogHandler handler)
{
    TPrintDialogHandler previous = std::move(PrintDialog());
    PrintDialog() = std::move(handler);
    return previous;
}

void ConnectPrintCommand(TIHM& w)
{
    if (w.tbnPrint)
        QObject::connect(w.tbnPrint, &QAction::triggered, &w, [&w] { tbnPrintClick(w); });
    if (w.menImprimer)
        QObject::connect(w.menImprimer, &QAction::triggered, &w, [&w] { tbnPrintClick(w); });
}
