// Drawing of the waterfall: the repaint pipeline, the perspective view (box, axes,
// cells, cursors), the map view with its two flat axes, the zoom drag on the map,
// the hand-over of the view to the slave chart, and printing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include "chart3d/Chart3D.h"
#include "chart3d/Round3D.h"
#include "chart3d/Labels3D.h"

using namespace chart3d;

namespace {

// Tick loops run only for a usable step and a bounded number of ticks.
constexpr int MaxTicks = 100000;

// Turns a span and a step into a count of tick intervals, or refuses. A step that is not above
// zero, a non-finite value, a negative or NaN ratio, or more than MaxTicks ticks all return false,
// so the caller skips that scale. The ratio is rounded: a span of 10 with a step of 2.5 gives 4,
// and the callers' loops run from 0 to 4 inclusive, which makes five ticks.
bool TickCount(double span, double step, int& count)
{
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(span))
        return false;
    const double n = span / step;
    if (!(n >= 0) || n > MaxTicks)
        return false;
    count = RoundInt(n);
    return true;
}

// The hourglass for the whole repaint, the slave's included.
class TWaitCursor {
public:
    // The override cursor is set only when the running application object is a QGuiApplication.
    // Otherwise FSet stays false and the destructor restores nothing, so every set is paired with
    // exactly one restore.
    TWaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            FSet = true;
        }
    }
    ~TWaitCursor()
    {
        if (FSet)
            QGuiApplication::restoreOverrideCursor();
    }
    // Copying is deleted so that no second object can restore the same override cursor again.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool FSet = false;
};

}  // namespace

// ---- repaint pipeline ----------------------------------------------------------

void TChart3D::Paint3D()
{
    // Qt stacks override cursors. The slave's Paint3D, reached through HandOverToSlave inside this
    // scope, pushes its own cursor and pops it before this one is popped.
    TWaitCursor wait;
    // While printing, RenderPrintImage has already set the draw size, attached the canvas to the
    // page and set the font. The screen bitmap is left untouched.
    if (!FPrinting) {
        FDrawWidth = std::max(width(), 0);
        FDrawHeight = std::max(height(), 0);
        // The bitmap is rebuilt only when the widget size changed. The canvas is detached first so
        // that it never points into the released image.
        if (MyBitmap.width() != FDrawWidth || MyBitmap.height() != FDrawHeight) {
            MyCanvas.Detach();
            MyBitmap = QImage(FDrawWidth, FDrawHeight, QImage::Format_RGB32);
        }
        // A zero width or height gives a null image. The canvas then stays detached, which also
        // stops DrawSurface from keeping a picture, because it needs Attached().
        if (!MyBitmap.isNull())
            MyCanvas.Attach(&MyBitmap, 0, 0);
        MyCanvas.Font = LabelFont();
    }
    // Only the keeping path of DrawSurface sets this again. A map repaint, a failed fit or an
    // empty window therefore sends the next PaintCursors to a whole Paint3D.
    FSurfaceKept = false;
    ComputeSpectralColors();
    MyCanvas.BrushColor = MyDisplay3D->BackColor();
    MyCanvas.FillRect(0, 0, FDrawWidth, FDrawHeight);
    // The window is read back from the axes on every repaint. UnZoom and the zoom drag change it
    // by writing the axis values.
    CurXMin = MyMark3D->XAxis().ValueMin();
    CurXMax = MyMark3D->XAxis().ValueMax();
    CurYMin = MyMark3D->YAxis().ValueMin();
    CurYMax = MyMark3D->YAxis().ValueMax();

    // Rows lie at i * YStep: without a positive step there is no picture to make.
    const double step = MySignal3D->YStep();
    if (step > 0 && std::isfinite(step)) {
        PrepareVisibleData();
        // FRows and FCols are set by PrepareVisibleData. With no usable rows or columns, only the
        // background fill remains.
        if (FRows > 0 && FCols > 0) {
            SnapCursors();
            ComputeScaleFactors();
            // The map needs neither angles nor projection. The perspective draws only when
            // FitToControl accepts the picture.
            if (MyVisual3D->Draw()) {
                DrawMap();
            } else {
                ComputeAngles();
                if (FitToControl()) {
                    ProjectPoints();
                    DrawAxes();
                    DrawSurface();
                }
            }
        }
    }
    // The key is taken after the drawing. Anything the repaint itself wrote into the settings is
    // then part of the key that PaintCursors compares against.
    if (FSurfaceKept)
        FSurfaceKey = SurfaceKey();
    Paint();
    // The slave is repainted even when this chart drew nothing, so it still receives the step and
    // the axis ranges.
    HandOverToSlave();
}

// Nothing is drawn here. update() schedules a paintEvent that copies MyBitmap to the screen; a
// hidden widget or a print pass schedules nothing.
void TChart3D::Paint()
{
    if (!isVisible() || FPrinting)
        return;
    update();
}

void TChart3D::paintEvent(QPaintEvent*)
{
    // The zoom rectangle is laid over the copied bitmap, so a drag needs only Paint and not a new
    // Paint3D.
    QPainter painter(this);
    if (!MyBitmap.isNull())
        painter.drawImage(0, 0, MyBitmap);
    DrawZoomRectangle(painter);
}

void TChart3D::DrawZoomRectangle(QPainter& painter)
{
    // Both flags are set by the mouse handlers: Zoom arms the drag and bLeftButtonPushed is set on
    // mouse down.
    if (!MySignal3D->Zoom || !MySignal3D->bLeftButtonPushed)
        return;
    const TRect& r = MySignal3D->RectZoom;
    // Corners as dragged; the right and bottom edges are outside the rectangle.
    const int x0 = std::min(r.Left, r.Right), x1 = std::max(r.Left, r.Right);
    // Example: Left 10, Right 30, Top 5, Bottom 20 give x0 10, x1 30, y0 5 and y1 21. A drag with
    // no width draws nothing, while equal Top and Bottom still leave a height of 1.
    const int y0 = std::min(r.Top, r.Bottom + 1), y1 = std::max(r.Top, r.Bottom + 1);
    if (x1 - x0 < 1 || y1 - y0 < 1)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QBrush(QColor(0xEE, 0xEE, 0xEE), Qt::DiagCrossPattern));
    painter.setPen(QPen(QColor(0xFF, 0, 0), 0, Qt::DotLine));
    // Without antialiasing, a drawRect outline reaches one pixel past the given width and height.
    // Subtracting 1 keeps the outline on columns x0 to x1 - 1 and rows y0 to y1 - 1.
    painter.drawRect(x0, y0, x1 - x0 - 1, y1 - y0 - 1);
}

void TChart3D::HandOverToSlave()
{
    // The QPointer turns null when the slave is destroyed. An unlinked slave keeps its own view.
    TChart3D* slave = MySlave3D.data();
    if (!slave || !slave->IsLinked)
        return;
    slave->Signal().SetYStep(MySignal3D->YStep());
    slave->Signal().Zoom = MySignal3D->Zoom;
    TMark3D& to = slave->Mark();
    const TMark3D& from = *MyMark3D;
    // Limits are copied before values, so the new values are checked against the limits they came
    // with and not against the slave's old ones.
    to.XAxis().SetLimitMin(from.XAxis().LimitMin());
    to.XAxis().SetLimitMax(from.XAxis().LimitMax());
    to.YAxis().SetLimitMin(from.YAxis().LimitMin());
    to.YAxis().SetLimitMax(from.YAxis().LimitMax());
    to.ZAxis().SetLimitMin(from.ZAxis().LimitMin());
    to.ZAxis().SetLimitMax(from.ZAxis().LimitMax());
    // X and Y take this repaint's window from Cur*, while Z takes the axis's own range.
    to.XAxis().SetValueMin(CurXMin);
    to.XAxis().SetValueMax(CurXMax);
    to.YAxis().SetValueMin(CurYMin);
    to.YAxis().SetValueMax(CurYMax);
    to.ZAxis().SetValueMin(from.ZAxis().ValueMin());
    to.ZAxis().SetValueMax(from.ZAxis().ValueMax());
    // The slave hands over to its own slave in turn. SetSlave refuses cycles, so this chain of
    // repaints ends.
    slave->Paint3D();
}

void TChart3D::UnZoom()
{
    // Only X and Y go back to their limits; the Z range is kept. Paint3D then reads the window
    // again from these axis values.
    TAxis3D& ax = MyMark3D->XAxis();
    TAxis3D& ay = MyMark3D->YAxis();
    CurXMin = ax.LimitMin();
    CurXMax = ax.LimitMax();
    CurYMin = ay.LimitMin();
    CurYMax = ay.LimitMax();
    ax.SetValueMin(ax.LimitMin());
    ax.SetValueMax(ax.LimitMax());
    ay.SetValueMin(ay.LimitMin());
    ay.SetValueMax(ay.LimitMax());
    Paint3D();
}

// ---- perspective view ----------------------------------------------------------

void TChart3D::LineZYX(double z0, double y0, double x0, double z1, double y1, double x1, const TAxis3D& axis)
{
    int ax = 0, ay = 0, bx = 0, by = 0;
    // Both ends are projected with the axis's own origin, in the z, y, x order that ProjectPoint
    // takes.
    ProjectPoint(z0, y0, x0, axis.OriginX(), axis.OriginY(), ax, ay);
    ProjectPoint(z1, y1, x1, axis.OriginX(), axis.OriginY(), bx, by);
    MyCanvas.MoveTo(ax, ay);
    MyCanvas.LineTo(bx, by);
}

// which: 0 = X, 1 = Y, 2 = Z. Sub ticks first, then main ticks with their labels.
void TChart3D::DrawAxisTicks(const TAxis3D& axis, int which, double vmin, double vmax)
{
    // X ticks stand on the front floor edge at ymin and point towards lower Y. Y ticks stand on
    // the edge at xmax and point towards higher X. Z ticks stand on the vertical edge at xmin and
    // point towards lower X. Tick lengths are in data units of the direction they point in, as set
    // by DrawAxes.
    const double xmin = CurXMin, xmax = CurXMax, ymin = CurYMin;
    const double zmin = MyMark3D->ZAxis().ValueMin();
    auto tick = [&](double v, double len, int& ix, int& iy, int& ox, int& oy) {
        const int gx = axis.OriginX(), gy = axis.OriginY();
        switch (which) {
            case 0:
                ProjectPoint(zmin, ymin, v, gx, gy, ix, iy);
                ProjectPoint(zmin, ymin - len, v, gx, gy, ox, oy);
                break;
            case 1:
                ProjectPoint(zmin, v, xmax, gx, gy, ix, iy);
                ProjectPoint(zmin, v, xmax + len, gx, gy, ox, oy);
                break;
            default:
                ProjectPoint(v, ymin, xmin, gx, gy, ix, iy);
                ProjectPoint(v, ymin, xmin - len, gx, gy, ox, oy);
                break;
        }
    };
    // Sub ticks go first, so the main ticks and their labels are drawn over them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool main = pass == 1;
        const TScale3D& sc = main ? axis.MainScale() : axis.SubScale();
        int count = 0;
        if (!TickCount(vmax - vmin, sc.Step, count))
            continue;
        MyCanvas.PenColor = sc.Color();
        MyCanvas.PenStyle = sc.Style();
        MyCanvas.PenWidth = sc.Width();
        // The first multiple of the step at or above vmin. Example: vmin 3.2, vmax 5.2 and step
        // 0.5 give start 3.5 and count 4, so the values 3.5 to 5.5 are tried and 5.5 is dropped by
        // the check below.
        const double start = std::ceil(vmin / sc.Step) * sc.Step;
        for (int s = 0; s <= count; ++s) {
            const double v = start + s * sc.Step;
            if (!(vmin <= v && v <= vmax))
                continue;
            int ix = 0, iy = 0, ox = 0, oy = 0;
            tick(v, sc.Length(), ix, iy, ox, oy);
            MyCanvas.MoveTo(ix, iy);
            MyCanvas.LineTo(ox, oy);
            if (!main)
                continue;
            const std::string text = PerspectiveLabel(v, which == 0 ? 0 : 2, axis.Units());
            const int tw = MyCanvas.TextWidth(text);
            // X labels end left of the tick's outer end, Y labels start right of it, and Z labels
            // end left of it and sit one text height higher.
            if (which == 0)
                MyCanvas.TextOut(ox - tw - 1, oy, text);
            else if (which == 1)
                MyCanvas.TextOut(ox + 1, oy, text);
            else
                MyCanvas.TextOut(ox - tw - 1, oy - MyCanvas.TextHeight("0"), text);
        }
    }
}

void TChart3D::DrawAxes()
{
    const double xmin = CurXMin, xmax = CurXMax, ymin = CurYMin, ymax = CurYMax;
    TAxis3D& ax = MyMark3D->XAxis();
    TAxis3D& ay = MyMark3D->YAxis();
    TAxis3D& az = MyMark3D->ZAxis();
    const double zmin = az.ValueMin(), zmax = az.ValueMax();

    // An X tick reaches an eighth of the Y span, Y and Z ticks a tenth of the X span, and every
    // sub tick half of its main tick.
    ax.MainScale().SetLength((ymax - ymin) / 8);
    ay.MainScale().SetLength((xmax - xmin) / 10);
    az.MainScale().SetLength((xmax - xmin) / 10);
    for (TAxis3D* a : {&ax, &ay, &az})
        a->SubScale().SetLength(a->MainScale().Length() / 2);

    MyCanvas.BrushColor = MyDisplay3D->BackColor();
    // The main step is a rounded share of the span over the number of main lines, and the sub step
    // divides it again. The steps are written only for axes that are drawn.
    auto steps = [](TAxis3D& a, double span) {
        a.MainScale().Step = RoundStep(span / a.MainScale().NbLines());
        a.SubScale().Step = a.MainScale().Step / a.SubScale().NbLines();
    };
    auto axisPen = [&](const TAxis3D& a) {
        MyCanvas.PenColor = a.Color();
        MyCanvas.PenStyle = a.Style();
        MyCanvas.PenWidth = a.Width();
    };
    // Each axis that is drawn adds three of the box's nine edges along its own direction, then its
    // ticks.
    if (ax.Draw()) {
        axisPen(ax);
        LineZYX(zmin, ymin, xmin, zmin, ymin, xmax, ax);
        LineZYX(zmin, ymax, xmin, zmin, ymax, xmax, ax);
        LineZYX(zmax, ymax, xmin, zmax, ymax, xmax, ax);
        steps(ax, xmax - xmin);
        DrawAxisTicks(ax, 0, xmin, xmax);
    }
    if (ay.Draw()) {
        axisPen(ay);
        LineZYX(zmin, ymin, xmax, zmin, ymax, xmax, ay);
        LineZYX(zmin, ymin, xmin, zmin, ymax, xmin, ay);
        LineZYX(zmax, ymin, xmin, zmax, ymax, xmin, ay);
        steps(ay, ymax - ymin);
        DrawAxisTicks(ay, 1, ymin, ymax);
    }
    if (az.Draw()) {
        axisPen(az);
        LineZYX(zmin, ymin, xmin, zmax, ymin, xmin, az);
        LineZYX(zmin, ymax, xmin, zmax, ymax, xmin, az);
        LineZYX(zmin, ymax, xmax, zmax, ymax, xmax, az);
        steps(az, zmax - zmin);
        DrawAxisTicks(az, 2, zmin, zmax);
    }

    // Floor, left wall and back wall, closed by the nine edges above.
    MyCanvas.BrushColor = MyDisplay3D->EdgeColor();
    // The seeds are the centres of the floor (z = zmin), the left wall (x = xmin) and the back
    // wall (y = ymax). They are filled after the edges that bound them and before DrawSurface
    // draws the cells over them.
    const double ym = (ymin + ymax) / 2, xm = (xmin + xmax) / 2, zm = (zmin + zmax) / 2;
    const double seeds[3][3] = {{zmin, ym, xm}, {zm, ym, xmin}, {zm, ymax, xm}};
    for (const auto& s : seeds) {
        int px = 0, py = 0;
        ProjectPoint(s[0], s[1], s[2], ax.OriginX(), ax.OriginY(), px, py);
        MyCanvas.FloodFillSurface(px, py);
    }
}

void TChart3D::DrawSurface()
{
    // A Theta outside (0, 90] draws no cells and leaves FSurfaceKept false, so a cursor move then
    // repaints everything.
    if (!(MyTheta > 0 && MyTheta <= 90))
        return;
    // A window whose minimum lies above its maximum has no cells (the corner beyond
    // the last column would not exist).
    if (nXIndiceMax < nXIndiceMin || nYIndiceMax < nYIndiceMin)
        return;
    MyCanvas.PenWidth = 1;
    MyCanvas.PenStyle = psSolid;
    // On screen the cells are drawn alone, each pixel remembering the last cell over
    // it, and the cursors go over them after: a cursor move then redraws only the
    // cursors. Printing and the reference drawing interleave them.
    const bool keep = !FPrinting && !FReferenceDrawing && MyCanvas.Attached();
    if (keep) {
        // There is one entry per 32-bit pixel, with row padding counted through bytesPerLine. The
        // value -1 means that no cell covers the pixel.
        FOwners.assign(static_cast<size_t>(MyBitmap.bytesPerLine() / 4) * size_t(MyBitmap.height()), -1);
        MyCanvas.RecordOwners(FOwners.data());
    }
    // With several columns, the last visible column only closes the cells to its left; a single
    // column draws itself. Example: columns 2 to 6 and rows 0 to 4 give cells from columns 2 to 5
    // and rows 3 down to 0, so rows is 4.
    const int lastColumn = std::max(nXIndiceMax - 1, nXIndiceMin);
    const int firstRow = nYIndiceMax == nYIndiceMin ? nYIndiceMin : nYIndiceMax - 1;
    const int rows = firstRow - nYIndiceMin + 1;
    auto columnColours = [&](int i) {
        const TColor colour = SpectralColor[static_cast<size_t>(i)];
        MyCanvas.BrushColor = colour;
        MyCanvas.PenColor = MySignal3D->XColorMode == NORMAL_COLOR ? MySignal3D->XColor : colour;
    };
    if (keep) {
        // Back to front: a pixel goes to the first cell that reaches it, the one
        // drawn last in order; cells whose whole box is taken are passed over.
        MyCanvas.SetUnder(true);
        // Both loops run reversed, so the tags come from the highest down. With SetUnder, a later
        // tag takes a pixel before any earlier tag can reach it.
        for (int i = lastColumn; i >= nXIndiceMin; --i) {
            columnColours(i);
            for (int j = nYIndiceMin; j <= firstRow; ++j) {
                // The tag is the cell's place in the interleaved order of the other branch. Column
                // 2 row 3 gets 0 and column 2 row 0 gets 3, while column 3 row 3 gets 4.
                // DrawCursorsOverSurface computes MaskOrder with the same formula.
                MyCanvas.Tag = (i - nXIndiceMin) * rows + (firstRow - j);
                // The result is not needed: a hidden cell leaves its pixels to the cells that
                // already hold them.
                DrawCell(i, j, true);
            }
        }
        MyCanvas.SetUnder(false);
    } else {
        for (int i = nXIndiceMin; i <= lastColumn; ++i) {
            columnColours(i);
            for (int j = firstRow; j >= nYIndiceMin; --j) {
                // The next rows' corners come from other blocks: fetch them early.
                if (j >= 2) {
                    // Rows are visited downward, so row j - 2 comes two cells later.
                    // __builtin_prefetch is only a hint and changes no result.
                    __builtin_prefetch(&XPData[static_cast<size_t>(j - 2)][static_cast<size_t>(i)]);
                    __builtin_prefetch(&YPData[static_cast<size_t>(j - 2)][static_cast<size_t>(i)]);
                }
                DrawCell(i, j, false);
                // Each cell's cursor segments follow it at once, so later cells cover them just as
                // they cover the cell.
                DrawCursorSegments(i, j);
            }
        }
    }
    if (keep) {
        MyCanvas.RecordOwners(nullptr);
        // The kept picture is overwritten in place: no new image on every repaint.
        if (FSurface.size() != MyBitmap.size() || FSurface.format() != MyBitmap.format())
            FSurface = QImage(MyBitmap.size(), MyBitmap.format());
        // At this point the bitmap holds the cells only. The cursors are added after the copy, so
        // FSurface stays a picture without cursors.
        std::memcpy(FSurface.bits(), MyBitmap.constBits(), size_t(MyBitmap.sizeInBytes()));
        FSurfaceKept = true;
        // Masked by the owners, the cursors come out as the interleaved drawing would show them.
        DrawCursorsOverSurface();
    }
}

namespace {

// The primitives of one cell, in drawing order: kept so that the back-to-front
// drawing can run them last to first.
struct TCellOps {
    enum TKind : uint8_t { Line, Polygon, Pixel };
    struct TOp {
        TKind Kind;
        TColor Pen, Brush;
        int Xs[4], Ys[4];
    };
    // Add writes without a bound check, so a cell must add at most eight operations. The mesh mode
    // adds the most, seven: one polygon, two lines and four pixels.
    TOp Ops[8];
    int Count = 0;
    void Add(TKind kind, TColor pen, TColor brush, const int* xs, const int* ys, int n)
    {
        TOp& op = Ops[Count++];
        op.Kind = kind;
        op.Pen = pen;
        op.Brush = brush;
        std::copy_n(xs, n, op.Xs);
        std::copy_n(ys, n, op.Ys);
    }
};

}  // namespace

bool TChart3D::DrawCell(int i, int j, bool backToFront)
{
    // In a window of a single column or a single row, the offset is 0. The cell then collapses
    // onto that column or row and reads no index beyond the window.
    const int dx = nXIndiceMin != nXIndiceMax ? 1 : 0;
    const int dy = nYIndiceMin != nYIndiceMax ? 1 : 0;
    const auto r0 = static_cast<size_t>(j), r1 = static_cast<size_t>(j + dy);
    const auto c0 = static_cast<size_t>(i), c1 = static_cast<size_t>(i + dx);
    // Corners 1..4 at the data (P); at Z = 0 (Q) only for the modes with curtains.
    const int px[4] = {XPData[r0][c0], XPData[r0][c1], XPData[r1][c1], XPData[r1][c0]};
    const int py[4] = {YPData[r0][c0], YPData[r0][c1], YPData[r1][c1], YPData[r1][c0]};
    const TMode mode = MySignal3D->Mode();
    const bool curtains = mode == CHART3D_SIMPLE_3D || mode == CHART3D_SPECTRAL_3D;
    int qx[4] = {0, 0, 0, 0}, qy[4] = {0, 0, 0, 0};
    if (curtains) {
        qx[0] = XPZ0Data[r0][c0], qx[1] = XPZ0Data[r0][c1], qx[2] = XPZ0Data[r1][c1], qx[3] = XPZ0Data[r1][c0];
        qy[0] = YPZ0Data[r0][c0], qy[1] = YPZ0Data[r0][c1], qy[2] = YPZ0Data[r1][c1], qy[3] = YPZ0Data[r1][c0];
    }
    if (backToFront) {
        // Everything the cell draws lies in the box of its corners (thin pens): when
        // later cells took all of it, the cell cannot show.
        int x0 = px[0], x1 = px[0], y0 = py[0], y1 = py[0];
        for (int k = 0; k < 4; ++k) {
            x0 = std::min({x0, px[k], curtains ? qx[k] : px[k]});
            x1 = std::max({x1, px[k], curtains ? qx[k] : px[k]});
            y0 = std::min({y0, py[k], curtains ? qy[k] : py[k]});
            y1 = std::max({y1, py[k], curtains ? qy[k] : py[k]});
        }
        if (MyCanvas.Covered(x0, y0, x1, y1))
            return false;
    }
    const TColor spectral = SpectralColor[c0];
    const TColor xColor = MySignal3D->XColor;
    TCellOps ops;
    auto line = [&](TColor pen, int a, int b) {
        const int xs[2] = {px[a], px[b]}, ys[2] = {py[a], py[b]};
        ops.Add(TCellOps::Line, pen, 0, xs, ys, 2);
    };
    // Curtain under the edge from corner a to corner b: Q a, P a, P b, Q b.
    auto curtain = [&](TColor pen, TColor brush, int a, int b) {
        const int xs[4] = {qx[a], px[a], px[b], qx[b]};
        const int ys[4] = {qy[a], py[a], py[b], qy[b]};
        ops.Add(TCellOps::Polygon, pen, brush, xs, ys, 4);
    };
    switch (mode) {
        case CHART3D_SIMPLE_3D:
            // Silver curtains hang under the edges of both rows, and the row lines in the column's
            // colour go over them.
            curtain(clSilver, clSilver, 0, 1);
            curtain(clSilver, clSilver, 2, 3);
            line(spectral, 0, 1);
            line(spectral, 2, 3);
            break;
        case CHART3D_YMAILLAGE_3D:
            ops.Add(TCellOps::Polygon, spectral, clSilver, px, py, 4);
            line(clSilver, 0, 1);
            line(clSilver, 2, 3);
            for (int k = 0; k < 4; ++k)
                ops.Add(TCellOps::Pixel, spectral, 0, &px[k], &py[k], 1);
            break;
        case CHART3D_SPECTRAL_3D:
            // The brush stays the column's colour set by the surface loop.
            curtain(spectral, MyCanvas.BrushColor, 2, 3);
            line(xColor, 2, 3);
            curtain(spectral, MyCanvas.BrushColor, 0, 1);
            line(xColor, 0, 1);
            break;
        case CHART3D_NORMAL_3D:
            ops.Add(TCellOps::Polygon, xColor, clSilver, px, py, 4);
            break;
        case CHART3D_NORMAL_COLORED_3D:
            // The pen stays the one the surface loop (or a cursor) left.
            ops.Add(TCellOps::Polygon, MyCanvas.PenColor, MyDisplay3D->EdgeColor(), px, py, 4);
            break;
    }
    auto run = [&](const TCellOps::TOp& op) {
        MyCanvas.PenColor = op.Pen;
        switch (op.Kind) {
            case TCellOps::Line:
                MyCanvas.MoveTo(op.Xs[0], op.Ys[0]);
                MyCanvas.LineTo(op.Xs[1], op.Ys[1]);
                break;
            case TCellOps::Polygon:
                MyCanvas.BrushColor = op.Brush;
                MyCanvas.Polygon(op.Xs, op.Ys, 4);
                break;
            case TCellOps::Pixel:
                MyCanvas.SetPixel(op.Xs[0], op.Ys[0], op.Pen);
                break;
        }
    };
    // With under-drawing, a pixel keeps the first colour laid on it. Running the operations last
    // to first therefore gives each pixel the operation that forward drawing would have drawn
    // last.
    if (backToFront)
        for (int k = ops.Count - 1; k >= 0; --k)
            run(ops.Ops[k]);
    else
        for (int k = 0; k < ops.Count; ++k)
            run(ops.Ops[k]);
    return true;
}

void TChart3D::DrawCursorSegments(int i, int j)
{
    const int dx = nXIndiceMin != nXIndiceMax ? 1 : 0;
    const int dy = nYIndiceMin != nYIndiceMax ? 1 : 0;
    const TCursor3D& cx = MyCursors->CursorX();
    if (cx.Draw()) {
        // The last visible column starts no cell: its line is drawn with every cell.
        const int c = cx.Indice == nXIndiceMax ? cx.Indice : i;
        if (cx.Indice == c && c >= 0 && c < XNbPoints) {
            const auto col = static_cast<size_t>(c);
            MyCanvas.PenWidth = cx.Width();
            const TColor remembered = MyCanvas.PenColor;
            MyCanvas.PenColor = cx.Color();
            MyCanvas.MoveTo(XPData[static_cast<size_t>(j)][col], YPData[static_cast<size_t>(j)][col]);
            MyCanvas.LineTo(XPData[static_cast<size_t>(j + dy)][col], YPData[static_cast<size_t>(j + dy)][col]);
            MyCanvas.PenWidth = 1;
            MyCanvas.PenColor = remembered;
        }
    }
    const TCursor3D& cy = MyCursors->CursorY();
    if (cy.Draw()) {
        // The back row starts no cell: it is drawn from the cells in front of it.
        const int r = cy.Indice == nYIndiceMax ? j + 1 : j;
        if (cy.Indice == r && r >= 0 && r < FRows) {
            const auto row = static_cast<size_t>(r);
            const bool edge = cy.Indice == nYIndiceMin || cy.Indice == nYIndiceMax;
            // A row on the window's edge is drawn with the cursor's width, and an inner row with
            // twice that width.
            MyCanvas.PenWidth = edge ? cy.Width() : 2 * cy.Width();
            MyCanvas.PenColor = cy.Color();
            MyCanvas.MoveTo(XPData[row][static_cast<size_t>(i)], YPData[row][static_cast<size_t>(i)]);
            MyCanvas.LineTo(XPData[row][static_cast<size_t>(i + dx)], YPData[row][static_cast<size_t>(i + dx)]);
            MyCanvas.PenWidth = 1;
            // The pen goes back to the colour the surface loop gives the column, which the
            // colour-map cells then take for their outline.
            MyCanvas.PenColor = MySignal3D->XColorMode == NORMAL_COLOR ? MySignal3D->XColor
                                                                        : SpectralColor[static_cast<size_t>(i)];
        }
    }
}

// ---- map view ------------------------------------------------------------------

void TChart3D::DrawMap()
{
    // Z range from the data, through the axis rules (values above LimitMax are refused).
    TAxis3D& az = MyMark3D->ZAxis();
    // Only the maximum is taken from the data; it starts from the first sample and is raised to
    // each larger sample of the visible rows and columns. The minimum keeps the axis's value.
    az.SetValueMax(HdZData[0][0]);
    for (int r = 0; r < FRows; ++r) {
        const float* row = HdZData[static_cast<size_t>(r)].data();
        for (int c = 0; c < FCols; ++c)
            if (row[c] > az.ValueMax())
                az.SetValueMax(row[c]);
    }
    // Flat data would leave no Z span. LimitMax gives the colours a range.
    if (az.ValueMax() == az.ValueMin())
        az.SetValueMax(az.LimitMax());

    MyCanvas.PenWidth = 1;
    MyCanvas.PenStyle = psSolid;
    const TVisual3D& vis = *MyVisual3D;
    // The plot area lies between the origin and the right and bottom lanes.
    const int w = DrawWidth() - vis.XOrigin() - vis.RightLane();
    const int h = DrawHeight() - vis.YOrigin() - vis.BottomLane();
    const double spanX = CurXMax - CurXMin;
    const double spanY = CurYMax - CurYMin;
    // A window of zero width or height has no map to show.
    if (spanX > 0 && spanY > 0 && w > 0 && h > 0) {
        const double zmin = az.ValueMin();
        const double zspan = az.ValueMax() - az.ValueMin();
        const double step = MySignal3D->YStep();
        const int xlo = vis.XOrigin(), xhi = vis.XOrigin() + w;
        const int ylo = vis.YOrigin(), yhi = vis.YOrigin() + h;
        // Column edges are the same on every row.
        for (int s = nXIndiceMin; s <= nXIndiceMax; ++s)
            FMapX[static_cast<size_t>(s)] =
                std::clamp(RoundInt((XData[static_cast<size_t>(s)] - CurXMin) / spanX * w) + xlo, xlo, xhi);
        // Row k lies at k * step, and screen Y grows downward. Example: step 1, CurYMin 0, spanY
        // 10, h 200 and ylo 20 put row 3 at 220 - 60 = 160. Row k fills the band between rowTop(k)
        // and rowTop(k + 1).
        auto rowTop = [&](int k) { return std::clamp(h + ylo - RoundInt((k * step - CurYMin) / spanY * h), ylo, yhi); };
        auto colour = [&](int k, int s) {
            // With a zero span, a sample above zmin gives +inf and becomes 1, an equal sample
            // gives NaN and a lower one gives -inf, and both of those become 0.
            double f = (ZData[static_cast<size_t>(k)][static_cast<size_t>(s)] - zmin) / zspan;
            if (f > 1)
                f = 1;
            if (!(f >= 0))
                f = 0;
            const TColor sc = SpectralColor[static_cast<size_t>(s)];
            // 0 <= f <= 1: truncation rounds down.
            const auto r = static_cast<TColor>((sc & 0xFF) * f);
            const auto g = static_cast<TColor>(((sc >> 8) & 0xFF) * f);
            const auto b = static_cast<TColor>(((sc >> 16) & 0xFF) * f);
            return r | (g << 8) | (b << 16);
        };
        if (FReferenceDrawing) {
            // Every cell a rectangle taking its corners, drawn in order: later cells
            // cover the shared edges of earlier ones.
            for (int k = nYIndiceMin; k <= nYIndiceMax; ++k) {
                const int y1 = rowTop(k), y2 = rowTop(k + 1);
                for (int s = nXIndiceMin; s < nXIndiceMax; ++s) {
                    MyCanvas.PenColor = MyCanvas.BrushColor = colour(k, s);
                    const int x1 = FMapX[static_cast<size_t>(s)];
                    const int x2 = FMapX[static_cast<size_t>(s) + 1];
                    const int xs[4] = {x1, x1, x2, x2};
                    const int ys[4] = {y1, y2, y2, y1};
                    MyCanvas.Polygon(xs, ys, 4);
                }
            }
        } else if (nXIndiceMin < nXIndiceMax) {
            // Each pixel takes the colour of the last cell covering it, as drawn cell
            // after cell: the last column over each pixel column and the last row over
            // each pixel row. Consecutive cells share their edges, so the covered
            // pixels form one rectangle.
            std::vector<int>& colOf = FMapColumnOf;
            std::vector<int>& rowOf = FMapRowOf;
            // There is one entry per pixel from lo to hi inclusive. A later column or row
            // overwrites the shared edge of the earlier one, as in the reference drawing, and min
            // and max accept edges in either order.
            colOf.assign(static_cast<size_t>(xhi - xlo + 1), -1);
            rowOf.assign(static_cast<size_t>(yhi - ylo + 1), -1);
            for (int s = nXIndiceMin; s < nXIndiceMax; ++s) {
                const int x1 = FMapX[static_cast<size_t>(s)], x2 = FMapX[static_cast<size_t>(s) + 1];
                std::fill(colOf.begin() + (std::min(x1, x2) - xlo), colOf.begin() + (std::max(x1, x2) - xlo) + 1, s);
            }
            for (int k = nYIndiceMin; k <= nYIndiceMax; ++k) {
                const int y1 = rowTop(k), y2 = rowTop(k + 1);
                std::fill(rowOf.begin() + (std::min(y1, y2) - ylo), rowOf.begin() + (std::max(y1, y2) - ylo) + 1, k);
            }
            // The filled ranges join edge to edge, so colOf holds a column everywhere from xFirst
            // to xLast and colour is never asked for column -1.
            const int xFirst = *std::min_element(FMapX.begin() + nXIndiceMin, FMapX.begin() + nXIndiceMax + 1);
            const int xLast = *std::max_element(FMapX.begin() + nXIndiceMin, FMapX.begin() + nXIndiceMax + 1);
            std::vector<uint32_t>& run = FMapRun;
            run.resize(static_cast<size_t>(xLast - xFirst + 1));
            for (int y = ylo; y <= yhi; ++y) {
                const int k = rowOf[static_cast<size_t>(y - ylo)];
                // Pixel rows covered by no row of the window keep the background.
                if (k < 0)
                    continue;
                for (int x = xFirst; x <= xLast; ++x)
                    run[static_cast<size_t>(x - xFirst)] = ToRgb32(colour(k, colOf[static_cast<size_t>(x - xlo)]));
                // The run buffer lives between repaints and is only resized, so it is not
                // reallocated on every repaint.
                MyCanvas.PutRun(xFirst, y, run.data(), xLast - xFirst + 1);
            }
        }
    }
    // The axes are drawn even when the window left no map to fill.
    DrawMapXAxis();
    DrawMapYAxis();
}

void TChart3D::DrawMapXAxis()
{
    const TVisual3D& vis = *MyVisual3D;
    TAxis3D& ax = MyMark3D->XAxis();
    const int w = DrawWidth() - vis.XOrigin() - vis.RightLane();
    const int h = DrawHeight() - vis.YOrigin() - vis.BottomLane();
    MyCanvas.BrushColor = MyDisplay3D->BackColor();
    // The axis line runs one pixel below the plot area, and scale is pixels per X unit.
    const int yA = vis.YOrigin() + h + 1;
    const double span = CurXMax - CurXMin;
    const double scale = w / span;
    ax.MainScale().Step = RoundStep(span / ax.MainScale().NbLines());
    ax.SubScale().Step = ax.MainScale().Step / ax.SubScale().NbLines();

    MyCanvas.PenColor = ax.Color();
    MyCanvas.PenWidth = ax.Width();
    MyCanvas.PenStyle = ax.Style();
    MyCanvas.MoveTo(vis.XOrigin(), yA);
    MyCanvas.LineTo(vis.XOrigin() + w, yA);

    const bool usable = w > 0 && span > 0 && std::isfinite(scale);
    for (int pass = 0; pass < 2 && usable; ++pass) {
        const bool main = pass == 1;
        const TScale3D& sc = main ? ax.MainScale() : ax.SubScale();
        int count = 0;
        // The count is the number of tick steps that fit in the width, which equals the span over
        // the step, rounded.
        if (!TickCount(w, scale * sc.Step, count))
            continue;
        MyCanvas.PenColor = sc.Color();
        MyCanvas.PenWidth = sc.Width();
        MyCanvas.PenStyle = psSolid;
        const int len = RoundInt(sc.Length());
        // trunc rounds towards zero, so for a positive CurXMin the first tick lies at or before
        // the window's start. Example: CurXMin 412 and step 50 start at 400, which lands left of
        // the origin and is skipped.
        const double start = std::trunc(CurXMin / sc.Step) * sc.Step;
        for (int s = 0; s <= count; ++s) {
            const double v = start + s * sc.Step;
            const int x = TruncInt((v - CurXMin) * scale) + vis.XOrigin();
            if (x < vis.XOrigin() || x > vis.XOrigin() + w)
                continue;
            MyCanvas.MoveTo(x, yA);
            MyCanvas.LineTo(x, yA + len);
            if (!main)
                continue;
            const std::string text = MapXLabel(v);
            const int tw = MyCanvas.TextWidth(text);
            // A label is centred on its tick. It is dropped when its left end falls outside the
            // plot's X range.
            int tx = x - tw / 2;
            if (tx < vis.XOrigin() || tx > vis.XOrigin() + w)
                continue;
            // The last label stays whole: moved left rather than cut at the edge.
            tx = std::min(tx, DrawWidth() - 1 - tw);
            MyCanvas.TextOut(tx, yA + len + 5, text);
        }
    }

    MyCanvas.Font.setBold(true);
    const std::string& title = ax.Units();
    // The title is centred under the plot, below the ticks and one text line of labels.
    MyCanvas.TextOut(vis.XOrigin() + w / 2 - MyCanvas.TextWidth(title) / 2,
                     yA + RoundInt(ax.MainScale().Length()) + 10 + ScreenTextHeight("{"), title);
    MyCanvas.Font.setBold(false);
}

void TChart3D::DrawMapYAxis()
{
    const TVisual3D& vis = *MyVisual3D;
    TAxis3D& ay = MyMark3D->YAxis();
    const int h = DrawHeight() - vis.YOrigin() - vis.BottomLane();
    MyCanvas.BrushColor = MyDisplay3D->BackColor();
    const double span = CurYMax - CurYMin;
    const double scale = h / span;
    ay.MainScale().Step = RoundStep(span / ay.MainScale().NbLines());
    ay.SubScale().Step = ay.MainScale().Step / ay.SubScale().NbLines();

    MyCanvas.PenColor = ay.Color();
    MyCanvas.PenWidth = ay.Width();
    MyCanvas.PenStyle = ay.Style();
    MyCanvas.MoveTo(vis.XOrigin(), vis.YOrigin());
    MyCanvas.LineTo(vis.XOrigin(), vis.YOrigin() + h);

    const bool usable = h > 0 && span > 0 && std::isfinite(scale);
    for (int pass = 0; pass < 2 && usable; ++pass) {
        const bool main = pass == 1;
        const TScale3D& sc = main ? ay.MainScale() : ay.SubScale();
        int count = 0;
        if (!TickCount(h, sc.Step * scale, count))
            continue;
        // Example: h 200 and a tick spacing of 55 pixels give 3.64, which is rounded to 4 by
        // TickCount and cut to 3 here.
        if (main)
            count = TruncInt(h / (sc.Step * scale));  // Trunc here, Round on the X axis
        MyCanvas.PenColor = sc.Color();
        MyCanvas.PenWidth = sc.Width();
        MyCanvas.PenStyle = psSolid;
        const int len = RoundInt(sc.Length());
        const double start = std::trunc(CurYMin / sc.Step) * sc.Step;
        for (int r = 0; r <= count; ++r) {
            const double v = start + r * sc.Step;
            // Values grow upward: CurYMin sits on the plot's bottom row.
            const int y = vis.YOrigin() + h - TruncInt((v - CurYMin) * scale);
            if (y < vis.YOrigin() || y > vis.YOrigin() + h)
                continue;
            MyCanvas.MoveTo(vis.XOrigin(), y);
            MyCanvas.LineTo(vis.XOrigin() - len, y);
            if (!main)
                continue;
            const std::string text = MapYLabel(v);
            // The label ends four pixels left of the tick's end and is centred on it vertically,
            // using the screen text height.
            MyCanvas.TextOut(vis.XOrigin() - MyCanvas.TextWidth(text) - len - 4, y - ScreenTextHeight("1") / 2, text);
        }
    }

    MyCanvas.Font.setBold(true);
    const std::string& title = ay.Units();
    // The title is centred on the axis line, five pixels above the plot.
    MyCanvas.TextOut(vis.XOrigin() - MyCanvas.TextWidth(title) / 2,
                     vis.YOrigin() - MyCanvas.TextHeight(title) - 5, title);
    MyCanvas.Font.setBold(false);
}

QFont TChart3D::LabelFont() const
{
    // The canvas's default font, drawn without antialiasing like everything else.
    QFont f = font();
    // The labels use 8 points of the widget's own font family and settings.
    f.setPointSizeF(8);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

int TChart3D::ScreenTextHeight(const std::string& text) const
{
    // Measured on the control's own canvas, also while printing.
    const QFontMetrics fm(LabelFont(), const_cast<TChart3D*>(this));
    (void)text;
    // The widget is the paint device, so the height is in screen pixels even when the canvas draws
    // on a printer page. The text does not change the result.
    return fm.height();
}

// ---- mouse (map view) ------------------------------------------------------------

void TChart3D::OnMouseDownEvent(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // The mouse acts only on the map view.
    if (!MyVisual3D->Draw())
        return;
    TSignal3D& sig = *MySignal3D;
    // The flag is set for any button, because the button is not looked at.
    sig.bLeftButtonPushed = true;
    if (!sig.Zoom)
        return;
    setCursor(Qt::SizeAllCursor);
    const TVisual3D& vis = *MyVisual3D;
    // The drag start is clamped into the plot area. std::clamp needs its low bound not above its
    // high bound, which max keeps when the lanes are wider than the widget.
    x = std::clamp(x, vis.XOrigin(), std::max(vis.XOrigin(), width() - vis.RightLane()));
    y = std::clamp(y, vis.YOrigin(), std::max(vis.YOrigin(), height() - vis.BottomLane()));
    sig.RectZoom = TRect{x, y, x, y};
    // Only the zoom rectangle changed, and paintEvent draws it over the kept bitmap.
    Paint();
}

void TChart3D::OnMouseMoveEvent(QObject*, Qt::KeyboardModifiers, int x, int y)
{
    if (!MyVisual3D->Draw())
        return;
    TSignal3D& sig = *MySignal3D;
    if (!sig.bLeftButtonPushed || !sig.Zoom)
        return;
    const TVisual3D& vis = *MyVisual3D;
    x = std::clamp(x, vis.XOrigin(), std::max(vis.XOrigin(), width() - vis.RightLane()));
    y = std::clamp(y, vis.YOrigin(), std::max(vis.YOrigin(), height() - vis.BottomLane()));
    sig.RectZoom.Right = x;
    sig.RectZoom.Bottom = y;
    Paint();
}

void TChart3D::OnMouseUpEvent(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (!MyVisual3D->Draw())
        return;
    TSignal3D& sig = *MySignal3D;
    if (sig.Zoom) {
        // The rectangle is put in order so that a drag in any direction gives the same window.
        TRect r = sig.RectZoom;
        if (r.Left > r.Right)
            std::swap(r.Left, r.Right);
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        const TVisual3D& vis = *MyVisual3D;
        double xMin = CurXMin, xMax = CurXMax, yMin = CurYMin, yMax = CurYMax;
        const int w = width() - vis.RightLane() - vis.XOrigin();
        if (w > 0) {
            const double ux = (CurXMax - CurXMin) / w;
            // Example: CurXMin 400, CurXMax 600, w 500, XOrigin 50 and a drag from 100 to 300 give
            // ux 0.4, so xMin is 420 and xMax is 500.
            xMax = CurXMin + ux * (r.Right - vis.XOrigin());
            xMin = CurXMin + ux * (r.Left - vis.XOrigin());
            // A selection narrower than ZoomMaxX, or a NaN width, keeps the whole current width,
            // because CurXMin + ux * w equals CurXMax.
            if (!(xMax - xMin >= vis.ZoomMaxX())) {
                xMin = CurXMin;
                xMax = CurXMin + ux * w;
            }
        }
        const int h = height() - vis.BottomLane() - vis.YOrigin();
        if (h > 0) {
            const double uy = (CurYMax - CurYMin) / h;
            // Screen Y grows downward, so the rectangle's top pixel gives the top value.
            yMax = CurYMin + uy * (h + vis.YOrigin() - r.Top);
            yMin = CurYMin + uy * (h + vis.YOrigin() - r.Bottom);
            if (!(yMax - yMin >= vis.ZoomMaxY())) {
                yMin = CurYMin;
                yMax = CurYMin + uy * h;
            }
        }
        MyMark3D->XAxis().SetValueMin(xMin);
        MyMark3D->YAxis().SetValueMin(yMin);
        MyMark3D->XAxis().SetValueMax(xMax);
        MyMark3D->YAxis().SetValueMax(yMax);
        unsetCursor();
        sig.Zoom = false;  // armed for one drag only
        Paint3D();
    }
    // Cleared after Paint3D. Zoom is already off then, so the rectangle is not drawn again either
    // way.
    sig.bLeftButtonPushed = false;
}

void TChart3D::mousePressEvent(QMouseEvent* event)
{
    // toPoint rounds the floating position to whole pixels.
    const QPoint p = event->position().toPoint();
    OnMouseDownEvent(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TChart3D::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMoveEvent(this, event->modifiers(), p.x(), p.y());
}

void TChart3D::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseUpEvent(this, event->button(), event->modifiers(), p.x(), p.y());
    // The click is signalled after the zoom handling, and only for a release inside the widget.
    if (rect().contains(p))
        emit OnClick();
}

void TChart3D::mouseDoubleClickEvent(QMouseEvent*)
{
    emit OnDblClick();
}

// ---- printing ------------------------------------------------------------------

QImage TChart3D::RenderPrintImage(int dpiX, int dpiY, QPoint* pageOffset)
{
    // The resolutions are kept at 1 dot per inch or more and stored for this print pass.
    FPrinterDpiX = std::max(dpiX, 1);
    FPrinterDpiY = std::max(dpiY, 1);
    // The screen draw size and the two colours are overridden for the pass and restored after it.
    const int savedW = FDrawWidth, savedH = FDrawHeight;
    const TColor savedBack = MyDisplay3D->BackColor(), savedEdge = MyDisplay3D->EdgeColor();
    const int w = std::max(CmToPrinterX(MyDisplay3D->PrinterWidth()), 1);
    const int h = std::max(CmToPrinterY(MyDisplay3D->PrinterHeight()), 1);
    // The perspective is shifted by the paper offsets, the map is not. The picture
    // covers that area and a margin for labels that reach outside it.
    const int ox = MyVisual3D->Draw() ? 0 : CmToPrinterX(MyDisplay3D->PrinterXOrigin());
    const int oy = MyVisual3D->Draw() ? 0 : CmToPrinterY(MyDisplay3D->PrinterYOrigin());
    const int left = std::max(0, ox - w / 8), top = std::max(0, oy - h / 8);
    QImage page(ox + w + w / 8 - left, oy + h + h / 8 - top, QImage::Format_RGB32);
    page.fill(Qt::white);
    // A metre holds 1 / 0.0254 inches, so 600 dpi gives 23622 dots per metre.
    page.setDotsPerMeterX(RoundInt(FPrinterDpiX / 0.0254));
    page.setDotsPerMeterY(RoundInt(FPrinterDpiY / 0.0254));

    FPrinting = true;
    FDrawWidth = w;
    FDrawHeight = h;
    MyDisplay3D->SetBackColor(clWhite);
    MyDisplay3D->SetEdgeColor(clWhite);
    MyCanvas.Detach();
    MyCanvas.Attach(&page, left, top);
    MyCanvas.Font = LabelFont();

    // In printing mode, Paint3D keeps the screen bitmap, keeps no picture for PaintCursors and
    // schedules no screen update. The linked slave still repaints on screen.
    Paint3D();

    MyCanvas.Detach();
    FDrawWidth = savedW;
    FDrawHeight = savedH;
    MyDisplay3D->SetBackColor(savedBack);
    MyDisplay3D->SetEdgeColor(savedEdge);
    FPrinting = false;
    // The screen canvas is attached again so that the next Paint3D or PaintCursors draws into the
    // bitmap.
    if (!MyBitmap.isNull())
        MyCanvas.Attach(&MyBitmap, 0, 0);
    if (pageOffset)
        *pageOffset = QPoint(left, top);
    return page;
}

void TChart3D::Print(QPainter& printer, int dpiX, int dpiY)
{
    QPoint at;
    const QImage page = RenderPrintImage(dpiX, dpiY, &at);
    // The painter's coordinates must be printer dots, so the picture lands at its page offset.
    printer.drawImage(at, page);
}

void TChart3D::Print(QPrinter& printer, QPainter& painter)
{
    // The printer's logical resolutions give the number of dots per centimetre for the printed
    // size.
    Print(painter, printer.logicalDpiX(), printer.logicalDpiY());
}
