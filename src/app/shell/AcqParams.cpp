/*
 * Builds a modal dialog that edits the acquisition settings held in GlobalState, the trigger entry
 * of the Spectrum toolbar table, and the instrument library box. Every show reloads the controls
 * from that state through LoadFromState, so edits from a cancelled opening are not kept. On "Ok",
 * the library box stores itself first, and the dialog stops there if it refuses. Otherwise
 * StoreToState writes each control back and calls the main window's matching Change method, then
 * the time page is prepared and all displays are refreshed before the dialog closes.
 */
#include "app/shell/AcqParams.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "app/instrument/InstrumentLibraryBox.h"
#include "instrument/Acquisition.h"
#include "processing/Saisie.h"

TfrmSetAcqPara::TfrmSetAcqPara(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSetAcqPara");
    setWindowTitle(tr("Acquisition parameters"));
    setModal(true);
    auto* top = new QVBoxLayout(this);

    auto* gbxMoy = new QGroupBox(tr("Averaging"), this);
    auto* gm = new QGridLayout(gbxMoy);
    ebxNbMoyAcq = new QLineEdit(gbxMoy);
    ebxNbMoyAcq->setObjectName("ebxNbMoyAcq");
    ebxNbMoyAcq->setMaximumWidth(60);
    gm->addWidget(new QLabel(tr("Averaging with"), gbxMoy), 0, 0);
    gm->addWidget(ebxNbMoyAcq, 0, 1);
    gm->addWidget(new QLabel(tr("acquisition(s)"), gbxMoy), 0, 2);
    gm->addWidget(new QLabel(tr("Advice : 5 to 10"), gbxMoy), 1, 0, 1, 3);
    gm->addWidget(new QLabel(tr("Effect : Decrease noise effect, increase acquisition delay"), gbxMoy), 2, 0,
                  1, 3);
    top->addWidget(gbxMoy);

    auto* gbxFilter = new QGroupBox(tr("Filtering"), this);
    auto* gf = new QGridLayout(gbxFilter);
    tbrFilterCoef = new QSlider(Qt::Horizontal, gbxFilter);
    tbrFilterCoef->setObjectName("tbrFilterCoef");
    // Four positions, 1 to 4, stand for None, Low, Medium and High; the stored filter level is the
    // position minus one.
    tbrFilterCoef->setRange(1, 4);
    tbrFilterCoef->setPageStep(1);
    tbrFilterCoef->setTickPosition(QSlider::TicksBelow);
    tbrFilterCoef->setTickInterval(1);
    gf->addWidget(tbrFilterCoef, 0, 0, 1, 4);
    const char* marks[4] = {QT_TR_NOOP("None"), QT_TR_NOOP("Low"), QT_TR_NOOP("Medium"), QT_TR_NOOP("High")};
    // Each label sits in the column of its tick: the first is left-aligned, the last right-aligned
    // and the two middle ones centred, so the words line up under the slider's ends.
    for (int i = 0; i < 4; ++i)
        gf->addWidget(new QLabel(tr(marks[i]), gbxFilter), 1, i,
                      i == 0 ? Qt::AlignLeft : (i == 3 ? Qt::AlignRight : Qt::AlignCenter));
    gf->addWidget(new QLabel(tr("Advice : Low"), gbxFilter), 2, 0, 1, 4);
    gf->addWidget(new QLabel(tr("Effect: Spectral smoothing"), gbxFilter), 3, 0, 1, 4);
    top->addWidget(gbxFilter);

    chkAbsorbance = new QCheckBox(tr("Display in absorbance"), this);
    chkAbsorbance->setObjectName("chkAbsorbance");
    top->addWidget(chkAbsorbance);

    gbxTrigger = new QGroupBox(tr("Trigger"), this);
    auto* gt = new QVBoxLayout(gbxTrigger);
    chkTrigger = new QCheckBox(tr("Run external triggering"), gbxTrigger);
    chkTrigger->setObjectName("chkTrigger");
    gt->addWidget(chkTrigger);
    top->addWidget(gbxTrigger);
    // The group stays hidden, but its check box is still loaded on every show and stored on every
    // Ok.
    gbxTrigger->hide();

    gbxCinetique = new QGroupBox(tr("Time acquisition"), this);
    gbxCinetique->setObjectName("gbxCinetique");
    auto* gc = new QVBoxLayout(gbxCinetique);
    chkAllTS = new QCheckBox(tr("Display all time spectrum"), gbxCinetique);
    chkAllTS->setObjectName("chkAllTS");
    gc->addWidget(chkAllTS);
    top->addWidget(gbxCinetique);
    gbxCinetique->hide();  // shown once the start-up has run

    gbxLibrary = new TInstrumentLibraryBox(this);
    top->addWidget(gbxLibrary);

    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A bad character is reported while typing.
    connect(ebxNbMoyAcq, &QLineEdit::textEdited, this, [](const QString& text) {
        double v = 0;
        CheckEntry(text.toStdU16String(), v);
    });
}

void TfrmSetAcqPara::LoadFromState()
{
    ebxNbMoyAcq->setText(QString::asprintf("%d", GlobalState.NbMoyAcq));
    // The slider position is the level plus one: level 1 (Low) puts the slider at 2.
    tbrFilterCoef->setValue(GlobalState.FilterLevel + 1);
    chkAbsorbance->setChecked(GlobalState.AbsorbanceDisplay);
    // The trigger flag lives as the pressed state of the trigger entry in the Spectrum toolbar
    // table, not in GlobalState.
    chkTrigger->setChecked(TbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger));
    chkAllTS->setChecked(GlobalState.AllTimeSpectra);
    gbxLibrary->Load();
}

void TfrmSetAcqPara::showEvent(QShowEvent* e)
{
    // Loading before the base handler means each opening shows the present state, dropping edits
    // from a cancelled earlier opening.
    LoadFromState();
    QDialog::showEvent(e);
}

void TfrmSetAcqPara::StoreToState()
{
    // A text that is no number is refused with the parser's message and the
    // averaging in force is kept, rather than read as 0 (one frame).
    double v = 0;
    TEntryMessage refused;
    if (ReadTypedNumber(ebxNbMoyAcq->text().toStdU16String(), v, refused) < 0) {
        ShowMessage(nullptr, CoreText(refused.Text), CoreText(refused.Caption),
                    TMsgIcon::Error, mbOk);
        v = GlobalState.NbMoyAcq;
    }
    // Far-out values are brought near the range first, so that the
    // conversion to an integer stays defined.
    const double r = std::nearbyint(std::clamp(v, -1000.0, 1000.0));
    // Under the default rounding mode, "3.5" becomes 4 and "2.5" becomes 2; "1e9" is clamped to
    // 1000 first, and ClampAveraging receives 1000.
    int32_t n = static_cast<int32_t>(r);
    ClampAveraging(n);
    GlobalState.NbMoyAcq = n;
    if (IHM)
        IHM->ChangeAveraging();

    // Inverse of the load: slider position 2 stores level 1.
    GlobalState.FilterLevel = tbrFilterCoef->value() - 1;
    if (IHM)
        IHM->ChangeFiltering();

    // ChangeAbsorbance is called only when the box differs from the state; an unchanged box writes
    // nothing.
    if (chkAbsorbance->isChecked() != GlobalState.AbsorbanceDisplay) {
        GlobalState.AbsorbanceDisplay = chkAbsorbance->isChecked();
        if (IHM)
            IHM->ChangeAbsorbance();
    }

    // The table is written before ChangeTrigger is called, so that call happens with the new
    // pressed state already in place.
    SetTbPressed(ToolbarTableOf(TScreenMode::Spectrum), TToolbarEntry::tbnTrigger, chkTrigger->isChecked());
    if (IHM)
        IHM->ChangeTrigger();

    GlobalState.AllTimeSpectra = chkAllTS->isChecked();
}

void TfrmSetAcqPara::btnOkClick()
{
    // If the library box refuses, the dialog stays open and none of the other settings are stored.
    if (!gbxLibrary->Store())
        return;
    StoreToState();
    // These run after StoreToState, so the time page and displays are prepared with the settings
    // just written.
    if (IHM) {
        IHM->CinSheet->PrepareTimeAcquisition();
        IHM->RefreshAllDisplays();
    }
    accept();
}
