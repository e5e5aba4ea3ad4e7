/*
 * Shows the Spectrum page: one graph of the curve slots, a parameters box, X and Y cursor
 * read-outs, a colorimetry panel and a wavelength calibration box. Typed or clicked acquisition
 * settings go into GlobalState and are announced by signals. The window sends them on and pushes
 * the texts back through the Show setters. RunLive runs the live loop on the GUI thread,
 * processing events on each pass, until S.Run.RealTimeRunning is cleared. Stored frames reach the
 * graph only through the FrameStored connection that ShowLiveFrames makes. BeginBlank turns the
 * next pass into a single shot that marks the reference as taken.
 */
#include "app/spectrum/SpectrumPage.h"

#include <array>
#include <chrono>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/graphs/MainGraphs.h"
#include "app/display/FrameCoalescer.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/engine/InstrumentRunner.h"
#include "app/engine/Session.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "global/Global.h"
#include "language/CoreTexts.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/DisplaySteps.h"
#include "processing/SignalProcessing.h"
#include "processing/FloatFormat.h"
#include "processing/Readouts.h"
#include "processing/Saisie.h"
#include "processing/TypedValues.h"

namespace {

// Colour given to slot 0, the live curve, on each live pass of RunLive.
constexpr uint32_t LiveGrey = 0x808080;

// The precision defaults to 15 digits. The lux read-out passes 7.
QString Fixed(double v, int decimals, int precision = 15)
{
    return QString::fromStdString(FloatToStrF(v, TFloatFormat::Fixed, precision, decimals));
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    return g;
}

// Three read-out labels of one cursor pair inside a group box.
void ReadoutLabels(QGroupBox* box, QLabel** out, const char* const* names)
{
    // The labels are stacked 18 px apart at y = 20, 38 and 56, each as wide as the box less 12.
    for (int i = 0; i < 3; ++i)
        out[i] = Label(box, names[i], QString(), QRect(8, 20 + 18 * i, box->width() - 12, 16));
}

}  // namespace

TSpectrumPage::TSpectrumPage(TSession& session, QWidget* parent) : QWidget(parent), S(session)
{
    setObjectName("StdSheet");
    uSimple = mg::New2D(mg::T2D::Simple, this);
    mg::W(uSimple)->setObjectName("uSimple");
    mg::W(uSimple)->setGeometry(0, 0, 777, 401);
    // The graph widget is filtered so that right-button releases reach eventFilter.
    mg::W(uSimple)->installEventFilter(this);

    pnlColorimetrie = new QWidget(this);
    pnlColorimetrie->setObjectName("pnlColorimetrie");
    pnlColorimetrie->setGeometry(0, 0, 300, 401);
    pnlColorimetrie->hide();
    pnlColorimetryPanel = new TColorimetryPanel(pnlColorimetrie);
    pnlColorimetryPanel->setObjectName("pnlColorimetryPanel");
    // The colorimetry panel reads the graph's signal object directly, not a copy made here.
    pnlColorimetryPanel->SetSignal(&uSimple->Signal());
    pnlColorimetryPanel->OnError = [this](const QString& text) {
        ShowMessage(window(), text, tr("Error"), TMsgIcon::Error, mbOk);
    };

    gbxParam = Group(this, "gbxParam", tr("Parameters"), QRect(0, 404, 330, 88));
    Label(gbxParam, "lblSensiTitle", tr("Integration time"), QRect(8, 20, 100, 20));
    ebxSensitivity = new QLineEdit(gbxParam);
    ebxSensitivity->setObjectName("ebxSensitivity");
    ebxSensitivity->setGeometry(108, 18, 60, 22);
    ebxSensitivity->installEventFilter(this);
    Label(gbxParam, "lblMs", tr("ms"), QRect(172, 20, 24, 20));
    chkAutoGain = new QCheckBox(tr("Automatic"), gbxParam);
    chkAutoGain->setObjectName("chkAutoGain");
    chkAutoGain->setGeometry(204, 18, 120, 22);
    lblMoyenne = Label(gbxParam, "lblMoyenne", "", QRect(8, 44, 150, 18));
    lblFiltre = Label(gbxParam, "lblFiltre", "", QRect(8, 64, 150, 18));
    lblLuxmetre = Label(gbxParam, "lblLuxmetre", "", QRect(170, 52, 150, 24));
    QFont bold = lblLuxmetre->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    lblLuxmetre->setFont(bold);
    lblLuxmetre->hide();

    gbxCursXStandard = Group(this, "gbxCursXStandard", tr("X Cursors"), QRect(336, 404, 170, 88));
    QLabel* xl[3];
    const char* xn[3] = {"CursV3", "CursV4", "CursV5"};
    ReadoutLabels(gbxCursXStandard, xl, xn);
    CursV3 = xl[0], CursV4 = xl[1], CursV5 = xl[2];
    gbxCursYStandard = Group(this, "gbxCursYStandard", tr("Y Cursors"), QRect(512, 404, 170, 88));
    QLabel* yl[3];
    const char* yn[3] = {"CursH3", "CursH4", "CursH5"};
    ReadoutLabels(gbxCursYStandard, yl, yn);
    CursH3 = yl[0], CursH4 = yl[1], CursH5 = yl[2];
    gbxCursXStandard->hide();
    gbxCursYStandard->hide();

    gbxEtalonnage = Group(this, "gbxEtalonnage", tr("Wavelength calibration"), QRect(688, 404, 96, 88));
    btnFermer = new QPushButton(tr("&Close"), gbxEtalonnage);
    btnFermer->setObjectName("btnFermer");
    btnFermer->setGeometry(8, 22, 80, 26);
    sbEdit = new QPushButton(tr("&Edit"), gbxEtalonnage);
    sbEdit->setObjectName("sbEdit");
    sbEdit->setGeometry(8, 54, 80, 26);
    gbxEtalonnage->hide();

    // The typed time is taken only on Enter, not on each keystroke.
    connect(ebxSensitivity, &QLineEdit::returnPressed, this, [this] { ebxSensitivityEnter(); });
    connect(chkAutoGain, &QCheckBox::clicked, this, [this] { chkAutoGainClick(); });
    connect(btnFermer, &QPushButton::clicked, this, &TSpectrumPage::CalibrationCloseAsked);
    connect(sbEdit, &QPushButton::clicked, this, &TSpectrumPage::CalibrationEditAsked);
    // Read-outs refresh on every cursor move. UpdateCursorReadouts then skips the work when
    // nothing shown would change.
    mg::OnCursorMove(uSimple, [this] { UpdateCursorReadouts(); });
}

void TSpectrumPage::LayoutFor(int W, int H, bool colorimetry)
{
    auto g = mg::W(uSimple);
    if (colorimetry)
        g->setGeometry(300, g->y(), W - 323, H - 199);
    else
        g->setGeometry(0, g->y(), W - 23, H - 199);
    mg::Paint(uSimple);
    pnlColorimetrie->setGeometry(0, 0, 300, H - 199);
    pnlColorimetryPanel->setGeometry(0, 0, 300, H - 199);
    // The groups stay under the graph.
    const int groupsTop = H - 199 + 4;
    for (QWidget* w : {static_cast<QWidget*>(gbxParam), static_cast<QWidget*>(gbxCursXStandard),
                       static_cast<QWidget*>(gbxCursYStandard), static_cast<QWidget*>(gbxEtalonnage)})
        w->move(w->x(), groupsTop);
}

bool TSpectrumPage::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == mg::W(uSimple) && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton) {
            // The right-button release is consumed, so the graph does not also handle it. The
            // window opens the curve menu at the global position.
            emit CurveMenuAsked(me->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == ebxSensitivity && e->type() == QEvent::MouseButtonPress) {
        // A click selects the whole text, ready for a new value.
        QMetaObject::invokeMethod(ebxSensitivity, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, e);
}

// ---- acquisition parameters ------------------------------------------------

void TSpectrumPage::ebxSensitivityEnter()
{
    // With automatic gain the box is read-only (see ShowAutoGain), so Enter is ignored.
    if (ebxSensitivity->isReadOnly())
        return;
    // A number is clamped into range and shown as taken; anything else is
    // refused with the parser's message and the time in force is shown again.
    emit IntegrationTimeTyped();
    TEntryMessage refused;
    double typed = 0.0;
    // On success, the accepted value is stored in GlobalState.IntegrationTime and the parsed
    // number in typed. They differ only when clamping changed it. SensitivityChanged fires even
    // after a refusal, so the time in force is shown again.
    if (!ReadIntegrationTime(ebxSensitivity->text().toStdU16String(), GlobalState.IntegrationTime, refused, &typed))
        ShowMessage(nullptr, CoreText(refused.Text), CoreText(refused.Caption),
                    TMsgIcon::Error, mbOk);
    else if (typed != GlobalState.IntegrationTime)
        emit IntegrationTimeClamped(typed, GlobalState.IntegrationTime);
    emit SensitivityChanged();
}

void TSpectrumPage::chkAutoGainClick()
{
    GlobalState.AutoGain = chkAutoGain->isChecked();
    emit SensitivityChanged();
}

void TSpectrumPage::ShowIntegrationTime(const QString& text)
{
    ebxSensitivity->setText(text);
}

void TSpectrumPage::ShowAutoGain(bool automatic)
{
    // While automatic, the box takes the button background so it looks inactive.
    QPalette pal = ebxSensitivity->palette();
    pal.setColor(QPalette::Base, palette().color(automatic ? QPalette::Button : QPalette::Base));
    ebxSensitivity->setReadOnly(automatic);
    ebxSensitivity->setPalette(pal);
    chkAutoGain->setChecked(automatic);
}

void TSpectrumPage::ShowAveraging(const QString& text)
{
    lblMoyenne->setText(text);
}

void TSpectrumPage::ShowFiltering(const QString& text)
{
    lblFiltre->setText(text);
}

void TSpectrumPage::ShowLuxMeter(bool shown)
{
    lblLuxmetre->setVisible(shown);
}

// ---- read-outs -------------------------------------------------------------

void TSpectrumPage::UpdateLuxReadout(int slot)
{
    // The curve value is read at the pixel nearest 583 nm. For example, a value of 100 with
    // LuxFactor 2 and IntegrationTime 50 gives 100 * 2 / 50 * (100 / 50) = 8 lux. A missing curve
    // or a pixel out of range gives 0.
    const int p = NearestPixel(583.0);
    const double* y = mg::CurveY(uSimple, slot);
    const double shown = y && p >= 0 && p < PixelCount ? y[p] : 0.0;
    const double v = shown * GlobalState.LuxFactor / 50.0 * (100.0 / GlobalState.IntegrationTime);
    lblLuxmetre->setText(Fixed(v, 0, 7) + " " + "lux");
}

void TSpectrumPage::UpdateCursorReadouts()
{
    // The key holds everything the six texts depend on: the four cursor values, the axis digits
    // and both units.
    TCursorReadoutKey key;
    for (int i = 0; i < 4; ++i)
        key.Values[i] = mg::CursorValue(uSimple, i);
    key.XDigits = mg::XDigits(uSimple);
    key.YDigits = mg::YDigits(uSimple);
    key.XUnit = GlobalState.XUnitText;
    // The concentration display concerns the time page: this graph stays in absorbance.
    key.YUnit = GlobalState.YUnitText == "mol/L" ? "A" : GlobalState.YUnitText;
    // Same numbers, digits and units give the same six texts.
    if (FCursorReadoutValid && key == FCursorReadout)
        return;
    FCursorReadout = key;
    FCursorReadoutValid = true;
    // At the precision of the measurement, not of the axis labels.
    const double c0 = key.Values[0], c1 = key.Values[1], c2 = key.Values[2], c3 = key.Values[3];
    auto line = [](const char* name, double value, const std::string& unit) {
        return QString::fromLatin1(name) + "= " + QString::fromStdString(ReadoutText(value, unit) + " " + unit);
    };
    CursV3->setText(line("x1", c0, key.XUnit));
    CursV4->setText(line("x2", c1, key.XUnit));
    // The differences are signed, so x2 left of x1 gives a negative width.
    CursV5->setText(line("x2-x1", c1 - c0, key.XUnit));
    CursH3->setText(line("y1", c2, key.YUnit));
    CursH4->setText(line("y2", c3, key.YUnit));
    CursH5->setText(line("y2-y1", c3 - c2, key.YUnit));
}

void TSpectrumPage::ShowCursors(bool x, bool y, bool grid)
{
    // Each pair is switched together with its read-out box, and the graph is repainted once at the
    // end.
    mg::SetCursorActive(uSimple, 0, x);
    mg::SetCursorActive(uSimple, 1, x);
    mg::SetCursorActive(uSimple, 2, y);
    mg::SetCursorActive(uSimple, 3, y);
    gbxCursXStandard->setVisible(x);
    gbxCursYStandard->setVisible(y);
    mg::SetGridActive(uSimple, grid);
    mg::Paint(uSimple);
}

// ---- colorimetry and calibration -------------------------------------------

bool TSpectrumPage::ShowColorimetry(bool shown)
{
    if (shown) {
        // A missing colour table or picture leaves everything as it was.
        if (!pnlColorimetryPanel->Press())
            return false;
        pnlColorimetrie->show();
    } else {
        pnlColorimetryPanel->Release();
        pnlColorimetrie->hide();
    }
    return true;
}

void TSpectrumPage::ShowCalibration(bool on)
{
    gbxEtalonnage->setVisible(on);
    if (on) {
        // The X axis spans pixel indices 0 to 2047, and each curve's X values become its indices.
        // Leaving calibration only resets units and digits here.
        mg::SetXRange(uSimple, 0, 2047);
        for (int n = 0; n < mg::NbCrv(uSimple); ++n)
            mg::SetCurveXIndex(uSimple, n);
        mg::SetHUnit(uSimple, "CCD Pixels", "n°");
        mg::SetXDigits(uSimple, 0);
    } else {
        mg::SetHUnit(uSimple, "Wavelength", "nm");
        mg::SetXDigits(uSimple, 1);
    }
}

// ---- live display ------------------------------------------------------------

TSpectrumPage::~TSpectrumPage() = default;

void TSpectrumPage::ShowLiveFrames(double hz)
{
    // The Redraw hook paints the graph. The Schedule hook arms a one-shot precise timer, rounded
    // up to whole milliseconds, that calls Due. For example, at 60 Hz a 16.67 ms wait becomes 17
    // ms.
    TFrameCoalescer::THooks hooks;
    hooks.Redraw = [this] { mg::Paint(uSimple); };
    hooks.Schedule = [this](std::chrono::nanoseconds wait) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        QTimer::singleShot(int(ms), Qt::PreciseTimer, this, [this] { FLiveRedraw->Due(); });
    };
    // Any earlier coalescer is replaced. The frame period is 1 / hz seconds.
    FLiveRedraw = std::make_unique<TFrameCoalescer>(
        std::move(hooks), std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1.0 / hz)));
    connect(S.Events, &TAcquisitionEvents::FrameStored, this, [this](int) {
        // The live loop shows the frames it takes: every frame's values at
        // once, the graph redrawn no more often than the screen shows it. The
        // Beer-Lambert page's loop (which may run inside it) shows its own.
        if (!S.Run.ManualRunning) {
            // While ManualRunning is set, stored frames are left to the other loop to display.
            ConvertCurves();
            FLiveRedraw->Request();
        }
    });
}

void TSpectrumPage::RunLive()
{
    // The loop runs on the GUI thread, and the processEvents call each pass lets clicks clear
    // RealTimeRunning.
    TRunState& run = S.Run;
    run.RealTimeRunning = true;
    ResetAverage();
    // A change of FLightEpoch during the loop makes the next pass restart the average.
    unsigned epoch = FLightEpoch;
    while (run.RealTimeRunning) {
        if (epoch != FLightEpoch) {
            // The light changed (the lamp went on for a blank): no frame taken
            // before counts in the mean.
            epoch = FLightEpoch;
            ResetAverage();
        }
        int slot;
        // A single shot fills the active user curve. A live pass fills slot 0, shown in grey.
        if (run.SingleShotPending) {
            slot = GlobalState.ActiveCurve;
        } else {
            mg::ShowCurve(uSimple, 0, true);
            mg::SetCurveColor(uSimple, 0, LiveGrey);
            slot = 0;
        }
        if (SetCurveX)
            SetCurveX(slot);
        SlotValid[slot] = 1;
        // Steps that end Ok or Abandoned go on normally. Any other status goes to NoNewFrame.
        const TAveragedStep step = AcquireAveraged(slot, GlobalState.NbMoyAcq, GlobalState.AutoGain);
        if (step.Status != TorvaneOk && step.Status != TorvaneAbandoned) {
            NoNewFrame(step.Status);
        } else if (run.SingleShotPending && step.FrameCount >= GlobalState.NbMoyAcq && epoch == FLightEpoch) {
            // (A step during which the light changed holds an older frame.)
            run.RealTimeRunning = false;
            if (run.AbsorbancePending)
                FReferenceTaken = true;
        }
        // The lux read-out changes only after an Ok step, not after an abandoned one.
        if (step.Status == TorvaneOk)
            UpdateLuxReadout(slot);
        QCoreApplication::processEvents();
        S.LoopPass();
    }
    // The last frames taken are shown before the loop's curve is put away.
    if (FLiveRedraw)
        FLiveRedraw->Flush();
    mg::SetCurveColor(uSimple, 1, 0x000000);
    mg::ShowCurve(uSimple, 0, false);
    mg::Paint(uSimple);
    if (CurvesShownChanged)
        CurvesShownChanged();
}

void TSpectrumPage::NoNewFrame(int32_t status)
{
    // Nothing new came: the live curve is not left on screen as if it were
    // live, a single acquisition ends with its curve as it was, and the live
    // loop keeps trying at a calm pace until frames come again.
    if (status == TorvaneBadFrame)
        return;
    // A single shot ends without new data, so the active curve keeps its old values.
    if (S.Run.SingleShotPending) {
        S.Run.RealTimeRunning = false;
        return;
    }
    // The live curve is hidden only once, and the owner is told only when its visibility actually
    // changed.
    if (mg::CurveShown(uSimple, 0)) {
        mg::ShowCurve(uSimple, 0, false);
        mg::Paint(uSimple);
        if (CurvesShownChanged)
            CurvesShownChanged();
    }
    // The pause is cut short as soon as the loop is stopped, so releasing the button does not wait
    // the full RetryPauseMs.
    S.Runner->Pause(RetryPauseMs, [this] { return !S.Run.RealTimeRunning; });
}

void TSpectrumPage::ConvertCurves()
{
    // Collects the Y buffer of each slot so that ShowCurves can write the converted values into
    // them in place.
    std::array<double*, CurveSlotCount> curves;
    for (int n = 0; n < CurveSlotCount; ++n)
        curves[n] = mg::CurveY(uSimple, n);
    ::ShowCurves(TCurveTargets(curves));
    if (CurvesChanged)
        CurvesChanged();
}

void TSpectrumPage::ShowCurves()
{
    ConvertCurves();
    mg::Paint(uSimple);
}

// ---- curves --------------------------------------------------------------------

void TSpectrumPage::SelectCurve(int slot)
{
    GlobalState.ActiveCurve = slot;
    // The visual curve index is one below the slot number.
    mg::SetVisualCurve(uSimple, slot - 1);
    mg::Paint(uSimple);
}

void TSpectrumPage::ToggleCurve(int slot)
{
    // Flips the slot's visibility. The owner is told so the menu check marks can follow.
    mg::ShowCurve(uSimple, slot, !mg::CurveShown(uSimple, slot));
    mg::Paint(uSimple);
    if (CurvesShownChanged)
        CurvesShownChanged();
}

void TSpectrumPage::ShowCurve(int slot)
{
    mg::ShowCurve(uSimple, slot, true);
    mg::Paint(uSimple);
}

void TSpectrumPage::SetWavelengths(int slot)
{
    // The slot's X values are set from the shared wavelength table, PixelCount values long.
    mg::SetCurveX(uSimple, slot, WaveLengthTable.data(), PixelCount);
}

void TSpectrumPage::ShowAbsorbance(bool absorbance)
{
    // Absorbance uses a 0 to 3 A scale, and transmittance a 0 to 100 % scale.
    mg::SetVUnit(uSimple, absorbance ? "A" : "%");
    mg::SetYRange(uSimple, 0, absorbance ? 3 : 100);
}

// ---- the blank -------------------------------------------------------------------

void TSpectrumPage::BeginBlank(bool restartsLive)
{
    // Raising the epoch makes RunLive reset its average. A step that straddles the change cannot
    // end the single shot.
    ++FLightEpoch;
    FReferenceTaken = false;
    FReferenceRestartsLive = restartsLive;
    // The next loop pass becomes a single shot. AbsorbancePending then makes StartRealTime call
    // ChangeAbsorption once the loop has ended.
    S.Run.SingleShotPending = true;
    S.Run.AbsorbancePending = true;
}

void TSpectrumPage::BlankFromStoredCurve()
{
    // The curve already stored serves as the reference, without a new acquisition.
    FReferenceTaken = true;
}
