/*
 * Thin wrappers in namespace mg over the 2D and 3D chart controls, so callers set curves, axes,
 * cursors, grids and zoom without touching the controls' members. Most 2D curve calls check the
 * curve index against NbCrv, and per-curve arrays against their own sizes. Out of range, they do
 * nothing or return a neutral value: null, 0 or 1. The X setters compare before writing, so a loop
 * that sets the same wavelengths each pass leaves the arrays as they are. New2D and New3D build
 * charts with their designed settings, and a 3D chart may be slaved to a master.
 */
#include "app/graphs/MainGraphs.h"

#include <algorithm>
#include <type_traits>

#include "chart2d/Chart2D.h"
#include "app/graphs/Chart2DInstances.h"
#include "chart3d/Chart3D.h"
#include "app/graphs/Waterfalls.h"

namespace mg {

namespace {

// A curve exists when 0 <= c < NbCrv; the per-curve vectors are checked separately where they are
// used.
bool HasCurve(TChart2D* g, int c) { return c >= 0 && c < g->Signal().NbCrv(); }

}  // namespace

TChart2D* New2D(T2D which, QWidget* parent)
{
    // Indexed by T2D's value, so T2D must list the graphs in this table's order.
    static constexpr TChart2DInstance map[] = {TChart2DInstance::Simple, TChart2DInstance::TimeSection,
                                               TChart2DInstance::SpectrumSection, TChart2DInstance::CFAGraph,
                                               TChart2DInstance::EtalGraph};
    return CreateChart2D(map[static_cast<int>(which)], parent);
}

TChart3D* New3D(T3D which, QWidget* parent, TChart3D* master)
{
    auto* g = new TChart3D(parent);
    // Any value other than Visual is treated as the Cinetique waterfall.
    g->setObjectName(which == T3D::Visual ? "uVisual" : "uCinetique");
    // The designed settings, position and size included.
    if (which == T3D::Visual)
        ConfigureVisual(*g);
    else
        ConfigureCinetique(*g);
    // Given a master, the new chart becomes its slave through SetSlave.
    if (master)
        master->SetSlave(g);
    return g;
}

QWidget* W(TChart2D* g) { return g; }
QWidget* W(TChart3D* g) { return g; }

void Paint(TChart2D* g) { g->Paint2D(); }
int NbCrv(TChart2D* g) { return g->Signal().NbCrv(); }
void SetNbCrv(TChart2D* g, int n) { g->Signal().SetNbCrv(n); }
void SetNbPts(TChart2D* g, int n) { g->Signal().SetNbPts(n); }

double* CurveY(TChart2D* g, int c)
{
    if (!HasCurve(g, c))
        return nullptr;
    auto& y = g->Signal().YData;
    // Null also when the Y array is shorter than NbPts, so a caller may write NbPts values through
    // the returned pointer.
    if (static_cast<size_t>(c) >= y.size() || static_cast<int>(y[c].size()) < g->Signal().NbPts())
        return nullptr;
    return y[c].data();
}

void SetCurveX(TChart2D* g, int c, const float* x, int count)
{
    if (!HasCurve(g, c))
        return;
    // At most NbPts values are written, even when count is larger.
    const int n = std::min(count, g->Signal().NbPts());
    auto& xs = g->Signal().XData;
    // When the array is missing or shorter than n, each point goes through SetXData instead of the
    // raw pointer.
    if (static_cast<size_t>(c) >= xs.size() || static_cast<int>(xs[c].size()) < n) {
        for (int i = 0; i < n; ++i)
            g->Signal().SetXData(c, i, x[i]);
        return;
    }
    // The live loop sets the same wavelengths on every pass: read first and
    // write only from the first value that differs.
    double* d = xs[c].data();
    int i = 0;
    // Example: 2048 stored wavelengths with only index 100 changed: the scan stops at 100, and
    // indices 100 to 2047 are rewritten.
    while (i < n && d[i] == static_cast<double>(x[i]))
        ++i;
    for (; i < n; ++i)
        d[i] = x[i];
}

void SetCurveXIndex(TChart2D* g, int c)
{
    if (!HasCurve(g, c))
        return;
    // X becomes the point index 0, 1, ..., NbPts-1.
    for (int i = 0; i < g->Signal().NbPts(); ++i)
        g->Signal().SetXData(c, i, i);
}

void ShowCurve(TChart2D* g, int c, bool on)
{
    // SetCurveState is called only when the state actually changes.
    if (HasCurve(g, c) && g->Signal().GetCurveState(c) != on)
        g->Signal().SetCurveState(c, on);
}
bool CurveShown(TChart2D* g, int c) { return HasCurve(g, c) && g->Signal().GetCurveState(c); }
void SetCurveColor(TChart2D* g, int c, uint32_t bgr)
{
    if (HasCurve(g, c) && static_cast<size_t>(c) < g->Signal().Color.size())
        g->Signal().Color[c] = bgr;
}
uint32_t CurveColor(TChart2D* g, int c)
{
    return HasCurve(g, c) && static_cast<size_t>(c) < g->Signal().Color.size() ? g->Signal().Color[c] : 0;
}
int CurveThickness(TChart2D* g, int c)
{
    return HasCurve(g, c) && static_cast<size_t>(c) < g->Signal().Thickness.size() ? g->Signal().Thickness[c] : 1;
}
void SetCurveThickness(TChart2D* g, int c, int t)
{
    // A thickness below 1 is raised to 1.
    if (HasCurve(g, c) && static_cast<size_t>(c) < g->Signal().Thickness.size())
        g->Signal().Thickness[c] = std::max(t, 1);
}

void SetXRange(TChart2D* g, double offset, double width)
{
    // The zoom is stored before the X offset and width change and restored after them.
    g->Zoom().StoreZoom();
    g->Signal().SetOffsetX(offset);
    g->Signal().SetWidth(width);
    g->Zoom().RestoreZoom();
}

void SetYRange(TChart2D* g, double offset, double height)
{
    // Unlike SetXRange, the Y range is set without storing and restoring the zoom.
    g->Signal().SetOffsetY(offset);
    g->Signal().SetHeight(height);
}

void SetHUnit(TChart2D* g, const std::string& title, const std::string& unit)
{
    // The rules keep the unit as the main text and the title as its description.
    g->Rules().SetHUnitText(unit);
    g->Rules().SetHDUnitText(title);
}
void SetVUnit(TChart2D* g, const std::string& text) { g->Rules().SetVUnitText(text); }
void SetXDigits(TChart2D* g, int digits) { g->Rules().SetDigitsX(digits); }
int XDigits(TChart2D* g) { return g->Rules().DigitsX(); }
int YDigits(TChart2D* g) { return g->Rules().DigitsY(); }
void SetYFixedLabels(TChart2D* g, bool fixed)
{
    // False gives exponent labels, not the general format.
    g->Rules().SetFloatFormatY(fixed ? TFloatFormat::Fixed : TFloatFormat::Exponent);
}
void SetSpectrumPath(TChart2D* g, const std::string& path) { g->SetSpectre(path); }
void SetDrawingMode(TChart2D* g, int mode) { g->SetDrawingMode(static_cast<CHART2D_TDrawMode>(mode)); }
int DrawingMode(TChart2D* g) { return g->DrawingMode(); }
void SetVisualCurve(TChart2D* g, int n) { g->Signal().SetVisualCurve(n); }
void SetLinked(TChart2D* g, bool linked) { g->Signal().SetLink(linked ? LINKED : NOT_LINKED); }

void SetCursor(TChart2D* g, int i, bool vertical, double value)
{
    // An index outside the chart's cursors is ignored.
    if (i < 0 || i >= g->CursorNumber())
        return;
    g->Cursor(i).SetOrientation(vertical ? VERTICAL : HORIZONTAL);
    g->Cursor(i).SetValue(value);
}
double CursorValue(TChart2D* g, int i) { return i >= 0 && i < g->CursorNumber() ? g->Cursor(i).Value() : 0.0; }
void SetCursorActive(TChart2D* g, int i, bool on)
{
    if (i >= 0 && i < g->CursorNumber())
        g->Cursor(i).SetActive(on);
}
int CursorCount(TChart2D* g) { return g->CursorNumber(); }
uint32_t CursorColor(TChart2D* g, int i) { return g->CursorNumber() > i ? g->Cursor(i).Color() : 0; }
int CursorThickness(TChart2D* g, int i) { return g->CursorNumber() > i ? g->Cursor(i).Thickness() : 1; }
int CursorStyle(TChart2D* g, int i) { return g->CursorNumber() > i ? g->Cursor(i).Style() : psSolid; }
void SetCursorLook(TChart2D* g, int i, uint32_t bgr, int thickness, int style)
{
    if (i < 0 || i >= g->CursorNumber())
        return;
    g->Cursor(i).SetThickness(thickness);
    g->Cursor(i).SetColor(bgr);
    g->Cursor(i).SetStyle(static_cast<TPenStyle>(style));
}
int XNearestCursor(TChart2D* g) { return g->XNearestCursor; }
void RestoreCursPos(TChart2D* g) { g->RestoreCursPos(); }
void SetGridActive(TChart2D* g, bool on) { g->Grid().SetActive(on); }
uint32_t GridColor(TChart2D* g) { return g->Grid().PenColor(); }
int GridStyle(TChart2D* g) { return g->Grid().PenStyle(); }
void SetGridLook(TChart2D* g, uint32_t bgr, int style)
{
    g->Grid().SetPenColor(bgr);
    g->Grid().SetPenStyle(static_cast<TPenStyle>(style));
}
void ArmZoom(TChart2D* g) { g->Zoom().SetActive(true); }
void UnZoom(TChart2D* g) { g->UnZoom(); }
void OnCursorMove(TChart2D* g, std::function<void()> handler)
{
    // The handler is wrapped so that an empty function is never called; the chart pointer the
    // control passes is dropped.
    g->OnCursorMove = [h = std::move(handler)](TChart2D*) {
        if (h)
            h();
    };
}
int PenSolid() { return psSolid; }
int PenDot() { return psDot; }
int PenDashDot() { return psDashDot; }

// ---- waterfalls ----

void Paint(TChart3D* g) { g->Paint3D(); }
void PaintCursors(TChart3D* g) { g->PaintCursors(); }
void SetSpectrumPath(TChart3D* g, const std::string& path) { g->SetSpectrePath(path); }

void SetXTable(TChart3D* g, const float* x, int count)
{
    using TValue = std::remove_cvref_t<decltype(g->HdXData[0])>;
    // Limited by both count and HdXData's size. TValue is the table's own element type, so each
    // float is compared after conversion to it.
    const size_t n = std::min<size_t>(static_cast<size_t>(count), g->HdXData.size());
    // As for the curves: unchanged wavelengths are not rewritten.
    size_t i = 0;
    while (i < n && g->HdXData[i] == static_cast<TValue>(x[i]))
        ++i;
    for (; i < n; ++i)
        g->HdXData[i] = x[i];
}

void SetRow(TChart3D* g, int row, const float* values)
{
    // Rows outside HdZData are ignored. A valid row reads r.size() values from values, so the
    // caller must supply a full row.
    if (row < 0 || static_cast<size_t>(row) >= g->HdZData.size())
        return;
    auto& r = g->HdZData[static_cast<size_t>(row)];
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = values[i];
}

void SetXRange(TChart3D* g, double lo, double hi)
{
    // Both the limits and the shown values take the range, so the axis shows exactly lo to hi.
    TAxis3D& x = g->Mark().XAxis();
    x.SetLimitMin(lo);
    x.SetLimitMax(hi);
    x.SetValueMin(lo);
    x.SetValueMax(hi);
}

void SetZMax(TChart3D* g, double zmax)
{
    // Only the Z maximum is set; the minimum stays as it was.
    g->Mark().ZAxis().SetLimitMax(zmax);
    g->Mark().ZAxis().SetValueMax(zmax);
}

void SetAxisTitles(TChart3D* g, const std::string& x, const std::string& y)
{
    // The waterfalls keep no text to read back: they hold the wording itself.
    g->Mark().XAxis().SetUnits(GraphWording(x).toStdString());
    g->Mark().YAxis().SetUnits(GraphWording(y).toStdString());
}

void SetXCursor(TChart3D* g, double nm) { g->Cursors().CursorX().SetPosition(nm); }

void SetDrawingMode(TChart3D* g, int mode)
{
    static constexpr TMode modes[] = {CHART3D_NORMAL_3D, CHART3D_SPECTRAL_3D, CHART3D_NORMAL_COLORED_3D};
    // A mode outside 0 to 2 falls back to the first entry, CHART3D_NORMAL_3D.
    g->Signal().SetMode(modes[mode >= 0 && mode < 3 ? mode : 0]);
}

uint32_t CursorColor(TChart3D* g) { return g->Cursors().CursorX().Color(); }
int CursorWidth(TChart3D* g) { return g->Cursors().CursorX().Width(); }
void SetCursorLook(TChart3D* g, uint32_t bgr, int width)
{
    // Both cursors take the same look, while CursorColor and CursorWidth read only the X cursor.
    for (TCursor3D* c : {&g->Cursors().CursorX(), &g->Cursors().CursorY()}) {
        c->SetColor(bgr);
        c->SetWidth(width);
    }
}
// The next drag on the map view draws the zoom rectangle (one drag only).
void ArmZoom(TChart3D* g) { g->Signal().Zoom = true; }
void UnZoom(TChart3D* g) { g->UnZoom(); }

}  // namespace mg
