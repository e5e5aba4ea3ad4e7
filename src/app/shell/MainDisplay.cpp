// Display commands of the main window: colour modes, cursors and grid, zoom,
// link mode, the curve-menu swatches and the enlarged views of the time page.
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/shell/AffParams.h"
#include "gui/Icons.h"
#include "app/shell/Main.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/graphs/MainGraphs.h"
#include "app/spectrum/SpectrumPage.h"
#include "app/time/TimePage.h"

// Only the time page can show the waterfall. Any page other than the spectrum page, the
// Beer-Lambert page included, is answered by the time page.
bool TIHM::WaterfallInView() const
{
    if (pnlPageControl->currentWidget() == StdSheet)
        return false;
    return CinSheet->WaterfallInView();
}

// On the time page this returns the enlarged section's chart, and may be null; SetLink checks for
// that.
TChart2D* TIHM::Chart2DInView() const
{
    if (pnlPageControl->currentWidget() == StdSheet)
        return StdSheet->Chart2DInView();
    return CinSheet->SectionInView();
}

// Nothing happens while IHMAff does not exist. The 3D cursors item reuses the cursor panel, with
// the extra flag set to true.
void TIHM::ShowDisplayDialog(QAction* which)
{
    if (!IHMAff)
        return;
    if (which == menSignal)
        IHMAff->ShowPanel(IHMAff->pnlSignal, "Signal settings");
    else if (which == menGrille)
        IHMAff->ShowPanel(IHMAff->pnlGrid, "Grid settings");
    else if (which == menCurseurs)
        IHMAff->ShowPanel(IHMAff->pnlCursor, "Cursors settings");
    else if (which == menCurseursCoupes)
        IHMAff->ShowPanel(IHMAff->pnlCursor, "3D Cursors settings", true);
}

// The link state is stored only in the menu tables of the three modes listed. For linked true,
// Pics is stored as 1 and Points as 0, so the check marks come back when that mode is applied
// again.
void TIHM::SetLink(bool linked)
{
    (linked ? menPics : menPoints)->setChecked(true);
    TChart2D* g = Chart2DInView();
    if (g) {
        mg::SetLinked(g, linked);
        mg::Paint(g);
    }
    // The check marks of the mode in view.
    const auto mode = CurrentScreenMode();
    if (mode == TScreenMode::Spectrum || mode == TScreenMode::TimeSectionEnlarged ||
        mode == TScreenMode::SpectrumSectionEnlarged) {
        MenuModeTable& t = MenuTableOf(*mode);
        t[MenuPicsCheckedByte] = linked ? 1 : 0;
        t[MenuPointsCheckedByte] = linked ? 0 : 1;
    }
}

// The buttons are first recorded in the current mode's toolbar table, then the page in view
// repaints. On the Beer-Lambert page only the recording happens.
void TIHM::ChangeDisplayColorMode()
{
    const bool spectral = tbtnModeSpectral->isChecked();
    const bool visual = tbtnModeVisual->isChecked();
    if (CurrentToolbarTable) {
        SetTbPressed(*CurrentToolbarTable, TToolbarEntry::tbtnModeNormal, tbtnModeNormal->isChecked());
        SetTbPressed(*CurrentToolbarTable, TToolbarEntry::tbtnModeSpectral, spectral);
        SetTbPressed(*CurrentToolbarTable, TToolbarEntry::tbtnModeVisual, visual);
    }
    QWidget* page = pnlPageControl->currentWidget();
    if (page == StdSheet) {
        StdSheet->ShowColourMode(spectral, visual);
        return;
    }
    if (page != CinSheet)
        return;
    CinSheet->ShowColourMode(spectral, visual);
    if (WaterfallInView()) {
        // The waterfall's two screen modes keep the same colour buttons.
        const auto mode = CurrentScreenMode();
        // Both waterfall modes end up with the same three colour buttons pressed, whichever of the
        // two was current.
        if (mode == TScreenMode::TimeAcquisition || mode == TScreenMode::WaterfallEnlarged) {
            ToolbarModeTable& other = ToolbarTableOf(mode == TScreenMode::TimeAcquisition
                                                         ? TScreenMode::WaterfallEnlarged
                                                         : TScreenMode::TimeAcquisition);
            for (TToolbarEntry e :
                 {TToolbarEntry::tbtnModeNormal, TToolbarEntry::tbtnModeSpectral, TToolbarEntry::tbtnModeVisual})
                SetTbPressed(other, e, TbPressed(*CurrentToolbarTable, e));
        }
    }
}

void TIHM::RefreshCurvesColor()
{
    // Curve 1 keeps its icon. Curves 2 up to the lesser of CurveCount minus 1 and 4 get a fresh
    // swatch; for example, a count of 3 refreshes curve 2 only. Swatch i is stored at index i
    // minus 1.
    for (int i = 2; i < StdSheet->CurveCount() && i <= 4; ++i) {
        imgCurvesMenu[i - 1] = CurveSwatch(StdSheet->CurveColor(i));
        menL[i]->setIcon(QIcon(imgCurvesMenu[i - 1]));
        menSelectCurveL[i]->setIcon(QIcon(imgCurvesMenu[i - 1]));
    }
}

void TIHM::RefreshCursors()
{
    const bool x = tbtnCurorsX->isChecked(), y = tbtnCurorsY->isChecked(), grid = tbtnGrid->isChecked();
    // Writes the three button states into the toolbar tables of both given modes. Passing the same
    // mode twice just writes it twice.
    auto store = [&](TScreenMode a, TScreenMode b) {
        for (TScreenMode m : {a, b}) {
            SetTbPressed(ToolbarTableOf(m), TToolbarEntry::tbtnCurorsX, x);
            SetTbPressed(ToolbarTableOf(m), TToolbarEntry::tbtnCurorsY, y);
            SetTbPressed(ToolbarTableOf(m), TToolbarEntry::tbtnGrid, grid);
        }
    };
    if (pnlPageControl->currentWidget() == StdSheet) {
        StdSheet->ShowCursors(x, y, grid);
        store(TScreenMode::Spectrum, TScreenMode::Calibration);
        return;
    }
    // When no time section is enlarged, nothing is shown or stored.
    if (!CinSheet->SectionInView())
        return;
    CinSheet->ShowSectionCursors(x, y, grid);
    const TScreenMode mode = CinSheet->TimeSectionInView() ? TScreenMode::TimeSectionEnlarged
                                                           : TScreenMode::SpectrumSectionEnlarged;
    store(mode, mode);
}

// Any page other than the spectrum page is handled by the time page, for zoom as for UnZoom.
void TIHM::ActiveZoom()
{
    if (pnlPageControl->currentWidget() == StdSheet)
        StdSheet->ArmZoom();
    else
        CinSheet->ArmZoom();
}

void TIHM::UnZoom()
{
    if (pnlPageControl->currentWidget() == StdSheet)
        StdSheet->UnZoom();
    else
        CinSheet->UnZoom();
}
