/*
 * Collects a total acquisition time and a step delay for a time series, shows the smallest and
 * largest step that the integration time and averaging allow, and writes a note on how many
 * spectra the series will hold and how an out-of-range step is brought within the limits. A box is
 * checked when it is left or confirmed (CheckTimeBox), and a bad text is told only once until it
 * changes. Enter moves focus through the boxes instead of pressing Start. showEvent fills the
 * boxes from GlobalState, and btnValiderClick writes them back only when both read well. Computing
 * the minimum also sets Run.TimeAcqReady.
 */
#include "app/time/TimeAcq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/engine/RunState.h"
#include "global/Global.h"
#include "instrument/TimeSeries.h"
#include "processing/Saisie.h"
#include "processing/TypedValues.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"

namespace {

// snprintf into a 128-byte buffer truncates instead of overflowing. The format must take one
// double, then a C string when a unit is given; the result is read as Latin-1.
QString Formatted(const char* format, double v, const char* unit = nullptr)
{
    char buf[128];
    if (unit)
        std::snprintf(buf, sizeof buf, format, v, unit);
    else
        std::snprintf(buf, sizeof buf, format, v);
    return QString::fromLatin1(buf);
}

// ParseEntry's result is ignored, so the value returned is whatever it left in v, starting from
// 0.0.
double SilentValue(const QLineEdit* box)
{
    double v = 0.0;
    ParseEntry(box->text().toStdU16String(), v);
    return v;
}

// A box's text once told as bad is not told again until it changes (the box
// is left again when a message box closes).
const char* const ToldProperty = "toldText";

// Any box other than ebxTotalTime counts as the step box.
TTimeField FieldOf(const TfrmSetAcq& d, const QLineEdit* box)
{
    return box == d.ebxTotalTime ? TTimeField::TotalTime : TTimeField::TimeStep;
}

void TellBadEntry(TfrmSetAcq& d, QLineEdit* box, const TEntryMessage& m)
{
    // The text is recorded as told before the message box opens, so the editingFinished that fires
    // when the box loses focus to the message finds it already told.
    box->setProperty(ToldProperty, box->text());
    const QString field = FieldOf(d, box) == TTimeField::TotalTime ? TfrmSetAcq::tr("Acquisition time")
                                                                    : TfrmSetAcq::tr("Step delay");
    ShowMessage(&d, field + ": " + CoreText(m.Text), CoreText(m.Caption), TMsgIcon::Error, mbOk);
}

void CheckTimeBox(TfrmSetAcq& d, QLineEdit* box)
{
    // Leaving a box for "Start": Start reads both boxes and tells what is wrong.
    if (QApplication::focusWidget() == d.btnValider)
        return;
    double v = 0.0;
    // An empty message means the text is a usable value for that field.
    const TEntryMessage m = CheckTimeSetting(FieldOf(d, box), box->text().toStdU16String(), v);
    if (m.IsEmpty())
        box->setProperty(ToldProperty, QVariant());
    else if (box->property(ToldProperty).toString() != box->text() || !box->property(ToldProperty).isValid())
        TellBadEntry(d, box, m);
}

}  // namespace

TfrmSetAcq::TfrmSetAcq(TRunState& run, QWidget* parent) : QDialog(parent), Run(run)
{
    setObjectName("frmSetAcq");
    setWindowTitle(tr("Acquisition"));
    setModal(true);
    // Grid rows: 0 and 1 hold the boxes with their unit, 2 the limits, 3 the note, 4 the parameter
    // labels, and 5 the buttons.
    auto* g = new QGridLayout(this);
    ebxTotalTime = new QLineEdit(this);
    ebxTotalTime->setObjectName("ebxTotalTime");
    ebxTimeStep = new QLineEdit(this);
    ebxTimeStep->setObjectName("ebxTimeStep");
    lblPasMin = new QLabel(this);
    lblPasMax = new QLabel(this);
    g->addWidget(new QLabel(tr("Acquisition time :"), this), 0, 0);
    g->addWidget(ebxTotalTime, 0, 1);
    g->addWidget(new QLabel(tr("s"), this), 0, 2);
    g->addWidget(new QLabel(tr("Step delay :"), this), 1, 0);
    g->addWidget(ebxTimeStep, 1, 1);
    g->addWidget(new QLabel(tr("s"), this), 1, 2);
    g->addWidget(lblPasMin, 2, 0);
    g->addWidget(lblPasMax, 2, 1, 1, 2);
    lblStepNote = new QLabel(this);
    lblStepNote->setObjectName("lblStepNote");
    lblStepNote->setWordWrap(true);
    g->addWidget(lblStepNote, 3, 0, 1, 3);
    auto* box = new QGroupBox(tr("Acquisition parameters"), this);
    auto* v = new QVBoxLayout(box);
    lblSensi = new QLabel(box);
    lblMoyenne = new QLabel(box);
    lblFiltre = new QLabel(box);
    lblAutoGain = new QLabel(box);
    for (QLabel* l : {lblSensi, lblMoyenne, lblFiltre, lblAutoGain})
        v->addWidget(l);
    g->addWidget(box, 4, 0, 1, 3);
    btnValider = new QPushButton(tr("&Start"), this);
    btnValider->setObjectName("btnValider");
    // Start is the default button, but eventFilter takes Enter inside the boxes so that it does
    // not start the series from there.
    btnValider->setDefault(true);
    btnAnnuler = new QPushButton(tr("&Cancel"), this);
    btnAnnuler->setObjectName("btnAnnuler");
    g->addWidget(btnValider, 5, 1);
    g->addWidget(btnAnnuler, 5, 2);
    setTabOrder(ebxTotalTime, ebxTimeStep);
    setTabOrder(ebxTimeStep, btnValider);
    setTabOrder(btnValider, btnAnnuler);
    connect(btnValider, &QPushButton::clicked, this, [this] { btnValiderClick(); });
    connect(btnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* box : {ebxTotalTime, ebxTimeStep}) {
        box->installEventFilter(this);
        // Checked when left or confirmed, not at every keystroke.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { CheckTimeBox(*this, box); });
    }
    // The limits and the note follow what is typed at once.
    connect(ebxTotalTime, &QLineEdit::textEdited, this, [this] { RefreshLimits(); });
    // A step edit only redoes the note, because the limits depend only on the total and the global
    // integration time and averaging.
    connect(ebxTimeStep, &QLineEdit::textEdited, this, [this] { RefreshStepNote(); });
}

double TfrmSetAcq::TypedTotal() const { return SilentValue(ebxTotalTime); }

double TfrmSetAcq::AcqMinTime()
{
    // Every call sets the ready flag, even from the display refreshes.
    Run.TimeAcqReady = true;
    return ::AcqMinTime(TypedTotal(), GlobalState.IntegrationTime, GlobalState.NbMoyAcq);
}

// It goes through AcqMinTime, so it also sets Run.TimeAcqReady.
double TfrmSetAcq::AcqMaxTime() { return ::AcqMaxTime(AcqMinTime(), TypedTotal()); }

void TfrmSetAcq::RefreshLimits()
{
    // For example, a minimum of 0.5 gives "Min : 0.50 s".
    lblPasMin->setText(Formatted("Min : %4.2f %s", AcqMinTime(), "s"));
    lblPasMax->setText(Formatted("Max : %4.2f %s", AcqMaxTime(), "s"));
    RefreshStepNote();
}

void TfrmSetAcq::RefreshStepNote()
{
    double total = 0.0, step = 0.0;
    // The note is cleared when either box does not hold a usable value.
    if (!CheckTimeSetting(TTimeField::TotalTime, ebxTotalTime->text().toStdU16String(), total).IsEmpty() ||
        !CheckTimeSetting(TTimeField::TimeStep, ebxTimeStep->text().toStdU16String(), step).IsEmpty()) {
        lblStepNote->clear();
        return;
    }
    const double lo = ::AcqMinTime(total, GlobalState.IntegrationTime, GlobalState.NbMoyAcq);
    const double hi = ::AcqMaxTime(lo, total);
    // For example, with lo 0.5, hi 10 and a typed step of 0.2, the series is planned at 0.5.
    const double taken = std::clamp(step, lo, hi);
    const auto seconds = [](double v) { return QString::number(v, 'f', 2); };
    // The first count is at the step that will be used; the second is at the minimum step, which
    // gives the most spectra.
    QString note = tr("Spectra: %1 (at most %2 in %3 s).")
                       .arg(PlanSeries(total, taken).NbSpectra)
                       .arg(PlanSeries(total, lo).NbSpectra)
                       .arg(seconds(total));
    if (step < lo) {
        // The slower of the two rules sets the minimum: the time one averaged
        // spectrum takes, or the room for the spectra a series can hold.
        const double perSpectrum =
            ((GlobalState.IntegrationTime + 100.0) * GlobalState.NbMoyAcq + 50.0) / 1000.0;
        // With a total of 60 s, total / 400 is 0.15; since 0.65 ≥ 0.15, the per-spectrum reason is
        // the one told.
        if (perSpectrum >= total / 400.0)
            note += " " + tr("The step will be raised to %1 s: one spectrum takes %2 s (averaging %3).")
                              .arg(seconds(lo))
                              .arg(seconds(perSpectrum))
                              .arg(GlobalState.NbMoyAcq);
        else
            note += " " + tr("The step will be raised to %1 s: a series holds at most %2 spectra.")
                              .arg(seconds(lo))
                              .arg(PlanSeries(total, lo).NbSpectra);
    } else if (step > hi) {
        // A step above the maximum is brought down to hi, and the note gives the count at hi.
        note += " " + tr("The step will be lowered to %1 s: the series then holds %2 spectra.")
                          .arg(seconds(hi))
                          .arg(PlanSeries(total, hi).NbSpectra);
    }
    lblStepNote->setText(note);
}

void TfrmSetAcq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ebxTotalTime->setText(Formatted("%4.2f", GlobalState.TotalTime));
    // The step offered is never below the minimum shown (rounded up, so that
    // the text itself is not below it either).
    const double lo = std::ceil(AcqMinTime() * 100.0 - 1e-9) / 100.0;
    // A stored step larger than the minimum is kept as it is.
    ebxTimeStep->setText(Formatted("%4.2f", std::max(GlobalState.TimeStep, lo)));
    // The limits and the note are computed only after both texts are set, since they read the
    // boxes.
    RefreshLimits();
    ebxTotalTime->setFocus();
    ebxTotalTime->selectAll();
}

bool TfrmSetAcq::eventFilter(QObject* watched, QEvent* e)
{
    // Enter moves on through the boxes instead of pressing the default button.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ebxTotalTime) {
                // The limits are refreshed on Enter as well, then the step box gets focus with its
                // text selected so it can be typed over.
                RefreshLimits();
                ebxTimeStep->setFocus();
                ebxTimeStep->selectAll();
                // Returning true consumes the key, so the dialog's default button is not pressed.
                return true;
            }
            if (watched == ebxTimeStep) {
                // From the step box, Enter only moves focus to Start; a further Enter there
                // presses it.
                btnValider->setFocus();
                return true;
            }
        }
    }
    // All other events go through the normal dialog handling.
    return QDialog::eventFilter(watched, e);
}

void TfrmSetAcq::btnValiderClick()
{
    // Nothing starts from a box that does not hold a usable number: each
    // bad box is told, and the dialog stays for it to be mended.
    const TTimeSettingsRead r = ReadTimeSettings(ebxTotalTime->text().toStdU16String(),
                                                 ebxTimeStep->text().toStdU16String(), GlobalState.IntegrationTime,
                                                 GlobalState.NbMoyAcq);
    if (!r.Ok) {
        for (const auto& [field, message] : r.Problems)
            TellBadEntry(*this, field == TTimeField::TotalTime ? ebxTotalTime : ebxTimeStep, message);
        // Focus goes to the first box with a problem, or to the total box when no problem is
        // listed.
        QLineEdit* first = r.Problems.empty() || r.Problems.front().first == TTimeField::TotalTime ? ebxTotalTime
                                                                                                    : ebxTimeStep;
        first->setFocus();
        first->selectAll();
        return;
    }
    // The values stored are the ones ReadTimeSettings returned, not the raw texts.
    Run.TimeAcqReady = true;
    GlobalState.TimeStep = r.TimeStep;
    GlobalState.TotalTime = r.TotalTime;
    accept();
}
