// Paint2D and Paint: the static picture (background, curves, margins, axes) and the
// shown picture (plus cursors and zoom rectangle).
//
// Pixel rules kept from the canvas this drawing was designed on: a filled rectangle
// (l, t, r, b) covers l..r-1 and t..b-1; a line of the axes, ticks, grid and cursors
// covers its start pixel but not its end pixel (Qt's aliased line with a flat cap does
// exactly that). Curve lines use a square cap so that a column's line covers both of
// its extreme points. Antialiasing is off.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "chart2d/Chart2D.h"

namespace {
constexpr int kDotsPerMeter96 = 3780;  // 96 dots per inch
}

void TChart2D::SetPen(QPainter& p, TColor color, int width, TPenStyle style, bool bothEnds) {
    QPen pen(ToQColor(color), std::max(width, 1), ToQtPenStyle(style), bothEnds ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
}

void TChart2D::FillRect(QPainter& p, int left, int top, int right, int bottom, TColor color, TBrushStyle style) {
    if (right <= left || bottom <= top || style == bsClear) return;
    p.fillRect(QRect(left, top, right - left, bottom - top), QBrush(ToQColor(color), ToQtBrushStyle(style)));
}

// Line from (x1, y1) towards (x2, y2), the end pixel excluded (flat-cap pen).
void TChart2D::LineTo(QPainter& p, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    p.drawLine(x1, y1, x2, y2);
}

bool TChart2D::CanWriteDirect() const { return !FPrinting && FBits != nullptr; }

// Vertical run yTop..yBottom (both included) of one colour written straight into
// MyBitmap: the coloured modes draw one such run per pixel column.
void TChart2D::VLineFast(int x, int yTop, int yBottom, uint32_t rgb) {
    if (x < FClipX0 || x > FClipX1) return;
    yTop = std::max(yTop, FClipY0);
    yBottom = std::min(yBottom, FClipY1);
    if (yTop > yBottom) return;
    uint32_t* p = FBits + FStride * yTop + x;
    if (FCovered) {
        const uint8_t* m = FCovered + static_cast<ptrdiff_t>(FBitsWidth) * yTop + x;
        for (int y = yTop; y <= yBottom; ++y, p += FStride, m += FBitsWidth)
            if (!*m) *p = rgb;
    } else {
        for (int y = yTop; y <= yBottom; ++y, p += FStride) *p = rgb;
    }
    if (FDrawnSpans) FDrawnSpans->Add(x, yTop, yBottom);
}

// One pixel; the caller records the column range in FDrawnSpans.
void TChart2D::PlotDirect(int x, int y, uint32_t rgb) {
    if (x < FClipX0 || y < FClipY0 || x > FClipX1 || y > FClipY1) return;
    if (FCovered && FCovered[static_cast<ptrdiff_t>(FBitsWidth) * y + x]) return;
    FBits[FStride * y + x] = rgb;
    if (FDrawnSpans) FDrawnSpans->AddRun(x, y, y);
}

void TChart2D::PointFast(int x, int y, uint32_t rgb) {
    PlotDirect(x, y, rgb);
    if (FDrawnSpans && x >= FClipX0 && x <= FClipX1) FDrawnSpans->Touch(x, x);
}

// Solid one-pixel line from (x0, y0) to (x1, y1), both ends included, written straight
// into MyBitmap. Far-away ends (values outside the window) are first clipped to the
// picture so that the walk stays short.
void TChart2D::LineFast(int x0, int y0, int x1, int y1, uint32_t rgb) {
    const int W = FBitsWidth, H = FBitsHeight;
    if (x0 == x1) {
        VLineFast(x0, std::min(y0, y1), std::max(y0, y1), rgb);
        return;
    }
    const int margin = 2 * (W + H);
    if (std::abs(x0) > margin || std::abs(x1) > margin || std::abs(y0) > margin || std::abs(y1) > margin) {
        // Liang-Barsky clipping against the picture grown by one pixel.
        double t0 = 0.0, t1 = 1.0;
        const double dx = double(x1) - x0, dy = double(y1) - y0;
        const double pq[4][2] = {{-dx, x0 + 1.0}, {dx, W - double(x0)}, {-dy, y0 + 1.0}, {dy, H - double(y0)}};
        for (const auto& e : pq) {
            if (e[0] == 0.0) {
                if (e[1] < 0.0) return;
                continue;
            }
            const double t = e[1] / e[0];
            if (e[0] < 0.0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return;
        }
        const int nx0 = TruncPixel(std::nearbyint(x0 + t0 * dx)), ny0 = TruncPixel(std::nearbyint(y0 + t0 * dy));
        const int nx1 = TruncPixel(std::nearbyint(x0 + t1 * dx)), ny1 = TruncPixel(std::nearbyint(y0 + t1 * dy));
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    if (FDrawnSpans) FDrawnSpans->Touch(std::max(std::min(x0, x1), FClipX0), std::min(std::max(x0, x1), FClipX1));
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        PlotDirect(x0, y0, rgb);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TChart2D::SetFont(int pointSize, bool bold) {
    FFont.setPointSize(std::max(pointSize, 1));
    FFont.setBold(bold);
    MyCanvas->setFont(FFont);
}

void TChart2D::TextOut(int x, int y, const QString& text) {
    MyCanvas->drawText(x, y + MyCanvas->fontMetrics().ascent(), text);
    if (OnTextOut) OnTextOut(x, y, text);
}

int TChart2D::TextWidth(const QString& text) const { return MyCanvas->fontMetrics().horizontalAdvance(text); }

int TChart2D::TextHeight(const QString&) const { return MyCanvas->fontMetrics().height(); }

// ---------------------------------------------------------------- Paint2D

void TChart2D::Paint2D() {
    if (OnBeforePaint)
        OnBeforePaint(this);
    TSignal& s = *MySignal;
    TZoom& z = *MyZoom;
    TAppearance& a = *MyAppearance;
    if (FirstShow) {
        s.OriginalWidth = s.FixedWidth;
        s.OriginalHeight = s.FixedHeight;
        s.OriginalHeight2 = s.FixedHeight2;
        z.Width = s.FixedWidth;
        z.Height = s.FixedHeight;
        z.Height2 = s.FixedHeight2;
        FirstShow = false;
    }
    const int W = std::max(width(), 1), H = std::max(height(), 1);
    if (MyBitmap.width() != W || MyBitmap.height() != H || MyBitmap.format() != QImage::Format_RGB32) {
        MyBitmap = QImage(W, H, QImage::Format_RGB32);
        MyBitmap.setDotsPerMeterX(kDotsPerMeter96);
        MyBitmap.setDotsPerMeterY(kDotsPerMeter96);
        MyBitmap.fill(Qt::white);
        MyAuxBitmap = QImage(W, H, QImage::Format_RGB32);
        MyAuxBitmap.setDotsPerMeterX(kDotsPerMeter96);
        MyAuxBitmap.setDotsPerMeterY(kDotsPerMeter96);
        FLayers.Valid = false;
        FAux.Full = true;
    }
    if (!FPrinting) {
        a.WorkWidth = width() - a.WorkOrigin.x() - a.XRightLane;
        a.WorkHeight = height() - a.WorkOrigin.y() - a.YBottomLane;
    }
    UpdateRatios();
    UpdateCursorValues();
    if (!FPrinting && PaintFromLayers()) {
        Paint();
        return;
    }

    QPainter local;
    if (!FPrinting) {
        // The painter draws into the same memory: direct writes and painter calls mix.
        FBits = reinterpret_cast<uint32_t*>(MyBitmap.bits());
        FStride = MyBitmap.bytesPerLine() / 4;
        FBitsWidth = MyBitmap.width();
        FBitsHeight = MyBitmap.height();
        SetDirectClip(QRect(0, 0, FBitsWidth, FBitsHeight));
        local.begin(&MyBitmap);
        MyCanvas = &local;
    }
    MyCanvas->setRenderHint(QPainter::Antialiasing, false);
    MyCanvas->setRenderHint(QPainter::TextAntialiasing, false);
    MyCanvas->setBackgroundMode(Qt::TransparentMode);

    if (!FPrinting) DrawBackground();
    switch (MyDrawingMode) {
        case CHART2D_NORMAL:
            DrawGrid();
            DrawBands();
            DrawCurves();
            DrawLabels();
            DrawMargins();
            if (MyRules->bVisible) {
                DrawXRule();
                DrawYRule();
            }
            if (MyTriAxisEnabled) DrawY2Rule();
            break;
        case CHART2D_SPECTRAL:
            DrawCurves();
            DrawBands();
            DrawGrid();
            for (int n : s.aCrvActive) {
                if (n == -1) break;
                DrawCurveNormal(n);
            }
            DrawLabels();
            DrawMargins();
            if (MyRules->bVisible) DrawYRule();
            if (MyTriAxisEnabled) DrawY2Rule();
            DrawXRule();
            break;
        case CHART2D_VISUAL:
            DrawCurves();
            DrawMargins();
            DrawXRule();
            break;
    }
    if (!FPrinting) {
        local.end();
        MyCanvas = nullptr;
        FBits = nullptr;
        FAux.Full = true;
        Paint();
    }
}

void TChart2D::DrawBackground() {
    const TAppearance& a = *MyAppearance;
    FillRect(*MyCanvas, 0, 0, width(), height(), a.clBackground, a.stBackground);
    FillRect(*MyCanvas, a.WorkOrigin.x(), a.WorkOrigin.y(), a.WorkOrigin.x() + a.WorkWidth + 1,
             a.WorkOrigin.y() + a.WorkHeight + 1, a.clGraphBackground, a.stGraphBackground);
}

void TChart2D::fClear(TColor Color) {
    if (MyCanvas) {
        FillRect(*MyCanvas, 0, 0, width(), height(), Color, bsSolid);
    } else {
        QPainter p(&MyBitmap);
        FillRect(p, 0, 0, width(), height(), Color, bsSolid);
    }
    if (!FPrinting) {
        FLayers.Valid = false;
        FAux.Full = true;
    }
}

void TChart2D::DrawCurves() {
    const TSignal& s = *MySignal;
    if (MyDrawingMode == CHART2D_VISUAL) {
        // One curve only: the one at position VisualCurve of the active list.
        const int pos = s.FVisualCurve;
        if (pos < 0 || pos >= static_cast<int>(s.aCrvActive.size())) return;
        for (int i = 0; i < pos; ++i)
            if (s.aCrvActive[static_cast<size_t>(i)] == -1) return;
        const int n = s.aCrvActive[static_cast<size_t>(pos)];
        if (n != -1) DrawCurveVisual(n);
        return;
    }
    for (int n : s.aCrvActive) {
        if (n == -1) break;
        if (MyDrawingMode == CHART2D_NORMAL) DrawCurveNormal(n);
        else DrawCurveSpectral(n);
    }
}

void TChart2D::DrawCurveNormal(int n) {
    if (n < 0 || n >= static_cast<int>(aPixels.size())) return;
    TSignal& s = *MySignal;
    const TAppearance& a = *MyAppearance;
    const TColor color = s.Color[static_cast<size_t>(n)];
    int thickness = s.Thickness[static_cast<size_t>(n)];
    if (FPrinting) thickness = RoundPixel(thickness * CoefX);

    const std::vector<CHART2D_TColumn>& cols = aPixels[static_cast<size_t>(n)];
    const int top = a.WorkOrigin.y(), bottom = top + a.WorkHeight;
    const bool linked = s.FLinkMode == LINKED;
    const bool marks = s.PointForm[static_cast<size_t>(n)] != AUCUN;
    if (thickness <= 1 && CanWriteDirect()) {
        // One pixel wide: written straight into the picture, column by column (the
        // pixels are the same in any order, all of one colour). A line to the next
        // column one pixel away puts one vertical run into each of the two columns;
        // with the column's own run they make one run per pixel column.
        const uint32_t rgb = ToRgb32(color);
        const int near = 2 * (FBitsWidth + FBitsHeight);  // LineFast walks such ends unclipped
        bool pending = false;  // a run that the line from the previous column left here
        int pendLo = 0, pendHi = 0;
        for (size_t k = 0; k < cols.size(); ++k) {
            const CHART2D_TColumn& c = cols[k];
            const int mid = (c.Min + c.Max) / 2;
            int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
            if (c.Min <= bottom && c.Max >= top) lo = c.Min, hi = c.Max;  // spans both extremes
            if (!linked) {
                if (lo <= hi) VLineFast(c.Abscisse, lo, hi, rgb);
                PointFast(c.Abscisse, mid, rgb);
                continue;
            }
            if (pending) lo = std::min(lo, pendLo), hi = std::max(hi, pendHi);
            pending = false;
            if (k + 1 < cols.size()) {
                const CHART2D_TColumn& d = cols[k + 1];
                const int nmid = (d.Min + d.Max) / 2;
                if (!FReference && std::abs(d.Abscisse - c.Abscisse) == 1 && std::abs(c.Abscisse) <= near &&
                    std::abs(d.Abscisse) <= near && std::abs(mid) <= near && std::abs(nmid) <= near) {
                    // The pixels of LineFast's walk: the step to the next column comes
                    // after t = (D - 1) / 2 steps along Y (D the rows to go).
                    const int D = std::abs(nmid - mid), sy = nmid < mid ? -1 : 1;
                    if (D == 0) {
                        lo = std::min(lo, mid), hi = std::max(hi, mid);
                        pendLo = pendHi = mid;
                    } else {
                        const int t = (D - 1) / 2;
                        const int here = mid + t * sy, there = mid + (t + 1) * sy;
                        lo = std::min({lo, mid, here}), hi = std::max({hi, mid, here});
                        pendLo = std::min(there, nmid), pendHi = std::max(there, nmid);
                    }
                    pending = true;
                } else {
                    LineFast(c.Abscisse, mid, d.Abscisse, nmid, rgb);
                }
            }
            if (lo <= hi) VLineFast(c.Abscisse, lo, hi, rgb);
        }
        if (!(linked && marks) && MarkedPoints.empty()) return;
    } else {
        QPainter& p = *MyCanvas;
        SetPen(p, color, thickness, psSolid, true);
        p.setBrush(Qt::NoBrush);
        // Lines and single pixels of one curve share the pen: draw them in two batches.
        std::vector<QLine> lines;
        std::vector<QPoint> points;
        lines.reserve(cols.size() * 2);
        for (size_t k = 0; k < cols.size(); ++k) {
            const CHART2D_TColumn& c = cols[k];
            const int mid = (c.Min + c.Max) / 2;
            if (c.Min <= bottom && c.Max >= top) {
                if (c.Min == c.Max) points.emplace_back(c.Abscisse, c.Min);
                else lines.emplace_back(c.Abscisse, c.Min, c.Abscisse, c.Max);  // spans both extremes
            }
            if (!linked) {
                points.emplace_back(c.Abscisse, mid);
            } else if (k + 1 < cols.size()) {
                const CHART2D_TColumn& d = cols[k + 1];
                lines.emplace_back(c.Abscisse, mid, d.Abscisse, (d.Min + d.Max) / 2);
            }
        }
        if (thickness <= 1) {
            p.drawPoints(points.data(), static_cast<int>(points.size()));
        } else {
            // A wide pen: a single pixel keeps the colour of the curve but not its width.
            p.save();
            SetPen(p, color, 1, psSolid, true);
            p.drawPoints(points.data(), static_cast<int>(points.size()));
            p.restore();
        }
        if (!lines.empty()) p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    // Point marks and marked points in the curve's pen.
    QPainter& p = *MyCanvas;
    SetPen(p, color, thickness, psSolid, true);
    p.setBrush(Qt::NoBrush);
    if (linked && marks) {
        for (const CHART2D_TColumn& c : cols)
            if (c.Min >= top && c.Min <= bottom) s.PutPixel(QPoint(c.Abscisse, (c.Min + c.Max) / 2), p, n);
    }
    if (!MarkedPoints.empty()) {
        const TPointForm saved = s.PointForm[static_cast<size_t>(n)];
        s.PointForm[static_cast<size_t>(n)] = CARRE;
        for (const CHART2D_TPoints& m : MarkedPoints) s.PutPixel(QPoint(XToPixel(m.X), YToPixel(m.Y)), p, n);
        s.PointForm[static_cast<size_t>(n)] = saved;
    }
}

void TChart2D::DrawCurveSpectral(int n) {
    if (n < 0 || n >= static_cast<int>(aPixels.size())) return;
    const TAppearance& a = *MyAppearance;
    QPainter& p = *MyCanvas;
    const std::vector<CHART2D_TColumn>& cols = aPixels[static_cast<size_t>(n)];
    const std::vector<TColor>& colors = aColors[static_cast<size_t>(n)];
    const int bottom = a.WorkOrigin.y() + a.WorkHeight;
    const int penWidth = FPrinting ? 3 * MyRules->Principal.Thickness : MyRules->Principal.Thickness;
    const bool direct = CanWriteDirect() && penWidth == 1;
    int px = 0, py = 0;
    if (!cols.empty()) {
        px = cols[0].Abscisse;
        py = std::max(cols[0].Min, cols[0].Max);
    }
    for (size_t k = 0; k + 1 < cols.size(); ++k) {
        const int nx = cols[k + 1].Abscisse, ny = std::max(cols[k + 1].Min, cols[k + 1].Max);
        const TColor color = k < colors.size() ? colors[k] : clWhite;
        if (SpectralLineMode) {
            // from the bottom edge up to (not including) the curve point
            if (direct) {
                if (py < bottom) VLineFast(px, py + 1, bottom, ToRgb32(color));
                else if (py > bottom) VLineFast(px, bottom, py - 1, ToRgb32(color));
            } else {
                SetPen(p, color, penWidth, psSolid);
                LineTo(p, px, bottom, px, py);
            }
        } else if (direct && std::abs(nx - px) <= FBitsWidth) {
            // The polygon outlined and filled in one colour: every pixel column between
            // the two points, from the joining line down to the bottom edge.
            const int x0 = std::min(px, nx), x1 = std::max(px, nx);
            for (int x = std::max(x0, -1); x <= std::min(x1, FBitsWidth); ++x) {
                const double t = x1 == x0 ? 0.0 : double(x - px) / (nx - px);
                const int yTop = RoundPixel(py + (ny - py) * t);
                VLineFast(x, std::min(yTop, bottom), std::max(yTop, bottom), ToRgb32(color));
            }
        } else {
            SetPen(p, color, penWidth, psSolid);
            p.setBrush(ToQColor(color));
            p.drawPolygon(QPolygon({QPoint(px, bottom), QPoint(px, py), QPoint(nx, ny), QPoint(nx, bottom)}));
        }
        px = nx;
        py = ny;
    }
    p.setBrush(Qt::NoBrush);
}

void TChart2D::DrawCurveVisual(int n) {
    if (n < 0 || n >= static_cast<int>(aPixels.size())) return;
    const TAppearance& a = *MyAppearance;
    QPainter& p = *MyCanvas;
    const std::vector<CHART2D_TColumn>& cols = aPixels[static_cast<size_t>(n)];
    const std::vector<TColor>& colors = aColors[static_cast<size_t>(n)];
    const int top = a.WorkOrigin.y() - 1, bottom = a.WorkOrigin.y() + a.WorkHeight;
    MaxCrv = 0;
    MinCrv = std::numeric_limits<int>::max();
    for (size_t k = 0; k + 1 < cols.size(); ++k) {
        MaxCrv = std::max(MaxCrv, cols[k].Max);
        MinCrv = std::min(MinCrv, cols[k].Min);
        MaxCrv = std::min(MaxCrv, bottom + 1);
        MinCrv = std::max(MinCrv, a.WorkOrigin.y() - 1);
    }
    if (MaxCrv == MinCrv) MaxCrv = MinCrv + 1;
    const int penWidth = FPrinting ? 3 * MyRules->Principal.Thickness : MyRules->Principal.Thickness;
    const bool direct = CanWriteDirect() && penWidth == 1;
    for (size_t k = 0; k + 1 < cols.size(); ++k) {
        const CHART2D_TColumn& c = cols[k];
        double b = 1.0 - ((c.Min + c.Max) / 2.0 - MinCrv) / static_cast<double>(MaxCrv - MinCrv);
        b = std::clamp(b, 0.0, 1.0);
        const TColor base = k < colors.size() ? colors[k] : clWhite;
        const TColor r = static_cast<TColor>(std::nearbyint((base & 0xFF) * b));
        const TColor g = static_cast<TColor>(std::nearbyint(((base >> 8) & 0xFF) * b));
        const TColor bl = static_cast<TColor>(std::nearbyint(((base >> 16) & 0xFF) * b));
        const TColor color = r | (g << 8) | (bl << 16);
        const int nextX = cols[k + 1].Abscisse;
        if (SpectralLineMode) {
            if (direct) VLineFast(c.Abscisse, top + 1, bottom, ToRgb32(color));
            else {
                SetPen(p, color, penWidth, psSolid);
                LineTo(p, c.Abscisse, bottom, c.Abscisse, top);
            }
        } else if (direct) {
            // the polygon outlined and filled in one colour covers both edges
            const int x0 = std::min(c.Abscisse, nextX), x1 = std::max(c.Abscisse, nextX);
            for (int x = x0; x <= x1; ++x) VLineFast(x, top, bottom, ToRgb32(color));
        } else {
            SetPen(p, color, penWidth, psSolid);
            p.setBrush(ToQColor(color));
            p.drawPolygon(QPolygon({QPoint(c.Abscisse, bottom), QPoint(c.Abscisse, top), QPoint(nextX, top), QPoint(nextX, bottom)}));
        }
    }
    p.setBrush(Qt::NoBrush);
}

void TChart2D::DrawMargins() {
    const TAppearance& a = *MyAppearance;
    const TColor color = FPrinting ? clWhite : a.clBackground;
    int W = width(), H = height();
    if (FPrinting) {
        W = a.WorkOrigin.x() + 2 * a.WorkWidth;
        H = a.WorkOrigin.y() + 2 * a.WorkHeight;
    }
    const int ox = a.WorkOrigin.x(), oy = a.WorkOrigin.y();
    FillRect(*MyCanvas, 0, 0, ox, H, color, a.stBackground);
    FillRect(*MyCanvas, 0, 0, ox + a.WorkWidth, oy, color, a.stBackground);
    FillRect(*MyCanvas, 0, oy + a.WorkHeight, W, H, color, a.stBackground);
    FillRect(*MyCanvas, ox + a.WorkWidth, 0, W, H, color, a.stBackground);
}

// ---------------------------------------------------------------- Paint

void TChart2D::Paint() {
    // The shown picture is recomposed even while hidden, so that an export or a
    // hidden chart's later show always finds it up to date.
    if (MyAuxBitmap.size() != MyBitmap.size() || MyAuxBitmap.format() != MyBitmap.format()) {
        MyAuxBitmap = QImage(MyBitmap.size(), MyBitmap.format());
        MyAuxBitmap.setDotsPerMeterX(kDotsPerMeter96);
        MyAuxBitmap.setDotsPerMeterY(kDotsPerMeter96);
        FAux.Full = true;
    }
    const bool zoomShown = MyZoom->bActive && LeftButtonPushed;
    if (FAux.Full || FReference || FAux.ZoomDrawn || zoomShown) {
        std::copy_n(MyBitmap.constBits(), MyBitmap.sizeInBytes(), MyAuxBitmap.bits());
    } else {
        // Only what changed: the pixels Paint2D redrew and the old cursor lines.
        if (FAux.LayerSpans) {
            // The cursors, the only other difference, are drawn again below.
            CopyHull({&FLayers.Restored, &FLayers.Drawn}, MyBitmap, MyAuxBitmap, FLayers.Hull);
            CopyRects(FLayers.OldLabelRects, MyBitmap, MyAuxBitmap);
            CopyRects(FLayers.LabelRects, MyBitmap, MyAuxBitmap);
        }
        const int bpl = static_cast<int>(MyBitmap.bytesPerLine());
        const QRect all = MyBitmap.rect();
        for (const QRect& r0 : FAux.Cursors) {
            const QRect r = r0 & all;
            if (r.isEmpty()) continue;
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(MyBitmap.constBits() + y * bpl + r.left() * 4, r.width() * 4,
                            MyAuxBitmap.bits() + y * bpl + r.left() * 4);
        }
    }
    FAux.Full = false;
    FAux.LayerSpans = false;
    FAux.Cursors.clear();
    {
        QPainter p(&MyAuxBitmap);
        p.setRenderHint(QPainter::Antialiasing, false);
        DrawCursors(p, true, &FAux.Cursors);
        if (zoomShown) DrawZoomRect(p);
    }
    FAux.ZoomDrawn = zoomShown;
    if (isVisible()) update();
}

void TChart2D::DrawCursors(QPainter& canvas, bool onScreen, std::vector<QRect>* drawn) {
    const TAppearance& a = *MyAppearance;
    for (auto& cp : aCursor) {
        const TUCursor& c = *cp;
        if (!c.MyActive) continue;
        if (onScreen) FireCursorMove();
        SetPen(canvas, c.MyColor, c.MyThickness, c.MyStyle);
        canvas.setBrush(Qt::NoBrush);
        QRect line;
        if (c.MyOrientation == VERTICAL) {
            LineTo(canvas, c.MyPosition, a.WorkOrigin.y(), c.MyPosition, BottomEdge());
            line = QRect(QPoint(c.MyPosition, a.WorkOrigin.y()), QPoint(c.MyPosition, BottomEdge()));
        } else {
            LineTo(canvas, a.WorkOrigin.x(), c.MyPosition, RightEdge(), c.MyPosition);
            line = QRect(QPoint(a.WorkOrigin.x(), c.MyPosition), QPoint(RightEdge(), c.MyPosition));
        }
        // Whatever a wide pen covers around the line.
        const int m = std::max(c.MyThickness, 1) + 1;
        if (drawn) drawn->push_back(line.adjusted(-m, -m, m, m));
    }
}

void TChart2D::DrawZoomRect(QPainter& canvas) {
    const TZoom& z = *MyZoom;
    const TRectEdges& r = z.RectZoom;
    const int l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
    const int rr = std::max(r.Left, r.Right), b = std::max(r.Top, r.Bottom);
    if (rr - l < 1 || b - t < 1) return;
    FillRect(canvas, l, t, rr, b, z.clBrush, z.stBrush);
    SetPen(canvas, z.clBorder, 1, z.stBorder);
    canvas.setBrush(Qt::NoBrush);
    if (rr - l >= 2 && b - t >= 2) canvas.drawRect(QRect(l, t, rr - l - 1, b - t - 1));  // outline on l..rr-1, t..b-1
}

void TChart2D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TAppearance& a = *MyAppearance;
    p.drawImage(a.XOrigin, a.YOrigin, MyAuxBitmap);
}
