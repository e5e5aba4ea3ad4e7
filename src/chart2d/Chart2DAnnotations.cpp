// Labels and bands the owner lays over the graph (peak wavelengths, marked
// regions). They are drawn by Paint2D, so the bitmap, its export and the
// printout show them, at the zoom in force.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chart2d/Chart2D.h"
#include "processing/PeakLabels.h"

namespace {
constexpr int LabelPointSize = 8;
constexpr double LabelGapPixels = 3.0;  // between a label and its point, on screen
}  // namespace

void TChart2D::DrawBands() {
    if (!MyCanvas) return;
    if (!RegionsAbove.empty()) DrawRegionsAbove();
    if (Bands.empty()) return;
    const TAppearance& a = *MyAppearance;
    const int left = a.WorkOrigin.x(), right = RightEdge() + 1;
    const int top = a.WorkOrigin.y(), bottom = BottomEdge() + 1;
    for (const TBand& b : Bands) {
        const int x1 = std::max(left, XToPixel(std::min(b.X1, b.X2)));
        const int x2 = std::min(right, XToPixel(std::max(b.X1, b.X2)) + 1);
        if (x2 <= x1 || b.Style == bsClear) continue;
        QBrush brush(ToQColor(b.Color), ToQtBrushStyle(b.Style));
        // A hatch keeps its spacing on paper.
        if (FPrinting) brush.setTransform(QTransform::fromScale(CoefX, CoefY));
        MyCanvas->fillRect(QRect(x1, top, x2 - x1, bottom - top), brush);
    }
}

void TChart2D::DrawRegionsAbove() {
    const TAppearance& a = *MyAppearance;
    const int left = a.WorkOrigin.x(), right = RightEdge() + 1;
    const int top = a.WorkOrigin.y(), bottom = BottomEdge() + 1;
    MyCanvas->save();
    MyCanvas->setClipRect(QRect(left, top, right - left, bottom - top));
    MyCanvas->setPen(Qt::NoPen);
    for (const TRegionAbove& r : RegionsAbove) {
        if (r.Style == bsClear) continue;
        QBrush brush(ToQColor(r.Color), ToQtBrushStyle(r.Style));
        if (FPrinting) brush.setTransform(QTransform::fromScale(CoefX, CoefY));
        MyCanvas->setBrush(brush);
        const size_t n = std::min(r.X.size(), r.Y.size());
        // One polygon per stretch of numbers: up from its first point, along
        // the edge, back up at its last point. Values far off the plot are
        // held just outside it.
        QPolygon poly;
        auto flush = [&] {
            if (poly.size() >= 2) {
                poly.append(QPoint(poly.last().x(), top - 1));
                poly.prepend(QPoint(poly.first().x(), top - 1));
                MyCanvas->drawPolygon(poly);
            }
            poly.clear();
        };
        for (size_t i = 0; i < n; ++i) {
            if (!std::isfinite(r.X[i]) || !std::isfinite(r.Y[i])) {
                flush();
                continue;
            }
            const int x = std::clamp(XToPixel(r.X[i]), left - 2, right + 2);
            const int y = std::clamp(YToPixel(r.Y[i]), top - 1, bottom + 1);
            poly.append(QPoint(x, y));
        }
        flush();
    }
    MyCanvas->restore();
}

void TChart2D::DrawLabels() {
    if (Labels.empty() || !MyCanvas) return;
    const QFont saved = FFont;
    SetFont(LabelPointSize, false);
    std::vector<TLabelRequest> requests;
    for (const TLabel& l : Labels)
        requests.push_back({double(XToPixel(l.X)), double(YToPixel(l.Y)), double(TextWidth(l.Text)),
                            double(TextHeight(l.Text)), l.Priority});
    const TAppearance& a = *MyAppearance;
    const TPlotArea plot{double(a.WorkOrigin.x()), double(a.WorkOrigin.y()), double(RightEdge()),
                         double(BottomEdge())};
    const std::vector<TLabelPlace> places = PlaceLabels(requests, plot, LabelGapPixels * (FPrinting ? CoefY : 1.0));
    MyCanvas->setPen(ToQColor(LabelColor));
    for (size_t k = 0; k < places.size(); ++k) {
        if (!places[k].Shown) continue;
        const int x = int(places[k].Left), y = int(places[k].Top);
        TextOut(x, y, Labels[k].Text);
        if (FLabelRects) {
            // Every pixel the text may touch: its box and its glyphs' ink, with room.
            const QFontMetrics fm = MyCanvas->fontMetrics();
            const QRect ink = fm.boundingRect(Labels[k].Text).translated(x, y + fm.ascent());
            FLabelRects->push_back((ink | QRect(x, y, fm.horizontalAdvance(Labels[k].Text), fm.height()))
                                       .adjusted(-2, -2, 2, 2));
        }
    }
    FFont = saved;
    MyCanvas->setFont(FFont);
}
