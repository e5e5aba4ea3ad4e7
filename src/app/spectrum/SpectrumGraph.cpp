// The Spectrum page's graph as the window's start-up, display, file, export
// and print commands use it.
#include "app/spectrum/SpectrumPage.h"

#include "app/calibration/AddCalibrationPoint.h"
#include "app/calibration/CalibrationEditor.h"
#include "app/graphs/GraphFiles.h"
#include "app/graphs/MainGraphs.h"
#include "chart2d/Chart2D.h"
#include "files/OpenSave.h"
#include "global/Global.h"

void TSpectrumPage::SetSpectrumPath(const std::string& bitmap) { mg::SetSpectrumPath(uSimple, bitmap); }

// The slot colour is passed to the graph unchanged.
void TSpectrumPage::SetCurveColor(int slot, uint32_t bgr) { mg::SetCurveColor(uSimple, slot, bgr); }

void TSpectrumPage::ShowMainCurveOnly()
{
    // Slot 0, the live curve, is hidden and slot 1 is shown.
    mg::ShowCurve(uSimple, 0, false);
    mg::ShowCurve(uSimple, 1, true);
    mg::Paint(uSimple);
}

void TSpectrumPage::SetUpCursors()
{
    // Cursors 0 and 1 are the X pair and 2 and 3 the Y pair, as in ShowCursors. The X pair starts
    // active at 400 and 500 and the Y pair starts inactive. RestoreCursPos is called only after
    // these defaults are set.
    mg::SetCursor(uSimple, 0, true, 400);
    mg::SetCursor(uSimple, 1, true, 500);
    mg::SetCursor(uSimple, 2, false, 10);
    mg::SetCursor(uSimple, 3, false, 50);
    mg::RestoreCursPos(uSimple);
}

void TSpectrumPage::Redraw() { mg::Paint(uSimple); }

int TSpectrumPage::CurveCount() const { return mg::NbCrv(uSimple); }

uint32_t TSpectrumPage::CurveColor(int slot) const { return mg::CurveColor(uSimple, slot); }

const double* TSpectrumPage::CurveValues(int slot) const { return mg::CurveY(uSimple, slot); }

bool TSpectrumPage::CurveShown(int slot) const { return mg::CurveShown(uSimple, slot); }

uint32_t TSpectrumPage::LambdaColor(double nm) const { return uint32_t(uSimple->GetLambdaColor(nm)); }

int TSpectrumPage::NearestXCursor() const { return mg::XNearestCursor(uSimple); }

// The graph takes a start and a width. For example, SetXRange(400, 700) becomes start 400, width
// 300.
void TSpectrumPage::SetXRange(double lo, double hi) { mg::SetXRange(uSimple, lo, hi - lo); }

void TSpectrumPage::ShowColourMode(bool spectral, bool visual)
{
    // Spectral mode wins when both flags are set. If neither is set, mode 0 is used.
    if (spectral) {
        mg::SetDrawingMode(uSimple, 1);
    } else if (visual) {
        mg::SetDrawingMode(uSimple, 2);
        // The visual curve index is one below the slot, as in SelectCurve. For example, active
        // slot 2 gives index 1.
        mg::SetVisualCurve(uSimple, GlobalState.ActiveCurve - 1);
    } else {
        mg::SetDrawingMode(uSimple, 0);
    }
}

void TSpectrumPage::ArmZoom() { mg::ArmZoom(uSimple); }

void TSpectrumPage::UnZoom() { mg::UnZoom(uSimple); }

TChart2D* TSpectrumPage::Chart2DInView() const { return uSimple; }

TNouveauPoint* TSpectrumPage::NewCalibrationPointDialog(QWidget* parent) const
{
    return new TNouveauPoint(uSimple, parent);
}

TEditEtalonage* TSpectrumPage::NewCalibrationEditor(QWidget* parent) const
{
    return new TEditEtalonage(uSimple, parent);
}

void TSpectrumPage::FillView(TSpectrumFileView& view) const { FillViewFromGraph(uSimple, view); }

void TSpectrumPage::ApplyView(const TSpectrumFileView& view) { ApplyViewToGraph(uSimple, view); }

TExportSeries TSpectrumPage::ExportSeries() const
{
    const int active = GlobalState.ActiveCurve;
    // An active slot outside 0 to NbCrv - 1 falls back to slot 0 for the export.
    const int c = active >= 0 && active <= mg::NbCrv(uSimple) - 1 ? active : 0;
    return GraphExportSeries(*uSimple, c, [](int q) -> std::string {
        static const char* const slotNames[] = {"Live curve", "Main curve", "Curve 2", "Curve 3", "Curve 4"};
        // Slots 0 to 4 have fixed names. Any further slot q is named "Curve q+1", so q = 5 gives
        // "Curve 6".
        if (q >= 0 && q < 5)
            return slotNames[q];
        return "Curve " + std::to_string(q + 1);
    });
}

TFileResult TSpectrumPage::WritePicture(const std::string& name, bool png) const
{
    // The png flag chooses the picture format passed to WriteGraphPicture. The result is handed
    // back to the caller to report.
    return WriteGraphPicture(*uSimple, name, png);
}

void TSpectrumPage::PrintTo(QPrinter& printer, QPainter& painter) const { uSimple->Print(printer, painter); }
