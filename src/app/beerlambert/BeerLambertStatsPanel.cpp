/*
 * Keeps the statistics frame of the Beer-Lambert page current and in place. The constructor builds
 * the labels and the readings spin box, then installs the panel as event filter on the page and on
 * the anchor, right and limit widgets. Their resize and move events call Place, which fits the
 * frame below the anchor. Showing the page refreshes at once and starts a 250 ms timer, and hiding
 * it stops the timer. Each tick calls Refresh, which pulls standards, absorbance, spline choice
 * and trusted limit from the owner's functions, returns early when none changed, and otherwise
 * refits the line and rewrites the three labels.
 */
#include "app/beerlambert/BeerLambertStatsPanel.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Scientific notation with a capital E and the given digits after the point, e.g. Exp(0.000123, 3)
// gives "1.230E-04".
QString Exp(double v, int digits)
{
    return QString::number(v, 'E', digits);
}

// True only for lists of equal length whose points match pair by pair, in order, with exact
// floating-point equality.
bool SameStandards(const std::vector<TManualRefPoint>& a, const std::vector<TManualRefPoint>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TManualRefPoint& x, const TManualRefPoint& y) {
        return x.Absorbance == y.Absorbance && x.Concentration == y.Concentration;
    });
}

}  // namespace

TBeerLambertStatsPanel::TBeerLambertStatsPanel(QWidget* page, QWidget* anchor, QWidget* right, QWidget* limit)
    : QFrame(page), FAnchor(anchor), FRight(right), FLimit(limit), FTimer(new QTimer(this))
{
    setObjectName("pnlBeerLambertStats");
    setFrameShape(QFrame::StyledPanel);
    lblEquation = new QLabel(this);
    lblEquation->setObjectName("lblLineEquation");
    lblEquation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblEquation->setWordWrap(true);
    lblResiduals = new QLabel(this);
    lblResiduals->setObjectName("lblResiduals");
    lblResiduals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblReading = new QLabel(this);
    lblReading->setObjectName("lblReading");
    lblReading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblReading->setWordWrap(true);
    QFont bold = lblReading->font();
    bold.setBold(true);
    lblReading->setFont(bold);
    spnReplicates = new QSpinBox(this);
    spnReplicates->setObjectName("spnReplicates");
    // From 1 to 100 readings; ReadConcentration gets this count as the number averaged.
    spnReplicates->setRange(1, 100);
    spnReplicates->setValue(1);
    spnReplicates->setToolTip(tr("Number of readings of the unknown averaged: more readings, smaller u(c)"));
    auto* replicates = new QHBoxLayout;
    replicates->addWidget(new QLabel(tr("Readings of the unknown:"), this));
    replicates->addWidget(spnReplicates);
    replicates->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(lblEquation);
    layout->addWidget(lblResiduals);
    layout->addLayout(replicates);
    layout->addWidget(lblReading);
    layout->addStretch(1);
    // A new count redraws at once rather than at the next tick; Refresh sees the changed count, so
    // it does not skip.
    connect(spnReplicates, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Refresh(); });

    // Every watched widget's resize or move re-places the panel, but only the page's own show and
    // hide drive the timer.
    page->installEventFilter(this);
    if (FAnchor)
        FAnchor->installEventFilter(this);
    for (QWidget* w : {FRight, FLimit})
        if (w)
            w->installEventFilter(this);
    // The page's loop and its grid change the standards and the absorbance
    // in many places; the panel looks at them a few times a second while it
    // is shown and redraws only on a change.
    FTimer->setInterval(250);
    connect(FTimer, &QTimer::timeout, this, [this] { Refresh(); });
    // Fits the panel to the widgets' present geometry before any resize or move event arrives.
    Place();
}

int TBeerLambertStatsPanel::Replicates() const { return spnReplicates->value(); }
void TBeerLambertStatsPanel::SetReplicates(int n) { spnReplicates->setValue(n); }

// Never consumes an event: after reacting, each one is passed on to QFrame's filter.
bool TBeerLambertStatsPanel::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        Place();
        break;
    case QEvent::Show:
        // Show and Hide of the anchor, right or limit widgets are ignored here.
        if (watched == parent()) {
            Refresh();
            // Refresh runs before the timer starts, so the first view is current rather than a
            // tick late.
            FTimer->start();
        }
        break;
    case QEvent::Hide:
        if (watched == parent())
            FTimer->stop();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, e);
}

void TBeerLambertStatsPanel::Place()
{
    auto* page = parentWidget();
    // Without a parent or an anchor the panel keeps whatever geometry it has.
    if (!page || !FAnchor)
        return;
    const int x = FAnchor->x();
    const int y = FAnchor->y() + FAnchor->height() + 6;
    // With the anchor at x = 10 and the right widget at x = 500 (past 160), the right edge is 494;
    // with no right widget, or one at 160 or less, it is min(400, page width - 4).
    const int right = FRight && FRight->x() > x + 150 ? FRight->x() - 6 : std::min(x + 390, page->width() - 4);
    // The limit widget counts only when it starts below the panel's top; otherwise the panel runs
    // to 4 pixels above the page's bottom.
    const int bottom = FLimit && FLimit->y() > y ? FLimit->y() - 6 : page->height() - 4;
    // Width is kept at 150 or more and height at the layout's minimum hint or more, even if that
    // overlaps the right or limit widget.
    setGeometry(x, y, std::max(150, right - x), std::max(minimumSizeHint().height(), bottom - y));
}

void TBeerLambertStatsPanel::Refresh()
{
    // An unset function gives empty standards, a NaN absorbance, no spline or a NaN trusted limit.
    const std::vector<TManualRefPoint> standards = Standards ? Standards() : std::vector<TManualRefPoint>{};
    const double a = Absorbance ? Absorbance() : std::nan("");
    const bool spline = SplineChosen && SplineChosen();
    const int replicates = Replicates();
    // NaN never equals itself, so a missing absorbance is remembered as -1 to let the unchanged
    // test below match; the trusted limit gets the same treatment.
    const double shownA = std::isfinite(a) ? a : -1.0;
    const double trusted = MaxTrusted ? MaxTrusted() : std::nan("");
    const double shownTrusted = std::isfinite(trusted) ? trusted : -1.0;
    // Nothing changed since the last drawing: the labels and FLine/FReading stay as they are.
    if (FShownValid && SameStandards(standards, FShownStandards) && shownA == FShownAbsorbance &&
        replicates == FShownReplicates && spline == FShownSpline && shownTrusted == FShownTrusted)
        return;
    // The inputs are recorded before the fit, so a failing fit is not retried until an input
    // changes.
    FShownTrusted = shownTrusted;
    FShownValid = true;
    FShownStandards = standards;
    FShownAbsorbance = shownA;
    FShownReplicates = replicates;
    FShownSpline = spline;

    FLine = FitBeerLambertLine(standards);
    // The message is chosen by the count alone: fewer than 2 standards, otherwise equal
    // absorbances.
    if (!FLine.Ok) {
        lblEquation->setText(standards.size() < 2 ? tr("Line: at least 2 standards are needed.")
                                                  : tr("Line: the standards' absorbances are all equal."));
        lblResiduals->clear();
        lblReading->clear();
        FReading = {};
        return;
    }
    // The sign is written separately and the intercept as its magnitude, so slope 0.0123 and
    // intercept -0.00045 read "C = 1.230E-02 × A - 4.500E-04 mol/L".
    QString equation = QString::fromUtf8("C = %1 \u00D7 A %2 %3 mol/L")
                           .arg(Exp(FLine.Slope, 3), FLine.Intercept < 0 ? "-" : "+",
                                Exp(std::fabs(FLine.Intercept), 3));
    equation += "\n" + QString::fromUtf8("R\u00B2 = %1").arg(QString::number(FLine.R2, 'f', 5));
    if (spline)
        equation += "  " + tr("(least-squares line; the spline is drawn)");
    lblEquation->setText(equation);
    QStringList residuals;
    // Bounded by both sizes so a residual list that differs in length from the standards cannot
    // index past either; residual i goes with standard i.
    for (size_t i = 0; i < FLine.Residuals.size() && i < standards.size(); ++i)
        residuals << QString::fromUtf8("A = %1: %2 mol/L")
                         .arg(QString::number(standards[i].Absorbance, 'f', 3), Exp(FLine.Residuals[i], 2));
    lblResiduals->setText(tr("Residuals (C - line):") + "\n" + residuals.join("\n"));

    // No reading for a missing absorbance or one at 3.0 or above; the line and residuals stay
    // shown.
    if (!std::isfinite(a) || a >= 3.0) {
        FReading = {};
        lblReading->setText(tr("Unknown: no absorbance read."));
        return;
    }
    // The trusted limit is passed even when NaN.
    FReading = ReadConcentration(FLine, a, replicates, trusted);
    // ConcentrationText gets a copy without its Note, while FReading keeps the note for Reading().
    TConcentrationReading plain = FReading;
    plain.Note.clear();
    QString text = QString::fromStdString(ConcentrationText(plain));
    // A valid reading without u(c) gets a hint about the number of standards.
    if (FReading.Ok && !FReading.HasUncertainty)
        text += "  " + tr("(u(c) needs 3 standards or more)");
    QStringList flags;
    if (FReading.Extrapolated)
        flags << tr("extrapolated: the absorbance lies outside the standards");
    if (FReading.AboveTrusted)
        flags << tr("above the absorbance the instrument can trust");
    if (!flags.isEmpty())
        text += "\n" + flags.join("; ");
    lblReading->setText(text);
    // Red only when a flag was added; an empty style sheet returns the label to its default
    // colour.
    lblReading->setStyleSheet(flags.isEmpty() ? QString() : QString("color: #b00000"));
}
