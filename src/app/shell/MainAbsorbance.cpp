// Reference ("blank"), transmission / absorbance and spectrometer correction.
#include <string>

#include <QAction>
#include <QApplication>
#include <QCursor>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "gui/MessageBox.h"
#include "app/faults/FaultNotices.h"
#include "instrument/Acquisition.h"
#include "instrument/Dark.h"

namespace {

// The modes whose tables carry the two reference buttons.
constexpr TScreenMode AbsorpModes[] = {TScreenMode::Spectrum, TScreenMode::TimeAcquisition,
                                       TScreenMode::WaterfallEnlarged, TScreenMode::TimeSectionEnlarged,
                                       TScreenMode::SpectrumSectionEnlarged};

// Unit texts as strings: GCC 12 warns (-Wrestrict, a false positive) when a
// std::string is assigned from a short literal after inlining.
const std::string UnitAbsorbance = "A";
const std::string UnitConcentration = "mol/L";
const std::string UnitPercent = "%";

}  // namespace

void TIHM::StoreAbsorpButtons()
{
    for (TScreenMode m : AbsorpModes) {
        SetTbPressed(ToolbarTableOf(m), TToolbarEntry::tbnAbsorp, tbnAbsorp->isChecked());
        SetTbPressed(ToolbarTableOf(m), TToolbarEntry::tbnRepPlate, tbnRepPlate->isChecked());
    }
}

void TIHM::tbnAbsorpClick()
{
    StoreAbsorpButtons();
    if (!tbnAbsorp->isChecked()) {
        ChangeAbsorption();
        return;
    }
    // The blank must be measured in the light every later frame is measured
    // in: the lamp goes on first, then the reference is acquired.
    if (Run.RealTimeRunning) {
        // One more averaged acquisition into the active curve, from frames
        // taken with the lamp on only; then the switch, and live again.
        TFaultNotices::For(*this, Run).LampOnForBlank();
        StdSheet->BeginBlank(true);
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    const bool otherLoop = Run.ManualRunning || Run.TimeAcqRunning;
    const int32_t led = otherLoop || FClosed ? TorvaneOk : TFaultNotices::For(*this, Run).LampOnForBlank();
    if (const std::string why = led != TorvaneOk ? LampProblem(true) : ""; !why.empty()) {
        // The instrument is there but its lamp did not go on: no blank under
        // the wrong light, and the button shows the reference mode off.
        tbnAbsorp->setChecked(false);
        StoreAbsorpButtons();
        TFaultNotices::For(*this, Run).TellBlankRefused(why);
        UpdateInstrumentStatus();
        return;
    }
    if (!otherLoop && !FClosed && led == TorvaneOk) {
        // Idle with an instrument: one averaged acquisition into the active
        // curve becomes the reference; the display stays idle afterwards.
        StdSheet->BeginBlank(false);
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        StartRealTime();  // runs ChangeAbsorption when the acquisition ends
        return;
    }
    // No instrument answers: the stored curve (for instance one read from a
    // file) serves as the reference.
    StdSheet->BlankFromStoredCurve();
    ChangeAbsorption();
}

void TIHM::tbnRepPlateClick()
{
    StoreAbsorpButtons();
    UpdateModes();
    ChangeAbsorbance();
    RefreshAllDisplays();
    SetLED(tbnAbsorp->isChecked());
}

void TIHM::ChangeAbsorption()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    const bool pending = Run.AbsorbancePending;
    Run.AbsorbancePending = false;
    if (tbnAbsorp->isChecked() && pending && !StdSheet->BlankTaken()) {
        // The acquisition meant for the blank did not complete (stopped, or
        // no frame came): what the slot holds is not the blank, so the
        // reference mode is not entered.
        tbnAbsorp->setChecked(false);
        StoreAbsorpButtons();
        if (!FClosed)
            ShowMessage(this, tr("The blank was not measured: the reference mode stays off."), tr("Information"),
                        TMsgIcon::Information, mbOk);
    }
    // The frames of the blank came, but the lamp was refused meanwhile (a
    // switch sent while live ran is sent between frames).
    const std::string lampRefused = tbnAbsorp->isChecked() && pending && StdSheet->BlankTaken() ? LampProblem(true) : "";
    if (!lampRefused.empty()) {
        tbnAbsorp->setChecked(false);
        StoreAbsorpButtons();
    }
    if (tbnAbsorp->isChecked()) {
        const int slot = GlobalState.ActiveCurve >= 0 && GlobalState.ActiveCurve < CurveSlotCount
                             ? GlobalState.ActiveCurve
                             : 1;
        TakeReferenceFromSlot(slot);
    }
    StdSheet->BlankDone();
    UpdateModes();
    ChangeAbsorbance();
    RefreshAllDisplays();
    if (!lampRefused.empty()) {
        TFaultNotices::For(*this, Run).TellBlankRefused(lampRefused);
        UpdateInstrumentStatus();
        return;
    }
    SetLED(tbnAbsorp->isChecked());
    if (pending && StdSheet->BlankRestartsLive() && tbnAbsorp->isChecked()) {
        // Live display again, now measured against the reference; never once
        // the window has closed (the instrument is closed by then).
        if (!FClosed) {
            tbtnRealTime->setChecked(true);
            tbtnRealTimeClick();
        }
    }
}

void TIHM::UpdateModes()
{
    GlobalState.ReferenceMode = tbnAbsorp->isChecked();
    GlobalState.CorrectionOn = tbnRepPlate->isChecked();
}

void TIHM::ChangeAbsorbance()
{
    if (GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay) {
        GlobalState.YUnitText = UnitAbsorbance;
        StdSheet->ShowAbsorbance(true);
        if (Run.ConcentrationMode)
            GlobalState.YUnitText = UnitConcentration;
        CinSheet->SetYDisplay(Run.ConcentrationMode ? TTimePage::TYDisplay::Concentration
                                                    : TTimePage::TYDisplay::Absorbance);
    } else {
        GlobalState.YUnitText = UnitPercent;
        StdSheet->ShowAbsorbance(false);
        CinSheet->SetYDisplay(TTimePage::TYDisplay::Percent);
    }
}
