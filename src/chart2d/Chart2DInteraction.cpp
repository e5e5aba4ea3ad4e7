// Mouse state machine (cursor dragging and rubber-band zoom), bitmap export and printing.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QBuffer>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "chart2d/Chart2D.h"
#include "global/AtomicFile.h"
#include "processing/FloatFormat.h"

namespace {
// Only the first four cursors count, or fewer if fewer exist.
bool AnyOfFirstFourActive(const std::vector<std::unique_ptr<TUCursor>>& cursors) {
    for (size_t i = 0; i < cursors.size() && i < 4; ++i)
        if (cursors[i]->MyActive) return true;
    return false;
}
}  // namespace

// ---------------------------------------------------------------- Qt events

void TChart2D::mousePressEvent(QMouseEvent* event) {
    // The fractional position is rounded to a pixel, and each event is forwarded only when its
    // callback is set.
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TChart2D::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(this, event->modifiers(), p.x(), p.y());
}

void TChart2D::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    // A release outside the widget, such as at the end of a drag, is not a click.
    if (OnClick && rect().contains(p)) OnClick(this);
}

void TChart2D::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) OnDblClick(this);
    // The base handler still runs after the callback.
    QWidget::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------- state machine

void TChart2D::OnMouseDownEvent(TChart2D*, Qt::MouseButton button, Qt::KeyboardModifiers, int X, int Y) {
    if (button != Qt::LeftButton) return;
    LeftButtonPushed = true;
    const TAppearance& a = *MyAppearance;
    if (MyZoom->bActive) {
        // The press point is clamped to the work area and starts a zero-size rectangle. Mouse
        // moves then drag its opposite corner.
        X = std::max(std::min(X, RightEdge()), a.WorkOrigin.x());
        Y = std::max(std::min(Y, BottomEdge()), a.WorkOrigin.y());
        MyZoom->RectZoom = {X, Y, X, Y};
    } else if (AnyOfFirstFourActive(aCursor)) {
        NearestCursor = FindNearestCursor(X, Y);
        // Only results from -1 to 1 are copied into XNearestCursor; others leave it unchanged.
        if (NearestCursor >= -1 && NearestCursor <= 1) XNearestCursor = NearestCursor;
        if (NearestCursor >= 0) {
            TUCursor& c = *aCursor[static_cast<size_t>(NearestCursor)];
            // A horizontal cursor takes the mouse row, a vertical one the column; it is then
            // snapped.
            c.SetPosition(c.MyOrientation == HORIZONTAL ? Y : X);
            SnapCursor(c);
        }
        // This fires even when no cursor was hit.
        FireCursorMove();
    }
    Paint();
}

void TChart2D::OnMouseMoveEvent(TChart2D*, Qt::KeyboardModifiers, int X, int Y) {
    // The pointer shape is updated on every move, with or without a button held.
    setCursor(MyZoom->bActive ? Qt::SizeAllCursor : Qt::ArrowCursor);
    if (!LeftButtonPushed) return;
    const TAppearance& a = *MyAppearance;
    if (MyZoom->bActive) {
        MyZoom->RectZoom.Right = std::max(std::min(X, RightEdge()), a.WorkOrigin.x());
        MyZoom->RectZoom.Bottom = std::max(std::min(Y, BottomEdge()), a.WorkOrigin.y());
    } else if (AnyOfFirstFourActive(aCursor) && NearestCursor != -1) {
        TUCursor& c = *aCursor[static_cast<size_t>(NearestCursor)];
        c.SetPosition(c.MyOrientation == HORIZONTAL ? Y : X);
        SnapCursor(c);
        FireCursorMove();
    }
    Paint();
}

void TChart2D::OnMouseUpEvent(TChart2D*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button != Qt::LeftButton) return;
    TZoom& z = *MyZoom;
    const TAppearance& a = *MyAppearance;
    if (z.bActive) {
        const TRectEdges& q = z.RectZoom;
        const int left = std::min(q.Left, q.Right), right = std::max(q.Left, q.Right);
        const int top = std::min(q.Top, q.Bottom), bottom = std::max(q.Top, q.Bottom);
        // Sizes are measured in pixel steps, one less than the pixel counts. For example, with
        // WorkWidth 501, ww = 500, and a 251-pixel-wide rectangle on a Width of 40 gives a new
        // width of 20.
        const double h = bottom - top - 1, w = right - left - 1;
        const double wh = a.WorkHeight - 1, ww = a.WorkWidth - 1;
        // The zoom is dropped when the new width or height is not greater than FXMax or FYMax
        // (FY2Max with three axes). The negated form also rejects NaN.
        if (!(h * z.Height / wh > z.FYMax) || !(w * z.Width / ww > z.FXMax) ||
            (MyTriAxisEnabled && !(h * z.Height2 / wh > z.FY2Max))) {
            z.bActive = false;
        }
        if (z.bActive) {
            z.OffsetX += (left - a.WorkOrigin.x()) * z.Width / ww;
            // Rows grow downward, so the Y offsets rise by the rows between the work area's bottom
            // and the rectangle's bottom.
            z.OffsetY += (BottomEdge() - bottom) * z.Height / wh;
            z.OffsetY2 += (BottomEdge() - bottom) * z.Height2 / wh;
            z.Width = w * z.Width / ww;
            z.Height = h * z.Height / wh;
            z.Height2 = h * z.Height2 / wh;
            // Zoom mode ends after each rectangle, whether it is applied or dropped at 509.
            z.bActive = false;
            setCursor(Qt::ArrowCursor);
            // Ratios are recomputed before Paint2D redraws the bitmap in the new window.
            UpdateRatios();
            Paint2D();
        }
    }
    LeftButtonPushed = false;
    Paint();
}

// ---------------------------------------------------------------- export

void TChart2D::ExportToBMP(const std::string& szFileName) const {
    // Encoded in memory, then written like every other file of the program.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Failure to encode throws before any file is touched.
    if (!MyAuxBitmap.save(&buffer, "BMP")) {
        throw std::runtime_error("Cannot write the bitmap file \"" + szFileName + "\"");
    }
    // A failed write throws with the file name and the reason it reported.
    const TAtomicWrite w = WriteFileAtomically(szFileName, bytes.constData(), size_t(bytes.size()));
    if (!w.Ok) {
        throw std::runtime_error("Cannot write the bitmap file \"" + szFileName + "\": " + w.Why);
    }
}

// ---------------------------------------------------------------- printing

void TChart2D::Print(QPrinter& printer, QPainter& painter) {
    // This is the printable area in device pixels at the printer's resolution.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    Print(painter, printer.logicalDpiX(), printer.logicalDpiY(), page.size(),
          printer.pageLayout().orientation() == QPageLayout::Landscape);
}

void TChart2D::Print(QPainter& painter, int dpiX, int dpiY, QSize page, bool landscape) {
    TAppearance& a = *MyAppearance;
    TRules& r = *MyRules;
    TSignal& s = *MySignal;
    // CmX and CmY use these resolutions for the paper layout.
    FDpiX = dpiX;
    FDpiY = dpiY;
    // M is the margin, L the line spacing of the cursor values, and T the row of the first value,
    // all in centimetres.
    const double M = 2.0, L = 0.5, T = landscape ? 17.5 : 26.0;

    // Scales are relative to a 96 dpi screen; 600 dpi gives 6.25.
    CoefX = dpiX / 96.0;
    CoefY = dpiY / 96.0;
    MyCanvas = &painter;
    // FPrinting switches the drawing code to paper mode: black grid, thicker pens, scaled hatches
    // and centimetre marks.
    FPrinting = true;

    // Save the screen layout.
    AuxData.CurPos.assign(static_cast<size_t>(MyCursorNumber), 0);
    AuxData.CurVal.assign(static_cast<size_t>(MyCursorNumber), {});
    AuxData.nOriginX = a.WorkOrigin.x();
    AuxData.nOriginY = a.WorkOrigin.y();
    AuxData.nWorkWidth = a.WorkWidth;
    AuxData.nWorkHeight = a.WorkHeight;
    AuxData.nRulesSecondHeight = r.Second.Height;
    AuxData.nRulesSecondWidth = r.Second.Width;
    AuxData.nRulesPrincipalHeight = r.Principal.Height;
    AuxData.nRulesPrincipalWidth = r.Principal.Width;
    for (size_t i = 0; i < aCursor.size(); ++i) {
        const TUCursor& c = *aCursor[i];
        if (!c.MyActive) continue;
        AuxData.CurPos[i] = c.MyPosition;
        AuxData.CurVal[i] = {c.MyValue, c.MySubValue};
    }
    AuxData.PointArea = s.PointArea;

    // Paper layout.
    a.WorkOrigin = QPoint(CmX(M), CmY(M));
    a.WorkWidth = page.width() - 2 * a.WorkOrigin.x() - CmX(a.RightBlankLaneWidth);
    // The height subtracts the horizontal margin twice, plus 2 cm.
    a.WorkHeight = page.height() - 2 * a.WorkOrigin.x() - CmX(2.0);
    r.Second.Height = RoundPixel(r.Second.Height * CoefY);
    r.Principal.Height = RoundPixel(r.Principal.Height * CoefY);
    r.Second.Width = RoundPixel(r.Second.Width * CoefX);
    r.Principal.Width = RoundPixel(r.Principal.Width * CoefX);
    for (auto& cp : aCursor) {
        TUCursor& c = *cp;
        if (!c.MyActive) continue;
        // Product first, then one division, so that an exact half rounds to even.
        if (c.MyOrientation == VERTICAL) {
            // Each cursor keeps its fraction of the work area. For example, screen origin 50,
            // width 400 and position 250 give 0.5; paper origin 236 and width 4000 then give 2236.
            const double d = double(c.MyPosition - AuxData.nOriginX) * a.WorkWidth;
            c.SetPosition(RoundPixel(AuxData.nWorkWidth != 0 ? d / AuxData.nWorkWidth : 0.0) + a.WorkOrigin.x());
        } else {
            const double d = double(c.MyPosition - AuxData.nOriginY) * a.WorkHeight;
            c.SetPosition(RoundPixel(AuxData.nWorkHeight != 0 ? d / AuxData.nWorkHeight : 0.0) + a.WorkOrigin.y());
        }
    }
    // The point area grows with the horizontal scale.
    s.PointArea = RoundPixel(s.PointArea * CoefX);

    painter.save();
    // Antialiasing is off for the printout; save and restore keep the caller's painter state.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Paint2D();
    DrawCursors(painter, false);

    // Cursor values under the graph, as they were on screen, in the font the
    // scales left; on paper away from the axes each value carries its unit.
    painter.setPen(Qt::black);
    const auto withUnit = [this](const std::string& text, const std::string& unit) {
        return QString::fromStdString(text) + (unit.empty() ? QString() : " " + Worded(unit));
    };
    for (size_t i = 0; i < aCursor.size(); ++i) {
        const TUCursor& c = *aCursor[i];
        if (!c.MyActive) continue;
        // Cursor i gets its own line, L cm below the one before, starting at T cm.
        const int y = CmY(T + static_cast<double>(i) * L);
        // Vertical cursors are numbered index + 1 and horizontal ones index - 1. For example,
        // index 2 horizontal prints as 1.
        const int n = static_cast<int>(i);
        if (c.MyOrientation == VERTICAL) {
            const std::string text = c.MyCursorXText + std::to_string(n + 1) + ": " +
                                     FloatToStrF(AuxData.CurVal[i].Value, r.XFloatFormat, 10, r.XDigits);
            TextOut(a.WorkOrigin.x(), y, withUnit(text, r.HUnitText()));
        } else {
            const std::string text = c.MyCursorYText + std::to_string(n - 1) + ": " +
                                     FloatToStrF(AuxData.CurVal[i].Value, r.YFloatFormat, 10, r.YDigits);
            TextOut(a.WorkOrigin.x(), y, withUnit(text, r.VUnitText()));
            if (MyTriAxisEnabled) {
                const std::string sub = c.MyCursorY2Text + std::to_string(n - 1) + ": " +
                                        FloatToStrF(AuxData.CurVal[i].SubValue, TFloatFormat::Fixed, 10, r.YbDigits);
                // The second-axis value goes in a column 2 cm right of the margin.
                TextOut(CmX(M + 2.0), y, withUnit(sub, r.VbUnitText()));
            }
        }
    }
    painter.restore();

    // Back to the screen layout.
    a.WorkOrigin = QPoint(AuxData.nOriginX, AuxData.nOriginY);
    a.WorkWidth = AuxData.nWorkWidth;
    a.WorkHeight = AuxData.nWorkHeight;
    r.Second.Height = AuxData.nRulesSecondHeight;
    r.Second.Width = AuxData.nRulesSecondWidth;
    r.Principal.Height = AuxData.nRulesPrincipalHeight;
    r.Principal.Width = AuxData.nRulesPrincipalWidth;
    FPrinting = false;
    // The printer's painter belongs to the caller, so it is dropped here before screen painting
    // resumes.
    MyCanvas = nullptr;
    // Screen ratios again before the cursors are re-placed, so that their values are
    // those of the screen and not of the paper.
    UpdateRatios();
    for (size_t i = 0; i < aCursor.size(); ++i) {
        TUCursor& c = *aCursor[i];
        // Inactive cursors were not saved and are left alone.
        if (c.MyActive) c.SetPosition(AuxData.CurPos[i]);
    }
    // Only the positions are cleared; CurVal stays until the next print.
    AuxData.CurPos.clear();
    s.PointArea = AuxData.PointArea;
    Paint();
}
