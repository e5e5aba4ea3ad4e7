/*
 * Rasterises fills, lines, polygons, single pixels, text and flood fills straight into the
 * attached RGB32 image's pixel memory, shifting canvas coordinates by the attach offset; drawing
 * calls return without effect while nothing is attached. Most pen and brush writes pass through
 * Put or Run, which tag each pixel in the owner buffer when one is set, skip already taken pixels
 * under Under and skip pixels owned above MaskOrder when a mask is set; flood fill, PutRun and
 * text glyphs write the pixels directly. Lines step their minor coordinate by one rounding rule,
 * both in an unclipped path for thin solid lines inside the picture and in a clipped path that
 * adds dash patterns and square wide-pen tips. FPatternPos carries the dash phase from MoveTo
 * across LineTo calls. Polygons fill spans by the pixel-centre even-odd rule, then draw the
 * outline, or the outline first under Under.
 */
#include "chart3d/Canvas3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

using namespace chart3d;

namespace {

// On/off run lengths of the dashed pen styles, in pixels.
bool PatternOn(TPenStyle style, int k)
{
    // k counts pen steps since MoveTo; psDash is 18 on and 6 off, psDot 3 on and 3 off.
    switch (style) {
        case psDash: return k % 24 < 18;
        case psDot: return k % 6 < 3;
        case psDashDot: {
            const int m = k % 24;
            // Period 24: on at 0 to 8, off at 9 to 14, on at 15 to 17, off at 18 to 23.
            return m < 9 || (m >= 15 && m < 18);
        }
        case psDashDotDot: {
            // Period 30: the same dash and dot, a second gap, one more dot at 24 to 26, then off
            // to 29.
            const int m = k % 30;
            return m < 9 || (m >= 15 && m < 18) || (m >= 24 && m < 27);
        }
        // psSolid and any other style draw every step.
        default: return true;
    }
}

// std::ceil for the span ends, which lie within a picture's width: the same integer
// without the rounding-mode juggling.
inline int CeilInt(double v)
{
    // Truncation already rounds a negative value up, so only a positive fraction needs the extra
    // 1: 2.3 gives 3, -1.5 gives -1.
    const int t = static_cast<int>(v);
    return t + (static_cast<double>(t) < v ? 1 : 0);
}

int64_t FloorDiv(int64_t a, int64_t b)  // b > 0
{
    int64_t q = a / b;
    // Division truncates toward zero, so a negative remainder means the quotient is one too high:
    // -7 / 2 gives -3 remainder -1, corrected to -4.
    if ((a % b) < 0)
        --q;
    return q;
}

}  // namespace

void TCanvas3D::Attach(QImage* image, int offX, int offY)
{
    FImage = image;
    // Non-const bits() gives this image its own pixel buffer; every later write uses this cached
    // pointer.
    FBits = reinterpret_cast<uint32_t*>(image->bits());
    // Four bytes per RGB32 pixel; all row addressing uses FStride rather than FW.
    FStride = static_cast<int>(image->bytesPerLine() / 4);
    FW = image->width();
    FH = image->height();
    FOffX = offX;
    FOffY = offY;
}

void TCanvas3D::Detach()
{
    // Owner and mask buffers and the offsets are left as they are; the null FBits alone stops
    // drawing.
    FImage = nullptr;
    FBits = nullptr;
    FW = FH = 0;
}

bool TCanvas3D::Inside(int x, int y) const
{
    // With offset (10, 5), canvas point (10, 5) is pixel (0, 0) and (9, 5) lies outside.
    const int px = x - FOffX;
    const int py = y - FOffY;
    return FBits && px >= 0 && py >= 0 && px < FW && py < FH;
}

void TCanvas3D::SetPixel(int x, int y, TColor c)
{
    // Goes through Put, so owners, Under and the mask apply; the index is widened before
    // multiplying by the stride.
    if (Inside(x, y))
        Put(static_cast<ptrdiff_t>(y - FOffY) * FStride + (x - FOffX), ToRgb32(c));
}

void TCanvas3D::Run(ptrdiff_t at, int n, uint32_t c)
{
    // Under and the mask decide per pixel, so each one goes through Put; otherwise the whole run
    // is filled and tagged at once.
    if (FMask || FUnder) {
        for (int k = 0; k < n; ++k)
            Put(at + k, c);
        return;
    }
    std::fill_n(FBits + at, n, c);
    if (FOwners)
        std::fill_n(FOwners + at, n, Tag);
}

void TCanvas3D::PutRun(int x, int y, const uint32_t* colours, int n)
{
    // Writes the colours directly: no owner tag, no Under test and no mask.
    const int py = y - FOffY;
    if (!FBits || py < 0 || py >= FH)
        return;
    int px = x - FOffX;
    // Left clipping skips the leading colours: image x -3 with n 10 copies colours 3 to 9 into
    // pixels 0 to 6.
    if (px < 0) {
        colours -= px;
        n += px;
        px = 0;
    }
    // Right clipping: at most the pixels up to the right edge remain.
    n = std::min(n, FW - px);
    if (n > 0)
        std::copy_n(colours, n, FBits + static_cast<ptrdiff_t>(py) * FStride + px);
}

TColor TCanvas3D::Pixel(int x, int y) const
{
    // Detached canvases also answer clBlack, so a black pixel and a point off the picture look the
    // same.
    if (!Inside(x, y))
        return clBlack;
    return FromRgb32(FBits[(y - FOffY) * FStride + (x - FOffX)]);
}

void TCanvas3D::FillInclusive(int x0, int y0, int x1, int y1, uint32_t c)
{
    // image coordinates, inclusive corners
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    // Clamped to the picture; only x is checked below, since an empty y range makes the row loop
    // run no times.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, FW - 1);
    y1 = std::min(y1, FH - 1);
    if (x1 < x0)
        return;
    for (int y = y0; y <= y1; ++y)
        Run(static_cast<ptrdiff_t>(y) * FStride + x0, x1 - x0 + 1, c);
}

void TCanvas3D::FillRect(int left, int top, int right, int bottom)
{
    // Unlike FillInclusive, an empty or inverted rectangle draws nothing.
    if (!FBits || right <= left || bottom <= top)
        return;
    // Exclusive right and bottom become inclusive: (0, 0, 3, 2) fills pixels x 0 to 2, y 0 to 1.
    FillInclusive(left - FOffX, top - FOffY, right - 1 - FOffX, bottom - 1 - FOffY, ToRgb32(BrushColor));
}

void TCanvas3D::MoveTo(int x, int y)
{
    FPenX = x;
    FPenY = y;
    // Each MoveTo starts the dash pattern over; LineTo keeps counting from the pattern position.
    FPatternPos = 0;
}

void TCanvas3D::LineTo(int x, int y)
{
    // The end point is left out, so consecutive thin segments do not draw their shared corner
    // twice.
    Line(FPenX, FPenY, x, y, false);
    FPenX = x;
    FPenY = y;
}

void TCanvas3D::Stamp(int x, int y, uint32_t c, int width)
{
    // A square pen tip centred on the pixel.
    const int a = -(width / 2);
    // Width 3 gives a = -1, covering x-1 to x+1; an even width 4 gives a = -2, covering x-2 to
    // x+1, one pixel toward the top-left.
    FillInclusive(x + a, y + a, x + a + width - 1, y + a + width - 1, c);
}

template <TCanvas3D::TWrite Write>
void TCanvas3D::ThinLineInside(int ax, int ay, int bx, int by, uint32_t c)
{
    // Image coordinates, both ends inside; the end point is not drawn.
    const int dx = bx - ax, dy = by - ay;
    // Precondition: both ends lie inside the picture, so the pointer never leaves the image and
    // nothing is clipped.
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Ties go to X: a 45-degree line steps in X and moves one row every step.
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady;
    const int dMin = xMajor ? dy : dx;
    // Steps walk the pointer: major X moves by 1, major Y by a whole row.
    const ptrdiff_t stepMajor = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? FStride : -FStride);
    const ptrdiff_t stepMinor = xMajor ? FStride : 1;
    uint32_t* p = FBits + static_cast<ptrdiff_t>(ay) * FStride + ax;
    // Same rounding as Line's clipped path, minor(k) = floor((2 k dMinor + n) / 2n), kept as a
    // remainder in [0, 2n) so both paths light the same pixels.
    const int den = 2 * n;
    int r = n;  // remainder of (2 k dMinor + n) / 2n, k = 0
    // n steps, end excluded; equal ends give n = 0 and draw nothing. From (0, 0) to (4, 1): n 4, r
    // goes 4, 6, 8 so the row steps at k 2, drawing (0,0), (1,0), (2,1), (3,1).
    for (int k = 0; k < n; ++k) {
        if constexpr (Write == Plain) {
            *p = c;
        } else {
            int32_t& owner = FOwners[p - FBits];
            // Under keeps the first writer of a pixel (owner still -1); Record always overwrites
            // and retags.
            if (Write == Record || owner < 0) {
                *p = c;
                owner = Tag;
            }
        }
        // Advance the major axis, then move the minor axis when the remainder leaves [0, 2n).
        p += stepMajor;
        r += 2 * dMin;
        if (r >= den) {
            r -= den;
            p += stepMinor;
        } else if (r < 0) {
            r += den;
            p -= stepMinor;
        }
    }
}

void TCanvas3D::ThinLine(int ax, int ay, int bx, int by, uint32_t c)
{
    // Chooses the write mode once per line so the inner loop has no mode test; the mask is not
    // honoured here, and callers take this path only without one.
    if (!FOwners)
        ThinLineInside<Plain>(ax, ay, bx, by, c);
    else if (FUnder)
        ThinLineInside<Under>(ax, ay, bx, by, c);
    else
        ThinLineInside<Record>(ax, ay, bx, by, c);
}

void TCanvas3D::Line(int x0, int y0, int x1, int y1, bool withEnd)
{
    // psClear draws no line; a width of 0 or less is drawn as 1.
    if (!FBits || PenStyle == psClear)
        return;
    const int width = std::max(PenWidth, 1);
    const uint32_t c = ToRgb32(PenColor);
    // image coordinates
    const int64_t ax = int64_t(x0) - FOffX, ay = int64_t(y0) - FOffY;
    // 64-bit image coordinates keep differences of far-apart canvas points from overflowing.
    const int64_t bx = int64_t(x1) - FOffX, by = int64_t(y1) - FOffY;
    const int64_t dx = bx - ax, dy = by - ay;
    // The step count is the longer axis span, one pixel per step.
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    // Wide pens draw both ends (round-capped on the original canvas), thin ones not.
    const bool thick = width > 1;
    // A thin line stops at step n-1, leaving out its end; a thick one also stamps the end.
    const int64_t last = (thick || withEnd) ? n : n - 1;
    if (last < 0)
        return;
    // A zero-length thin line has last -1 and has already returned, so only a thick pen reaches
    // this: one stamp if the pattern is on at the current phase.
    if (n == 0) {
        if (PatternOn(PenStyle, FPatternPos))
            Stamp(int(ax), int(ay), c, width);
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Thin solid lines with both ends inside the picture and no mask take the unclipped stepper.
    if (PenStyle == psSolid && !thick && !FMask && ax >= 0 && ay >= 0 && bx >= 0 && by >= 0 && ax < FW &&
        bx < FW && ay < FH && by < FH) {
        // Short lines inside the picture, the bulk of the cells: no clipping needed.
        ThinLine(int(ax), int(ay), int(bx), int(by), c);
        // The phase still advances, keeping later dashed segments in step.
        FPatternPos += static_cast<int>(n);
        return;
    }
    const int64_t majorStart = xMajor ? ax : ay;
    const int64_t minorStart = xMajor ? ay : ax;
    const int64_t dMajor = xMajor ? dx : dy;
    const int64_t dMinor = xMajor ? dy : dx;
    const int64_t sMajor = dMajor > 0 ? 1 : -1;
    const int64_t extent = xMajor ? FW : FH;
    // A thick stamp reaches up to width pixels beyond its centre, so steps that far outside the
    // picture are still drawn.
    const int64_t margin = width;
    // Only the steps whose major coordinate can touch the picture.
    int64_t kmin, kmax;
    // Rising major axis from -50 in a 100-pixel picture, width 1: kmin 49 (major -1) and kmax 150
    // (major 100).
    if (sMajor > 0) {
        kmin = -margin - majorStart;
        kmax = extent - 1 + margin - majorStart;
    } else {
        kmin = majorStart - (extent - 1 + margin);
        kmax = majorStart + margin;
    }
    // Steps before 0 or after last never exist, so an empty range means the line misses the
    // picture.
    kmin = std::max<int64_t>(kmin, 0);
    kmax = std::min<int64_t>(kmax, last);
    if (kmin > kmax)
        return;
    // minor(k) = minorStart + floor((2 k dMinor + n) / (2 n)), stepped incrementally.
    const int64_t den = 2 * n;
    // Starts the quotient and remainder directly at kmin, so clipping needs no walk from step 0.
    int64_t num = 2 * kmin * dMinor + n;
    int64_t q = FloorDiv(num, den);
    int64_t r = num - q * den;
    // Dashes count from the segment start, so clipped steps keep the pattern aligned.
    const bool solid = PenStyle == psSolid;
    for (int64_t k = kmin; k <= kmax; ++k) {
        const int64_t major = majorStart + sMajor * k;
        const int64_t minor = minorStart + q;
        // FPatternPos plus k keeps the phase continuous from the previous LineTo.
        if (solid || PatternOn(PenStyle, FPatternPos + int(k))) {
            const int64_t px = xMajor ? major : minor;
            const int64_t py = xMajor ? minor : major;
            // Stamps clip themselves through FillInclusive; a single pixel is bounds-checked here.
            if (thick)
                Stamp(int(px), int(py), c, width);
            else if (px >= 0 && py >= 0 && px < FW && py < FH)
                Put(static_cast<ptrdiff_t>(py * FStride + px), c);
        }
        r += 2 * dMinor;
        if (r >= den) {
            r -= den;
            ++q;
        } else if (r < 0) {
            r += den;
            --q;
        }
    }
    // The next segment continues the pattern after this one's steps; the modulus keeps the int
    // bounded on huge spans.
    FPatternPos += int(n % 1000000);
}

void TCanvas3D::FillSpans(const int* xs, const int* ys, int n, int ymin, int ymax, uint32_t c)
{
    // Pixel centres inside the polygon (even-odd rule) take the brush.
    ymin = std::max(ymin - FOffY, 0);
    // Row ymax holds no centre inside the polygon (its centre is ymax + 0.5), so rows run from
    // ymin up to ymax - 1 within the picture.
    ymax = std::min(ymax - FOffY, FH);
    if (ymin >= ymax)
        return;
    // Clamping crossings to [-1, FW + 1] keeps CeilInt within int range for far-off corners.
    const double right = double(FW) + 1;
    // Polygon allows at most 8 corners, so no row meets more than 8 edges.
    double cross[8];
    // Pixel x is filled when its centre x + 0.5 lies in [a, b): crossings 2.0 and 5.0 fill pixels
    // 2, 3 and 4.
    auto fillRow = [&](int y, int nc) {
        const ptrdiff_t row = static_cast<ptrdiff_t>(y) * FStride;
        for (int p = 0; p + 1 < nc; p += 2) {
            const double a = std::clamp(cross[p] - FOffX, -1.0, right);
            const double b = std::clamp(cross[p + 1] - FOffX, -1.0, right);
            // An unpaired last crossing is ignored by the pairing loop.
            const int xa = std::max(CeilInt(a - 0.5), 0);
            const int xb = std::min(CeilInt(b - 0.5), FW);
            if (xb > xa)
                Run(row + xa, xb - xa, c);
        }
    };
    // Insertion keeps the crossings ascending, so consecutive pairs bound the inside spans.
    auto insert = [&](int& nc, double x) {
        int p = nc++;
        while (p > 0 && cross[p - 1] > x) {
            cross[p] = cross[p - 1];
            --p;
        }
        cross[p] = x;
    };
    // ymin and ymax are now image rows after clamping.
    if (ymax - ymin == 1) {
        // Most cells are one pixel row high: every slanted edge goes from row ymin to
        // ymin + 1 and meets the scanline halfway, x = x0 + 0.5 * dx, as below.
        bool oneRow = true;
        // Horizontal edges never meet a centre line and are skipped.
        int nc = 0;
        for (int i = 0, j = n - 1; i < n && oneRow; j = i++) {
            if (ys[i] == ys[j])
                continue;
            const int a = ys[i] < ys[j] ? i : j;
            const int b = a == i ? j : i;
            // Any edge spanning more rows, for example one clipped at the picture's edge, sends
            // the polygon to the general path below; its crossings here are discarded.
            oneRow = ys[a] == ymin + FOffY && ys[b] == ymax + FOffY;
            // Centre line ymin + 0.5 lies halfway along an edge from ymin to ymin + 1: from x 4 to
            // x 8 it crosses at 6.
            insert(nc, xs[a] + 0.5 * (double(xs[b]) - xs[a]));
        }
        if (oneRow) {
            fillRow(ymin, nc);
            return;
        }
    }
    // Edges that cross some scanline: lower and upper Y, X at the lower end, slope.
    // Scanline Y (centre Y + 0.5) meets an edge when ylo <= Y < yhi, all integers.
    int ylo[8], yhi[8];
    // One entry per non-horizontal edge, lower end first, at most 8.
    double ylod[8], x0[8], slope[8];
    int ne = 0;
    // j trails i, so edge i runs from corner j to corner i, closing back to the first corner.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if (ys[i] == ys[j])
            continue;
        const int a = ys[i] < ys[j] ? i : j;
        const int b = a == i ? j : i;
        ylo[ne] = ys[a];
        yhi[ne] = ys[b];
        ylod[ne] = ys[a];
        x0[ne] = xs[a];
        // Most cells are a pixel high: the quotient by 1 is the difference itself.
        const int dy = ys[b] - ys[a];
        // A one-row edge from x 3 to x 7 has slope 4 either way.
        slope[ne] = dy == 1 ? double(xs[b]) - xs[a] : (double(xs[b]) - xs[a]) / (double(ys[b]) - ys[a]);
        ++ne;
    }
    // Each row checks all edges; an edge counts on rows ylo to yhi - 1, so a shared corner is
    // counted once.
    for (int y = ymin; y < ymax; ++y) {
        const int yi = y + FOffY;
        // Back in canvas coordinates, matching the stored edge ends.
        const double yc = yi + 0.5;
        int nc = 0;
        for (int e = 0; e < ne; ++e) {
            if (yi < ylo[e] || yi >= yhi[e])
                continue;
            // X along the edge at the centre line, from its lower end.
            insert(nc, x0[e] + (yc - ylod[e]) * slope[e]);
        }
        fillRow(y, nc);
    }
}

void TCanvas3D::Polygon(const int* xs, const int* ys, int n)
{
    // No corners, or more than the 8 the crossing tables hold, draws nothing.
    if (!FBits || n <= 0 || n > 8)
        return;
    // Without an outline the polygon is only filled.
    const bool outline = PenStyle != psClear;
    // A rectangle outlined in its own colour covers its corners inclusively.
    if (n == 4 && outline && PenStyle == psSolid && PenWidth <= 1 && PenColor == BrushColor &&
        ((xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0]) ||
         (ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0]))) {
        // Corners (0,0), (0,3), (5,3), (5,0) give pixels x 0 to 5, y 0 to 3: the fill plus the
        // outline, whose edges each leave out only the next edge's start.
        FillInclusive(xs[0] - FOffX, ys[0] - FOffY, xs[2] - FOffX, ys[2] - FOffY, ToRgb32(PenColor));
        return;
    }
    // The bounding box limits the scanned rows and tells whether the outline can skip clipping.
    int xmin = xs[0], xmax = xs[0], ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) {
        xmin = std::min(xmin, xs[i]);
        xmax = std::max(xmax, xs[i]);
        ymin = std::min(ymin, ys[i]);
        ymax = std::max(ymax, ys[i]);
    }
    // A cell that projects onto one point covers no pixel centre, and a thin outline
    // leaves out the end point of each of its empty edges: nothing to draw.
    if (xmin == xmax && ymin == ymax && PenWidth <= 1)
        return;
    // Under keeps the first writer, so drawing the outline first lets it stay on top of the fill
    // as in normal order.
    if (FUnder) {
        if (outline)
            Outline(xs, ys, n, xmin, ymin, xmax, ymax);
        FillSpans(xs, ys, n, ymin, ymax, ToRgb32(BrushColor));
        return;
    }
    // Normal order: fill, then the outline over its border.
    FillSpans(xs, ys, n, ymin, ymax, ToRgb32(BrushColor));
    if (outline)
        Outline(xs, ys, n, xmin, ymin, xmax, ymax);
}

bool TCanvas3D::Covered(int x0, int y0, int x1, int y1) const
{
    // A box wholly outside the picture clamps to an empty range and reports covered.
    x0 = std::max(x0 - FOffX, 0);
    y0 = std::max(y0 - FOffY, 0);
    x1 = std::min(x1 - FOffX, FW - 1);
    y1 = std::min(y1 - FOffY, FH - 1);
    // One pixel still at -1 means something drawn in the box could show.
    for (int y = y0; y <= y1; ++y) {
        const int32_t* row = FOwners + static_cast<ptrdiff_t>(y) * FStride;
        for (int x = x0; x <= x1; ++x)
            if (row[x] < 0)
                return false;
    }
    return true;
}

void TCanvas3D::Outline(const int* xs, const int* ys, int n, int xmin, int ymin, int xmax, int ymax)
{
    // Every edge lies inside the picture when its bounding box does, so the edges need no
    // clipping.
    if (PenStyle == psSolid && PenWidth <= 1 && !FMask && xmin - FOffX >= 0 && ymin - FOffY >= 0 &&
        xmax - FOffX < FW && ymax - FOffY < FH) {
        // The cells of the waterfall: the whole outline inside the picture.
        const uint32_t c = ToRgb32(PenColor);
        // The last edge closes back to the first corner.
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 < n ? i + 1 : 0;
            ThinLine(xs[i] - FOffX, ys[i] - FOffY, xs[j] - FOffX, ys[j] - FOffY, c);
        }
        return;
    }
    // Dashes run on across the edges, and the pen's phase is restored afterwards so a following
    // LineTo is unaffected.
    const int savedPattern = FPatternPos;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        Line(xs[i], ys[i], xs[j], ys[j], false);
    }
    FPatternPos = savedPattern;
}

void TCanvas3D::FloodFillSurface(int x, int y)
{
    // Nothing is filled when the start lies outside or no image is attached.
    if (!Inside(x, y))
        return;
    const int sx = x - FOffX, sy = y - FOffY;
    // Only pixels of exactly the start pixel's colour are filled; painting bypasses owners and
    // mask.
    const uint32_t seed = FBits[sy * FStride + sx];
    const uint32_t fill = ToRgb32(BrushColor);
    if (seed == fill)
        return;  // nothing would change, and the scan would never end
    // An explicit stack of seeds replaces recursion, so large areas cannot exhaust the call stack.
    FFillStack.clear();
    FFillStack.emplace_back(sx, sy);
    while (!FFillStack.empty()) {
        auto [px, py] = FFillStack.back();
        FFillStack.pop_back();
        uint32_t* row = FBits + static_cast<ptrdiff_t>(py) * FStride;
        // The seed may have been filled through another run since it was pushed.
        if (row[px] != seed)
            continue;
        // Widens the seed to the whole horizontal run of the seed colour.
        int l = px, r = px;
        while (l > 0 && row[l - 1] == seed)
            --l;
        while (r < FW - 1 && row[r + 1] == seed)
            ++r;
        for (int i = l; i <= r; ++i)
            row[i] = fill;
        // Rows above and below receive one seed per run of matching pixels under the filled run,
        // which covers 4-connected neighbours only.
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= FH)
                continue;
            const uint32_t* nrow = FBits + static_cast<ptrdiff_t>(ny) * FStride;
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                if (nrow[i] == seed) {
                    if (!inRun)
                        FFillStack.emplace_back(i, ny);
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
}

int TCanvas3D::TextWidth(const std::string& text) const
{
    // The image serves as paint device, so the metrics follow its resolution; a detached canvas
    // passes a null device.
    const QFontMetrics fm(Font, FImage);
    return fm.horizontalAdvance(QString::fromStdString(text));
}

int TCanvas3D::TextHeight(const std::string& /*text*/) const
{
    const QFontMetrics fm(Font, FImage);
    // The text is not consulted: every string gets the font's line height.
    return fm.height();
}

void TCanvas3D::TextOut(int x, int y, const std::string& text)
{
    if (!FBits)
        return;
    const QString t = QString::fromStdString(text);
    const QFontMetrics fm(Font, FImage);
    // The box goes through FillRect, so owners and mask apply to it, while the glyphs below bypass
    // them.
    FillRect(x, y, x + fm.horizontalAdvance(t), y + fm.height());
    {
        // The painter is scoped so it ends before the pixel address is read again.
        QPainter p(FImage);
        p.setFont(Font);
        p.setPen(QColor(0, 0, 0));
        // Glyphs are always black and drawn from the baseline, one ascent below the box top.
        p.drawText(x - FOffX, y - FOffY + fm.ascent(), t);
    }
    // Re-read the pixel address in case painting detached the image.
    FBits = reinterpret_cast<uint32_t*>(FImage->bits());
}
