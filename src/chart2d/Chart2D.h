// TChart2D: the program's 2D graph control. It holds up to NbCrv curves of NbPts
// points, a visible (zoom) window onto them, an X axis, a left Y axis and an optional
// third axis (right-hand scale of curve 1), a grid, measuring cursors and marked points,
// and draws in three modes: plain lines, a spectrum coloured by wavelength and a
// "visual" spectrometer display.
//
// Drawing is double buffered: Paint2D rebuilds the static picture MyBitmap (graph,
// grid, axes) and calls Paint, which recomposes MyAuxBitmap = MyBitmap + cursor lines +
// zoom rectangle; the widget only shows MyAuxBitmap. Setters only store: the owner
// writes data and settings, then calls Paint2D.
//
// Paint2D keeps what did not change since the previous frame (Chart2DLayers.h): the
// columns of curves whose data and scale are the same, and in the plain mode the
// background, grid, scales and unchanged curves; a live display then redraws only
// its changing curve. Paint recomposes only the pixels that changed.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "chart2d/Appearance.h"
#include "chart2d/Chart2DLayers.h"
#include "chart2d/ChartTypes.h"
#include "chart2d/Cursor.h"
#include "chart2d/Grid.h"
#include "chart2d/Rules.h"
#include "chart2d/Signal.h"
#include "chart2d/Zoom.h"

class QPainter;
class QPrinter;

// Layout saved while the control prints itself.
struct CHART2D_TSave {
    int nOriginX = 0, nOriginY = 0, nWorkWidth = 0, nWorkHeight = 0;
    int nRulesSecondHeight = 0, nRulesSecondWidth = 0, nRulesPrincipalHeight = 0, nRulesPrincipalWidth = 0;
    std::vector<int> CurPos;
    std::vector<CHART2D_TCurVal> CurVal;
    int PointArea = 0;
};

class TChart2D : public QWidget {
    Q_OBJECT

public:
    explicit TChart2D(QWidget* parent = nullptr);
    ~TChart2D() override;

    // ---- settings objects (owned) ----
    TAppearance& Appearance() { return *MyAppearance; }
    TZoom& Zoom() { return *MyZoom; }
    TGrid& Grid() { return *MyGrid; }
    TRules& Rules() { return *MyRules; }
    TSignal& Signal() { return *MySignal; }
    const TAppearance& Appearance() const { return *MyAppearance; }
    const TZoom& Zoom() const { return *MyZoom; }
    const TGrid& Grid() const { return *MyGrid; }
    const TRules& Rules() const { return *MyRules; }
    const TSignal& Signal() const { return *MySignal; }

    // ---- properties ----
    int CursorNumber() const { return MyCursorNumber; }
    void SetCursorNumber(int n);  // at least 4; replaces the cursors by new ones
    TUCursor& Cursor(int i) { return *aCursor.at(static_cast<size_t>(i)); }
    CHART2D_TDrawMode DrawingMode() const { return MyDrawingMode; }
    void SetDrawingMode(CHART2D_TDrawMode m);  // refused without a colour bitmap; redraws
    CHART2D_TAxisMode AxisXMode() const { return MyAxisXMode; }
    void SetAxisXMode(CHART2D_TAxisMode m);
    CHART2D_TAxisMode AxisYMode() const { return MyAxisYMode; }
    void SetAxisYMode(CHART2D_TAxisMode m);
    bool TriAxisEnabled() const { return MyTriAxisEnabled; }
    void SetTriAxisEnabled(bool v) { MyTriAxisEnabled = v; }
    const std::string& Spectre() const { return MySpectrumPath; }
    void SetSpectre(const std::string& path);  // "None" keeps the loaded table

    // ---- cursor snapping ----
    // Where a vertical cursor rests once placed with the mouse or redrawn:
    // where it is put (Free), on the X of the nearest point of the first curve
    // shown (DataPoint), or on the nearest of SnapTargets (Targets: peaks, in
    // X units; with none, as DataPoint). Only X values inside the view count.
    enum class TCursorSnap { Free, DataPoint, Targets };
    TCursorSnap CursorSnap = TCursorSnap::Free;
    std::vector<double> SnapTargets;
    void SnapCursor(TUCursor& c);

    // ---- events ----
    // Fired when a cursor moves or is redrawn; handlers read the cursor values and must
    // not call Paint or Paint2D of this chart.
    std::function<void(TChart2D* sender)> OnCursorMove;
    // Mouse events, pointed at the chart's own handlers at construction. A form that
    // takes one over must forward to OnMouseDownEvent / OnMouseMoveEvent / OnMouseUpEvent.
    std::function<void(TChart2D* sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
    std::function<void(TChart2D* sender, Qt::KeyboardModifiers, int X, int Y)> OnMouseMove;
    std::function<void(TChart2D* sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseUp;
    std::function<void(TChart2D* sender)> OnClick;
    std::function<void(TChart2D* sender)> OnDblClick;
    // Called at the start of every Paint2D, before anything is drawn: the
    // owner brings what follows the curves (labels, bands, a fitted curve) up
    // to date. It must not call Paint or Paint2D of this chart.
    std::function<void(TChart2D* sender)> OnBeforePaint;
    // Sees every text the chart draws (position of its top-left corner, device pixels);
    // lets a caller read back what was printed.
    std::function<void(int x, int y, const QString& text)> OnTextOut;
    // How axis titles and units are worded where the chart draws them (screen
    // and paper); the rules keep the texts as set, for whoever reads them back
    // (exports). Unset: drawn as they are.
    std::function<QString(const std::string& text)> Wording;
    QString Worded(const std::string& text) const;

    virtual void OnMouseDownEvent(TChart2D* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    virtual void OnMouseMoveEvent(TChart2D* sender, Qt::KeyboardModifiers shift, int X, int Y);
    virtual void OnMouseUpEvent(TChart2D* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);

    // ---- operations ----
    void Paint2D();  // rebuild MyBitmap, then Paint
    void Paint();    // MyAuxBitmap := MyBitmap + cursors + zoom rectangle; show it
    void UnZoom();
    void RestoreCursPos();
    void AddMarker(double X, double Y);
    void ClearMarker();
    // Saves the shown picture as a Windows bitmap; throws std::runtime_error when the
    // file cannot be written.
    void ExportToBMP(const std::string& szFileName) const;
    // Prints the graph and the cursor values on the page in progress of `printer`,
    // through `painter` (already begun on it). The caller opens and closes the job.
    void Print(QPrinter& printer, QPainter& painter);
    // Same drawing onto any paint device: dots per inch, printable page size in dots,
    // landscape flag.
    void Print(QPainter& painter, int dpiX, int dpiY, QSize page, bool landscape);
    void fClear(TColor Color);
    TColor GetLambdaColor(double dLambda);
    int FindNearestCursor(int X, int Y) const;
    void UpdateRatios();
    static double NiceStep(double p);
    // On: every Paint2D draws all its steps in order, each curve line walked on its
    // own, and Paint copies the whole picture: the drawing that the kept layers and
    // the runs per pixel column are checked against. Off by default.
    void SetReferenceDrawing(bool on);
    bool ReferenceDrawing() const { return FReference; }

    int RightEdge() const { return MyAppearance->WorkOrigin.x() + MyAppearance->WorkWidth; }
    int BottomEdge() const { return MyAppearance->WorkOrigin.y() + MyAppearance->WorkHeight; }
    // Pixel of a value of curve units, as the curves are drawn.
    int XToPixel(double x) const;
    int YToPixel(double y) const;

    // ---- annotations, drawn in the bitmap and on paper alike and following the zoom ----
    // Positions are in the units the curves are drawn in (as AddMarker). The owner
    // fills them and calls Paint2D, as for every setting.
    struct TLabel {
        double X = 0.0, Y = 0.0;  // the point labelled: the label goes above it
        QString Text;
        double Priority = 0.0;    // of two labels that would collide, the higher keeps its place
    };
    // Labels above points, inside the plot and never over one another.
    std::vector<TLabel> Labels;
    TColor LabelColor = 0x000000;
    struct TBand {
        double X1 = 0.0, X2 = 0.0;  // the region across the whole plot height
        TColor Color = 0x808080;
        TBrushStyle Style = bsBDiagonal;
    };
    // Shaded or hatched regions, under the curves.
    std::vector<TBand> Bands;
    struct TRegionAbove {
        // The region's lower edge, x ascending; it reaches up to the top of the
        // plot. A y that is not a number leaves its stretch open.
        std::vector<double> X, Y;
        TColor Color = 0x808080;
        TBrushStyle Style = bsBDiagonal;
    };
    // Regions above a line (the values past which a reading is not to be
    // trusted), under the curves like the bands.
    std::vector<TRegionAbove> RegionsAbove;

    // ---- state (read by the owner and by the settings objects) ----
    std::unique_ptr<TAppearance> MyAppearance;
    std::unique_ptr<TGrid> MyGrid;
    std::unique_ptr<TZoom> MyZoom;
    std::unique_ptr<TSignal> MySignal;
    std::unique_ptr<TRules> MyRules;
    CHART2D_TDrawMode MyDrawingMode = CHART2D_NORMAL;
    CHART2D_TAxisMode MyAxisXMode = LINEAR;
    CHART2D_TAxisMode MyAxisYMode = LINEAR;
    bool MyTriAxisEnabled = false;
    int MyCursorNumber = 0;
    std::string MySpectrumPath = "None";
    std::vector<std::vector<CHART2D_TColumn>> aPixels;
    std::vector<std::vector<TColor>> aColors;
    CHART2D_TSave AuxData;
    std::vector<CHART2D_TPoints> MarkedPoints;
    bool LeftButtonPushed = false;
    bool SpectralLineMode = false;
    int MinCrv = 0, MaxCrv = 0;
    bool FirstShow = true;
    double CoefX = 1.0, CoefY = 1.0;
    int NearestCursor = -1;
    std::vector<std::unique_ptr<TUCursor>> aCursor;
    QImage MyBitmap;
    QImage MyAuxBitmap;
    QPainter* MyCanvas = nullptr;  // the painter on MyBitmap, or on the printer while printing
    int XNearestCursor = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // model and columns (Chart2D.cpp)
    void TransformXData(bool back);
    void TransformYData(bool toLog, bool back);
    // Visible window := full view, with the third-axis extent given.
    void ResetVisibleWindow(double height2);
    void UpdateCursorValues();
    void BuildColumns();
    void FindVisibleRange(int n);
    void BuildCurveColumns(int n);
    void BuildColumnColors(int n);
    void FireCursorMove();
    // rendering (Chart2DRender.cpp)
    void DrawBackground();
    void DrawCurves();
    void DrawCurveNormal(int n);
    void DrawCurveSpectral(int n);
    void DrawCurveVisual(int n);
    void DrawMargins();
    // kept layers (Chart2DLayers.cpp)
    bool PaintFromLayers();
    void BuildLayers(int split, const std::vector<int>& active);
    TChart2DStaticKey MakeStaticKey() const;
    bool CurveDrawsDirect(int n) const;
    void PlotDirect(int x, int y, uint32_t rgb);
    void PointFast(int x, int y, uint32_t rgb);
    void SetDirectClip(const QRect& r) {
        FClipX0 = r.left(), FClipY0 = r.top(), FClipX1 = r.right(), FClipY1 = r.bottom();
    }
    void DrawCursors(QPainter& canvas, bool onScreen, std::vector<QRect>* drawn = nullptr);
    void DrawZoomRect(QPainter& canvas);
    void FillRect(QPainter& p, int left, int top, int right, int bottom, TColor color, TBrushStyle style);
    void LineTo(QPainter& p, int x1, int y1, int x2, int y2);
    void VLineFast(int x, int yTop, int yBottom, uint32_t rgb);
    void LineFast(int x0, int y0, int x1, int y1, uint32_t rgb);
    bool CanWriteDirect() const;
    void SetPen(QPainter& p, TColor color, int width, TPenStyle style, bool bothEnds = false);
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void SetFont(int pointSize, bool bold);
    // annotations (Chart2DAnnotations.cpp)
    void DrawBands();
    void DrawRegionsAbove();
    void DrawLabels();
    // axes (Chart2DAxes.cpp)
    void DrawGrid();
    void DrawXRule();
    void DrawYRule();
    void DrawY2Rule();
    struct TVerticalScale;
    void DrawVerticalScale(const TVerticalScale& scale);
    int CmX(double cm) const;
    int CmY(double cm) const;

    // Linear full-view extents put aside while an axis is logarithmic (the extent
    // setters overwrite the Original* copies with the logarithms).
    double FLinearWidth = 0.0;
    std::optional<double> FLinearHeight, FLinearHeight2;
    bool FPrinting = false;
    int FDpiX = 0, FDpiY = 0;
    // MyBitmap's pixels while Paint2D draws on screen (null otherwise).
    uint32_t* FBits = nullptr;
    qsizetype FStride = 0;
    int FBitsWidth = 0, FBitsHeight = 0;
    // While the changing curves are drawn over the kept layers: pixels they may not
    // touch, and where the runs they drew are recorded.
    const uint8_t* FCovered = nullptr;
    TColumnSpans* FDrawnSpans = nullptr;
    std::vector<QRect>* FLabelRects = nullptr;  // DrawLabels notes where it drew
    int FClipX0 = 0, FClipY0 = 0, FClipX1 = -1, FClipY1 = -1;  // direct writes stay inside, inclusive
    QFont FFont;
    bool FReference = false;
    TChart2DLayers FLayers;
    std::vector<TCurveColumnsState> FColumnsState;
    TAuxState FAux;
};
