// Grid and the three scales: nice steps, minor and major ticks, labels and titles.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "chart2d/Chart2D.h"
#include "processing/FloatFormat.h"

namespace {

// Loop bound of a tick loop; a pathological window cannot make it run for ever.
int TickCount(double v) {
    if (!(v >= -1.0)) return -1;
    return static_cast<int>(std::min(v, 100000.0));
}

QString Label(double v, TFloatFormat format, int precision, int digits, bool logarithmic) {
    if (logarithmic) return QString::fromStdString(FloatToStrF(std::pow(10.0, v), TFloatFormat::Fixed, precision, digits));
    return QString::fromStdString(FloatToStrF(v, format, precision, digits));
}

// Logarithmic major step: whole decades.
double LogStep(double extent, double previous) {
    const double t = std::trunc(extent);
    return t >= 1.0 ? std::trunc(extent / t) : previous;
}

// Logarithmic minor ticks: calls tick(v) for v = the logarithms of 2 ... 9 within
// each decade that the window [offset, offset + extent] touches.
template <class F>
void ForEachLogMinor(double offset, double extent, F tick) {
    const int d0 = TruncPixel(std::floor(offset)), d1 = TruncPixel(std::ceil(offset + extent));
    for (int d = d0; d <= d1 && d - d0 < 1000; ++d)
        for (int k = 2; k <= 9; ++k) tick(d + std::log10(k));
}

}  // namespace

double TChart2D::NiceStep(double p) {
    if (!(p >= 1e-10) || !std::isfinite(p)) return p > 0 && !std::isfinite(p) ? p : 1e-10;
    int e = -10;
    double c = 2.0;
    while (std::trunc(c) >= 1.0) {
        ++e;
        c = p / std::pow(10.0, e);
    }
    const double below = std::pow(10.0, e - 1);
    const double m = p / below;
    if (m < 1.5) p = below;
    else if (m < 3.5) p = 2.0 * below;
    else if (m < 7.5) p = 5.0 * below;
    else if (m < 10.0) p = std::pow(10.0, e);
    return std::max(p, 1e-10);
}

int TChart2D::CmX(double cm) const { return RoundPixel(FDpiX * cm / 2.54); }
int TChart2D::CmY(double cm) const { return RoundPixel(FDpiY * cm / 2.54); }

void TChart2D::DrawGrid() {
    TGrid& g = *MyGrid;
    if (!g.bActive) return;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    QPainter& p = *MyCanvas;
    SetPen(p, FPrinting ? clBlack : g.clPenColor, FPrinting ? 3 * g.nThickness : g.nThickness, g.psPenStyle);
    p.setBrush(Qt::NoBrush);
    const int ox = a.WorkOrigin.x(), oy = a.WorkOrigin.y();
    const int right = RightEdge(), bottom = BottomEdge();

    if (s.RatioX != 0.0) {
        double step;
        if (MyAxisXMode == LINEAR) {
            step = NiceStep(z.Width / g.nXLines);
            const double first = std::trunc(z.OffsetX / step) * step;
            const int count = TickCount(std::nearbyint(z.Width / step) + 1);
            for (int i = 0; i <= count; ++i) {
                const int px = TruncPixel((i * step + first - z.OffsetX) * s.RatioX) + 1;
                if (px >= 0 && px < right) LineTo(p, ox + px, oy, ox + px, bottom);
            }
        } else {
            step = NiceStep(LogStep(z.Width, 1.0));
            const double first = std::trunc(z.OffsetX / step) * step;
            const int count = TickCount(std::trunc(right / (step * s.RatioX)) + 1);
            for (int i = 0; i <= count; ++i) {
                const int px = TruncPixel((i * step + first - z.OffsetX) * s.RatioX);
                if (px >= 0 && px < right) LineTo(p, ox + px, oy, ox + px, bottom);
            }
        }
        g.fStepX = step;
    }
    if (s.RatioY != 0.0) {
        const double step = MyAxisYMode == LINEAR ? NiceStep(z.Height / g.nYLines) : LogStep(z.Height, 1.0);
        const double first = std::trunc(z.OffsetY / step) * step;
        const int count = TickCount(std::trunc((2.0 * oy + a.WorkHeight) / (step * s.RatioY)) + 1);
        for (int i = 0; i <= count; ++i) {
            const int d = TruncPixel((i * step + first - z.OffsetY) * s.RatioY);
            const bool draw = MyAxisYMode == LINEAR ? d > 0 : d != 0;
            if (draw) LineTo(p, ox, bottom - d - 1, right, bottom - d - 1);
        }
        g.fStepY = step;
    }
}

void TChart2D::DrawXRule() {
    TRules& r = *MyRules;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    QPainter& p = *MyCanvas;
    const bool logarithmic = MyAxisXMode == LOGARITMIC;
    const int ox = a.WorkOrigin.x(), right = RightEdge(), bottom = BottomEdge();

    double major = logarithmic ? LogStep(z.Width, r.Principal.Step.X) : NiceStep(z.Width / r.nNbXPLine);
    const double minor = major / r.nNbXSLine;
    r.Principal.Step.X = major;
    r.Second.Step.X = minor;
    const double firstMajor = std::trunc(z.OffsetX / major) * major;
    const double firstMinor = std::trunc(z.OffsetX / minor) * minor;
    SetFont(r.Text.HSize, false);

    SetPen(p, r.Axis.Color, FPrinting ? 3 * r.Axis.Thickness : r.Axis.Thickness, r.Axis.Style);
    LineTo(p, ox, bottom, right, bottom);

    SetPen(p, r.Second.Color, r.Second.Thickness, psSolid);
    const int minorLength = FPrinting ? CmY(0.15) : r.Second.Height;
    if (!logarithmic) {
        const int count = TickCount(std::trunc(z.Width / minor) + 1);
        for (int i = 0; i <= count; ++i) {
            const int x = ox + TruncPixel((i * minor + firstMinor - z.OffsetX) * s.RatioX) + 1;
            if (x >= ox && x <= right) LineTo(p, x, bottom, x, bottom + minorLength);
        }
    } else {
        // the logarithms of 2 ... 9 within each decade of the window
        ForEachLogMinor(z.OffsetX, z.Width, [&](double v) {
            const int x = ox + TruncPixel((v - z.OffsetX) * s.RatioX) + 1;
            if (x >= ox && x <= right) LineTo(p, x, bottom, x, bottom + minorLength);
        });
    }

    SetPen(p, r.Principal.Color, FPrinting ? 3 * r.Principal.Thickness : r.Principal.Thickness, psSolid);
    const int majorLength = FPrinting ? CmY(0.3) : r.Principal.Height;
    const int count = TickCount(std::nearbyint(z.Width / major) + 1);
    for (int i = 0; i <= count; ++i) {
        const int x = ox + TruncPixel((i * major + firstMajor - z.OffsetX) * s.RatioX) + 1;
        if (x < ox || x > right) continue;
        LineTo(p, x, bottom, x, bottom + majorLength);
        const double v = r.Text.HStep * i * major + firstMajor;
        const int xl = ox + TruncPixel((v - z.OffsetX) * s.RatioX) + 1;
        if (xl >= ox && xl <= right) {
            const QString text = Label(v, r.XFloatFormat, 4, r.XDigits, logarithmic);
            const QPen pen = p.pen();
            p.setPen(Qt::black);
            TextOut(xl - TextWidth(text) / 2, bottom + TextHeight(text), text);
            p.setPen(pen);
        }
    }

    SetFont(r.Text.HSize, true);
    p.setPen(Qt::black);
    const QString title = QString::fromStdString(r.FHDUnitText + " (" + r.FHUnitText + ")");
    TextOut(a.XOrigin + a.WorkWidth / 2 - r.Text.HUnitWidth / 2,
            bottom + RoundPixel(2.5 * TextHeight(QString::fromStdString(r.FHUnitText))), title);
    SetFont(r.Text.HSize, false);
}

void TChart2D::DrawYRule() {
    TRules& r = *MyRules;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    QPainter& p = *MyCanvas;
    const bool logarithmic = MyAxisYMode == LOGARITMIC;
    const int ax = a.WorkOrigin.x() - 1, top = a.WorkOrigin.y(), bottom = BottomEdge();

    const double major = logarithmic ? LogStep(z.Height, r.Principal.Step.Y) : NiceStep(z.Height / (r.nNbYPLine + 1));
    const double minor = major / (r.nNbYSLine + 1);
    r.Principal.Step.Y = major;
    r.Second.Step.Y = minor;
    SetFont(r.Text.VSize, false);

    SetPen(p, r.Second.Color, r.Second.Thickness, psSolid);
    const int minorLength = FPrinting ? CmX(0.15) : r.Second.Width;
    const double firstMinor = std::trunc(z.OffsetY / minor) * minor;
    if (!logarithmic) {
        const int count = TickCount(std::trunc(z.Height / minor) + 1);
        for (int i = 0; i <= count; ++i) {
            const int y = bottom - TruncPixel((i * minor + firstMinor - z.OffsetY) * s.RatioY) - 1;
            if (y >= top && y <= bottom) LineTo(p, ax, y, ax - minorLength, y);
        }
    } else {
        ForEachLogMinor(z.OffsetY, z.Height, [&](double v) {
            const int y = bottom - TruncPixel((v - z.OffsetY) * s.RatioY) - 1;
            if (y >= top && y <= bottom) LineTo(p, ax, y, ax - minorLength, y);
        });
    }

    SetPen(p, r.Principal.Color, FPrinting ? 3 * r.Principal.Thickness : r.Principal.Thickness, psSolid);
    const int majorLength = FPrinting ? CmX(0.3) : r.Principal.Width;
    const double firstMajor = std::trunc(z.OffsetY / major) * major;
    const int count = TickCount(std::trunc(z.Height / major) + 1);
    const int halfOne = TextHeight(QStringLiteral("1")) / 2;
    for (int i = 0; i <= count; ++i) {
        const int y = bottom - TruncPixel((i * major + firstMajor - z.OffsetY) * s.RatioY) - 1;
        if (y < top || y > bottom) continue;
        LineTo(p, ax, y, ax - majorLength, y);
        const double v = r.Text.VStep * i * major + firstMajor;
        const int py = TruncPixel((v - z.OffsetY) * s.RatioY);
        const QString text = Label(v, r.YFloatFormat, 3, r.YDigits, logarithmic);
        const QPen pen = p.pen();
        p.setPen(Qt::black);
        TextOut(ax - TextWidth(text) - majorLength - 2, bottom - py - halfOne - 2, text);
        p.setPen(pen);
    }

    SetPen(p, r.Axis.Color, FPrinting ? 3 * r.Axis.Thickness : r.Axis.Thickness, r.Axis.Style);
    LineTo(p, ax, top, ax, bottom);

    SetFont(r.Text.VSize, true);
    p.setPen(Qt::black);
    const QString title = QString::fromStdString(r.FVUnitText);
    TextOut(ax - TextWidth(title) / 3, top - r.Text.VUnitHeight - TextHeight(title), title);
    SetFont(r.Text.VSize, false);
}

void TChart2D::DrawY2Rule() {
    TRules& r = *MyRules;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    QPainter& p = *MyCanvas;
    const bool logarithmic = MyAxisYMode == LOGARITMIC;
    const int ax = RightEdge(), top = a.WorkOrigin.y() + 1, bottom2 = top + a.WorkHeight;

    const double major = logarithmic ? LogStep(z.Height, r.Principal.Step.Y) : NiceStep(z.Height / r.nNbYPLine);
    r.Principal.Step.Y = major;
    SetFont(r.Text.VSize, false);
    if (s.RatioY2 == 0.0) return;
    const double minor = major / r.nNbYbSLine;
    r.Second.Step.Y = minor;

    SetPen(p, r.Axis.Color, FPrinting ? 3 * r.Axis.Thickness : r.Axis.Thickness, r.Axis.Style);
    LineTo(p, ax, top, ax, bottom2);

    SetPen(p, r.Second.Color, r.Second.Thickness, psSolid);
    const double firstMinor = std::trunc(z.OffsetY2 / minor) * minor;
    if (!logarithmic) {
        const int count = TickCount(std::trunc(z.Height2 / minor) + 1);
        for (int i = 0; i <= count; ++i) {
            const int y = bottom2 - TruncPixel((i * minor + firstMinor - z.OffsetY2) * s.RatioY2) - 2;
            if (y >= top && y <= bottom2) LineTo(p, ax, y, ax + r.Second.Width + 1, y);
        }
    } else {
        ForEachLogMinor(z.OffsetY2, z.Height2, [&](double v) {
            const int y = bottom2 - TruncPixel((v - z.OffsetY2) * s.RatioY2) - 2;
            if (y >= top && y <= bottom2) LineTo(p, ax, y, ax + r.Second.Width + 1, y);
        });
    }

    SetPen(p, r.Principal.Color, FPrinting ? 3 * r.Principal.Thickness : r.Principal.Thickness, psSolid);
    const double firstMajor = std::trunc(z.OffsetY2 / major) * major;
    const int count = TickCount(std::trunc(z.Height2 / major) + 1);
    const int halfOne = TextHeight(QStringLiteral("1")) / 2;
    for (int i = 0; i <= count; ++i) {
        const int y = bottom2 - TruncPixel((i * major + firstMajor - z.OffsetY2) * s.RatioY2) - 2;
        if (y < top || y > bottom2) continue;
        LineTo(p, ax + 2, y, ax + r.Principal.Width + 2, y);
        const double v = r.Text.VStep * i * major + firstMajor;
        const int py = TruncPixel((v - z.OffsetY2) * s.RatioY2) + 1;
        const QString text = Label(v, TFloatFormat::Fixed, 10, r.YbDigits, logarithmic);
        const QPen pen = p.pen();
        p.setPen(Qt::black);
        TextOut(ax + r.Principal.Width + 2, bottom2 - py - halfOne, text);
        p.setPen(pen);
    }

    SetFont(r.Text.VSize, true);
    p.setPen(ToQColor(s.Color.size() > 1 ? s.Color[1] : clBlack));
    const QString title = QString::fromStdString(r.FVbUnitText);
    TextOut(ax - TextWidth(title) / 2, top - r.Text.VUnitHeight - TextHeight(title), title);
    p.setPen(Qt::black);
    SetFont(r.Text.VSize, false);
}
