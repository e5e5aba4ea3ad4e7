// The drawing surface of the waterfall: a pen, a brush and a font over a Format_RGB32
// QImage, with the pixel rules of the canvas the picture was designed on (rectangles
// exclude their right and bottom edges, a line excludes its end point, no
// antialiasing) and the operations QPainter lacks (read pixel, surface flood fill).
// Cells are rasterised here directly: tens of thousands of small polygons per repaint.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QFont>

#include "chart3d/Chart3DTypes.h"

class QImage;

class TCanvas3D {
public:
    // Draws onto image; canvas point (x, y) is image pixel (x - offX, y - offY).
    // The image must be Format_RGB32 and outlive the attachment.
    void Attach(QImage* image, int offX, int offY);
    void Detach();
    bool Attached() const { return FBits != nullptr; }

    TColor PenColor = chart3d::clBlack;
    int PenWidth = 1;
    chart3d::TPenStyle PenStyle = chart3d::psSolid;
    TColor BrushColor = chart3d::clWhite;
    QFont Font;

    void FillRect(int left, int top, int right, int bottom);  // brush; right, bottom excluded
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // pen; the end point is not drawn
    // Filled with the brush, outlined with the pen; at most 8 corners.
    void Polygon(const int* xs, const int* ys, int n);
    void SetPixel(int x, int y, TColor c);
    // n pixels from (x, y) rightwards, already in the picture's format; clipped.
    void PutRun(int x, int y, const uint32_t* colours, int n);
    TColor Pixel(int x, int y) const;  // clBlack outside the picture
    bool Inside(int x, int y) const;
    // Paints with the brush every pixel 4-connected to (x, y) that has its colour.
    void FloodFillSurface(int x, int y);

    // Owners: while set, the cells' drawing (fills, lines, pixels) writes Tag into the
    // pixel's entry of owners, one int32 per image pixel, row stride as the image's.
    // The cursors can then go over the finished picture where no later cell lies.
    void RecordOwners(int32_t* owners) { FOwners = owners; }
    int32_t Tag = 0;
    // Under (with owners recorded, all -1 to begin with): the drawing runs from the
    // last primitive to the first and writes only pixels no primitive has taken yet,
    // which leaves each pixel to the last primitive drawn over it, as in order; a
    // polygon then draws its outline before its fill.
    void SetUnder(bool on) { FUnder = on; }
    // With Under: every pixel of the inclusive box is taken already (or lies outside
    // the picture), so nothing drawn inside the box can show.
    bool Covered(int x0, int y0, int x1, int y1) const;
    // Mask: while set, lines and fills write only the pixels whose owner is at most
    // MaskOrder, as if drawn between the cells up to MaskOrder and the rest.
    void MaskByOwners(const int32_t* owners) { FMask = owners; }
    int32_t MaskOrder = 0;

    // Text with its box painted by the brush; the top-left corner is (x, y).
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

private:
    void Line(int x0, int y0, int x1, int y1, bool withEnd);
    void Stamp(int x, int y, uint32_t c, int width);
    // ymin, ymax: the polygon's extreme Y, canvas coordinates.
    void FillSpans(const int* xs, const int* ys, int n, int ymin, int ymax, uint32_t c);
    enum TWrite { Plain, Record, Under };
    template <TWrite Write>
    void ThinLineInside(int ax, int ay, int bx, int by, uint32_t c);
    void ThinLine(int ax, int ay, int bx, int by, uint32_t c);
    void FillInclusive(int x0, int y0, int x1, int y1, uint32_t c);
    void Outline(const int* xs, const int* ys, int n, int xmin, int ymin, int xmax, int ymax);
    // One pixel or a run of n, at an offset into the image, through owners and mask.
    void Put(ptrdiff_t at, uint32_t c)
    {
        if (FMask && FMask[at] > MaskOrder)
            return;
        if (FOwners) {
            if (FUnder && FOwners[at] >= 0)
                return;
            FOwners[at] = Tag;
        }
        FBits[at] = c;
    }
    void Run(ptrdiff_t at, int n, uint32_t c);

    QImage* FImage = nullptr;
    uint32_t* FBits = nullptr;
    int FStride = 0;  // in pixels
    int FW = 0;
    int FH = 0;
    int FOffX = 0;
    int FOffY = 0;
    int FPenX = 0;
    int FPenY = 0;
    int FPatternPos = 0;
    std::vector<std::pair<int, int>> FFillStack;  // kept between fills
    int32_t* FOwners = nullptr;
    const int32_t* FMask = nullptr;
    bool FUnder = false;
};
