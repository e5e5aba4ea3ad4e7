// Paint2D from kept layers: in the plain drawing mode a frame redraws only the curves
// that changed since the layers were drawn (see Chart2DLayers.h).
#include <algorithm>
#include <cstring>
#include <cstdio>

#include <QPainter>

#include "chart2d/Chart2D.h"

void TColumnSpans::Copy(const QImage& src, QImage& dst) const {
    const int w = std::min({Width(), src.width(), dst.width()});
    const int h = std::min(src.height(), dst.height());
    const qsizetype sStride = src.bytesPerLine() / 4, dStride = dst.bytesPerLine() / 4;
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src.constBits());
    uint32_t* d = reinterpret_cast<uint32_t*>(dst.bits());
    for (int x = First; x <= std::min(Last, w - 1); ++x) {
        const int lo = std::max(Lo[static_cast<size_t>(x)], 0), hi = std::min(Hi[static_cast<size_t>(x)], h - 1);
        const uint32_t* sp = s + lo * sStride + x;
        uint32_t* dp = d + lo * dStride + x;
        for (int y = lo; y <= hi; ++y, sp += sStride, dp += dStride) *dp = *sp;
    }
}

void CopyHull(std::initializer_list<const std::vector<TColumnSpans>*> spans, const QImage& src, QImage& dst,
              TColumnSpans& hull) {
    const int w = std::min(src.width(), dst.width());
    if (hull.Width() != w) hull.Reset(w);
    else hull.Clear();
    for (const std::vector<TColumnSpans>* list : spans)
        for (const TColumnSpans& sp : *list) {
            const int last = std::min(sp.Last, std::min(sp.Width(), w) - 1);
            // Empty columns hold (1 << 30, -1) and change nothing: no test, so it vectorises.
            int* lo = hull.Lo.data();
            int* hi = hull.Hi.data();
            const int* slo = sp.Lo.data();
            const int* shi = sp.Hi.data();
            for (int x = sp.First; x <= last; ++x) {
                lo[x] = std::min(lo[x], slo[x]);
                hi[x] = std::max(hi[x], shi[x]);
            }
            if (sp.First <= last) hull.Touch(sp.First, last);
        }
    hull.Copy(src, dst);
}

void CopyRects(const std::vector<QRect>& rects, const QImage& src, QImage& dst) {
    const QRect all = src.rect() & dst.rect();
    for (const QRect& r0 : rects) {
        const QRect r = r0 & all;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(src.constScanLine(y)) + r.left(), r.width(),
                        reinterpret_cast<uint32_t*>(dst.scanLine(y)) + r.left());
    }
}

void TChart2D::SetReferenceDrawing(bool on) {
    FReference = on;
    FLayers.Valid = false;
    FAux.Full = true;
}

TChart2DStaticKey TChart2D::MakeStaticKey() const {
    const TSignal& s = *MySignal;
    TChart2DStaticKey k;
    k.Width = width();
    k.Height = height();
    k.Appearance = *MyAppearance;
    k.Zoom = *MyZoom;
    k.Grid = *MyGrid;
    k.Rules = *MyRules;
    k.DrawingMode = MyDrawingMode;
    k.AxisXMode = MyAxisXMode;
    k.AxisYMode = MyAxisYMode;
    k.TriAxis = MyTriAxisEnabled;
    k.Link = s.FLinkMode;
    k.Color = s.Color;
    k.Thickness = s.Thickness;
    k.PointForm = s.PointForm;
    k.Active = s.aCrvActive;
    k.RatioX = s.RatioX;
    k.RatioY = s.RatioY;
    k.RatioY2 = s.RatioY2;
    k.PointArea = s.PointArea;
    k.NbCrv = s.FNbCrv;
    k.NbPts = s.FNbPts;
    k.Marked = MarkedPoints;
    k.Font = FFont;
    // Bytes rather than numbers: a gap in a region (not a number) equals itself.
    auto put = [&k](const void* p, size_t n) { k.Underlay.append(static_cast<const char*>(p), n); };
    for (const TBand& b : Bands) {
        put(&b.X1, sizeof b.X1);
        put(&b.X2, sizeof b.X2);
        put(&b.Color, sizeof b.Color);
        put(&b.Style, sizeof b.Style);
    }
    for (const TRegionAbove& r : RegionsAbove) {
        const size_t nx = r.X.size(), ny = r.Y.size();
        put(&nx, sizeof nx);
        put(&ny, sizeof ny);
        put(r.X.data(), nx * sizeof(double));
        put(r.Y.data(), ny * sizeof(double));
        put(&r.Color, sizeof r.Color);
        put(&r.Style, sizeof r.Style);
    }
    return k;
}

// A curve that can be drawn over the layers: one pixel wide, written straight into
// the picture (point marks and marked points go through the painter).
bool TChart2D::CurveDrawsDirect(int n) const {
    const TSignal& s = *MySignal;
    if (n < 0 || n >= static_cast<int>(aPixels.size())) return true;  // draws nothing
    const size_t c = static_cast<size_t>(n);
    if (s.Thickness[c] > 1 || !MarkedPoints.empty()) return false;
    return s.FLinkMode != LINKED || s.PointForm[c] == AUCUN;
}

bool TChart2D::PaintFromLayers() {
    TChart2DLayers& L = FLayers;
    const TSignal& s = *MySignal;
    const int W = MyBitmap.width(), H = MyBitmap.height();
    if (FReference || MyDrawingMode != CHART2D_NORMAL || W != width() || H != height()) {
        L.Valid = false;
        return false;
    }
    std::vector<int> active;
    for (int n : s.aCrvActive) {
        if (n == -1) break;
        active.push_back(n);
    }
    const int count = static_cast<int>(active.size());
    auto version = [&](int n) -> uint64_t {
        return n >= 0 && n < static_cast<int>(FColumnsState.size()) ? FColumnsState[static_cast<size_t>(n)].Version
                                                                      : 0;
    };
    auto previous = [&](int n) -> uint64_t {
        return n >= 0 && n < static_cast<int>(L.FrameVersions.size()) ? L.FrameVersions[static_cast<size_t>(n)]
                                                                       : ~uint64_t(0);
    };
    // The first curve of the list whose columns changed since the previous frame.
    int firstChanged = count;
    for (int i = 0; i < count; ++i)
        if (version(active[static_cast<size_t>(i)]) != previous(active[static_cast<size_t>(i)])) {
            firstChanged = i;
            break;
        }
    L.FrameVersions.resize(FColumnsState.size());
    for (size_t n = 0; n < FColumnsState.size(); ++n) L.FrameVersions[n] = FColumnsState[n].Version;
    if (firstChanged < count) L.LastChangedCurve = active[static_cast<size_t>(firstChanged)];

    TChart2DStaticKey key = MakeStaticKey();
    if (L.Refused && key == L.Key) return false;
    bool valid = L.Valid && L.Split <= count && key == L.Key;
    for (int i = 0; valid && i < L.Split; ++i)
        valid = version(active[static_cast<size_t>(i)]) == L.StaticVersions[static_cast<size_t>(i)];
    // Curves above the static ones stopped changing: they can join the layer.
    if (valid && firstChanged < count && firstChanged > L.Split) valid = false;
    int split = L.Split;
    if (!valid) {
        split = firstChanged;
        if (split == count) {
            // Nothing changed (a setting did): the curve that changed last is likely
            // to change again, keep it and what lies over it out of the layer.
            const auto it = std::find(active.begin(), active.end(), L.LastChangedCurve);
            split = static_cast<int>(it - active.begin());
        }
    }
    for (int i = split; i < count; ++i)
        if (!CurveDrawsDirect(active[static_cast<size_t>(i)])) {
            L.Valid = false;
            return false;
        }

    if (valid) {
        // Put back what the changing curves drew last time, then draw them again.
        std::swap(L.Drawn, L.Restored);
        // Outside the runs MyBitmap is Static already: the hull of all runs is put back at once.
        CopyHull({&L.Restored}, L.Static, MyBitmap, L.Hull);
        std::swap(L.LabelRects, L.OldLabelRects);
        L.LabelRects.clear();
        CopyRects(L.OldLabelRects, L.Static, MyBitmap);
        if (L.Drawn.size() != L.Restored.size()) {
            L.Drawn.assign(L.Restored.size(), TColumnSpans{});
            for (TColumnSpans& sp : L.Drawn) sp.Reset(W);
        } else {
            for (TColumnSpans& sp : L.Drawn) sp.Clear();
        }
        FBits = reinterpret_cast<uint32_t*>(MyBitmap.bits());
        FStride = MyBitmap.bytesPerLine() / 4;
        FBitsWidth = W;
        FBitsHeight = H;
        FAux.LayerSpans = true;
    } else {
        L.Key = std::move(key);
        BuildLayers(split, active);
        if (!L.Valid) {
            L.Refused = true;
            return false;
        }
    }
    if (!Labels.empty() && !L.ClipOnly) {
        // Labels under an upper layer that reaches into the plot: drawn in order.
        L.Valid = false;
        FBits = nullptr;
        return false;
    }
    SetDirectClip(L.ClipOnly ? L.Clip : QRect(0, 0, W, H));
    FCovered = L.ClipOnly ? nullptr : L.Covered.data();
    for (int i = L.Split; i < count; ++i) {
        FDrawnSpans = &L.Drawn[static_cast<size_t>(i - L.Split)];
        DrawCurveNormal(active[static_cast<size_t>(i)]);
    }
    FCovered = nullptr;
    FDrawnSpans = nullptr;
    if (!Labels.empty()) {
        // Over the curves, under the upper layer (which covers all outside Clip).
        QPainter over(&MyBitmap);
        MyCanvas = &over;
        over.setRenderHint(QPainter::Antialiasing, false);
        over.setRenderHint(QPainter::TextAntialiasing, false);
        over.setBackgroundMode(Qt::TransparentMode);
        over.setClipRect(L.Clip);
        FLabelRects = &L.LabelRects;
        DrawLabels();
        FLabelRects = nullptr;
        MyCanvas = nullptr;
        for (QRect& r : L.LabelRects) r &= L.Clip;
    }
    FBits = nullptr;
    if (OnTextOut)
        for (const TChart2DLayers::TText& t : L.Texts) OnTextOut(t.X, t.Y, t.Text);
    return true;
}

// Draws the static picture: below, the background, the grid and the curves at list
// positions before `split`; above, the margins and scales, drawn on a transparent
// picture whose opaque pixels make the mask. MyBitmap ends as that picture, ready for
// the changing curves.
void TChart2D::BuildLayers(int split, const std::vector<int>& active) {
    TChart2DLayers& L = FLayers;
    const int W = MyBitmap.width(), H = MyBitmap.height();
    L.Valid = false;
    L.Refused = false;
    L.Split = split;
    L.LabelRects.clear();
    L.OldLabelRects.clear();
    L.StaticVersions.clear();
    for (int i = 0; i < split; ++i) {
        const int n = active[static_cast<size_t>(i)];
        L.StaticVersions.push_back(n >= 0 && n < static_cast<int>(FColumnsState.size())
                                       ? FColumnsState[static_cast<size_t>(n)].Version
                                       : 0);
    }

    FBits = reinterpret_cast<uint32_t*>(MyBitmap.bits());
    FStride = MyBitmap.bytesPerLine() / 4;
    FBitsWidth = W;
    FBitsHeight = H;
    SetDirectClip(QRect(0, 0, W, H));
    {
        QPainter below(&MyBitmap);
        MyCanvas = &below;
        below.setRenderHint(QPainter::Antialiasing, false);
        below.setRenderHint(QPainter::TextAntialiasing, false);
        below.setBackgroundMode(Qt::TransparentMode);
        DrawBackground();
        DrawGrid();
        DrawBands();
        for (int i = 0; i < split; ++i) DrawCurveNormal(active[static_cast<size_t>(i)]);
    }
    // The upper picture and the static copy keep their memory from build to build:
    // a display-mode switch rebuilds every graph's layers at once.
    if (L.Above.size() != QSize(W, H))
        L.Above = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
    QImage& above = L.Above;
    above.fill(Qt::transparent);
    L.Texts.clear();
    {
        // Direct writes stay off: everything above goes through the painter.
        FBits = nullptr;
        QPainter over(&above);
        MyCanvas = &over;
        over.setRenderHint(QPainter::Antialiasing, false);
        over.setRenderHint(QPainter::TextAntialiasing, false);
        over.setBackgroundMode(Qt::TransparentMode);
        // Told once the layers are known to stand (or by the full drawing if not).
        auto observer = std::move(OnTextOut);
        OnTextOut = [&](int x, int y, const QString& t) { L.Texts.push_back({x, y, t}); };
        DrawMargins();
        if (MyRules->bVisible) {
            DrawXRule();
            DrawYRule();
        }
        if (MyTriAxisEnabled) DrawY2Rule();
        OnTextOut = std::move(observer);
    }
    MyCanvas = nullptr;

    // Compose. A pixel of the upper picture that is neither clear nor opaque (text
    // edges over hatched margins) would blend: then the layers cannot stand in for
    // drawing in order.
    L.Covered.assign(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    for (int y = 0; y < H; ++y) {
        const uint32_t* a = reinterpret_cast<const uint32_t*>(above.constScanLine(y));
        uint32_t* b = reinterpret_cast<uint32_t*>(MyBitmap.scanLine(y));
        uint8_t* m = L.Covered.data() + static_cast<size_t>(y) * static_cast<size_t>(W);
        for (int x = 0; x < W; ++x) {
            const uint32_t alpha = a[x] >> 24;
            if (alpha == 0xFF) {
                b[x] = a[x];
                m[x] = 1;
            } else if (alpha != 0) {
                FBits = nullptr;
                return;  // MyBitmap is redrawn by the full path
            }
        }
    }
    // The usual upper layer: opaque margins around the work area, nothing inside.
    const TAppearance& a = *MyAppearance;
    L.Clip = QRect(a.WorkOrigin.x(), a.WorkOrigin.y(), a.WorkWidth, a.WorkHeight) & QRect(0, 0, W, H);
    L.ClipOnly = true;
    const bool clipEmpty = L.Clip.isEmpty();
    const int cl = L.Clip.left(), cr = L.Clip.right(), ct = L.Clip.top(), cb = L.Clip.bottom();
    for (int y = 0; y < H && L.ClipOnly; ++y) {
        const uint8_t* m = L.Covered.data() + static_cast<size_t>(y) * static_cast<size_t>(W);
        const bool rowIn = !clipEmpty && y >= ct && y <= cb;
        for (int x = 0; x < W; ++x)
            if ((m[x] != 0) == (rowIn && x >= cl && x <= cr)) {
                L.ClipOnly = false;
                break;
            }
    }
    if (L.Static.size() == MyBitmap.size() && L.Static.format() == MyBitmap.format() &&
        L.Static.bytesPerLine() == MyBitmap.bytesPerLine())
        std::memcpy(L.Static.bits(), MyBitmap.constBits(), static_cast<size_t>(MyBitmap.sizeInBytes()));
    else
        L.Static = MyBitmap.copy();
    L.Drawn.assign(static_cast<size_t>(static_cast<int>(active.size()) - split), TColumnSpans{});
    for (TColumnSpans& sp : L.Drawn) sp.Reset(W);
    L.Restored.clear();
    FBits = reinterpret_cast<uint32_t*>(MyBitmap.bits());
    FAux.Full = true;
    L.Valid = true;
}
