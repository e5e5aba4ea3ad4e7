/*
 * Builds a modal dialog with four panels, each hidden until ShowPanel shows one, for editing the
 * look of the chart in view. On show, LoadFrom reads either the waterfall's 3D chart or the 2D
 * chart in view into the controls and into per-curve working arrays. Picking another curve swaps
 * the swatch and width list with those arrays, so edits to several curves build up before anything
 * is written. "Ok" calls ApplyTo on the chart chosen by the same test, which writes the working
 * copies, grid and cursor looks back and repaints. "Cancel" writes nothing. Colours travel as
 * 0x00BBGGRR integers held in each swatch's background palette.
 */
#include "app/shell/AffParams.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "app/graphs/MainGraphs.h"

namespace {

// A framed 40x20 box whose filled background, the palette's Window colour, is the colour it stands
// for; SwatchColor and SetSwatchColor read and write it.
QWidget* Swatch(QWidget* parent)
{
    auto* w = new QFrame(parent);
    w->setFrameShape(QFrame::Box);
    w->setFixedSize(40, 20);
    w->setAutoFillBackground(true);
    return w;
}

// List index i stands for a thickness of i + 1 pixels, as WidthOf and ShowWidth assume.
QComboBox* WidthList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->addItems({TIHMAff::tr("1 pixel"), TIHMAff::tr("2 pixels"), TIHMAff::tr("3 pixels")});
    return c;
}

// Style lists: 0 solid, 1 dot, 2 dash-dot; any other style leaves the list.
void ShowStyle(QComboBox* list, int penStyle)
{
    if (penStyle == mg::PenSolid())
        list->setCurrentIndex(0);
    else if (penStyle == mg::PenDot())
        list->setCurrentIndex(1);
    else if (penStyle == mg::PenDashDot())
        list->setCurrentIndex(2);
}

// Inverse of ShowStyle; an empty list, whose index is -1, gives solid.
int StyleOf(const QComboBox* list)
{
    switch (list->currentIndex()) {
    case 1: return mg::PenDot();
    case 2: return mg::PenDashDot();
    default: return mg::PenSolid();
    }
}

int WidthOf(const QComboBox* list) { return list->currentIndex() + 1; }

// A thickness outside the list falls back to the first entry: thickness 5 gives index 4, beyond
// the three entries, so "1 pixel" is shown.
void ShowWidth(QComboBox* list, int thickness)
{
    const int i = thickness - 1;
    list->setCurrentIndex(i >= 0 && i < list->count() ? i : 0);
}

}  // namespace

TIHMAff::TIHMAff(QWidget* parent) : QDialog(parent)
{
    setObjectName("IHMAff");
    setWindowTitle(tr("Display settings"));
    setModal(true);
    setFixedSize(505, 172);
    auto* top = new QVBoxLayout(this);
    auto* stack = new QWidget(this);
    auto* sl = new QVBoxLayout(stack);
    sl->setContentsMargins(0, 0, 0, 0);
    top->addWidget(stack, 1);

    pnlSignal = new QWidget(stack);
    pnlSignal->setObjectName("pnlSignal");
    {
        auto* gl = new QHBoxLayout(pnlSignal);
        auto* box = new QGroupBox(tr("Display"), pnlSignal);
        auto* g = new QGridLayout(box);
        g->addWidget(new QLabel(tr("Curve :"), box), 0, 0);
        cbxCourbe = new QComboBox(box);
        cbxCourbe->setObjectName("cbxCourbe");
        g->addWidget(cbxCourbe, 0, 1);
        lblSignalColor = new QLabel(tr("Color"), box);
        g->addWidget(lblSignalColor, 0, 2);
        shpSignal = Swatch(box);
        shpSignal->setObjectName("shpSignal");
        g->addWidget(shpSignal, 0, 3);
        btnColorSignal = new QPushButton(tr("Other ..."), box);
        g->addWidget(btnColorSignal, 0, 4);
        lblSignalWidth = new QLabel(tr("Thickness"), box);
        g->addWidget(lblSignalWidth, 1, 2);
        cbxSignalWidth = WidthList(box);
        cbxSignalWidth->setObjectName("cbxSignalWidth");
        g->addWidget(cbxSignalWidth, 1, 3, 1, 2);
        gl->addWidget(box);
    }
    pnlGrid = new QWidget(stack);
    pnlGrid->setObjectName("pnlGrid");
    {
        auto* gl = new QHBoxLayout(pnlGrid);
        grpGridStyle = new QGroupBox(tr("Style"), pnlGrid);
        auto* a = new QVBoxLayout(grpGridStyle);
        cbxGridStyle = new QComboBox(grpGridStyle);
        cbxGridStyle->setObjectName("cbxGridStyle");
        a->addWidget(cbxGridStyle);
        grpGridColor = new QGroupBox(tr("Color"), pnlGrid);
        auto* b = new QHBoxLayout(grpGridColor);
        shpGrid = Swatch(grpGridColor);
        shpGrid->setObjectName("shpGrid");
        btnColorGrid = new QPushButton(tr("Other ..."), grpGridColor);
        b->addWidget(shpGrid);
        b->addWidget(btnColorGrid);
        gl->addWidget(grpGridStyle);
        gl->addWidget(grpGridColor);
    }
    pnlCursor = new QWidget(stack);
    pnlCursor->setObjectName("pnlCursor");
    {
        auto* gl = new QHBoxLayout(pnlCursor);
        grpCursorsWidth = new QGroupBox(tr("Thickness"), pnlCursor);
        auto* a = new QVBoxLayout(grpCursorsWidth);
        cbxCursorsWidth = WidthList(grpCursorsWidth);
        cbxCursorsWidth->setObjectName("cbxCursorsWidth");
        a->addWidget(cbxCursorsWidth);
        grpCursorStyle = new QGroupBox(tr("Style"), pnlCursor);
        auto* b = new QVBoxLayout(grpCursorStyle);
        cbxCursorsStyle = new QComboBox(grpCursorStyle);
        cbxCursorsStyle->setObjectName("cbxCursorsStyle");
        b->addWidget(cbxCursorsStyle);
        grpCursorsColor = new QGroupBox(tr("Color"), pnlCursor);
        auto* c = new QHBoxLayout(grpCursorsColor);
        shpCursor = Swatch(grpCursorsColor);
        shpCursor->setObjectName("shpCursor");
        btnColorCursors = new QPushButton(tr("Other ..."), grpCursorsColor);
        c->addWidget(shpCursor);
        c->addWidget(btnColorCursors);
        gl->addWidget(grpCursorsWidth);
        gl->addWidget(grpCursorStyle);
        gl->addWidget(grpCursorsColor);
    }
    // The axis panel has no effect on any graph and no command shows it; it
    // is kept for completeness of the form.
    pnlAxis = new QWidget(stack);
    pnlAxis->setObjectName("pnlAxis");
    {
        auto* gl = new QHBoxLayout(pnlAxis);
        for (const QString& title : {tr("X axis"), tr("Y axis")}) {
            auto* box = new QGroupBox(title, pnlAxis);
            auto* v = new QVBoxLayout(box);
            auto* lin = new QRadioButton(tr("Linear"), box);
            lin->setChecked(true);
            v->addWidget(lin);
            v->addWidget(new QRadioButton(tr("Logarithm"), box));
            gl->addWidget(box);
        }
    }
    // All four panels share one layout and start hidden; ShowPanel shows the one asked for, so
    // only that panel takes space.
    for (QWidget* p : {pnlSignal, pnlGrid, pnlCursor, pnlAxis}) {
        sl->addWidget(p);
        p->hide();
    }

    auto* buttons = new QHBoxLayout;
    btnValider = new QPushButton(tr("Ok"), this);
    btnValider->setObjectName("btnValider");
    btnValider->setDefault(true);
    btnAnnuler = new QPushButton(tr("Cancel"), this);
    btnAnnuler->setObjectName("btnAnnuler");
    buttons->addStretch();
    buttons->addWidget(btnValider);
    buttons->addWidget(btnAnnuler);
    top->addLayout(buttons);

    connect(btnColorSignal, &QPushButton::clicked, this, [this] { PickColor(shpSignal); });
    connect(btnColorGrid, &QPushButton::clicked, this, [this] { PickColor(shpGrid); });
    connect(btnColorCursors, &QPushButton::clicked, this, [this] { PickColor(shpCursor); });
    // Picking a curve saves the swatch and width into the working slot of the curve on show, then
    // loads the newly picked one.
    connect(cbxCourbe, &QComboBox::activated, this, [this] { cbxCourbeChange(); });
    // A width choice goes through the same handler: the curve index is unchanged, so the width is
    // saved into the shown curve's slot and shown again.
    connect(cbxSignalWidth, &QComboBox::activated, this, [this] { cbxCourbeChange(); });
    connect(btnValider, &QPushButton::clicked, this, [this] { btnValiderClick(); });
    connect(btnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

uint32_t TIHMAff::SwatchColor(const QWidget* swatch)
{
    const QColor c = swatch->palette().color(QPalette::Window);
    // Red goes in the low byte: QColor(255, 128, 0) gives 0x000080FF.
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

void TIHMAff::SetSwatchColor(QWidget* swatch, uint32_t bgr)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    swatch->setPalette(p);
}

void TIHMAff::PickColor(QWidget* swatch)
{
    const QColor c = QColorDialog::getColor(swatch->palette().color(QPalette::Window), this);
    // A cancelled colour dialog returns an invalid colour and leaves the swatch as it was.
    if (c.isValid())
        SetSwatchColor(swatch, uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16));
}

int TIHMAff::ShowPanel(QWidget* panel, const QString& caption, bool hideCursorStyle)
{
    setWindowTitle(caption);
    panel->show();
    if (hideCursorStyle)
        grpCursorStyle->hide();
    // exec shows the dialog, which runs showEvent and so loads the controls from the chart in view
    // before the user sees them.
    const int result = exec();
    // Whatever exec returns, the panel is hidden and the cursor style group shown again, so the
    // next call starts with only its own panel and a full cursor panel.
    panel->hide();
    grpCursorStyle->show();
    return result;
}

void TIHMAff::showEvent(QShowEvent* e)
{
    if (IHM) {
        if (IHM->WaterfallInView())
            LoadFrom(IHM->CinSheet->WaterfallChart());
        else if (TChart2D* g = IHM->Chart2DInView())
            LoadFrom(g);
    }
    QDialog::showEvent(e);
}

void TIHMAff::LoadFrom(TChart2D* g)
{
    // At most five curves are handled, the size of the working arrays.
    const int nb = std::min(mg::NbCrv(g), 5);
    cbxCourbe->clear();
    // With two or more curves, the list offers curves 2 to 4 and FirstCurve is 2, so list index k
    // means curve FirstCurve + k: index 1 is curve 3.
    if (nb <= 1) {
        cbxCourbe->addItem(tr("Curve 1"));
        FirstCurve = 0;
    } else {
        cbxCourbe->addItems({tr("Curve 2"), tr("Curve 3"), tr("Curve 4")});
        FirstCurve = 2;
    }
    lblSignalWidth->setText(tr("Thickness"));
    lblSignalColor->setText(tr("Color"));
    grpGridStyle->setTitle(tr("Style"));
    grpGridColor->setTitle(tr("Color"));
    grpCursorsWidth->setTitle(tr("Thickness"));
    grpCursorStyle->setTitle(tr("Style"));
    grpCursorsColor->setTitle(tr("Color"));
    // Refilling keeps the position, so that a style outside the three
    // choices leaves the list where it was.
    for (QComboBox* list : {cbxCursorsStyle, cbxGridStyle}) {
        const int keep = list->currentIndex();
        list->clear();
        list->addItems({tr("Line"), tr("Dot"), tr("Dash Dot")});
        list->setCurrentIndex(keep < 0 ? 0 : keep);
    }
    // The swatch and width list show the first listed curve straight from the chart, matching the
    // index 0 set below.
    SetSwatchColor(shpSignal, mg::CurveColor(g, FirstCurve));
    ShowWidth(cbxSignalWidth, mg::CurveThickness(g, FirstCurve));
    for (int i = 0; i < 5; ++i) {
        // Slots at or beyond the chart's curve count get colour 0 and thickness 1; ApplyTo writes
        // back only the first nb slots.
        WorkColor[i] = i < nb ? mg::CurveColor(g, i) : 0;
        WorkThickness[i] = i < nb ? mg::CurveThickness(g, i) : 1;
    }
    cbxCourbe->setCurrentIndex(0);
    // Tells cbxCourbeChange and ApplyTo which working slot the swatch and width list belong to.
    ShownCurve = FirstCurve;
    SetSwatchColor(shpGrid, mg::GridColor(g));
    ShowStyle(cbxGridStyle, mg::GridStyle(g));
    // The cursor controls take cursor 0's look; ApplyTo gives that one look to every cursor.
    SetSwatchColor(shpCursor, mg::CursorColor(g, 0));
    ShowWidth(cbxCursorsWidth, mg::CursorThickness(g, 0));
    ShowStyle(cbxCursorsStyle, mg::CursorStyle(g, 0));
}

void TIHMAff::LoadFrom(TChart3D* g)
{
    // For the waterfall only the cursor colour and thickness are loaded; the other controls keep
    // their earlier values.
    grpCursorsWidth->setTitle(tr("Thickness"));
    grpCursorsColor->setTitle(tr("Color"));
    SetSwatchColor(shpCursor, mg::CursorColor(g));
    ShowWidth(cbxCursorsWidth, mg::CursorWidth(g));
}

void TIHMAff::cbxCourbeChange()
{
    // Saves the edits made to the curve on show before the swatch is replaced.
    if (ShownCurve >= 0 && ShownCurve < 5) {
        WorkColor[ShownCurve] = SwatchColor(shpSignal);
        WorkThickness[ShownCurve] = WidthOf(cbxSignalWidth);
    }
    // max guards an empty list, whose index is -1. Example: with FirstCurve 2 and "Curve 4" (index
    // 2) picked, c is 4 and the swatch shows WorkColor[4].
    const int c = FirstCurve + std::max(cbxCourbe->currentIndex(), 0);
    if (c >= 0 && c < 5) {
        SetSwatchColor(shpSignal, WorkColor[c]);
        ShowWidth(cbxSignalWidth, WorkThickness[c]);
    }
    ShownCurve = c;
}

void TIHMAff::ApplyTo(TChart2D* g)
{
    // The curve on show may have been edited since the last switch, so its controls go into the
    // working copies before anything is written.
    if (ShownCurve >= 0 && ShownCurve < 5) {
        WorkColor[ShownCurve] = SwatchColor(shpSignal);
        WorkThickness[ShownCurve] = WidthOf(cbxSignalWidth);
    }
    const int nb = std::min(mg::NbCrv(g), 5);
    for (int i = 0; i < nb; ++i) {
        mg::SetCurveColor(g, i, WorkColor[i]);
        mg::SetCurveThickness(g, i, WorkThickness[i]);
    }
    // Called once the chart's curves carry their new colours and thicknesses.
    if (IHM)
        IHM->RefreshCurvesColor();
    mg::SetGridLook(g, SwatchColor(shpGrid), StyleOf(cbxGridStyle));
    // Every cursor receives the same colour, width and style.
    for (int i = 0; i < mg::CursorCount(g); ++i)
        mg::SetCursorLook(g, i, SwatchColor(shpCursor), WidthOf(cbxCursorsWidth), StyleOf(cbxCursorsStyle));
    // One repaint after all the looks are set.
    mg::Paint(g);
}

void TIHMAff::ApplyTo(TChart3D* g)
{
    // The waterfall's cursors take colour and width only; the style list plays no part here.
    mg::SetCursorLook(g, SwatchColor(shpCursor), WidthOf(cbxCursorsWidth));
    mg::Paint(g);
}

void TIHMAff::btnValiderClick()
{
    if (IHM) {
        // The chart is chosen by the same test as in showEvent; with neither chart in view, the
        // dialog just closes.
        if (IHM->WaterfallInView())
            ApplyTo(IHM->CinSheet->WaterfallChart());
        else if (TChart2D* g = IHM->Chart2DInView())
            ApplyTo(g);
    }
    accept();
}
