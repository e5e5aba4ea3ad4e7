// Curve store of a 2D graph: the curves, their pens and point marks, the full-view
// scale, the active-curve list and the wavelength-to-colour table.
#pragma once
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>

#include "chart2d/ChartTypes.h"

class TChart2D;
class QPainter;

struct TColorLambda {
    TColor Color = clWhite;
    double Lambda = 0.0;  // nm
};

inline constexpr int ColorSpectrumSize = 3238;

class TSignal {
public:
    explicit TSignal(TChart2D* owner);

    TChart2D* FOwner;
    double FixedOffsetX = 0.0, FixedOffsetY = 0.0, FixedOffsetY2 = 0.0;
    double FixedWidth = 2047.0, FixedHeight = 100.0, FixedHeight2 = 100.0;
    int FNbCrv = 2;
    int FNbPts = 2048;
    std::string SpectrumPath;
    TLinkMode FLinkMode = LINKED;
    int FVisualCurve = 0;
    std::vector<TColor> Color;
    std::vector<int> Thickness;
    std::vector<TColorLambda> ColorSpectrum;
    QImage BitmapSpectrum;
    std::vector<TPointForm> PointForm;
    double RatioX = 0.0, RatioY = 0.0, RatioY2 = 0.0;  // pixels per unit
    std::vector<std::vector<double>> XData, YData;  // the curves as drawn
    std::vector<std::vector<double>> XCopy, YCopy;  // linear copies for the axis modes
    int IndiceMin = 0, IndiceMax = 0;
    std::vector<int> aCrvActive;  // active curves in switch-on order, then -1
    double OriginalWidth = 0.0, OriginalHeight = 0.0, OriginalHeight2 = 0.0;
    int PointArea = 4;

    int NbPts() const { return FNbPts; }
    void SetNbPts(int n);
    int NbCrv() const { return FNbCrv; }
    void SetNbCrv(int n);
    double OffsetX() const { return FixedOffsetX; }
    void SetOffsetX(double v);
    double OffsetY() const { return FixedOffsetY; }
    void SetOffsetY(double v);
    double OffsetY2() const { return FixedOffsetY2; }
    void SetOffsetY2(double v);
    double Width() const { return FixedWidth; }
    void SetWidth(double v);  // 0 is ignored
    double Height() const { return FixedHeight; }
    void SetHeight(double v);  // 0 is ignored
    double Height2() const { return FixedHeight2; }
    void SetHeight2(double v);
    TLinkMode Link() const { return FLinkMode; }
    void SetLink(TLinkMode m) { FLinkMode = m; }
    int VisualCurve() const { return FVisualCurve; }
    void SetVisualCurve(int n) { FVisualCurve = n; }

    // One abscissa or ordinate; nCurve -1 is the first active curve. Throws
    // std::out_of_range("TChart2D error") for a curve or point index out of range.
    void SetXData(int nCurve, int nIndice, double dValue);
    void SetYData(int nCurve, int nIndice, double dValue);

    void SetCurveState(int nSelectCurve, bool bState);
    bool GetCurveState(int nSelectCurve) const;
    int GetActiveCurvesNumber() const;

    // Loads the colour bitmap (row 0, 3238 entries from 300 nm); a missing or too
    // narrow file leaves the table empty.
    void LoadColorSpectrum(const std::string& szPath);
    // Point mark of curve nCurve centred on Pts, with the painter's pen and brush.
    void PutPixel(QPoint Pts, QPainter& aCanvas, int nCurve) const;

    void AllocateCurves();

private:
    int CheckedCurve(int nCurve, int nIndice) const;
};
