/*
 * Puts the Dark and Clear dark actions on the shared toolbar and Parameters menu, shows the dark's
 * state beside the page tabs, and draws a hatched region of untrusted absorbances on the given
 * graphs. Taking or clearing a dark, and opening an instrument, each end in AfterChange, which may
 * drop the blank, refreshes every display and then runs Refresh; a blank read from a file goes
 * through BlankLoaded the same way. Refresh runs from a one-minute timer and from outside, and
 * rebuilds the hatch only when its key differs from the one last drawn.
 */
#include "app/dark/DarkActions.h"

#include <cmath>
#include <limits>

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "app/actions/ToolPlace.h"
#include "app/actions/WindowActions.h"
#include "app/engine/RunState.h"
#include "gui/BusyCursor.h"
#include "gui/Icons.h"
#include "gui/MessageBox.h"
#include "chart2d/Chart2D.h"
#include "files/DarkFile.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "language/CoreTexts.h"
#include "processing/Calibration.h"
#include "processing/TrustedAbsorbance.h"

namespace {

// Fill colour of the hatched region drawn above the trusted absorbance.
constexpr TColor HatchColor = 0x909090;

// A 64-bit hash of the frame's raw bytes, each byte xored in and then multiplied, used as the
// blank's part of the trusted key so that a new reference frame forces the region to be
// recomputed. It reads sizeof(float) * PixelCount bytes, so the frame must hold PixelCount floats.
uint64_t Fingerprint(const Frame& f)
{
    uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(f.data());
    for (size_t i = 0; i < sizeof(float) * PixelCount; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

TDarkActions::TDarkActions(const TToolPlace& place, const TRunState& run, std::vector<TChart2D*> trustedGraphs,
                           TDarkCommands commands)
    : QObject(&place.Window), W(place.Window), A(place.Actions), Pages(place.Pages), Run(run),
      FTrustedGraphs(std::move(trustedGraphs)), FCommands(std::move(commands))
{
    DarkAction = new QAction(tr("Dark"), this);
    DarkAction->setObjectName("actDark");
    DarkAction->setToolTip(tr("Take a dark spectrum (the light blocked)"));
    DarkAction->setStatusTip(DarkAction->toolTip());
    ClearAction = new QAction(tr("Clear dark"), this);
    ClearAction->setObjectName("actClearDark");
    ClearAction->setToolTip(tr("Stop subtracting the dark spectrum"));
    ClearAction->setStatusTip(ClearAction->toolTip());
    // Icons keep the shared toolbar short enough for a 1024-pixel screen.
    DarkAction->setIcon(ToolIcon(TToolIcon::Dark));
    ClearAction->setIcon(ToolIcon(TToolIcon::ClearDark));
    connect(DarkAction, &QAction::triggered, this, [this] { TakeDarkClicked(); });
    connect(ClearAction, &QAction::triggered, this, [this] { ClearDarkClicked(); });

    // The toolbar and the menus are shared by the pages: the actions are
    // there on the Spectrum, time and Beer-Lambert pages alike.
    if (A.ToolBar1) {
        A.ToolBar1->addSeparator();
        A.ToolBar1->addAction(DarkAction);
        A.ToolBar1->addAction(ClearAction);
    }
    if (A.Paramtre1) {
        A.Paramtre1->addSeparator();
        QAction* item = A.Paramtre1->addAction(tr("&Dark spectrum ..."));
        item->setObjectName("menDark");
        connect(item, &QAction::triggered, DarkAction, &QAction::trigger);
        QAction* clear = A.Paramtre1->addAction(tr("C&lear dark"));
        clear->setObjectName("menClearDark");
        connect(clear, &QAction::triggered, ClearAction, &QAction::trigger);
    }

    StateLabel = new QLabel;
    StateLabel->setObjectName("lblDark");
    // The label joins the corner only when a corner widget exists and its layout is a horizontal
    // row, and it goes first in that row.
    if (Pages.cornerWidget(Qt::TopRightCorner)) {
        if (auto* row = qobject_cast<QHBoxLayout*>(Pages.cornerWidget(Qt::TopRightCorner)->layout()))
            row->insertWidget(0, StateLabel);
    }
    // Runs each minute so that a dark taken yesterday changes from the time alone to date and time
    // after midnight; the Refresh below sets the first text and region.
    FClock = new QTimer(this);
    FClock->setInterval(60 * 1000);
    connect(FClock, &QTimer::timeout, this, [this] { Refresh(); });
    FClock->start();
    Refresh();
}

QString TDarkActions::StateText() const
{
    const TDarkModel& d = DarkInUse();
    if (d.Valid) {
        const QDateTime taken = QDateTime::fromMSecsSinceEpoch(d.TakenAtMs);
        const bool today = taken.date() == QDate::currentDate();
        return tr("Dark %1").arg(taken.toString(today ? "HH:mm" : "yyyy-MM-dd HH:mm"));
    }
    if (GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay)
        return tr("No dark: absorbances above 1 read low until a dark is taken");
    return tr("No dark");
}

void TDarkActions::Refresh()
{
    const QString text = StateText();
    // The label is touched only when its text changes, because Refresh runs with every redraw; the
    // warning colour follows the same condition as the warning text.
    if (StateLabel->text() != text) {
        StateLabel->setText(text);
        const bool warn = !DarkInUse().Valid && GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay;
        StateLabel->setStyleSheet(warn ? "QLabel { color: #a05000; }" : QString());
    }
    // Runs even when the text is unchanged, because the blank, the averaging or the filter can
    // change without changing it.
    UpdateTrusted();
}

void TDarkActions::UpdateTrusted()
{
    // When the region is off, every other field of the key stays zero, so all off states compare
    // equal and the hatch is cleared only once.
    TTrustedKey key;
    const TDarkModel& d = DarkInUse();
    key.On = d.Valid && GlobalState.ReferenceMode && GlobalState.AbsorbanceDisplay && !FCommands.CalibrationMode() &&
             ReferenceMatchesDark();
    if (key.On) {
        key.Dark = DarkIdentity(d);
        key.Averaging = GlobalState.NbMoyAcq;
        key.Filter = GlobalState.FilterLevel;
        key.Blank = Fingerprint(RefFrame);
    }
    // FTrustedKnown is false before the first call, so the first call always draws or clears, even
    // for an off key equal to the default one.
    if (FTrustedKnown && key == FTrustedKey)
        return;
    FTrustedKey = key;
    FTrustedKnown = true;
    std::vector<TChart2D::TRegionAbove> regions;
    if (key.On) {
        // The limit is computed per pixel and paired point by point with WaveLengthTable as the
        // region's boundary.
        TrustedAbsorbance(RefFrame, d, GlobalState.NbMoyAcq, GlobalState.FilterLevel, FTrusted.data());
        TChart2D::TRegionAbove r;
        r.X.assign(WaveLengthTable.begin(), WaveLengthTable.end());
        r.Y.assign(FTrusted.begin(), FTrusted.end());
        r.Color = HatchColor;
        r.Style = bsBDiagonal;
        regions.push_back(std::move(r));
    } else {
        // Off: the limits become not-a-number and the graphs get an empty region list, which
        // erases any hatch.
        FTrusted.fill(std::numeric_limits<float>::quiet_NaN());
    }
    // The spectrum graph and the time page's spectrum section show
    // absorbances over wavelength against the same blank.
    for (TChart2D* chart : FTrustedGraphs)
        if (chart)
            chart->RegionsAbove = regions;
}

// Brings the region up to date first, then reads the limit at the pixel nearest nm; the result is
// not a number when the region is off or nm maps outside 0..PixelCount-1.
double TDarkActions::TrustedAt(double nm)
{
    UpdateTrusted();
    if (!FTrustedKnown || !FTrustedKey.On)
        return std::numeric_limits<double>::quiet_NaN();
    const int p = NearestPixel(nm);
    if (p < 0 || p >= PixelCount)
        return std::numeric_limits<double>::quiet_NaN();
    return FTrusted[size_t(p)];
}

QString TDarkActions::TrustedNote(double absorbance, double nm)
{
    const double t = TrustedAt(nm);
    return BeyondTrusted(absorbance, static_cast<float>(t)) ? tr(" (above the trusted range)") : QString();
}

void TDarkActions::DropBlank(const QString& why)
{
    // The absorbance button is unchecked and the display told only when the button was checked;
    // the message is shown either way.
    if (A.tbnAbsorp && A.tbnAbsorp->isChecked()) {
        A.tbnAbsorp->setChecked(false);
        FCommands.ChangeAbsorption();
    }
    ShowMessage(&W, why, tr("Dark spectrum"), TMsgIcon::Information, mbOk);
}

void TDarkActions::AfterChange(const TDarkChange& change)
{
    // A blank from elsewhere cannot be corrected like the samples that
    // follow: it is dropped rather than read against.
    if (change.BlankUnknown && A.tbnAbsorp && A.tbnAbsorp->isChecked())
        DropBlank(tr("The blank in use did not come from this program's measurement with the dark now in use: it "
                     "cannot be corrected like the samples. Measure the blank again."));
    FCommands.RefreshAllDisplays();
    Refresh();
}

void TDarkActions::BlankLoaded(const THeaderBlock& header, double blankTimeMs)
{
    TDarkModel stored;
    // The instrument's stored dark is passed only when it loaded; otherwise AdoptFileReference
    // gets null. A non-empty reason means the blank cannot be used, so it is dropped.
    const bool known = LoadStoredDark(GlobalState.SerialNumber, stored).IsDone();
    const std::string why = AdoptFileReference(header, blankTimeMs, known ? &stored : nullptr);
    if (!why.empty())
        DropBlank(CoreText(why));
    FCommands.RefreshAllDisplays();
    Refresh();
}

void TDarkActions::InstrumentOpened()
{
    TDarkChange change;
    const TFileResult r = UseStoredDark(&change);
    // A failed stored dark is reported, but AfterChange still runs with whatever change
    // UseStoredDark filled in.
    if (r.IsFailed())
        ShowMessage(&W, tr("The stored dark of this instrument is not used:") + "\n" + CoreText(r.Message),
                    tr("Dark spectrum"), TMsgIcon::Warning, mbOk);
    AfterChange(change);
}

void TDarkActions::TakeDarkClicked()
{
    // The order matters: refuse during a time acquisition, make sure an instrument is open, get
    // the user's confirmation, stop live display, then measure.
    if (Run.TimeAcqRunning) {
        ShowMessage(&W, tr("A time acquisition is running: stop it before taking a dark."), tr("Dark spectrum"),
                    TMsgIcon::Information, mbOk);
        return;
    }
    if (!FCommands.InstrumentReady())
        return;
    const TMsgButton answer =
        ShowMessage(&W,
                    tr("Block the light reaching the detector: cap the input, or switch the external source off.\n"
                       "The instrument's lamp is switched off for the measurement, then restored.\n\n"
                       "Press OK once the light is blocked."),
                    tr("Dark spectrum"), TMsgIcon::Question, mbOk | mbCancel);
    if (answer != mbOk)
        return;
    // Live display stops: the instrument takes the dark's frames alone.
    FCommands.StopLive();
    TDarkTaken taken;
    {
        TBusyCursor busy;
        taken = TakeDark(GlobalState.NbMoyAcq, A.tbnAbsorp && A.tbnAbsorp->isChecked());
    }
    // On failure AfterChange is skipped, so no blank is dropped and the displays are not
    // refreshed; only the state is.
    if (!taken.Taken) {
        ShowMessage(&W, CoreText(taken.Message), tr("Dark spectrum"), TMsgIcon::Warning, mbOk);
        Refresh();
        return;
    }
    AfterChange(taken.Change);
}

void TDarkActions::ClearDarkClicked()
{
    TDarkChange change;
    const TFileResult r = ClearDark(&change);
    if (r.IsFailed())
        ShowMessage(&W, CoreText(r.Message), tr("Dark spectrum"), TMsgIcon::Warning, mbOk);
    AfterChange(change);
}
