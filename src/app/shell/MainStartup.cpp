// Start-up sequence, closing, keyboard and the window layout.
#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "app/shell/UnsavedWork.h"
#include "app/shell/AcqParams.h"
#include "app/calibration/AddCalibrationPoint.h"
#include "app/shell/AffParams.h"
#include "app/calibration/CalibrationEditor.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/dark/DarkActions.h"
#include "app/shell/MainExports.h"
#include "app/shell/MainFiles.h"
#include "app/graphs/MainGraphs.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimeAcq.h"
#include "app/time/TimePage.h"
#include "gui/WaitBox.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "instrument/Acquisition.h"
#include "instrument/TimeSeries.h"
#include "processing/Calibration.h"
#include "processing/FloatFormat.h"
#include "processing/SignalProcessing.h"
#include "global/Folders.h"

// Application-wide pointers to the main window and its dialogs. CreateAppWindows sets them and
// DestroyAppWindows clears them.
TIHM* IHM = nullptr;
TfrmSetAcq* frmSetAcq = nullptr;
TfrmSetAcqPara* frmSetAcqPara = nullptr;
TNouveauPoint* NouveauPoint = nullptr;
TIHMAff* IHMAff = nullptr;
TEditEtalonage* EditEtalonage = nullptr;
TfrmProgress* frmProgress = nullptr;

void CreateAppWindows()
{
    // The main window is built first because every dialog takes it as parent. The two calibration
    // dialogs are built by the Spectrum page around its graph.
    IHM = new TIHM;
    frmSetAcq = new TfrmSetAcq(IHM->Run, IHM);
    frmSetAcqPara = new TfrmSetAcqPara(IHM);
    NouveauPoint = IHM->StdSheet->NewCalibrationPointDialog(IHM);
    IHMAff = new TIHMAff(IHM);
    EditEtalonage = IHM->StdSheet->NewCalibrationEditor(IHM);
    frmProgress = new TfrmProgress(IHM);
    ConnectFileCommands(*IHM);
    ConnectExportCommands(*IHM);
}

void DestroyAppWindows()
{
    // Only IHM is deleted. The dialogs were created with IHM as parent, so Qt destroys them with
    // it, and the other pointers are just reset so none dangles.
    delete IHM;  // owns the dialogs
    IHM = nullptr;
    frmSetAcq = nullptr;
    frmSetAcqPara = nullptr;
    NouveauPoint = nullptr;
    IHMAff = nullptr;
    EditEtalonage = nullptr;
    frmProgress = nullptr;
}

namespace {

QString FixedText(double v, int decimals)
{
    // For example, the serial number is shown with 0 decimals, so 1234.0 becomes "1234".
    return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, 15, decimals));
}

void ReportFileProblem(QWidget* parent, const TFileResult& r)
{
    // Only a failed result is shown to the user. Any other result passes silently.
    if (r.IsFailed())
        ShowMessage(parent, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}

}  // namespace

// ---- start-up ----------------------------------------------------------------

void TIHM::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // StartUp is queued instead of called, so the window is painted before the blocking "not
    // connected" prompt. The two flags stop later show events from queueing it again.
    if (!FStartUpDone && !FStartUpQueued) {
        FStartUpQueued = true;
        QTimer::singleShot(0, this, [this] { StartUp(); });
    }
}

void TIHM::StartUp()
{
    // A second queued call does nothing, because the flag is set before any step that could
    // re-enter the event loop.
    if (FStartUpDone)
        return;
    FStartUpDone = true;

    // 1. The instrument, with Abort / Retry / Ignore while it does not open.
    while (OpenBoard() != 0) {
        const TMsgButton answer = ShowMessage(this, tr("Instrument not connected."), "VESK HR", TMsgIcon::Information,
                                              mbAbort | mbRetry | mbIgnore);
        if (answer == mbRetry)
            continue;
        if (answer == mbAbort)
            FCloseRequested = true;
        break;
    }

    // 2. Set-up.
    DialogDir = QString::fromStdString(UserFilesDir());
    const std::string bitmap = DataFileToRead("spectre.bmp");
    StdSheet->SetSpectrumPath(bitmap);
    CinSheet->SetSpectrumPath(bitmap);
    // One colour per slot, 0 to 4. While the loop runs, RunLive recolours slot 0 grey.
    const uint32_t colors[5] = {0x000000, 0x000000, 0xFF0000, 0x0000FF, 0x00FFFF};
    for (int n = 0; n < 5; ++n)
        StdSheet->SetCurveColor(n, colors[n]);
    RefreshCurvesColor();
    CinSheet->RedrawTimeSection();

    ReadSerialNumber(GlobalState.SerialNumber);
    NSerie->setText(tr("Serial ") + FixedText(GlobalState.SerialNumber, 0));
    // The lux file and the lux read-out are used only for serial numbers that
    // InstrumentHasLuxMeter accepts.
    const bool lux = InstrumentHasLuxMeter(GlobalState.SerialNumber);
    if (lux)
        ReportFileProblem(this, LoadLuxFile());
    ReportFileProblem(this, LoadStartupCalibration());
    ChangeEtalonnage();
    ReportFileProblem(this, LoadCorrectionFile());
    Dark->InstrumentOpened();
    RefreshAcquisitionParameters();
    StdSheet->ShowMainCurveOnly();
    StdSheet->ShowLuxMeter(lux);

    StdSheet->SetUpCursors();
    CinSheet->SetUpCursors();

    // The stored work wavelength is snapped to the nearest table wavelength before the
    // Beer-Lambert page uses it.
    GlobalState.WorkWavelength = NearestWaveLength(GlobalState.WorkWavelength);
    shtCFA->ChangeWorkWave();
    shtCFA->ChangeEtalonnageState();

    CinSheet->SetUpMapTitles();
    if (EditEtalonage)
        mg::SetVUnit(EditEtalonage->uEtalGraph, "Wavelength (nm)");

    // 3. to 7.
    SetLED(false);
    LoadInitFileExecute(*this);
    ChangeDisplaySize();
    if (frmSetAcqPara)
        frmSetAcqPara->gbxCinetique->show();
    SetCurveXValue(1);
    StdSheet->Redraw();

    // The close is queued so that StartUp returns first. closeEvent then still asks about unsaved
    // work.
    if (FCloseRequested)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- closing -----------------------------------------------------------------

void TIHM::FormClose()
{
    // Runs once. A second call, such as a second close event, does nothing.
    if (FClosed)
        return;
    FClosed = true;
    // Clearing these flags ends the live and manual loops at their next test of them.
    tbnTrigger->setChecked(false);
    Run.RealTimeRunning = false;
    Run.ManualRunning = false;
    // A time acquisition would otherwise keep acquiring from a closed instrument.
    Run.TimeAcqRunning = false;
    // A frame still awaited (a trigger that never comes) is given up; the
    // instrument is closed as soon as that call returns.
    AbandonInstrumentWait();
    // The board is closed last, after every loop has been told to stop.
    CloseBoard();
}

void TIHM::closeEvent(QCloseEvent* e)
{
    // Once FormClose has run, a later close is accepted without asking again.
    if (!FClosed && !ConfirmLosingWork(*this, ukAll)) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// ---- keys --------------------------------------------------------------------

void TIHM::SetupKeys()
{
    // F5 before the controls see it, like a key preview.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 acts only in calibration mode, and only when the X cursor nearest is 0 or 1. It then
    // opens the new calibration point dialog.
    connect(f5, &QShortcut::activated, this, [this] {
        if (!CalibrationMode())
            return;
        const int c = StdSheet->NearestXCursor();
        if ((c == 0 || c == 1) && NouveauPoint)
            NouveauPoint->exec();
    });
}

// ---- layout ------------------------------------------------------------------

QSize TIHM::OuterSize() const
{
    // Once shown, the outer size includes the window frame. Before that, the client size is
    // returned.
    return isVisible() ? frameGeometry().size() : size();
}

void TIHM::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    ChangeDisplaySize();
}

QSize TIHM::SheetSizeFor(int W, int H) const
{
    // Client area of a page: the page control less its tabs and frame.
    const int tabs = pnlPageControl->tabBar()->sizeHint().height();
    // Example: W = 1000, H = 700 and a tab bar 24 high give a page control of 989 x 621 and a
    // sheet of 985 x 593.
    return QSize(W - 11 - 4, H - 79 - tabs - 4);
}

void TIHM::LayoutFor(int W, int H)
{
    // The Spectrum page is laid out from the window size and the colorimetry button. The other
    // pages also receive the sheet size.
    StdSheet->LayoutFor(W, H, tbnColorimetrie->isChecked());
    pnlPageControl->resize(W - 11, H - 79);
    const QSize sheet = SheetSizeFor(W, H);
    shtCFA->LayoutFor(W, H, sheet);
    CinSheet->LayoutFor(W, H, sheet);
}
