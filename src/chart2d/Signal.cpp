/*
 * Holds the curves of a 2D graph: X and Y rows sized curve count by point count, a style per
 * curve, a list of shown curves ending in -1, and a colour spectrum read from an image. Changing
 * either count goes through AllocateCurves, which reshapes every per-curve array and resets the
 * shown list to curve 0. The offset and size setters write both the fixed value and the owner's
 * current zoom, so setting the signal range also resets the view to it. Data setters check their
 * indices and throw std::out_of_range on a bad curve or point.
 */
#include "chart2d/Signal.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <QPainter>
#include <QPolygon>

#include "chart2d/Chart2D.h"

TSignal::TSignal(TChart2D* owner) : FOwner(owner) { AllocateCurves(); }

void TSignal::SetNbPts(int n) {
    // Negative counts become 0 before reshaping.
    FNbPts = std::max(n, 0);
    AllocateCurves();
}

void TSignal::SetNbCrv(int n) {
    FNbCrv = std::max(n, 0);
    AllocateCurves();
}

void TSignal::SetOffsetX(double v) {
    FixedOffsetX = v;
    FOwner->Zoom().OffsetX = v;
}

void TSignal::SetOffsetY(double v) {
    FixedOffsetY = v;
    FOwner->Zoom().OffsetY = v;
}

void TSignal::SetOffsetY2(double v) {
    FixedOffsetY2 = v;
    FOwner->Zoom().OffsetY2 = v;
}

void TSignal::SetWidth(double v) {
    // A zero width is ignored here and in SetHeight; SetHeight2 takes any value.
    if (v == 0.0) return;
    FixedWidth = v;
    OriginalWidth = v;
    FOwner->Zoom().Width = v;
}

void TSignal::SetHeight(double v) {
    if (v == 0.0) return;
    FixedHeight = v;
    OriginalHeight = v;
    FOwner->Zoom().Height = v;
}

void TSignal::SetHeight2(double v) {
    FixedHeight2 = v;
    OriginalHeight2 = v;
    FOwner->Zoom().Height2 = v;
}

void TSignal::AllocateCurves() {
    // resize keeps values in surviving rows and cells and fills new ones with 0.
    auto reshape = [this](std::vector<std::vector<double>>& rows) {
        rows.resize(static_cast<size_t>(FNbCrv));
        for (auto& r : rows) r.resize(static_cast<size_t>(FNbPts), 0.0);
    };
    reshape(XData);
    reshape(YData);
    // The copies are refreshed from the reshaped data on every call.
    XCopy = XData;
    YCopy = YData;
    Color.resize(static_cast<size_t>(FNbCrv), clBlack);
    Thickness.resize(static_cast<size_t>(FNbCrv), 0);
    // New thickness entries start at 0 and are raised here to 1.
    for (int& t : Thickness) t = std::max(t, 1);
    PointForm.resize(static_cast<size_t>(FNbCrv), AUCUN);
    // Size NbCrv + 1 leaves room for each curve once plus the -1 end marker. Example: 3 curves
    // give {0, -1, -1, -1}, showing only curve 0.
    aCrvActive.assign(static_cast<size_t>(FNbCrv) + 1, -1);
    aCrvActive[0] = 0;
    if (FNbCrv == 0) aCrvActive[0] = -1;  // nothing to show
}

int TSignal::CheckedCurve(int nCurve, int nIndice) const {
    // -1 means the first shown curve; with none shown this stays -1 and the call throws.
    if (nCurve == -1) nCurve = aCrvActive.empty() ? -1 : aCrvActive[0];
    if (nCurve < 0 || nCurve >= FNbCrv || nIndice < 0 || nIndice >= FNbPts) {
        throw std::out_of_range("TChart2D error");
    }
    return nCurve;
}

void TSignal::SetXData(int nCurve, int nIndice, double dValue) {
    XData[static_cast<size_t>(CheckedCurve(nCurve, nIndice))][static_cast<size_t>(nIndice)] = dValue;
}

void TSignal::SetYData(int nCurve, int nIndice, double dValue) {
    YData[static_cast<size_t>(CheckedCurve(nCurve, nIndice))][static_cast<size_t>(nIndice)] = dValue;
}

void TSignal::SetCurveState(int nSelectCurve, bool bState) {
    auto end = std::find(aCrvActive.begin(), aCrvActive.end(), -1);
    auto it = std::find(aCrvActive.begin(), end, nSelectCurve);
    if (bState) {
        // Only real curves enter the list; it has room for each once plus the terminator.
        if (it != end || nSelectCurve < 0 || nSelectCurve >= FNbCrv || end == aCrvActive.end()) return;
        *end = nSelectCurve;
        // Keeps a -1 after the appended curve so the list stays terminated.
        if (end + 1 != aCrvActive.end()) *(end + 1) = -1;
    } else if (it != end) {
        // Removal shifts the later entries and the -1 down one slot. Example: {0, 2, 1, -1}
        // without 2 becomes {0, 1, -1, -1}.
        std::copy(it + 1, end + 1, it);
    }
}

bool TSignal::GetCurveState(int nSelectCurve) const {
    // Entries after the first -1 are never looked at.
    for (int c : aCrvActive) {
        if (c == nSelectCurve) return true;
        if (c == -1) break;
    }
    return false;
}

int TSignal::GetActiveCurvesNumber() const {
    int n = 0;
    while (n < static_cast<int>(aCrvActive.size()) && aCrvActive[static_cast<size_t>(n)] != -1) ++n;
    return n;
}

void TSignal::LoadColorSpectrum(const std::string& szPath) {
    SpectrumPath = szPath;
    std::error_code ec;
    // A missing file or an image narrower than ColorSpectrumSize leaves the previous spectrum in
    // place, though SpectrumPath is already updated.
    if (!std::filesystem::is_regular_file(std::filesystem::path(szPath), ec)) return;
    QImage img;
    if (!img.load(QString::fromStdString(szPath)) || img.width() < ColorSpectrumSize) return;
    BitmapSpectrum = img.convertToFormat(QImage::Format_RGB32);
    ColorSpectrum.resize(ColorSpectrumSize);
    // Only the first row of the RGB32 copy is read, one colour per pixel.
    const auto* row = reinterpret_cast<const uint32_t*>(BitmapSpectrum.constScanLine(0));
    for (int i = 0; i < ColorSpectrumSize; ++i) {
        ColorSpectrum[static_cast<size_t>(i)].Lambda = 300.0 + i * 601.0 / 3238.0;
        ColorSpectrum[static_cast<size_t>(i)].Color = FromRgb32(row[i]);
    }
}

void TSignal::PutPixel(QPoint Pts, QPainter& aCanvas, int nCurve) const {
    if (nCurve < 0 || nCurve >= FNbCrv) return;
    const int r = PointArea, x = Pts.x(), y = Pts.y();
    switch (PointForm[static_cast<size_t>(nCurve)]) {
        case AUCUN:
            break;
        case CERCLE:  // bounding square (x-r, y-r)..(x+r, y+r), right and bottom excluded
            aCanvas.drawEllipse(QRect(x - r, y - r, 2 * r - 1, 2 * r - 1));
            break;
        case CARRE:
            aCanvas.drawRect(QRect(x - r, y - r, 2 * r - 1, 2 * r - 1));
            break;
        case TRIANGLE:
            // Upward triangle with its base on row y + r and apex on row y - r.
            aCanvas.drawPolygon(QPolygon({QPoint(x - r, y + r), QPoint(x, y - r), QPoint(x + r, y + r)}));
            break;
        case CROIX:
            // One polyline draws the vertical stroke, goes back to the centre, then draws the
            // horizontal stroke.
            aCanvas.drawPolyline(QPolygon({QPoint(x, y - r), QPoint(x, y + r), QPoint(x, y), QPoint(x - r, y), QPoint(x + r, y)}));
            break;
    }
}
