/*
 * Paints every toolbar icon by hand on a transparent 24 x 24 pixmap, and the small colour swatches
 * of the curve menus. ToolIcon prepares the pixmap and an antialiased painter and hands them to
 * Draw. Draw's switch paints one picture per TToolIcon value in icon pixel coordinates, and takes
 * its shared shapes from Peak (the bump) and Rainbow (a left-to-right spectrum gradient).
 * CurveSwatch works alone on a 16 x 16 pixmap, with a colour unpacked by Bgr.
 */
#include "gui/Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Side of every toolbar icon in pixels; every coordinate in Draw assumes this 24 x 24 space with y
// growing downward.
constexpr int S = 24;

// Unpacks a colour stored with red in the lowest byte, green next and blue in the third; the top
// byte is ignored. For example 0x00FF8000 gives red 0, green 128, blue 255.
QColor Bgr(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Runs from violet at x0 to red at x1; both end points share y 0, so the colour changes only
// across the icon and is the same on every row.
QLinearGradient Rainbow(qreal x0, qreal x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.0, QColor(120, 0, 200));
    g.setColorAt(0.2, QColor(0, 0, 255));
    g.setColorAt(0.4, QColor(0, 200, 0));
    g.setColorAt(0.6, QColor(240, 230, 0));
    g.setColorAt(0.8, QColor(255, 120, 0));
    g.setColorAt(1.0, QColor(200, 0, 0));
    return g;
}

// A spectrum-like bump across the icon.
QPainterPath Peak()
{
    // Starts at the bottom left (2, 20), rises to the apex (12, 4) and falls back to (22, 20); the
    // path stays open, so with an empty brush only the curve is drawn.
    QPainterPath p;
    p.moveTo(2, 20);
    p.cubicTo(7, 20, 8, 4, 12, 4);
    p.cubicTo(16, 4, 17, 20, 22, 20);
    return p;
}

// Paints one icon onto a prepared painter. Every TToolIcon value has a case, and each case sets
// the pen and brush it needs.
void Draw(QPainter& g, TToolIcon which)
{
    // The painter is new for each icon, so every case starts from this dark outline pen and the
    // painter's default empty brush.
    const QPen dark(QColor(40, 40, 40), 1.5);
    g.setPen(dark);
    switch (which) {
    case TToolIcon::Open:
        g.setBrush(QColor(240, 200, 80));
        g.drawRect(QRectF(2, 7, 16, 13));
        g.setBrush(QColor(250, 225, 120));
        g.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(22, 11), QPointF(18, 20), QPointF(2, 20)}));
        g.drawLine(QPointF(2, 7), QPointF(8, 7));
        break;
    case TToolIcon::Save:
        g.setBrush(QColor(60, 90, 170));
        g.drawRect(QRectF(3, 3, 18, 18));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6, 3, 12, 7));
        g.setBrush(QColor(200, 200, 200));
        g.drawRect(QRectF(7, 14, 10, 7));
        break;
    case TToolIcon::Print:
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 2, 10, 8));
        g.setBrush(QColor(150, 150, 150));
        g.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 15, 10, 7));
        break;
    case TToolIcon::RealTime:
        g.setPen(QPen(QColor(0, 130, 0), 2));
        g.drawPath(Peak());
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(210, 0, 0));
        g.drawEllipse(QPointF(19, 5), 3, 3);
        break;
    case TToolIcon::Acquisition:
        g.setPen(QPen(Qt::black, 2));
        g.drawPath(Peak());
        g.setPen(dark);
        g.setBrush(QColor(230, 230, 230));
        g.drawRect(QRectF(14, 2, 8, 6));
        g.drawEllipse(QPointF(18, 5), 1.5, 1.5);
        break;
    case TToolIcon::Trigger:
        g.setBrush(QColor(255, 200, 0));
        g.drawPolygon(QPolygonF({QPointF(14, 1), QPointF(5, 13), QPointF(11, 13), QPointF(8, 23),
                                 QPointF(19, 9), QPointF(13, 9)}));
        break;
    case TToolIcon::CursorsX:
        g.setPen(QPen(QColor(200, 0, 0), 2));
        g.drawLine(8, 2, 8, 22);
        g.drawLine(16, 2, 16, 22);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(9, 12, 15, 12);
        break;
    case TToolIcon::CursorsY:
        g.setPen(QPen(QColor(0, 0, 200), 2));
        g.drawLine(2, 8, 22, 8);
        g.drawLine(2, 16, 22, 16);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(12, 9, 12, 15);
        break;
    case TToolIcon::Grid:
        g.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        // k takes 6, 11, 16 and 21, which gives four dotted lines each way inside the frame drawn
        // after them.
        for (int k = 6; k < 22; k += 5) {
            g.drawLine(k, 3, k, 21);
            g.drawLine(3, k, 21, k);
        }
        g.setPen(dark);
        // The frame has no fill so that it does not cover the dotted lines.
        g.setBrush(Qt::NoBrush);
        g.drawRect(3, 3, 18, 18);
        break;
    case TToolIcon::MouseZoom:
        g.setBrush(QColor(210, 235, 255));
        g.drawEllipse(QPointF(10, 10), 7, 7);
        g.setPen(QPen(QColor(90, 60, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(15, 15), QPointF(21, 21));
        g.setPen(QPen(Qt::black, 1.5));
        g.drawLine(QPointF(7, 10), QPointF(13, 10));
        g.drawLine(QPointF(10, 7), QPointF(10, 13));
        break;
    case TToolIcon::NoZoom:
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(3, 3, 18, 18));
        g.setPen(QPen(QColor(0, 110, 0), 2));
        g.drawLine(QPointF(7, 7), QPointF(17, 17));
        g.drawLine(QPointF(17, 7), QPointF(7, 17));
        g.drawLine(QPointF(5, 5), QPointF(9, 5));
        g.drawLine(QPointF(5, 5), QPointF(5, 9));
        g.drawLine(QPointF(19, 19), QPointF(15, 19));
        g.drawLine(QPointF(19, 19), QPointF(19, 15));
        break;
    case TToolIcon::ModeNormal:
        g.setPen(QPen(Qt::black, 2));
        g.drawPath(Peak());
        break;
    case TToolIcon::ModeSpectral:
        // The gradient spans x 2 to 22, the same span as the bump, so the stroke runs from violet
        // on the left to red on the right.
        g.setPen(QPen(QBrush(Rainbow(2, 22)), 3));
        g.drawPath(Peak());
        break;
    case TToolIcon::ModeVisual: {
        QPainterPath fill = Peak();
        // Closing the bump back to its start turns it into an area under the curve; the black
        // outline is drawn last so that it lies over the fill.
        fill.lineTo(2, 20);
        g.setPen(Qt::NoPen);
        g.setBrush(QBrush(Rainbow(2, 22)));
        g.drawPath(fill);
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::NoBrush);
        g.drawPath(Peak());
        break;
    }
    case TToolIcon::Absorp: {
        // A cuvette with the letter A: measure against the blank.
        g.setBrush(QColor(170, 220, 255));
        g.drawRect(QRectF(4, 4, 9, 17));
        QFont f;
        // A pixel size rather than a point size keeps the letter the same size inside the fixed
        // 24-pixel icon on any screen.
        f.setPixelSize(13);
        f.setBold(true);
        g.setFont(f);
        g.setPen(QColor(170, 0, 0));
        g.drawText(QRectF(11, 6, 13, 16), Qt::AlignCenter, "A");
        break;
    }
    case TToolIcon::RepPlate: {
        // A curve corrected toward flat: a dashed bump and a solid line.
        g.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::DashLine));
        g.drawPath(Peak());
        g.setPen(QPen(QColor(0, 100, 200), 2));
        g.drawLine(2, 12, 22, 12);
        QFont f;
        f.setPixelSize(10);
        f.setBold(true);
        g.setFont(f);
        g.setPen(QColor(0, 100, 200));
        g.drawText(QRectF(14, 13, 10, 10), Qt::AlignCenter, "c");
        break;
    }
    case TToolIcon::Colorimetrie:
        g.setPen(Qt::NoPen);
        // Alpha 190 lets the three discs show through each other where they overlap.
        g.setBrush(QColor(255, 0, 0, 190));
        g.drawEllipse(QPointF(12, 8), 6, 6);
        g.setBrush(QColor(0, 200, 0, 190));
        g.drawEllipse(QPointF(8, 15), 6, 6);
        g.setBrush(QColor(0, 0, 255, 190));
        g.drawEllipse(QPointF(16, 15), 6, 6);
        break;
    case TToolIcon::Dark:
    // Both values share the drawing; only ClearDark adds the red stroke across it.
    case TToolIcon::ClearDark:
        // A capped detector: a black disc under a lid; Clear dark strikes it out.
        g.setBrush(QColor(20, 20, 20));
        g.drawEllipse(QPointF(12, 14), 8, 8);
        g.setBrush(QColor(150, 150, 150));
        g.drawRoundedRect(QRectF(3, 3, 18, 5), 2, 2);
        if (which == TToolIcon::ClearDark) {
            g.setPen(QPen(QColor(200, 0, 0), 2.5));
            g.drawLine(QPointF(3, 22), QPointF(21, 4));
        }
        break;
    case TToolIcon::Peaks: {
        // Two lines with a label over the taller one.
        g.setPen(QPen(QColor(0, 100, 200), 1.5));
        // Two peaks on a flat baseline: the first rises to y 9, the second only to y 15.
        g.drawPolyline(QPolygonF({QPointF(1, 21), QPointF(6, 21), QPointF(8, 9), QPointF(10, 21), QPointF(14, 21),
                                  QPointF(16, 15), QPointF(18, 21), QPointF(23, 21)}));
        QFont f;
        f.setPixelSize(8);
        f.setBold(true);
        g.setFont(f);
        g.setPen(QColor(170, 0, 0));
        g.drawText(QRectF(0, 0, 16, 8), Qt::AlignCenter, "nm");
        break;
    }
    }
}

}  // namespace

QIcon ToolIcon(TToolIcon which)
{
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    {
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        Draw(g, which);
    }
    return QIcon(pm);
}

// Draws an 11 x 11 square at (2, 2) in the given colour with a grey outline, on a transparent 16 x
// 16 pixmap.
QPixmap CurveSwatch(unsigned bgr)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Bgr(bgr));
    g.drawRect(2, 2, 11, 11);
    return pm;
}
