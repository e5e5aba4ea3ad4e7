/*
 * Builds the fit dialog and turns its fields into TKineticsSettings and its results into text.
 * Settings reads the order, the final-value flag and the window bounds; an empty bound becomes
 * infinite. ResultLines and ProblemText format a TKineticsFit for the label, the print and the
 * exports. ShowResult and ShowProblem set the label and enable Save only for a successful fit. The
 * buttons only emit signals; the fitting is left to whoever connects them.
 */
#include "app/kinetics/FitDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/CoreTexts.h"
#include "processing/Saisie.h"

namespace {

// 'g' format with a count of significant digits: Num(0.000123456, 4) gives "0.0001235", and very
// large or small values switch to exponent notation.
QString Num(double v, int significant)
{
    return QString::number(v, 'g', significant);
}

// An empty box leaves the window open on that side.
bool Bound(const QLineEdit* box, double open, double& value)
{
    // Trimmed, so a box holding only spaces counts as empty and opens that side.
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value = open;
        return true;
    }
    double v = 0.0;
    // A negative ParseEntry result marks text that is not a number; infinities and NaN are refused
    // too, so only an empty box gives an infinite bound. On failure value is left untouched.
    if (ParseEntry(text.toStdU16String(), v) < 0 || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The unit of k depends on the order. Order 1 is always per second; order 0 is the quantity per
// second; order 2 is the inverse quantity per second. For example, order 2 with Concentration
// gives L·mol⁻¹·s⁻¹, and Percent and Transmission share the % forms.
QString Unit(const TKineticsFit& fit)
{
    const int order = fit.Model.Order;
    if (order == 1)
        return QString::fromUtf8("s\u207B\u00B9");
    switch (fit.Quantity) {
    case TKineticsQuantity::Concentration:
        return order == 0 ? QString::fromUtf8("mol\u00B7L\u207B\u00B9\u00B7s\u207B\u00B9")
                          : QString::fromUtf8("L\u00B7mol\u207B\u00B9\u00B7s\u207B\u00B9");
    case TKineticsQuantity::Absorbance:
        return order == 0 ? QString::fromUtf8("A\u00B7s\u207B\u00B9") : QString::fromUtf8("A\u207B\u00B9\u00B7s\u207B\u00B9");
    case TKineticsQuantity::Percent:
    case TKineticsQuantity::Transmission:
        return order == 0 ? QString::fromUtf8("%\u00B7s\u207B\u00B9") : QString::fromUtf8("%\u207B\u00B9\u00B7s\u207B\u00B9");
    }
    // Only reached for a quantity outside the switch: k is then shown without a unit.
    return {};
}

}  // namespace

TFitDialog::TFitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFit");
    setWindowTitle(tr("Rate law of the time section"));
    cbxOrder = new QComboBox(this);
    cbxOrder->setObjectName("cbxOrder");
    cbxOrder->addItems({tr("Order 0"), tr("Order 1"), tr("Order 2"), tr("Best of the three")});
    // Index 3 is "Best of the three"; the item order must match the choices table in Settings.
    cbxOrder->setCurrentIndex(3);
    chkFreeFinal = new QCheckBox(tr("Final value V\u221E fitted (else 0)"), this);
    chkFreeFinal->setObjectName("chkFreeFinal");
    chkFreeFinal->setChecked(true);
    ebxFrom = new QLineEdit(this);
    ebxFrom->setObjectName("ebxFitFrom");
    ebxFrom->setPlaceholderText(tr("first spectrum"));
    ebxTo = new QLineEdit(this);
    ebxTo->setObjectName("ebxFitTo");
    ebxTo->setPlaceholderText(tr("last spectrum"));
    lblResult = new QLabel(this);
    lblResult->setObjectName("lblFitResult");
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblResult->setMinimumWidth(420);
    lblResult->setWordWrap(true);
    btnFit = new QPushButton(tr("&Fit"), this);
    btnFit->setObjectName("btnFit");
    btnFit->setDefault(true);
    btnSave = new QPushButton(tr("&Save result ..."), this);
    btnSave->setObjectName("btnSaveFit");
    // Stays disabled until ShowResult receives a successful fit.
    btnSave->setEnabled(false);
    btnClear = new QPushButton(tr("&Remove the fit"), this);
    btnClear->setObjectName("btnClearFit");
    btnClose = new QPushButton(tr("&Close"), this);
    btnClose->setObjectName("btnCloseFit");

    auto* form = new QFormLayout;
    form->addRow(tr("Order:"), cbxOrder);
    form->addRow(QString(), chkFreeFinal);
    form->addRow(tr("From (s):"), ebxFrom);
    form->addRow(tr("To (s):"), ebxTo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFit);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblResult, 1);
    layout->addLayout(buttons);

    connect(btnFit, &QPushButton::clicked, this, &TFitDialog::FitAsked);
    connect(btnSave, &QPushButton::clicked, this, &TFitDialog::SaveAsked);
    connect(btnClear, &QPushButton::clicked, this, &TFitDialog::ClearAsked);
    // Close only hides, so the typed settings and the last result remain when the dialog is shown
    // again.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);
}

bool TFitDialog::Settings(TKineticsSettings& settings, QString& why) const
{
    static constexpr TKineticsChoice choices[] = {TKineticsChoice::Order0, TKineticsChoice::Order1,
                                                  TKineticsChoice::Order2, TKineticsChoice::Best};
    // Combo indices map to this table by position; the clamp turns -1 (no selection) into Order0.
    settings.Choice = choices[std::clamp(cbxOrder->currentIndex(), 0, 3)];
    settings.FreeFinalValue = chkFreeFinal->isChecked();
    // The open bounds are -inf and +inf, so the order check below passes any window that has an
    // empty side.
    const double inf = std::numeric_limits<double>::infinity();
    if (!Bound(ebxFrom, -inf, settings.From)) {
        why = tr("The start of the time window is not a number.");
        return false;
    }
    if (!Bound(ebxTo, inf, settings.To)) {
        why = tr("The end of the time window is not a number.");
        return false;
    }
    // Equal bounds pass here; only a window that runs backwards is refused.
    if (settings.To < settings.From) {
        why = tr("The time window ends before it starts.");
        return false;
    }
    return true;
}

QStringList TFitDialog::ResultLines(const TKineticsFit& fit)
{
    // A failed fit gives a single line, its translated problem.
    if (!fit.Ok)
        return {ProblemText(fit)};
    const TKineticsModelFit& m = fit.Model;
    QStringList lines;
    QString model;
    switch (m.Order) {
    case 0: model = tr("Order 0: V = V0 - k t"); break;
    case 1: model = tr("Order 1: V = V\u221E + (V0 - V\u221E) e^(-k t)"); break;
    default: model = tr("Order 2: 1/(V - V\u221E) = 1/(V0 - V\u221E) + k t"); break;
    }
    if (fit.ChosenAsBest)
        model += " " + tr("(best fit quality of the three orders)");
    lines << model;
    // For example, order 1 with K 0.0123456 and KUncertainty 0.00034 gives "k = 0.01235 ± 0.00034
    // s⁻¹".
    lines << QString("k = %1 \u00B1 %2 %3").arg(Num(m.K, 4), Num(m.KUncertainty, 2), Unit(fit));
    if (m.HasHalfLife)
        lines << tr("Half-life: %1 \u00B1 %2 s").arg(Num(m.HalfLife, 4), Num(m.HalfLifeUncertainty, 2));
    else
        lines << tr("Half-life: none (the values do not fall towards 0)");
    lines << tr("R\u00B2 = %1, residual spread %2").arg(Num(m.R2, 5), Num(m.ResidualSd, 3));
    // Order 0 has no final value, so only V0 is listed.
    lines << (m.Order == 0 ? QString("V0 = %1").arg(Num(m.V0, 5))
                           : QString("V0 = %1, V\u221E = %2").arg(Num(m.V0, 5), Num(m.VInf, 5)));
    // The two-argument arg fills %1 and %2 with the times; the second arg call then fills %3 with
    // the point count.
    QString window = tr("Window: %1 to %2 s, %3 points").arg(Num(fit.T0, 6), Num(fit.TEnd, 6)).arg(fit.Points);
    if (fit.SkippedPoints > 0)
        window += ", " + tr("%1 left out").arg(fit.SkippedPoints);
    lines << window;
    return lines;
}

QString TFitDialog::ProblemText(const TKineticsFit& fit)
{
    const std::string& p = fit.Problem;
    // rfind(prefix, 0) == 0 is a starts-with test. Known core messages get a translated text that
    // may add detail such as the point count; only the zero-values case is matched anywhere in the
    // text, and anything else goes through CoreText.
    if (p.rfind("A rate needs at least 3 points", 0) == 0)
        return tr("A rate needs at least 3 points in the time window; it holds %1.").arg(fit.Points);
    if (p.rfind("The points of the time window all have the same time", 0) == 0)
        return tr("The points of the time window all have the same time.");
    if (p.rfind("The values do not change", 0) == 0)
        return tr("The values do not change over the time window: there is no rate to fit.");
    if (p.find("values at or below 0") != std::string::npos)
        return tr("Values at or below 0 cannot fall towards a final value of 0: let the final value be fitted.");
    if (p.rfind("No rate law could be fitted", 0) == 0)
        return tr("No rate law could be fitted to these points.");
    return CoreText(p);
}

void TFitDialog::ShowResult(const TKineticsFit& fit)
{
    lblResult->setText(ResultLines(fit).join("\n"));
    // Save follows the fit's success, so a failed fit cannot be saved.
    btnSave->setEnabled(fit.Ok);
}

void TFitDialog::ShowProblem(const QString& text)
{
    lblResult->setText(text);
    btnSave->setEnabled(false);
}
