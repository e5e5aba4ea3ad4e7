// Export menu, Print command and Help item of the main window on the
// simulated instrument: the source of each page, the files written, the
// messages, and prints to PDF read back with pdftotext.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QTabWidget>
#include <QTableWidget>

#include "global/AtomicFile.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/shell/MainExports.h"
#include "app/shell/MainFiles.h"
#include "gui/FileDialog.h"
#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "files/Exports.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the failed stream ends the iterator range at once.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text of a PDF as pdftotext reads it; empty when the tool is missing.
std::string PdfText(const fs::path& pdf, bool& missing)
{
    // The text file sits beside the PDF in the test directory, so TearDown removes it with the
    // directory.
    const fs::path txt = pdf.string() + ".txt";
    // -layout keeps the printed columns on their lines, so a row number and its absorbance stay
    // together in the text. The paths are single-quoted for the shell, and the tool's errors are
    // discarded.
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    // Only a shell exit status of 127 (command not found) counts as the tool missing. Any other
    // failure leaves missing false and the text empty, so the callers' text checks fail instead of
    // being skipped.
    missing = rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 127;
    return Slurp(txt);
}

// Counts page objects by scanning the raw PDF bytes for "/Type /Page", leaving out the "/Type
// /Pages" tree nodes that share that prefix.
int PdfPages(const fs::path& pdf)
{
    const std::string s = Slurp(pdf);
    int pages = 0;
    // Each search restarts 11 bytes on, the length of "/Type /Page". The 12-byte compare
    // recognises "/Type /Pages", so a file with one "/Pages" node and two pages counts 2.
    for (size_t at = 0; (at = s.find("/Type /Page", at)) != std::string::npos; at += 11)
        pages += s.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// Each handler installed in SetUp records what the window asked for and answers from the fields
// below. A test sets those fields before triggering a command and then inspects the recorded
// requests.
class ExportsPrintTest : public ::testing::Test {
protected:
    // Every message box request, in order. The handler answers OK to each one.
    std::vector<TMsgRequest> Messages;
    // Every file dialog request, in order. The n-th dialog is answered with Choices[n-1].
    std::vector<TFileDialogRequest> Dialogs;
    std::vector<QString> Choices;
    std::vector<QString> Opened;
    // Returned by the document opener. False makes the opener report a failure, which the Help
    // test relies on.
    bool OpenerAnswer = true;
    QString PdfChoice;  // empty: the print dialog is cancelled
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
    // Counts the print dialogs shown, including cancelled ones.
    int PrintDialogs = 0;

    void SetUp() override
    {
        // The counter persists across tests in the process. Together with the pid, it gives each
        // test its own scene file and directory.
        static std::atomic<int> counter{0};
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        Runtime = runtime ? runtime : ".";
        const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++counter);
        Scene = Runtime + "/exports_test_scene_" + tag + ".ini";
        // The scene is written and TORVANE_SIM_SCENE is set before StartCore runs.
        std::ofstream(Scene) << "serial = 12694\nconnected = 1\nsource = halogen\nlamp = 1\nnoise = 1\n"
                                "sample = blank\nrealtime = 0\n";
        setenv("TORVANE_SIM_SCENE", Scene.c_str(), 1);
        Dir = fs::path(Runtime) / ("exports_test_" + tag);
        fs::create_directories(Dir);

        StartCore(Runtime);
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            return mbOk;
        });
        SetFileDialogHandler([this](const TFileDialogRequest& r) {
            Dialogs.push_back(r);
            // When the dialogs outnumber the queued choices, an empty name is returned, as a
            // cancelled dialog would give.
            return Dialogs.size() <= Choices.size() ? Choices[Dialogs.size() - 1] : QString();
        });
        SetDocumentOpener([this](const QString& f) {
            Opened.push_back(f);
            return OpenerAnswer;
        });
        SetPrintDialogHandler([this](QPrinter& p) {
            ++PrintDialogs;
            // An empty PdfChoice stands for a cancelled print dialog. Otherwise the printer is set
            // to write an A4 PDF to PdfChoice in the chosen Orientation.
            if (PdfChoice.isEmpty())
                return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(PdfChoice);
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setPageOrientation(Orientation);
            return true;
        });
        SetStartArguments({"VeskHR"});
        window_fixture::StartWindow();
    }

    // The message and file dialog handlers are not reset here, because the next SetUp replaces
    // them. The error_code overloads keep removal of absent paths from throwing.
    void TearDown() override
    {
        window_fixture::StopWindow();
        SetDocumentOpener({});
        SetPrintDialogHandler({});
        SetStartArguments({});
        std::error_code ec;
        fs::remove(Scene, ec);
        fs::remove_all(Dir, ec);
    }

    // Gives the full path inside the test directory, in the form the dialog handler returns as the
    // chosen name.
    QString Q(const std::string& name) const { return QString::fromStdString((Dir / name).string()); }

    // Curve 1 of the main graph: 20 points from 399.5 nm in steps of 0.25,
    // values 50 + i.
    void FillMainCurve()
    {
        // Worked values: the last point, i = 19, lies at 399.5 + 0.25 × 19 = 404.25 nm with value
        // 69. Paint2D redraws the graph after the data change.
        TSignal& s = IHM->StdSheet->uSimple->Signal();
        s.SetNbPts(20);
        GlobalState.ActiveCurve = 1;
        for (int i = 0; i < 20; ++i) {
            s.XData[1][size_t(i)] = 399.5 + 0.25 * i;
            s.YData[1][size_t(i)] = 50.0 + i;
        }
        IHM->StdSheet->uSimple->Paint2D();
    }

    void GoToBeerLambert(int rows)
    {
        // The page at index 2 is reached only with reference mode and absorbance display set. The
        // hook is set before the switch and cleared after it, so later loop passes do not trigger
        // the real-time button again.
        GlobalState.ReferenceMode = GlobalState.AbsorbanceDisplay = true;
        // The page starts its live loop: stopped after its first pass.
        IHM->Session->OnLoopPass = [] { IHM->tbtnRealTime->trigger(); };
        IHM->pnlPageControl->setCurrentIndex(2);
        IHM->Session->OnLoopPass = {};
        ASSERT_EQ(IHM->PageIndex(), 2);
        // Row 0 is the header. For row k, column 1 holds (k mod 10).0E-03 and column 2 holds
        // 0.kkk. For example, k = 12 gives "2.0E-03" and "0.012", and k = 230 gives "0.230". The
        // print test searches for these absorbance strings.
        QTableWidget* g = IHM->shtCFA->stgEtalonnage;
        g->setColumnCount(3);
        g->setRowCount(rows + 1);
        g->setItem(0, 1, new QTableWidgetItem("C (mol/L)"));
        g->setItem(0, 2, new QTableWidgetItem("A"));
        for (int k = 1; k <= rows; ++k) {
            g->setItem(k, 0, new QTableWidgetItem(QString::number(k)));
            g->setItem(k, 1, new QTableWidgetItem(QString("%1.0E-03").arg(k % 10)));
            g->setItem(k, 2, new QTableWidgetItem(QString("0.%1").arg(k, 3, 10, QChar('0'))));
        }
        // The standards the page keeps, and the concentration it reads now.
        TManualMode& cal = IHM->shtCFA->Calibration();
        // These two points are what the text export writes, as "1; 0,20; 0,0010000" and "2; 0,40;
        // 0,0020000".
        cal.ManualRefPoints = {{0.2f, 1.0e-3f}, {0.4f, 2.0e-3f}};
        cal.ConcentrationTable[30] = 1.5e-3f;  // read at A = 0.30
        // With every working absorbance at 0.30, the table entry above gives the concentration
        // printed as "C = 1.500E-003 mol/L".
        std::fill(AbsWork[0].begin(), AbsWork[0].end(), 0.30);
    }

    // A series of n spectra 1 s apart, shown; spectrum `missing` never delivered.
    void MeasureSeries(int n, int missing = -1)
    {
        // TotalTime n - 1 with a 1 s step gives n spectra at 0 … n - 1 s. For example, n = 4 gives
        // times 0, 1, 2 and 3 s, which the assertion checks through NbSpectra.
        GlobalState.TotalTime = n - 1;
        GlobalState.TimeStep = 1;
        IHM->CinSheet->PrepareTimeAcquisition();
        ASSERT_EQ(GlobalState.NbSpectra, n);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(AcquireFrame(TimeFrames[size_t(k)]), TorvaneOk);
        // The spectrum is marked missing only after every frame was acquired, so the series keeps
        // n frames.
        if (missing >= 0)
            MarkMissingSpectrum(TimeFrames[size_t(missing)]);
        IHM->CinSheet->ShowTimeFrames();
    }

    std::string Runtime, Scene;
    fs::path Dir;
};

// Each case triggers one menu item. It queues the name the dialog returns, the file that must
// appear, and the bytes the file must start with. The text formats use semicolons with decimal
// commas, while Synchronie uses a decimal point. Each trigger opens one dialog, so Dialogs[i]
// belongs to case i.
TEST_F(ExportsPrintTest, SpectrumPageWritesEveryFormatChosenByItsExtension)
{
    FillMainCurve();
    GlobalState.SerialNumber = 100;
    // An existing ".xls" file must survive an Excel export to the same name, because the workbook
    // is written as ".xlsx".
    std::ofstream(Dir / "old.xls") << "keep me";
    struct {
        QAction* Item;
        std::string Name;
        std::string Written;
        std::string Starts;
    } cases[] = {
        {IHM->menFichiertexte1, "a.txt", "a.txt", "1; 399,50; 50,0000000\r\n"},
        {IHM->menFichiertexte1, "UP.TXT", "UP.TXT", "1; 399,50; 50,0000000\r\n"},
        {IHM->menRegressi1, "a.rw3", "a.rw3", "EVARISTE REGRESSI WINDOWS 1.0\r\n"},
        {IHM->menSynchronie1, "s.txt", "s.txt", "Donn\xE9" "es VESK\r\nWavelength;%\r\nnm;%\r\n399.50;50.0000000\r\n"},
        {IHM->menIRC1, "a.emi", "a.emi", "Title \"VESK-HR\"\r\nFrom 399\r\nTo 403\r\n"},
        {IHM->menExcel1, "old.xls", "old.xlsx", "PK"},
        {IHM->menRegressi1, "r.xls", "r.xlsx", "PK"},  // ".xls" is a workbook whatever the kind
        {IHM->menImagebitmap1, "g.bmp", "g.bmp", "BM"},
        {IHM->menImagebitmap1, "g.png", "g.png", "\x89PNG"},
        {IHM->menExporterMenu->findChild<QAction*>("menCsv1"), "a.csv", "a.csv", "Wavelength (nm),Main curve (%)"},
        {IHM->menExporterMenu->findChild<QAction*>("menJcamp1"), "a.jdx", "a.jdx", "##TITLE=VESK-HR Main curve\r\n##JCAMP-DX=5.01\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.Item, nullptr) << c.Name;
        Choices.push_back(Q(c.Name));
        c.Item->trigger();
        const std::string bytes = Slurp(Dir / c.Written);
        EXPECT_EQ(bytes.substr(0, c.Starts.size()), c.Starts) << c.Name;
    }
    EXPECT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();
    EXPECT_EQ(Slurp(Dir / "old.xls"), "keep me");  // never deleted
    EXPECT_TRUE(Opened.empty());                    // a curve's workbook is not opened
    ASSERT_EQ(Dialogs.size(), std::size(cases));
    EXPECT_EQ(Dialogs[2].Filter, "Regressi (*.rw3)|*.rw3");
    EXPECT_EQ(Dialogs[4].DefaultExt, "emi");
    EXPECT_EQ(Dialogs[4].FileName, "*.emi");
    // No leftovers beside the files written.
    for (const auto& e : fs::directory_iterator(Dir)) {
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
        EXPECT_FALSE(IsTempFileName(e.path().filename().string())) << e.path();
    }
}

TEST_F(ExportsPrintTest, RefusedNamesAndTheWavelengthWindowAreTold)
{
    FillMainCurve();
    TSignal& s = IHM->StdSheet->uSimple->Signal();
    // The first point leaves the window. The second export therefore starts at point 1, 399.5 +
    // 0.25 = 399.75 nm with value 51, and is numbered 1.
    s.XData[1][0] = 340.0;  // outside 350 ... 900 nm
    GlobalState.SerialNumber = 12694;
    Choices = {Q("wrong.rw3"), Q("w.txt")};
    // The first dialog returns "wrong.rw3" for the text export. The name is refused with a single
    // message and no file.
    IHM->menFichiertexte1->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].Text.indexOf("Nothing was written"), -1);
    EXPECT_FALSE(fs::exists(Dir / "wrong.rw3"));
    IHM->menFichiertexte1->trigger();
    EXPECT_EQ(Slurp(Dir / "w.txt").substr(0, 24), "1; 399,75; 51,0000000\r\n2");

    // The time page with both sections shown exports nothing and says so.
    IHM->pnlPageControl->setCurrentIndex(1);
    const size_t before = Dialogs.size();
    // With both time sections shown, no dialog opens, and the second message explains this.
    IHM->menSynchronie1->trigger();
    EXPECT_EQ(Dialogs.size(), before);
    EXPECT_EQ(Messages.size(), 2u);
    // An IRC export of a curve without two whole wavelengths is refused.
    IHM->pnlPageControl->setCurrentIndex(0);
    // Two points are not two whole wavelengths here. The export is refused with a message naming
    // IRC, and no file is written.
    s.SetNbPts(2);
    Choices.push_back(Q("short.emi"));
    IHM->menIRC1->trigger();
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_NE(Messages[2].Text.indexOf("IRC"), -1);
    EXPECT_FALSE(fs::exists(Dir / "short.emi"));
}

TEST_F(ExportsPrintTest, BeerLambertPointsGoToTheirFormatsAndTheWorkbookIsOpened)
{
    GoToBeerLambert(2);
    Choices = {Q("p.txt"), Q("p.xls"), Q("p2.xls")};
    IHM->menFichiertexte1->trigger();
    // Each standard is written as its number, its absorbance and its concentration, all with
    // decimal commas.
    EXPECT_EQ(Slurp(Dir / "p.txt"), "1; 0,20; 0,0010000\r\n2; 0,40; 0,0020000\r\n");
    // The Excel dialog returns "p.xls". The workbook is written as p.xlsx and passed to the
    // document opener, unlike a curve's workbook.
    IHM->menExcel1->trigger();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Q("p.xlsx"));
    // ".xls" in another kind's dialog writes nothing here.
    IHM->menRegressi1->trigger();
    EXPECT_FALSE(fs::exists(Dir / "p2.xlsx"));
    ASSERT_EQ(Messages.size(), 1u);
    // Bitmap and IRC do nothing on this page.
    const size_t dialogs = Dialogs.size();
    IHM->menImagebitmap1->trigger();
    IHM->menIRC1->trigger();
    EXPECT_EQ(Dialogs.size(), dialogs);
}

TEST_F(ExportsPrintTest, HelpOpensTheManualOrSaysItCannot)
{
    // The manual is looked for in the application directory. A stub PDF is created when none
    // exists and removed at the end.
    const fs::path manual = fs::path(GlobalState.AppDir) / "Notice.pdf";
    const bool existed = fs::exists(manual);
    if (!existed)
        std::ofstream(manual) << "%PDF-1.4";
    IHM->AideAcrobat1->trigger();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(fs::path(Opened[0].toStdString()), manual);
    EXPECT_TRUE(Messages.empty());
    OpenerAnswer = false;
    // With the opener failing, one error box follows. The first line of the text is fixed, and the
    // second names the path that was tried.
    IHM->AideAcrobat1->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    // The box names the file it looked for.
    const QStringList lines = Messages[0].Text.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Unable to launch Acrobat.");
    EXPECT_TRUE(lines[1].startsWith("The manual was looked for as \"")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("Notice.pdf\".")) << lines[1].toStdString();
    EXPECT_EQ(Messages[0].Caption, "Error");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    if (!existed)
        fs::remove(manual);
}

TEST_F(ExportsPrintTest, PrintsEachPageToPdf)
{
    FillMainCurve();
    // Cancelled: no job, no file.
    IHM->tbnPrint->trigger();
    EXPECT_EQ(PrintDialogs, 1);
    EXPECT_TRUE(fs::is_empty(Dir));

    PdfChoice = Q("spectrum.pdf");
    // The menu item and the toolbar button both print. The text check runs only when pdftotext
    // exists, but the page count is always checked.
    IHM->menImprimer->trigger();
    bool missing = false;
    const std::string spectrum = PdfText(Dir / "spectrum.pdf", missing);
    EXPECT_EQ(PdfPages(Dir / "spectrum.pdf"), 1);
    if (!missing) {
        EXPECT_NE(spectrum.find("Wavelength"), std::string::npos) << spectrum;
    }

    IHM->pnlPageControl->setCurrentIndex(1);
    PdfChoice = Q("time.pdf");
    IHM->tbnPrint->trigger();
    EXPECT_EQ(PdfPages(Dir / "time.pdf"), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportsPrintTest, TimePageExportsAndPrintsTheSectionShownAlone)
{
    IHM->pnlPageControl->setCurrentIndex(1);
    MeasureSeries(4);
    // With only the time section visible, Synchronie exports that section and printing shows only
    // it.
    mg::W(IHM->CinSheet->uSpectrumSection)->hide();
    mg::W(IHM->CinSheet->uTimeSection)->show();
    Choices = {Q("t.txt")};
    IHM->menSynchronie1->trigger();
    const std::string syn = Slurp(Dir / "t.txt");
    // The first 14 bytes are the fixed title line, and the following 5 are "Time;", the time
    // column header.
    EXPECT_EQ(syn.substr(0, 14 + 5), "Donn\xE9" "es VESK\r\nTime;");
    EXPECT_TRUE(Messages.empty());

    PdfChoice = Q("section.pdf");
    IHM->tbnPrint->trigger();
    EXPECT_EQ(PdfPages(Dir / "section.pdf"), 1);
    bool missing = false;
    const std::string text = PdfText(Dir / "section.pdf", missing);
    if (!missing) {
        EXPECT_NE(text.find("Time"), std::string::npos) << text;
        EXPECT_EQ(text.find("Wavelength"), std::string::npos) << text;
    }
}

// A spectrum the instrument never delivered is drawn on its neighbour in the
// time section; its export row must be empty at its own time, and say so.
TEST_F(ExportsPrintTest, TimeSectionExportLeavesSpectraNeverMeasuredEmpty)
{
    IHM->pnlPageControl->setCurrentIndex(1);
    // Spectrum 1 of 4 is never delivered.
    MeasureSeries(4, 1);
    mg::W(IHM->CinSheet->uSpectrumSection)->hide();
    mg::W(IHM->CinSheet->uTimeSection)->show();

    Choices = {Q("t.csv")};
    IHM->menExporterMenu->findChild<QAction*>("menCsv1")->trigger();
    std::istringstream csv(Slurp(Dir / "t.csv"));
    std::vector<std::pair<double, std::string>> rows;  // time, value text
    std::string line;
    // Each data row is "time,value". A trailing carriage return is removed before the row is split
    // at the first comma.
    std::getline(csv, line);  // header
    while (std::getline(csv, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t comma = line.find(',');
        ASSERT_NE(comma, std::string::npos) << line;
        rows.emplace_back(std::stod(line.substr(0, comma)), line.substr(comma + 1));
    }
    ASSERT_EQ(rows.size(), 4u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_DOUBLE_EQ(rows[k].first, double(k));
        // The value column may be empty only at row 1, the spectrum marked missing, while its time
        // still reads 1 s.
        EXPECT_EQ(rows[k].second.empty(), k == 1) << "row " << k << ": " << rows[k].second;
    }
    // Exactly one information box reports the spectrum that was never measured.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Information);
    EXPECT_TRUE(Messages[0].Text.contains("never measured")) << Messages[0].Text.toStdString();
}

TEST_F(ExportsPrintTest, CalibrationTableOf230RowsFitsItsPagesInBothOrientations)
{
    // With 230 standards, more than one page is needed in both landscape and portrait.
    GoToBeerLambert(230);
    for (auto o : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        Orientation = o;
        const std::string name = o == QPageLayout::Landscape ? "land.pdf" : "port.pdf";
        PdfChoice = Q(name);
        IHM->tbnPrint->trigger();
        bool missing = false;
        const std::string text = PdfText(Dir / name, missing);
        EXPECT_GT(PdfPages(Dir / name), 1);
        if (missing)
            continue;
        EXPECT_NE(text.find("C = 1.500E-003 mol/L"), std::string::npos) << name;
        // Every row number and its absorbance is on a page (pdftotext keeps
        // only what lies inside the page).
        for (int k = 1; k <= 230; ++k) {
            char number[16], absorbance[16];
            // "%2d:" pads small numbers, so k = 5 gives " 5:" and k = 230 gives "230:". "0.%03d"
            // gives "0.005" and "0.230", matching the table filled by GoToBeerLambert.
            std::snprintf(number, sizeof number, "%2d:", k);
            std::snprintf(absorbance, sizeof absorbance, "0.%03d", k);
            EXPECT_NE(text.find(number), std::string::npos) << name << " row " << k;
            EXPECT_NE(text.find(absorbance), std::string::npos) << name << " row " << k;
        }
    }
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
