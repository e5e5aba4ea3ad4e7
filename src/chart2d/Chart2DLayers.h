// What a TChart2D keeps between two Paint2D so that a frame in which only some
// curves changed redraws those curves alone, and what Paint keeps so that it
// recomposes only the pixels that changed.
//
// The picture of the plain drawing mode is three layers: below the changing curves
// the background, the grid and the curves drawn before them (list order); above
// them the margins and the scales. Both are drawn once into one static picture,
// with a mask of the pixels that the upper layer covers; a frame then puts back
// the pixels its changing curves drew last time and draws them again where the
// mask lets them show. The owner's bands and regions belong to the lower layer;
// its labels, over the curves, are drawn after them on every frame, where the
// upper layer leaves the plot clear. Everything is drawn with aliased, opaque pixels, so the
// result is the same picture as drawing all steps in order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QFont>
#include <initializer_list>

#include <QImage>
#include <QRect>
#include <QString>

#include "chart2d/Appearance.h"
#include "chart2d/ChartTypes.h"
#include "chart2d/Grid.h"
#include "chart2d/Rules.h"
#include "chart2d/Zoom.h"

// One vertical run of touched pixels per image column (Lo > Hi: none).
struct TColumnSpans {
    std::vector<int> Lo, Hi;
    int First = 0, Last = -1;  // columns that may hold a run

    void Reset(int width) {
        Lo.assign(static_cast<size_t>(width), 1 << 30);
        Hi.assign(static_cast<size_t>(width), -1);
        First = width;
        Last = -1;
    }
    int Width() const { return static_cast<int>(Lo.size()); }
    // x inside the picture, y0 <= y1 inside the picture.
    void Add(int x, int y0, int y1) {
        AddRun(x, y0, y1);
        Touch(x, x);
    }
    // Add without widening First..Last: the caller touches the columns once.
    void AddRun(int x, int y0, int y1) {
        int& lo = Lo[static_cast<size_t>(x)];
        int& hi = Hi[static_cast<size_t>(x)];
        if (y0 < lo) lo = y0;
        if (y1 > hi) hi = y1;
    }
    void Touch(int x0, int x1) {
        if (x0 < First) First = x0;
        if (x1 > Last) Last = x1;
    }
    void Clear() {
        for (int x = First; x <= Last; ++x) {
            Lo[static_cast<size_t>(x)] = 1 << 30;
            Hi[static_cast<size_t>(x)] = -1;
        }
        First = Width();
        Last = -1;
    }
    // dst := src on every run (both pictures of this width, 32-bit pixels).
    void Copy(const QImage& src, QImage& dst) const;
};

// dst := src over, in each column, the whole stretch from the lowest to the highest
// run of all the spans given: one pass where the curves lie over each other. For
// pictures that differ only inside those runs and elsewhere in what is redrawn anyway.
// hull keeps its memory between calls.
void CopyHull(std::initializer_list<const std::vector<TColumnSpans>*> spans, const QImage& src, QImage& dst,
              TColumnSpans& hull);

// dst := src inside each rectangle (both pictures 32-bit pixels).
void CopyRects(const std::vector<QRect>& rects, const QImage& src, QImage& dst);

// Everything besides the curve data that the static layers depend on.
struct TChart2DStaticKey {
    int Width = 0, Height = 0;
    TAppearance Appearance{nullptr};
    TZoom Zoom{nullptr};
    TGrid Grid{nullptr};
    TRules Rules{nullptr};
    CHART2D_TDrawMode DrawingMode = CHART2D_NORMAL;
    CHART2D_TAxisMode AxisXMode = LINEAR, AxisYMode = LINEAR;
    bool TriAxis = false;
    TLinkMode Link = LINKED;
    std::vector<TColor> Color;
    std::vector<int> Thickness;
    std::vector<TPointForm> PointForm;
    std::vector<int> Active;
    double RatioX = 0, RatioY = 0, RatioY2 = 0;
    int PointArea = 0, NbCrv = 0, NbPts = 0;
    std::vector<CHART2D_TPoints> Marked;
    QFont Font;
    std::string Underlay;  // the bands and regions under the curves, byte for byte
    bool operator==(const TChart2DStaticKey&) const = default;
};

struct TChart2DLayers {
    bool Valid = false;
    bool Refused = false;  // these settings give an upper layer that would blend
    TChart2DStaticKey Key;
    int Split = 0;                        // active-list positions below it are static
    std::vector<uint64_t> StaticVersions;  // column versions of those curves
    QImage Static;                        // the picture without the changing curves
    QImage Above;                         // the upper layer as drawn, kept for the next build
    std::vector<uint8_t> Covered;         // 1 where the upper layer hides what is below
    // Pixels each changing curve drew this frame, and the previous frame's (put back
    // from Static this frame); one entry per curve at list positions from Split on.
    std::vector<TColumnSpans> Drawn, Restored;
    TColumnSpans Hull;  // scratch of CopyHull
    // Set when the upper layer covers exactly what lies outside this rectangle: the
    // curves are then only clipped to it, without reading the mask.
    bool ClipOnly = false;
    QRect Clip;
    struct TText {
        int X, Y;
        QString Text;
    };
    std::vector<TText> Texts;  // the scales' texts, told again on every frame
    // The owner's labels lie over the curves: drawn after them on every frame,
    // inside Clip; where they were this frame, and last frame (put back from Static).
    std::vector<QRect> LabelRects, OldLabelRects;
    std::vector<uint64_t> FrameVersions;  // column versions at the previous Paint2D
    int LastChangedCurve = -1;
};

// Columns of one curve and what they were built from.
struct TCurveColumnsState {
    struct TGeometry {
        int OriginX = 0, OriginY = 0, WorkWidth = 0, WorkHeight = 0;
        double OffsetX = 0, ZoomWidth = 0, RatioX = 0, RatioY = 0, OffsetY = 0;
        int NbPts = 0;
        bool operator==(const TGeometry&) const = default;
    };
    bool Valid = false;
    TGeometry Geometry;
    std::vector<double> X, Y;
    int IndiceMin = 0, IndiceMax = 0;
    bool SpectralLineMode = false;
    uint64_t Version = 0;  // changes whenever the columns are rebuilt
};

// What Paint composed into MyAuxBitmap over MyBitmap last time.
struct TAuxState {
    bool Full = true;           // MyAuxBitmap must be recomposed whole
    bool LayerSpans = false;    // else MyBitmap changed only on the layers' spans
    std::vector<QRect> Cursors; // where the cursor lines were drawn
    bool ZoomDrawn = false;
};
