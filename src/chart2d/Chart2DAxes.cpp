// Grid and the three scales: nice steps, minor and major ticks, labels and titles.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "chart2d/Chart2D.h"
#include "processing/FloatFormat.h"

namespace {

// Loop bound of a tick loop; a pathological window cannot make it run for ever.
int TickCount(double v) {
    // NaN fails this comparison, and so does anything below -1. Both return -1, so a loop of the
    // form i <= count draws nothing. The cap of 100000 keeps an infinite or huge count finite.
    if (!(v >= -1.0)) return -1;
    return static_cast<int>(std::min(v, 100000.0));
}

// On a logarithmic scale v is an exponent, so the label shows 10^v, always in Fixed format, and
// the format argument is ignored. For example, v = 2 prints as 100.
QString Label(double v, TFloatFormat format, int precision, int digits, bool logarithmic) {
    if (logarithmic) return QString::fromStdString(FloatToStrF(std::pow(10.0, v), TFloatFormat::Fixed, precision, digits));
    return QString::fromStdString(FloatToStrF(v, format, precision, digits));
}

// Logarithmic major step: whole decades.
double LogStep(double extent, double previous) {
    // For any extent of 1 or more, extent / trunc(extent) lies in [1, 2), so the step is one
    // decade. Below one decade, or on NaN, the previous step is kept.
    const double t = std::trunc(extent);
    return t >= 1.0 ? std::trunc(extent / t) : previous;
}

// Logarithmic minor ticks: calls tick(v) for v = the logarithms of 2 ... 9 within
// each decade that the window [offset, offset + extent] touches.
template <class F>
void ForEachLogMinor(double offset, double extent, F tick) {
    // The decades run from floor(offset) to ceil(offset + extent), capped at 1000. Some ticks fall
    // outside the window, and callers drop them by pixel. For example, offset 0.5 and extent 1.2
    // give decades 0, 1 and 2, which is 24 calls.
    const int d0 = TruncPixel(std::floor(offset)), d1 = TruncPixel(std::ceil(offset + extent));
    for (int d = d0; d <= d1 && d - d0 < 1000; ++d)
        for (int k = 2; k <= 9; ++k) tick(d + std::log10(k));
}

}  // namespace

double TChart2D::NiceStep(double p) {
    // Zero, negatives, NaN, -inf and values under 1e-10 all give 1e-10. Only +inf comes back
    // unchanged.
    if (!(p >= 1e-10) || !std::isfinite(p)) return p > 0 && !std::isfinite(p) ? p : 1e-10;
    // The loop starts at e = -10 with c = 2 to force entry. It stops at the first e with p / 10^e
    // below 1, so below = 10^(e-1) <= p < 10^e.
    int e = -10;
    double c = 2.0;
    while (std::trunc(c) >= 1.0) {
        ++e;
        c = p / std::pow(10.0, e);
    }
    const double below = std::pow(10.0, e - 1);
    const double m = p / below;
    // The mantissa m in [1, 10) snaps to 1, 2, 5 or 10 times below. For example, p = 37 gives e =
    // 2, below = 10 and m = 3.7, which snaps to 50.
    if (m < 1.5) p = below;
    else if (m < 3.5) p = 2.0 * below;
    else if (m < 7.5) p = 5.0 * below;
    else if (m < 10.0) p = std::pow(10.0, e);
    return std::max(p, 1e-10);
}

// Centimetres become device pixels at 2.54 cm per inch. For example, 0.3 cm at 300 dpi is 35.4,
// which rounds to 35.
int TChart2D::CmX(double cm) const { return RoundPixel(FDpiX * cm / 2.54); }
int TChart2D::CmY(double cm) const { return RoundPixel(FDpiY * cm / 2.54); }

void TChart2D::DrawGrid() {
    TGrid& g = *MyGrid;
    if (!g.bActive) return;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    QPainter& p = *MyCanvas;
    // On paper the grid is always black and three times as thick.
    SetPen(p, FPrinting ? clBlack : g.clPenColor, FPrinting ? 3 * g.nThickness : g.nThickness, g.psPenStyle);
    p.setBrush(Qt::NoBrush);
    const int ox = a.WorkOrigin.x(), oy = a.WorkOrigin.y();
    const int right = RightEdge(), bottom = BottomEdge();

    // With a zero ratio no vertical lines are drawn, and fStepX keeps its last value.
    if (s.RatioX != 0.0) {
        double step;
        if (MyAxisXMode == LINEAR) {
            step = NiceStep(z.Width / g.nXLines);
            // The first line is the offset truncated toward zero to a multiple of the step. For
            // example, Width 37 with 10 lines gives step 5; OffsetX 12 gives first 10 and count 8.
            // The line at 10 has a negative pixel and is skipped.
            const double first = std::trunc(z.OffsetX / step) * step;
            const int count = TickCount(std::nearbyint(z.Width / step) + 1);
            for (int i = 0; i <= count; ++i) {
                // The +1 matches the X scale's marks at its minor and major ticks, so grid lines
                // meet them.
                const int px = TruncPixel((i * step + first - z.OffsetX) * s.RatioX) + 1;
                if (px >= 0 && px < right) LineTo(p, ox + px, oy, ox + px, bottom);
            }
        } else {
            // LogStep here yields 1, and NiceStep(1) is 1, so logarithmic lines stand one decade
            // apart whatever the width.
            step = NiceStep(LogStep(z.Width, 1.0));
            const double first = std::trunc(z.OffsetX / step) * step;
            // The count comes from the pixel width rather than the window width.
            const int count = TickCount(std::trunc(right / (step * s.RatioX)) + 1);
            for (int i = 0; i <= count; ++i) {
                const int px = TruncPixel((i * step + first - z.OffsetX) * s.RatioX);
                if (px >= 0 && px < right) LineTo(p, ox + px, oy, ox + px, bottom);
            }
        }
        // The step just used is kept on the grid.
        g.fStepX = step;
    }
    if (s.RatioY != 0.0) {
        // Logarithmic Y steps come from LogStep alone, without NiceStep.
        const double step = MyAxisYMode == LINEAR ? NiceStep(z.Height / g.nYLines) : LogStep(z.Height, 1.0);
        const double first = std::trunc(z.OffsetY / step) * step;
        const int count = TickCount(std::trunc((2.0 * oy + a.WorkHeight) / (step * s.RatioY)) + 1);
        for (int i = 0; i <= count; ++i) {
            const int d = TruncPixel((i * step + first - z.OffsetY) * s.RatioY);
            // Linear lines at or below the bottom edge (d <= 0) are skipped; logarithmic ones are
            // skipped only at d == 0. Each line sits one row above bottom - d.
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

    // A logarithmic window under one decade keeps the major step stored at 219 by the previous
    // call.
    double major = logarithmic ? LogStep(z.Width, r.Principal.Step.X) : NiceStep(z.Width / r.nNbXPLine);
    // Unlike the Y scale, the divisor has no +1.
    const double minor = major / r.nNbXSLine;
    r.Principal.Step.X = major;
    r.Second.Step.X = minor;
    const double firstMajor = std::trunc(z.OffsetX / major) * major;
    const double firstMinor = std::trunc(z.OffsetX / minor) * minor;
    SetFont(r.Text.HSize, false);

    SetPen(p, r.Axis.Color, FPrinting ? 3 * r.Axis.Thickness : r.Axis.Thickness, r.Axis.Style);
    LineTo(p, ox, bottom, right, bottom);

    SetPen(p, r.Second.Color, r.Second.Thickness, psSolid);
    // On paper, marks get fixed lengths of 0.15 cm (minor) and 0.3 cm (major) instead of the
    // screen sizes.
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
        // With HStep 1 the label value equals the tick value. With HStep 2, tick i is labelled
        // with the value two steps on, so its own pixel is checked again at 253.
        const double v = r.Text.HStep * i * major + firstMajor;
        const int xl = ox + TruncPixel((v - z.OffsetX) * s.RatioX) + 1;
        if (xl >= ox && xl <= right) {
            const QString text = Label(v, r.XFloatFormat, 4, r.XDigits, logarithmic);
            // Labels are black; the pen is restored so the next mark keeps the principal colour.
            const QPen pen = p.pen();
            p.setPen(Qt::black);
            // Each label is centred on its pixel, one text height below the axis.
            TextOut(xl - TextWidth(text) / 2, bottom + TextHeight(text), text);
            p.setPen(pen);
        }
    }

    SetFont(r.Text.HSize, true);
    p.setPen(Qt::black);
    // The bold title reads "quantity (unit)". It is centred with the precomputed HUnitWidth, 2.5
    // text heights under the axis, and the normal font is restored afterwards.
    const QString title = Worded(r.FHDUnitText) + " (" + Worded(r.FHUnitText) + ")";
    TextOut(a.XOrigin + a.WorkWidth / 2 - r.Text.HUnitWidth / 2,
            bottom + RoundPixel(2.5 * TextHeight(QString::fromStdString(r.FHUnitText))), title);
    SetFont(r.Text.HSize, false);
}

// One vertical scale: where it stands, its window and how its marks and
// labels lie. The left and the right scales differ only in these values.
struct TChart2D::TVerticalScale {
    int Side = -1;                        // -1: marks and labels left of the axis, +1: right of it
    int Axis = 0, Top = 0, Bottom = 0;    // the axis line's column and its rows
    int RowLift = 0;                      // rows from Bottom up to the window's lower end
    double Offset = 0, Height = 0, Ratio = 0;  // the window and pixels per unit
    double Major = 1, Minor = 1;
    int MinorFrom = 0, MinorLength = 0;   // pixels out from the axis
    int MajorFrom = 0, MajorLength = 0;
    TFloatFormat Format = TFloatFormat::Fixed;
    int Precision = 0, Digits = 0;
    int LabelGap = 0;                     // pixels between a major mark's outer end and its label
    int LabelLift = 0;                    // rows the label's centre stands above its value's pixel row
    bool AxisUnderMarks = false;          // the axis line drawn before the marks
    std::string Title;
    TColor TitleColor = clBlack;
    int TitleShare = 2;                   // the title starts this fraction of its width before the axis
};

void TChart2D::DrawVerticalScale(const TVerticalScale& v) {
    TRules& r = *MyRules;
    QPainter& p = *MyCanvas;
    const bool logarithmic = MyAxisYMode == LOGARITMIC;
    // A value maps to a row counted up from Bottom. For example, Bottom 400, Offset 0, Ratio 10,
    // value 5 and RowLift 1 give row 349.
    auto row = [&](double value) { return v.Bottom - TruncPixel((value - v.Offset) * v.Ratio) - v.RowLift; };
    // Side flips direction: with -1, a mark runs leftward from Axis - from to Axis - from -
    // length.
    auto mark = [&](int y, int from, int length) { LineTo(p, v.Axis + v.Side * from, y, v.Axis + v.Side * (from + length), y); };
    auto axis = [&] {
        SetPen(p, r.Axis.Color, FPrinting ? 3 * r.Axis.Thickness : r.Axis.Thickness, r.Axis.Style);
        LineTo(p, v.Axis, v.Top, v.Axis, v.Bottom);
    };
    // Drawn first, the axis lies under the marks; otherwise it is drawn at 332 over them.
    if (v.AxisUnderMarks) axis();

    SetPen(p, r.Second.Color, r.Second.Thickness, psSolid);
    const double firstMinor = std::trunc(v.Offset / v.Minor) * v.Minor;
    auto minorMark = [&](double value) {
        const int y = row(value);
        if (y >= v.Top && y <= v.Bottom) mark(y, v.MinorFrom, v.MinorLength);
    };
    if (!logarithmic) {
        const int count = TickCount(std::trunc(v.Height / v.Minor) + 1);
        for (int i = 0; i <= count; ++i) minorMark(i * v.Minor + firstMinor);
    } else {
        ForEachLogMinor(v.Offset, v.Height, minorMark);
    }

    SetPen(p, r.Principal.Color, FPrinting ? 3 * r.Principal.Thickness : r.Principal.Thickness, psSolid);
    const double firstMajor = std::trunc(v.Offset / v.Major) * v.Major;
    const int count = TickCount(std::trunc(v.Height / v.Major) + 1);
    // Half the height of "1" centres a label on its mark's row.
    const int halfOne = TextHeight(QStringLiteral("1")) / 2;
    const int outer = v.Axis + v.Side * (v.MajorFrom + v.MajorLength);
    for (int i = 0; i <= count; ++i) {
        const int y = row(i * v.Major + firstMajor);
        if (y < v.Top || y > v.Bottom) continue;
        mark(y, v.MajorFrom, v.MajorLength);
        const double value = r.Text.VStep * i * v.Major + firstMajor;
        const QString text = Label(value, v.Format, v.Precision, v.Digits, logarithmic);
        // A left-side label is right-aligned against the gap; a right-side label starts just after
        // it.
        const int x = v.Side < 0 ? outer - v.LabelGap - TextWidth(text) : outer + v.LabelGap;
        const QPen pen = p.pen();
        p.setPen(Qt::black);
        // The label's row is recomputed from its own value, using LabelLift in place of RowLift.
        TextOut(x, v.Bottom - TruncPixel((value - v.Offset) * v.Ratio) - halfOne - v.LabelLift, text);
        p.setPen(pen);
    }
    if (!v.AxisUnderMarks) axis();

    SetFont(r.Text.VSize, true);
    p.setPen(ToQColor(v.TitleColor));
    const QString title = Worded(v.Title);
    // The title goes above Top, shifted left by 1/TitleShare of its width.
    TextOut(v.Axis - TextWidth(title) / v.TitleShare, v.Top - r.Text.VUnitHeight - TextHeight(title), title);
    p.setPen(Qt::black);
    SetFont(r.Text.VSize, false);
}

void TChart2D::DrawYRule() {
    TRules& r = *MyRules;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const bool logarithmic = MyAxisYMode == LOGARITMIC;

    TVerticalScale v;
    // The linear divisors add 1 to the line counts. For example, Height 100 with nNbYPLine 4 gives
    // NiceStep(20) = 20, and nNbYSLine 4 gives a minor step of 4.
    v.Major = logarithmic ? LogStep(z.Height, r.Principal.Step.Y) : NiceStep(z.Height / (r.nNbYPLine + 1));
    v.Minor = v.Major / (r.nNbYSLine + 1);
    r.Principal.Step.Y = v.Major;
    r.Second.Step.Y = v.Minor;
    SetFont(r.Text.VSize, false);

    v.Side = -1;
    // The axis stands one pixel left of the work area. RowLift 1 matches the grid's bottom - d - 1
    // rows.
    v.Axis = a.WorkOrigin.x() - 1;
    v.Top = a.WorkOrigin.y();
    v.Bottom = BottomEdge();
    v.RowLift = 1;
    v.Offset = z.OffsetY;
    v.Height = z.Height;
    v.Ratio = MySignal->RatioY;
    // On paper, mark lengths come from centimetres.
    v.MinorLength = FPrinting ? CmX(0.15) : r.Second.Width;
    v.MajorLength = FPrinting ? CmX(0.3) : r.Principal.Width;
    v.Format = r.YFloatFormat;
    v.Precision = 3;
    v.Digits = r.YDigits;
    v.LabelGap = 2;
    v.LabelLift = 2;
    v.Title = r.FVUnitText;
    v.TitleShare = 3;
    DrawVerticalScale(v);
}

void TChart2D::DrawY2Rule() {
    TRules& r = *MyRules;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    const bool logarithmic = MyAxisYMode == LOGARITMIC;

    // The major step follows the left scale's window.
    TVerticalScale v;
    // The step is computed from the left window and written to Principal.Step.Y before the RatioY2
    // check. So the stored step changes even when no right scale is drawn, replacing the value
    // DrawYRule stored.
    v.Major = logarithmic ? LogStep(z.Height, r.Principal.Step.Y) : NiceStep(z.Height / r.nNbYPLine);
    r.Principal.Step.Y = v.Major;
    SetFont(r.Text.VSize, false);
    if (s.RatioY2 == 0.0) return;
    // The minor divisor has no +1, unlike the left scale.
    v.Minor = v.Major / r.nNbYbSLine;
    r.Second.Step.Y = v.Minor;

    v.Side = 1;
    // The axis stands at the right edge, with its rows one lower than the left axis's.
    v.Axis = RightEdge();
    v.Top = a.WorkOrigin.y() + 1;
    v.Bottom = v.Top + a.WorkHeight;
    v.RowLift = 2;
    v.Offset = z.OffsetY2;
    v.Height = z.Height2;
    v.Ratio = s.RatioY2;
    // These lengths are screen values even while printing. Major marks start two pixels out from
    // the axis.
    v.MinorLength = r.Second.Width + 1;
    v.MajorFrom = 2;
    v.MajorLength = r.Principal.Width;
    v.Format = TFloatFormat::Fixed;
    v.Precision = 10;
    v.Digits = r.YbDigits;
    v.LabelLift = 1;
    v.AxisUnderMarks = true;
    v.Title = r.FVbUnitText;
    // The title takes the second signal's colour when there is one.
    v.TitleColor = s.Color.size() > 1 ? s.Color[1] : clBlack;
    DrawVerticalScale(v);
}
