// Construction of the main window: action list, toolbar, menus and the three pages.
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "global/Global.h"
#include "gui/Icons.h"
#include "app/shell/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/analysis/AnalysisTools.h"
#include "app/actions/ToolPlace.h"
#include "app/dark/DarkActions.h"
#include "app/engine/AcquisitionEvents.h"
#include "processing/UManualMode.h"
#include "gui/MessageBox.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimePage.h"
#include "instrument/Acquisition.h"

namespace {

// Creates the action with the toolbar as its Qt parent, so the bar owns it, and appends it to the
// bar. The buttons therefore appear in the order of the calls. The hint is used as both tooltip
// and status-bar tip.
QAction* ToolAction(QToolBar* bar, const char* name, const QString& caption, const QString& hint,
                    TToolIcon icon, bool checkable)
{
    auto* a = new QAction(ToolIcon(icon), caption, bar);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setCheckable(checkable);
    bar->addAction(a);
    return a;
}

// QMenu::addAction creates an action owned by the menu and appends it. The object name lets other
// code find the item with findChild.
QAction* MenuAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

}  // namespace

// Run is initialised from Session->Run, so Session must be constructed first. Member initialisers
// run in the order the members are declared in the class, not in the order written here.
TIHM::TIHM(QWidget* parent) : QMainWindow(parent), Session(new TSession), Run(Session->Run)
{
    setObjectName("IHM");
    setWindowTitle("Vesk H.R.");
    setMinimumSize(800, 600);

    // The toolbar and menu actions are created before the pages. The page callbacks set below,
    // such as the LoopEnded handler, use them.
    BuildToolbar();
    BuildMenus();

    auto* central = new QWidget(this);
    central->setObjectName("pnlCentral");
    setCentralWidget(central);
    pnlPageControl = new QTabWidget(central);
    pnlPageControl->setObjectName("pnlPageControl");
    // A starting geometry only. LayoutFor, called by ChangeDisplaySize and by the time page's
    // Relayout callback, sizes the window again later from OuterSize.
    pnlPageControl->setGeometry(0, 0, 789, 521);
    // All three pages share the one session. The order of the addTab calls fixes the tab indexes:
    // 0 spectrum, 1 time, 2 Beer-Lambert. PageIndex() comparisons in the export code and
    // setCurrentIndex(2) after loading the init file depend on this order.
    StdSheet = new TSpectrumPage(*Session);
    CinSheet = new TTimePage(*Session);
    shtCFA = new TBeerLambertPage(*Session);
    pnlPageControl->addTab(StdSheet, tr("Spectrum"));
    pnlPageControl->addTab(CinSheet, tr("Time Acquisition"));
    pnlPageControl->addTab(shtCFA, tr("Beer-Lambert"));
    pnlPageControl->setCurrentIndex(0);

    // The pages never call each other or the window directly. Each link goes through one of these
    // lambdas, which capture this and are called by the page.
    StdSheet->SetCurveX = [this](int slot) { SetCurveXValue(slot); };
    // Dark is still null here and only built further down, so curve changes before then skip its
    // refresh but still update the saturation mark.
    StdSheet->CurvesChanged = [this] {
        if (Dark)
            Dark->Refresh();
        UpdateSaturationMark();
    };
    StdSheet->CurvesShownChanged = [this] { UpdateSaturationMark(); };
    // The Beer-Lambert page reads its curve values and wavelength colours from the spectrum page.
    shtCFA->MainCurve = [this](int curve) { return StdSheet->CurveValues(curve); };
    shtCFA->LambdaColor = [this](double nm) { return StdSheet->LambdaColor(nm); };
    // An empty note comes back while Dark does not exist yet.
    shtCFA->TrustedNote = [this](double a, double nm) { return Dark ? Dark->TrustedNote(a, nm) : QString(); };
    // When the Beer-Lambert loop stops, the real-time button is set to Run.ManualRunning. The same
    // state is stored in the Beer-Lambert toolbar table, so that switching back to that mode
    // restores it.
    connect(shtCFA, &TBeerLambertPage::LoopEnded, this, [this] {
        tbtnRealTime->setChecked(Run.ManualRunning);
        SetTbPressed(ToolbarTableOf(TScreenMode::BeerLambert), TToolbarEntry::tbtnRealTime, Run.ManualRunning);
    });
    // The bounds are read from the current Beer-Lambert calibration on every call, so a newly
    // loaded calibration changes the range at once.
    CinSheet->ConcentrationRange = [this](double& cmin, double& cmax) {
        cmin = MinConcentrationTable(shtCFA->Calibration());
        cmax = MaxConcentrationTable(shtCFA->Calibration());
    };
    CinSheet->ConcentrationOf = [this](double a) { return ::ConcentrationOf(shtCFA->Calibration(), a); };
    CinSheet->LockCommands = [this](bool locked) { LockCommands(locked); };
    CinSheet->ApplyMode = [this](TScreenMode mode) { ApplyModeTables(mode); };
    // Each tab is found by its widget rather than by a fixed index, so the lookup still works
    // while some tabs are hidden.
    CinSheet->ShowOtherPages = [this](bool shown) {
        pnlPageControl->setTabVisible(pnlPageControl->indexOf(StdSheet), shown);
        pnlPageControl->setTabVisible(pnlPageControl->indexOf(shtCFA), shown);
    };
    CinSheet->Relayout = [this] {
        const QSize s = OuterSize();
        LayoutFor(s.width(), s.height());
    };
    CinSheet->RefreshUnits = [this] { ChangeAbsorbance(); };
    ConnectHandlers();
    SetupKeys();
    BuildInstrumentStatus();
    // The dark tool is built after the pages because it takes two of their charts. The commands it
    // may call are filled in first and then moved into it.
    TDarkCommands darkCommands;
    darkCommands.CalibrationMode = [this] { return CalibrationMode(); };
    darkCommands.InstrumentReady = [this] { return InstrumentReady(); };
    darkCommands.StopLive = [this] { InactiveRealTime(); };
    darkCommands.ChangeAbsorption = [this] { ChangeAbsorption(); };
    darkCommands.RefreshAllDisplays = [this] { RefreshAllDisplays(); };
    const TToolPlace place{*this, *this, *pnlPageControl};
    Dark = new TDarkActions(place, Run, {StdSheet->Chart2DInView(), CinSheet->SpectrumSectionChart()},
                            std::move(darkCommands));
    // The analysis tools get the chart in view through a lambda, so they always use whichever page
    // is current. The trusted-value lookup returns NaN while Dark is null.
    AttachAnalysisTools({*this, *this, *pnlPageControl, Run, *StdSheet, *CinSheet, *shtCFA,
                         [this] { return Chart2DInView(); },
                         [this](double nm) { return Dark ? Dark->TrustedAt(nm) : std::nan(""); }});
}

TIHM::~TIHM()
{
    // Loops end at their next test; the pages go before what they share.
    Run.RealTimeRunning = Run.ManualRunning = Run.TimeAcqRunning = false;
    // Removing a tab is no page change the user asked for.
    pnlPageControl->blockSignals(true);
    // Deleting the pages explicitly is needed because child widgets would otherwise be destroyed
    // only by the QWidget base destructor, which runs after this body, when Session is already
    // gone. Each pointer is set to null right after its delete.
    delete shtCFA;
    shtCFA = nullptr;
    delete CinSheet;
    CinSheet = nullptr;
    delete StdSheet;
    StdSheet = nullptr;
    delete Session;  // the engine tells nobody from here on
}

void TIHM::InactiveRealTime()
{
    // Clears both live flags before abandoning any pending instrument wait. The dark tool's
    // StopLive command and the File open and save commands use this.
    Run.RealTimeRunning = false;
    Run.ManualRunning = false;
    AbandonInstrumentWait();
}

// QAction::setChecked emits toggled but not triggered, so the click handler is called directly
// after the button state is set.
void TIHM::ForceRealTime()
{
    tbtnRealTime->setChecked(true);
    tbtnRealTimeClick();
}

// The same relayout that the time page asks for through its Relayout callback.
void TIHM::ChangeDisplaySize()
{
    const QSize s = OuterSize();
    LayoutFor(s.width(), s.height());
}

void TIHM::BuildToolbar()
{
    // A fixed toolbar with 24-pixel icons. Each separator below starts a new group of buttons.
    ToolBar1 = addToolBar(tr("Tools"));
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    tbtnOpen = ToolAction(ToolBar1, "tbtnOpen", tr("Open"), tr("Open"), TToolIcon::Open, false);
    tbtnSave = ToolAction(ToolBar1, "tbtnSave", tr("Save"), tr("Save"), TToolIcon::Save, false);
    tbnPrint = ToolAction(ToolBar1, "tbnPrint", tr("Print"), tr("Print"), TToolIcon::Print, false);
    ToolBar1->addSeparator();
    tbtnRealTime = ToolAction(ToolBar1, "tbtnRealTime", tr("Real Time"), tr("Real Time"), TToolIcon::RealTime, true);
    tbtnAcquisition =
        ToolAction(ToolBar1, "tbtnAcquisition", tr("Acquisition"), tr("Acquisition"), TToolIcon::Acquisition, false);
    tbnTrigger = ToolAction(ToolBar1, "tbnTrigger", tr("Trigger Acquisition"), tr("Trigger Acquisition"),
                            TToolIcon::Trigger, true);
    ToolBar1->addSeparator();
    tbtnCurorsX = ToolAction(ToolBar1, "tbtnCurorsX", tr("Y Cursors"), tr("Y Cursors"), TToolIcon::CursorsX, true);
    tbtnCurorsY = ToolAction(ToolBar1, "tbtnCurorsY", tr("X Cursors"), tr("X Cursors"), TToolIcon::CursorsY, true);
    tbtnGrid = ToolAction(ToolBar1, "tbtnGrid", tr("Display Grid"), tr("Display Grid"), TToolIcon::Grid, true);
    tbtnMouseZoom = ToolAction(ToolBar1, "tbtnMouseZoom", tr("Zoom"), tr("Zoom"), TToolIcon::MouseZoom, false);
    tbtnNoZoom = ToolAction(ToolBar1, "tbtnNoZoom", tr("Display All"), tr("Display All"), TToolIcon::NoZoom, false);
    ToolBar1->addSeparator();
    tbtnModeNormal = ToolAction(ToolBar1, "tbtnModeNormal", tr("Standard Display"), tr("Standard Display"),
                                TToolIcon::ModeNormal, true);
    tbtnModeSpectral = ToolAction(ToolBar1, "tbtnModeSpectral", tr("Colored Display"), tr("Colored Display"),
                                  TToolIcon::ModeSpectral, true);
    tbtnModeVisual = ToolAction(ToolBar1, "tbtnModeVisual", tr("Spectrometry Display"), tr("Spectrometry Display"),
                                TToolIcon::ModeVisual, true);
    // Exclusive: exactly one of the three colour modes is checked at any time. Standard display is
    // checked at start.
    grpColorMode = new QActionGroup(this);
    grpColorMode->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* a : {tbtnModeNormal, tbtnModeSpectral, tbtnModeVisual})
        grpColorMode->addAction(a);
    tbtnModeNormal->setChecked(true);
    ToolBar1->addSeparator();
    tbnAbsorp = ToolAction(ToolBar1, "tbnAbsorp", tr("ChangeAbsorbance"), tr("Make the reference (blank)"),
                           TToolIcon::Absorp, true);
    tbnRepPlate = ToolAction(ToolBar1, "tbnRepPlate", tr("Correction"), tr("Run spectrometer correction"),
                             TToolIcon::RepPlate, true);
    // ExclusiveOptional: at most one of reference and correction is pressed, and both may be
    // released.
    grpAbsorp = new QActionGroup(this);
    grpAbsorp->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    grpAbsorp->addAction(tbnAbsorp);
    grpAbsorp->addAction(tbnRepPlate);
    ToolBar1->addSeparator();
    tbnColorimetrie =
        ToolAction(ToolBar1, "tbnColorimetrie", tr("Colors"), tr("Colors"), TToolIcon::Colorimetrie, true);

    // Drop-down of the acquisition button: the curve that receives the next
    // single acquisition.
    menSelectCurve = new QMenu(this);
    menSelectCurve->setObjectName("menSelectCurve");
    auto* grp = new QActionGroup(this);
    // Entry 0 is an unused placeholder, so the array index equals the curve number 1 to 4.
    // QT_TR_NOOP only marks the texts for translation; tr() translates them when the items are
    // created.
    const char* captions[5] = {"", QT_TR_NOOP("Main curve"), QT_TR_NOOP("Curve 2"), QT_TR_NOOP("Curve 3"), QT_TR_NOOP("Curve 4")};
    for (int i = 1; i <= 4; ++i) {
        QAction* a = menSelectCurve->addAction(tr(captions[i]));
        a->setObjectName(QString("menSelectCurveL%1").arg(i));
        a->setCheckable(true);
        // The item's data holds the curve number it stands for.
        a->setData(i);
        grp->addAction(a);
        menSelectCurveL[i] = a;
    }
    // The main curve receives the next acquisition until the user picks another.
    menSelectCurveL[1]->setChecked(true);
    tbtnAcquisition->setMenu(menSelectCurve);
    // MenuButtonPopup splits the tool button: clicking the body triggers the acquisition, and the
    // arrow opens the curve menu. The cast is checked because widgetForAction may return another
    // widget type.
    if (auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(tbtnAcquisition)))
        b->setPopupMode(QToolButton::MenuButtonPopup);

    // Pop-up of the main graph: which curves are shown.
    popDisplayCurves = new QMenu(this);
    popDisplayCurves->setObjectName("popDisplayCurves");
    // These items are not in an action group, so several signals can be shown at once. Only signal
    // 1 is shown at start.
    for (int i = 1; i <= 4; ++i) {
        QAction* a = popDisplayCurves->addAction(tr("Signal %1").arg(i));
        a->setObjectName(QString("menL%1").arg(i));
        a->setCheckable(true);
        a->setData(i);
        menL[i] = a;
    }
    menL[1]->setChecked(true);
}

void TIHM::BuildMenus()
{
    QMenuBar* bar = menuBar();
    Fichier1 = bar->addMenu(tr("&File"));
    Fichier1->setObjectName("Fichier1");
    menOuvrir = MenuAction(Fichier1, "menOuvrir", tr("&Open ..."));
    menEnregistrer = MenuAction(Fichier1, "menEnregistrer", tr("&Save ..."));
    menExporterMenu = Fichier1->addMenu(tr("E&xport"));
    // The submenu's own action is kept so items can be inserted before it. The File command code
    // inserts "Load reference" there.
    menExporter = menExporterMenu->menuAction();
    menExporter->setObjectName("menExporter");
    menFichiertexte1 = MenuAction(menExporterMenu, "menFichiertexte1", tr("&Text File ..."));
    menImagebitmap1 = MenuAction(menExporterMenu, "menImagebitmap1", tr("&Bitmap ..."));
    menRegressi1 = MenuAction(menExporterMenu, "menRegressi1", tr("&Regressi ..."));
    menSynchronie1 = MenuAction(menExporterMenu, "menSynchronie1", tr("&Synchronie ..."));
    menExcel1 = MenuAction(menExporterMenu, "menExcel1", tr("&Excel ..."));
    menIRC1 = MenuAction(menExporterMenu, "menIRC1", tr("&IRC..."));
    Fichier1->addSeparator();
    menImprimer = MenuAction(Fichier1, "menImprimer", tr("&Print ..."));
    Fichier1->addSeparator();
    menQuitter = MenuAction(Fichier1, "menQuitter", tr("&Quit"));

    Affichage1 = bar->addMenu(tr("&Display"));
    Affichage1->setObjectName("Affichage1");
    menSignal = MenuAction(Affichage1, "menSignal", tr("&Signal ..."));
    menGrille = MenuAction(Affichage1, "menGrille", tr("&Grid ..."));
    menCurseurs = MenuAction(Affichage1, "menCurseurs", tr("&Cursors ..."));
    menCurseursCoupes = MenuAction(Affichage1, "menCurseursCoupes", tr("3D Cur&sors ..."));
    Liaison1Menu = Affichage1->addMenu(tr("&Link point"));
    Liaison1 = Liaison1Menu->menuAction();
    Liaison1->setObjectName("Liaison1");
    menPics = MenuAction(Liaison1Menu, "menPics", tr("Lines"));
    menPoints = MenuAction(Liaison1Menu, "menPoints", tr("Nothing"));
    // The exclusive group keeps exactly one of Lines and Nothing checked. SetLink checks one of
    // them, and the group unchecks the other.
    auto* link = new QActionGroup(this);
    for (QAction* a : {menPics, menPoints}) {
        a->setCheckable(true);
        link->addAction(a);
    }
    menPics->setChecked(true);

    Paramtre1 = bar->addMenu(tr("Parameters"));
    Paramtre1->setObjectName("Paramtre1");
    Acquisition1 = MenuAction(Paramtre1, "Acquisition1", tr("&Acquisition ..."));
    Etalonnage1 = MenuAction(Paramtre1, "Etalonnage1", tr("WaveLength Calibration ..."));
    Etalonnage1->setCheckable(true);
    Etalonnage1->setChecked(true);  // the start-up's first toggle leaves the calibration mode

    Aide1 = bar->addMenu(tr("&Help"));
    Aide1->setObjectName("Aide1");
    AideAcrobat1 = MenuAction(Aide1, "AideAcrobat1", tr("&Acrobat Help ..."));
    Aide1->addSeparator();
    NSerie = MenuAction(Aide1, "NSerie", tr("Serial "));
    // Disabled, so it only displays its text and cannot be chosen.
    NSerie->setEnabled(false);
}

