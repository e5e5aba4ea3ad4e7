// The cursor move on the perspective: the cells' picture of the last repaint is kept
// with, per pixel, the last cell drawn over it, so the cursors, drawn in the painting
// order between the cells, can be laid again over that picture alone. A pixel of a
// cursor segment drawn after cell k is seen when no later cell covers it, which is
// exactly what the owner of the pixel tells.
#include <algorithm>
#include <cstring>

#include "chart3d/Chart3D.h"

using namespace chart3d;

namespace {

// FNV-1a over the bytes of the values a picture is drawn from.
class TKey {
public:
    void Add(const void* data, size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t k = 0; k < n; ++k)
            FHash = (FHash ^ p[k]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v)
    {
        Add(&v, sizeof v);
    }
    // Bulk data word by word in four lanes, then folded in.
    void AddFloats(const float* v, size_t n)
    {
        uint64_t lane[4] = {1, 2, 3, 4};
        size_t k = 0;
        for (; k + 8 <= n; k += 8)
            for (int l = 0; l < 4; ++l) {
                uint64_t w;
                std::memcpy(&w, v + k + 2 * l, sizeof w);
                lane[l] = (lane[l] ^ w) * 0x9E3779B97F4A7C15ull;
            }
        for (; k < n; ++k)
            Add(v[k]);
        Add(lane);
    }
    uint64_t Value() const { return FHash; }

private:
    uint64_t FHash = 14695981039346656037ull;
};

}  // namespace

uint64_t TChart3D::SurfaceKey() const
{
    TKey key;
    key.Add(width());
    key.Add(height());
    key.Add(MyTheta);
    key.Add(MyPhi);
    key.Add(MyEloignement);
    key.Add(MySignal3D->YStep());
    key.Add(MySignal3D->Mode());
    key.Add(MySignal3D->XColorMode);
    key.Add(MySignal3D->XColor);
    key.Add(MyDisplay3D->BackColor());
    key.Add(MyDisplay3D->EdgeColor());
    key.Add(MyDisplay3D->XOrigin());
    key.Add(MyDisplay3D->YOrigin());
    key.Add(MyVisual3D->Draw());
    key.Add(FColorTableVersion);
    for (const TAxis3D* a : {&MyMark3D->XAxis(), &MyMark3D->YAxis(), &MyMark3D->ZAxis()}) {
        for (double v : {a->LimitMin(), a->LimitMax(), a->ValueMin(), a->ValueMax(), a->Gain()})
            key.Add(v);
        key.Add(a->Draw());
        key.Add(a->Color());
        key.Add(a->Style());
        key.Add(a->Width());
        key.Add(a->Units().data(), a->Units().size());
    }
    key.Add(HdXData.size());
    key.AddFloats(HdXData.Get().data(), HdXData.size());
    key.Add(HdZData.size());
    for (size_t r = 0; r < HdZData.size(); ++r)
        key.AddFloats(HdZData[r].data(), HdZData[r].size());
    return key.Value();
}

void TChart3D::DrawCursorsOverSurface()
{
    const int lastColumn = std::max(nXIndiceMax - 1, nXIndiceMin);
    const int firstRow = nYIndiceMax == nYIndiceMin ? nYIndiceMin : nYIndiceMax - 1;
    const int rows = firstRow - nYIndiceMin + 1;
    if (rows <= 0 || lastColumn < nXIndiceMin)
        return;
    const TCursor3D& cx = MyCursors->CursorX();
    const TCursor3D& cy = MyCursors->CursorY();
    MyCanvas.PenWidth = 1;
    MyCanvas.PenStyle = psSolid;
    MyCanvas.MaskByOwners(FOwners.data());
    auto segments = [&](int i, int j) {
        MyCanvas.MaskOrder = (i - nXIndiceMin) * rows + (firstRow - j);
        DrawCursorSegments(i, j);
    };
    for (int i = nXIndiceMin; i <= lastColumn; ++i) {
        MyCanvas.PenColor = MySignal3D->XColorMode == NORMAL_COLOR ? MySignal3D->XColor
                                                                    : SpectralColor[static_cast<size_t>(i)];
        if (cx.Draw() && (cx.Indice == i || cx.Indice == nXIndiceMax)) {
            for (int j = firstRow; j >= nYIndiceMin; --j)
                segments(i, j);
        } else if (cy.Draw()) {
            // Only the cells of the cursor's row draw a segment of it: the row itself,
            // and the one in front for the back row.
            for (int j : {cy.Indice, cy.Indice - 1})
                if (j <= firstRow && j >= nYIndiceMin)
                    segments(i, j);
        }
    }
    MyCanvas.MaskByOwners(nullptr);
}

void TChart3D::PaintCursors()
{
    if (!FSurfaceKept || FPrinting || FSurface.size() != MyBitmap.size() || SurfaceKey() != FSurfaceKey) {
        Paint3D();
        return;
    }
    SnapCursors();
    std::memcpy(MyBitmap.bits(), FSurface.constBits(), size_t(FSurface.sizeInBytes()));
    MyCanvas.Attach(&MyBitmap, 0, 0);
    DrawCursorsOverSurface();
    Paint();
}
