// The File commands of the main window. The formats themselves, the choice
// of reader or writer by page and extension, and the checks live in
// files/; this unit runs the dialogs, moves the graph data in and out, and
// runs the window's actions after a load.
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/MainFiles.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/dark/DarkActions.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "app/shell/UnsavedWork.h"
#include "files/FileCommands.h"
#include "files/OpenSave.h"
#include "instrument/TimeSeries.h"
#include "language/CoreTexts.h"
#include "processing/Calibration.h"

namespace {

// Filled on the first call from the application's arguments, if an application exists; otherwise
// the list stays empty. SetStartArguments assigns after that first fill, so its list takes
// precedence.
QStringList& StartArguments()
{
    static QStringList args;
    static bool set = false;
    if (!set) {
        set = true;
        if (QCoreApplication::instance())
            args = QCoreApplication::arguments();
    }
    return args;
}

}  // namespace

namespace {

QString RunDialog(TIHM& w, bool save, const TFileDialogSetup& setup)
{
    // OpenDialogClose / SaveDialogClose: the name chosen is remembered.
    return RunFileDialog(&w, save, setup, w.DialogDir);
}

// The message has no parent window and appears only for failures.
void ReportFailure(const TFileResult& r)
{
    if (r.IsFailed())
        ShowMessage(nullptr, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
}

// The page index and the visibility of the two time sections decide the dialog setup and the
// command that is chosen.
TViewState CurrentView(const TIHM& w)
{
    TViewState v;
    v.Page = w.PageIndex();
    v.TimeSectionVisible = w.CinSheet->TimeSectionShown();
    v.SpectrumSectionVisible = w.CinSheet->SpectrumSectionShown();
    return v;
}

// The preparation counts the spectra from the total time and the step; the
// file's own count is made to come out of it (an older program may have
// stored a total that does not end on its last spectrum), so a series
// reopens with exactly the spectra it holds. An older time file holds 50.
void KeepFileSpectrumCount(bool legacy)
{
    // For example, a legacy file with NbSpectra 120 is clamped to 50. With a usable TimeStep of 2,
    // TotalTime becomes 49 × 2 = 98. When the step is unusable, TotalTime is left as it is.
    TGlobalState& g = GlobalState;
    g.NbSpectra = std::clamp<int32_t>(g.NbSpectra, 1, legacy ? 50 : MaxTimeFrames);
    if (UsableTimeStep(g.TimeStep))
        g.TotalTime = (g.NbSpectra - 1) * g.TimeStep;
}

// A series keeps the wavelengths it was measured with: one from another
// instrument gets that instrument's calibration as this computer has it, and
// a note when this computer does not have it.
void AdoptSeriesWaveLengths(TIHM& w, const TTimeFileView& view)
{
    TTimePage& page = *w.CinSheet;
    // A file with no serial, or with this instrument's serial, uses the instrument's own
    // wavelengths.
    if (!view.SerialSet || view.Serial == GlobalState.SerialNumber) {
        page.UseInstrumentWaveLengths();
        return;
    }
    const TInstrumentWaveLengths waves = InstrumentWaveLengths(view.Serial);
    page.UseForeignWaveLengths(view.Serial, waves.Table);
    if (!waves.Own)
        ShowMessage(&w, CoreText(waves.Note), "VESK HR", TMsgIcon::Warning, mbOk);
}

// The window side of the readers.
class TWindowFileHost : public TFileHost {
public:
    // Holds a reference to the window. Each command creates its host on the stack for the length
    // of one read or write.
    explicit TWindowFileHost(TIHM& w) : W(w) {}

    void SetCurveXValue(int curve) override { W.SetCurveXValue(curve); }
    void DisplayNextCurve() override { W.DisplayNextCurve(); }

    void SpectrumLoaded(TSpectrumFileView& view, TSpectrumLoadKind kind) override
    {
        // Order: the file's view first, then the spectrum mode's tables, mode updates for legacy
        // files only, then the colour, parameter, curve-colour and cursor refreshes, which read
        // the state just applied. UnZoom comes last.
        W.StdSheet->ApplyView(view);
        W.ApplyToolbarTable(ToolbarTableOf(TScreenMode::Spectrum));
        W.ApplyMenuTable(MenuTableOf(TScreenMode::Spectrum));
        if (kind == TSpectrumLoadKind::Legacy)
            W.UpdateModes();
        W.ChangeDisplayColorMode();
        W.RefreshAcquisitionParameters();
        W.RefreshCurvesColor();
        W.RefreshCursors();
        W.StdSheet->UnZoom();
    }

    void OneCurveLoaded(TSpectrumFileView& view) override
    {
        W.StdSheet->ApplyView(view);
        W.StdSheet->Redraw();
    }

    void TimeLoaded(const TTimeFileView& view, bool legacy) override
    {
        // The wavelengths are set before anything is drawn with them.
        AdoptSeriesWaveLengths(W, view);
        W.CinSheet->ApplyViewStyle(view);
        if (legacy) {
            W.ApplyToolbarTable(ToolbarTableOf(TScreenMode::TimeAcquisition));
            W.ApplyMenuTable(MenuTableOf(TScreenMode::TimeAcquisition));
            W.UpdateModes();
        }
        // Each enlarged section's cursors and colours as the file leaves them.
        W.CinSheet->WithEachSectionAlone([this](bool timeSection) {
            W.ApplyToolbarTable(ToolbarTableOf(timeSection ? TScreenMode::TimeSectionEnlarged
                                                           : TScreenMode::SpectrumSectionEnlarged));
            W.RefreshCursors();
            if (!timeSection)
                W.ChangeDisplayColorMode();
        });
        W.ApplyToolbarTable(ToolbarTableOf(TScreenMode::TimeAcquisition));
        W.ApplyMenuTable(MenuTableOf(TScreenMode::TimeAcquisition));
        W.ChangeDisplayColorMode();
        // The spectrum count must be corrected before PrepareTimeAcquisition derives the count
        // from the total time and the step.
        KeepFileSpectrumCount(legacy);
        W.CinSheet->PrepareTimeAcquisition();
        // Legacy files return before ApplyViewCursors, so the file's own cursor positions are not
        // applied for them.
        if (legacy) {
            W.RefreshAcquisitionParameters();
            W.RefreshCursors();
            return;
        }
        W.CinSheet->ApplyViewCursors(view);
        W.RefreshAcquisitionParameters();
        W.RefreshCursors();
    }

    void ErrorBox(const std::string& text) override
    {
        // The arrow cursor is pushed while the message is shown, even under a busy cursor, and
        // popped afterwards.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        ShowMessage(nullptr, CoreText(text), "", TMsgIcon::Error, mbOk);
        QApplication::restoreOverrideCursor();
    }

    bool WarningOkCancel(const std::string& text) override
    {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        // True only when the user chose OK.
        const bool ok = ShowMessage(nullptr, CoreText(text), "", TMsgIcon::Warning, mbOk | mbCancel) == mbOk;
        QApplication::restoreOverrideCursor();
        return ok;
    }

private:
    TIHM& W;
};

TTimeFileView TimeViewFromGraphs(const TIHM& w)
{
    TTimeFileView v;
    w.CinSheet->FillView(v);
    return v;
}

}  // namespace

void SaveSpectrumExecute(TIHM& w)
{
    // Any live acquisition is stopped before the dialog opens.
    w.InactiveRealTime();
    const TViewState v = CurrentView(w);
    const std::string name = RunDialog(w, true, SaveDialogFor(v)).toStdString();
    if (name.empty())
        return;
    TWindowFileHost host(w);
    TFileResult r;
    switch (SaveCommandFor(v, name)) {
    case TFileCommand::WriteSpd:
    case TFileCommand::WriteSpdu: {
        auto view = std::make_unique<TSpectrumFileView>();
        w.StdSheet->FillView(*view);
        TBusyCursor busy;
        // The bool argument true makes these calls write the file.
        r = SaveCommandFor(v, name) == TFileCommand::WriteSpd ? ReadWriteSpd(name, *view, true, host)
                                                               : ReadWriteSpdu(name, *view, true, host);
        break;
    }
    case TFileCommand::WriteSectionSpd: {
        TBusyCursor busy;
        r = w.CinSheet->ExportSpectrumSection(name);
        break;
    }
    case TFileCommand::WriteSpt: {
        TTimeFileView view = TimeViewFromGraphs(w);
        TBusyCursor busy;
        r = ReadWriteSpt(name, view, true, host);
        // The series counts as saved only when the write succeeded.
        if (r.IsDone())
            w.CinSheet->SeriesSaved();
        break;
    }
    case TFileCommand::WriteCfa: {
        // The Beer-Lambert page owns its points and writes them.
        TBusyCursor busy;
        w.shtCFA->SaveCfaFile(name);
        break;
    }
    default:
        // Never a silent end: the user would believe the work is saved.
        r = TFileResult::Error(NothingSavedMessage(v, name));
        break;
    }
    ReportFailure(r);
}

void LoadSpectrumExecute(TIHM& w)
{
    const TViewState v = CurrentView(w);
    TFileDialogSetup setup;
    // When LoadDialogFor refuses the view, nothing happens.
    if (!LoadDialogFor(v, setup))
        return;
    const std::string name = RunDialog(w, false, setup).toStdString();
    if (name.empty())
        return;
    // What the file replaces is saved first when the user wants it.
    const TFileCommand command = LoadCommandFor(v, name);
    // ReadSpt replaces the time series and both CFA reads replace the Beer-Lambert work; the other
    // commands ask for no confirmation.
    const unsigned replaced = command == TFileCommand::ReadSpt ? ukTimeSeries
                              : command == TFileCommand::ReadCfaConcentration || command == TFileCommand::ReadCfaBeerLambert
                                  ? ukBeerLambert
                                  : 0u;
    if (replaced && !ConfirmLosingWork(w, replaced))
        return;
    TWindowFileHost host(w);
    TFileResult r;
    switch (command) {
    case TFileCommand::ReadSpd:
    case TFileCommand::ReadSpdu: {
        auto view = std::make_unique<TSpectrumFileView>();
        w.StdSheet->FillView(*view);
        // The same readers with false, so they read the file into the view.
        r = LoadCommandFor(v, name) == TFileCommand::ReadSpd ? ReadWriteSpd(name, *view, false, host)
                                                             : ReadWriteSpdu(name, *view, false, host);
        break;
    }
    case TFileCommand::ReadSpt: {
        TTimeFileView view = TimeViewFromGraphs(w);
        r = ReadWriteSpt(name, view, false, host);
        if (r.IsDone())
            w.CinSheet->SeriesSaved();  // the series in view is the file's
        break;
    }
    case TFileCommand::ReadCfaConcentration:
        // The time section in concentration from this calibration; a file
        // that cannot be read leaves the section as it is.
        if (w.shtCFA->LoadForConcentration(name)) {
            w.Run.ConcentrationMode = true;
            w.CinSheet->ShowWorkWavelength();
            w.CinSheet->SetTimeSection();
            w.ChangeAbsorbance();
        }
        // Both CFA branches return here, skipping the reports at the end of the function.
        return;
    case TFileCommand::ReadCfaBeerLambert: {
        TBeerLambertPage* page = w.shtCFA;
        page->LoadCfaFile(name);
        page->RefreshManualStringTab(-1);
        page->RefreshManualEtalGraph();
        page->ChangeWorkWave();
        page->GetSpectreAbsorbance();
        page->RefreshAbsorbance();
        return;
    }
    default: {
        std::string kinds;
        // For example, patterns "*.spd" and "*.spdu" give ".spd" or ".spdu", each in quotes.
        for (const auto& [text, pattern] : FilterPairs(setup.Filter))
            kinds += (kinds.empty() ? "\"" : " or \"") + pattern.substr(pattern.find('.')) + "\"";
        r = TFileResult::Error("Nothing was loaded: the name \"" + name + "\" does not end in " + kinds + ".");
        break;
    }
    }
    // A missing file gets a message that names it.
    if (r.IsMissing())
        r = TFileResult::Error("The file \"" + name + "\" does not exist.");
    ReportFailure(r);
}

void LoadRefSpectrumExecute(TIHM& w)
{
    const std::string name = RunDialog(w, false, ReferenceDialogSetup()).toStdString();
    if (name.empty())
        return;
    if (!EndsWithExtension(name, ".spd")) {
        ReportFailure(TFileResult::Error("No reference was loaded: the name \"" + name + "\" does not end in \".spd\"."));
        return;
    }
    TWindowFileHost host(w);
    TRefFileResult r;
    {
        TBusyCursor busy;
        r = LoadRefFile(name, host);
    }
    // Only the Failed outcome is reported. A Taken blank reaches the dark tool, with the header
    // block and the integration time, when that tool exists; other outcomes are silent.
    if (r.Outcome == TRefFileOutcome::Failed)
        ReportFailure(r.Result);
    else if (r.Outcome == TRefFileOutcome::Taken && w.Dark)
        w.Dark->BlankLoaded(GlobalState.ReadHeaderBlock, r.IntegrationTime);
}

void LoadInitFileExecute(TIHM& w)
{
    const QStringList& args = StartArguments();
    // QStringList::value returns an empty string for an absent argument, so a short command line
    // does not fail. Argument 1 names the init file and argument 2 chooses the start page.
    const std::string name = InitFileName(args.value(1).toStdString());
    // When the init file does not exist, it is skipped silently.
    if (QFileInfo::exists(QString::fromStdString(name))) {
        TWindowFileHost host(w);
        auto view = std::make_unique<TSpectrumFileView>();
        w.StdSheet->FillView(*view);
        TFileResult r;
        {
            TBusyCursor busy;
            r = ReadWriteSpd(name, *view, false, host);
        }
        ReportFailure(r);
    }
    if (StartOnBeerLambert(args.value(2).toStdString()))
        w.pnlPageControl->setCurrentIndex(2);
}

// Returns true only when the file was written. Cancel, a wrong extension and a failed write all
// return false.
bool SaveTimeSeries(TIHM& w)
{
    const std::string name = RunDialog(w, true, TimeDialogSetup()).toStdString();
    if (name.empty())
        return false;
    if (!EndsWithExtension(name, ".spt")) {
        ReportFailure(TFileResult::Error("Nothing was saved: the name \"" + name + "\" does not end in \".spt\"."));
        return false;
    }
    TWindowFileHost host(w);
    TTimeFileView view = TimeViewFromGraphs(w);
    TFileResult r;
    {
        TBusyCursor busy;
        r = ReadWriteSpt(name, view, true, host);
    }
    ReportFailure(r);
    if (r.IsDone())
        w.CinSheet->SeriesSaved();
    return r.IsDone();
}

bool SaveBeerLambertCalibration(TIHM& w)
{
    const std::string name = RunDialog(w, true, CfaDialogSetup()).toStdString();
    if (name.empty())
        return false;
    if (!EndsWithExtension(name, ".cfa")) {
        ReportFailure(TFileResult::Error("Nothing was saved: the name \"" + name + "\" does not end in \".cfa\"."));
        return false;
    }
    TBusyCursor busy;
    // The result is the Beer-Lambert page's own save result.
    return w.shtCFA->SaveCfaFile(name);
}

void SetStartArguments(const QStringList& args)
{
    StartArguments() = args;
}

void ConnectFileCommands(TIHM& w)
{
    // Opening a file first stops any live acquisition; LoadSpectrumExecute does not stop it
    // itself.
    auto open = [&w] {
        w.InactiveRealTime();
        LoadSpectrumExecute(w);
    };
    QObject::connect(w.tbtnOpen, &QAction::triggered, &w, open);
    QObject::connect(w.menOuvrir, &QAction::triggered, &w, open);
    QObject::connect(w.tbtnSave, &QAction::triggered, &w, [&w] { SaveSpectrumExecute(w); });
    QObject::connect(w.menEnregistrer, &QAction::triggered, &w, [&w] { SaveSpectrumExecute(w); });
    if (w.Fichier1) {
        QAction* ref = new QAction(QCoreApplication::translate("TIHM", "Load &reference ..."), &w);
        ref->setObjectName("menLoadReference");
        // Placed just before the Export submenu action that BuildMenus stored.
        w.Fichier1->insertAction(w.menExporter, ref);
        QObject::connect(ref, &QAction::triggered, &w, [&w] { LoadRefSpectrumExecute(w); });
    }
}
