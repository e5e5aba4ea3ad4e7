// TChart3D: the waterfall graph control. It holds a grid of PointsY rows (one spectrum
// per time step, the Y axis) by PointsX columns (one per sensor pixel, the X axis) and
// shows it either as a perspective waterfall or as a colour map seen from above.
// Setters of the settings objects only store; the owner redraws with Paint3D.
#pragma once
#include <memory>
#include <string>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "chart3d/Canvas3D.h"
#include "chart3d/Chart3DTypes.h"
#include "chart3d/Cursors.h"
#include "chart3d/Display3D.h"
#include "chart3d/Mark3D.h"
#include "chart3d/Signal3D.h"
#include "chart3d/Visual3D.h"

class QPainter;
class QPrinter;

namespace chart3d {

// Storage held by reference: assigning shares it, Reset gives a new private block.
template <class T>
class TShared {
public:
    auto& operator[](size_t i) { return (*FData)[i]; }
    const auto& operator[](size_t i) const { return (*FData)[i]; }
    size_t size() const { return FData->size(); }
    T& Get() { return *FData; }
    const T& Get() const { return *FData; }
    bool SharesWith(const TShared& other) const { return FData == other.FData; }
    void Reset(T value) { FData = std::make_shared<T>(std::move(value)); }

private:
    std::shared_ptr<T> FData = std::make_shared<T>();
};

using TXDataRef = TShared<TXData>;
using TZDataRef = TShared<TZData>;

enum TFindMode : uint8_t { FIND_LAST_NOT_ABOVE = 1, FIND_FIRST_NOT_BELOW = 2, FIND_NEAREST = 3 };

}  // namespace chart3d

class TChart3D : public QWidget {
    Q_OBJECT

public:
    explicit TChart3D(QWidget* owner = nullptr);
    ~TChart3D() override;

    QWidget* Owner() const { return FOwner; }

    // ---- published properties
    TDisplay3D& Display() { return *MyDisplay3D; }
    TSignal3D& Signal() { return *MySignal3D; }
    TCursors& Cursors() { return *MyCursors; }
    TMark3D& Mark() { return *MyMark3D; }
    TVisual3D& Visual() { return *MyVisual3D; }
    const TDisplay3D& Display() const { return *MyDisplay3D; }
    const TSignal3D& Signal() const { return *MySignal3D; }
    const TCursors& Cursors() const { return *MyCursors; }
    const TMark3D& Mark() const { return *MyMark3D; }
    const TVisual3D& Visual() const { return *MyVisual3D; }

    TChart3D* Slave() const { return MySlave3D.data(); }
    // Shares this chart's storage with the slave, which then follows every repaint.
    // A chart that would end up its own slave (directly or through others) is refused.
    void SetSlave(TChart3D* slave);
    const std::string& SpectrePath() const { return MySpectrumPath; }
    void SetSpectrePath(const std::string& path);  // ignored when no such file
    double Theta() const { return MyTheta; }
    void SetTheta(double v) { MyTheta = v; }
    double Phi() const { return MyPhi; }
    void SetPhi(double v) { MyPhi = v; }
    double Eloignement() const { return MyEloignement; }
    void SetEloignement(double v) { MyEloignement = v; }
    int PointsX() const { return FXNbPoints; }
    void SetPointsX(int v);  // reallocates; below 1 counts as 1
    int PointsY() const { return FYNbPoints; }
    void SetPointsY(int v);
    double ZInit() const { return FZInit; }
    void SetZInit(double v);  // refills the demonstration surface and repaints

    // ---- operations
    void Paint3D();
    void Paint();
    // The repaint after a cursor moved and nothing else: the cursors are drawn again
    // over the kept picture of the cells, the picture Paint3D would draw. A whole
    // Paint3D when anything else changed or no picture is kept.
    void PaintCursors();
    void UnZoom();
    // Draws the chart onto an open print job at the printed size. The painter must be
    // active on the printer; dpi are the printer's resolutions.
    void Print(QPainter& printer, int dpiX, int dpiY);
    void Print(QPrinter& printer, QPainter& painter);
    // The printed picture as drawn before it is sent to the printer, and where its
    // top-left corner lands on the page, in printer dots.
    QImage RenderPrintImage(int dpiX, int dpiY, QPoint* pageOffset = nullptr);
    int CmToPrinterX(double cm) const;
    int CmToPrinterY(double cm) const;

    virtual void OnMouseDownEvent(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void OnMouseMoveEvent(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    virtual void OnMouseUpEvent(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // ---- steps of the repaint, public so the owner and the tests can run them alone
    void AllocateData();
    void FillDemoData();
    void DefaultColorTable();
    bool LoadColorTable(const std::string& path);
    void ComputeSpectralColors();
    static int FindIndex(const float* values, chart3d::TFindMode mode, int lower, int upper, double x);
    void PrepareVisibleData();
    void SnapCursors();
    void ComputeScaleFactors();
    void ComputeAngles();
    void ProjectPoint(double z, double y, double x, int ox, int oy, int& px, int& py);
    void ProjectPoints();
    // False when the picture cannot be fitted (see FitPass); nothing is drawn then.
    bool FitToControl();
    static double RoundStep(double step);

    // On: the map draws every cell as a rectangle in order, the drawing that its one
    // colour per pixel is checked against. Off by default.
    void SetReferenceDrawing(bool on) { FReferenceDrawing = on; }

    // The off-screen picture of the last Paint3D.
    const QImage& Bitmap() const { return MyBitmap; }

    // ---- public storage
    chart3d::TXDataRef HdXData;     // wavelength of every column, ascending
    chart3d::TZDataRef HdZData;     // [row][column]
    chart3d::TZDataRef HdZDataAux;  // own storage, kept while linked as a slave
    chart3d::TXDataRef HdXDataAux;
    bool IsLinked = false;

    // ---- working state of the last repaint (read by the owner and the tests)
    int XNbPoints = 0;
    int nXIndiceMin = 0, nXIndiceMax = 0;
    int nYIndiceMin = 0, nYIndiceMax = 0;
    double CurXMin = 0, CurXMax = 0, CurYMin = 0, CurYMax = 0;
    double Aux1 = 0, Aux2 = 0, Aux3 = 0, Aux4 = 0, Aux5 = 0, Aux6 = 0;
    double XObs = 0, YObs = 0;
    double XFactor = 1, YFactor = 1, ZFactor = 1;
    chart3d::TXData XData;
    chart3d::TZData ZData;
    std::vector<std::vector<int>> XPData, YPData, XPZ0Data, YPZ0Data;
    std::vector<TColor> SpectralColor;
    std::vector<TColor> HdSpectralColor;
    // Written only by LoadColorTable and DefaultColorTable (the column colours are
    // recomputed when either runs).
    std::vector<chart3d::TColorLambda> ColorSpectrum;

signals:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Rows and columns that the shared storage really holds (a linked slave may see
    // storage of another size than its own).
    int RowsAvailable() const;
    int ColumnsAvailable() const;
    bool FitPass(bool widthPass, int extentTarget, int& accepted, int& edge);
    void DrawAxes();
    void DrawAxisTicks(const TAxis3D& axis, int which, double vmin, double vmax);
    void DrawSurface();
    // False when drawing back to front found the cell hidden and drew nothing.
    bool DrawCell(int i, int j, bool backToFront);
    void DrawCursorSegments(int i, int j);
    void DrawCursorsOverSurface();
    uint64_t SurfaceKey() const;
    void DrawMap();
    void DrawMapXAxis();
    void DrawMapYAxis();
    void DrawZoomRectangle(QPainter& painter);
    void HandOverToSlave();
    int DrawWidth() const { return FDrawWidth; }
    int DrawHeight() const { return FDrawHeight; }
    int ScreenTextHeight(const std::string& text) const;
    QFont LabelFont() const;
    void LineZYX(double z0, double y0, double x0, double z1, double y1, double x1, const TAxis3D& axis);

    QWidget* FOwner;
    TDisplay3D* MyDisplay3D = nullptr;
    TSignal3D* MySignal3D = nullptr;
    TCursors* MyCursors = nullptr;
    TMark3D* MyMark3D = nullptr;
    TVisual3D* MyVisual3D = nullptr;
    QPointer<TChart3D> MySlave3D;
    std::string MySpectrumPath;
    double MyTheta = 30;
    double MyPhi = 20;
    double MyEloignement = 1;
    int FXNbPoints = 10;
    int FYNbPoints = 10;
    double FZInit = 10;
    QImage BitmapSpectrum;
    TCanvas3D MyCanvas;
    QImage MyBitmap;

    bool FPrinting = false;
    int FDrawWidth = 0;
    int FDrawHeight = 0;
    int FPrinterDpiX = 96;
    int FPrinterDpiY = 96;
    std::vector<int> FMapX;  // pixel X of each visible column on the map
    // The map's last column over each pixel column, last row over each pixel row,
    // and one pixel row's colours: kept between repaints.
    std::vector<int> FMapColumnOf, FMapRowOf;
    std::vector<uint32_t> FMapRun;
    bool FReferenceDrawing = false;
    // The cells of the last screen repaint without the cursors, the cell drawn last
    // over each pixel (its drawing order, -1 none), and what the picture was drawn from.
    QImage FSurface;
    std::vector<int32_t> FOwners;
    bool FSurfaceKept = false;
    uint64_t FSurfaceKey = 0;
    // Wavelengths and colour table the column colours were last computed from.
    chart3d::TXData FColoredX;
    unsigned FColorTableVersion = 0;
    unsigned FColoredVersion = ~0u;
    // Rows and columns of the data this repaint may read.
    int FRows = 0;
    int FCols = 0;
};
