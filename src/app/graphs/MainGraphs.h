// The main window's dealings with its graph controls, gathered in one place:
// creating them and the few settings the window changes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QWidget;
class TChart2D;
class TChart3D;

namespace mg {

enum class T2D { Simple, TimeSection, SpectrumSection, CFAGraph, EtalGraph };
enum class T3D { Visual, Cinetique };

TChart2D* New2D(T2D which, QWidget* parent);
TChart3D* New3D(T3D which, QWidget* parent, TChart3D* master);
QWidget* W(TChart2D* g);
QWidget* W(TChart3D* g);

// ---- 2D graphs ----
void Paint(TChart2D* g);
int NbCrv(TChart2D* g);
void SetNbCrv(TChart2D* g, int n);
void SetNbPts(TChart2D* g, int n);
double* CurveY(TChart2D* g, int curve);  // NbPts values, null when absent
void SetCurveX(TChart2D* g, int curve, const float* x, int count);
void SetCurveXIndex(TChart2D* g, int curve);  // X = point number
void ShowCurve(TChart2D* g, int curve, bool on);
bool CurveShown(TChart2D* g, int curve);
void SetCurveColor(TChart2D* g, int curve, uint32_t bgr);
uint32_t CurveColor(TChart2D* g, int curve);
int CurveThickness(TChart2D* g, int curve);
void SetCurveThickness(TChart2D* g, int curve, int t);
// Full-view X range, keeping the zoom state of the user around the change.
void SetXRange(TChart2D* g, double offset, double width);
void SetYRange(TChart2D* g, double offset, double height);
void SetHUnit(TChart2D* g, const std::string& title, const std::string& unit);
void SetVUnit(TChart2D* g, const std::string& text);
void SetXDigits(TChart2D* g, int digits);
int XDigits(TChart2D* g);
int YDigits(TChart2D* g);
void SetYFixedLabels(TChart2D* g, bool fixed);  // false: exponent notation
void SetSpectrumPath(TChart2D* g, const std::string& path);
void SetDrawingMode(TChart2D* g, int mode);  // 0 normal, 1 spectral, 2 visual
int DrawingMode(TChart2D* g);
void SetVisualCurve(TChart2D* g, int n);
void SetLinked(TChart2D* g, bool linked);
// Cursors: 0, 1 vertical; 2, 3 horizontal.
void SetCursor(TChart2D* g, int i, bool vertical, double value);
double CursorValue(TChart2D* g, int i);
void SetCursorActive(TChart2D* g, int i, bool on);
int CursorCount(TChart2D* g);
uint32_t CursorColor(TChart2D* g, int i);
int CursorThickness(TChart2D* g, int i);
int CursorStyle(TChart2D* g, int i);  // pen style value
void SetCursorLook(TChart2D* g, int i, uint32_t bgr, int thickness, int style);
int XNearestCursor(TChart2D* g);
void RestoreCursPos(TChart2D* g);
void SetGridActive(TChart2D* g, bool on);
uint32_t GridColor(TChart2D* g);
int GridStyle(TChart2D* g);
void SetGridLook(TChart2D* g, uint32_t bgr, int style);
void ArmZoom(TChart2D* g);
void UnZoom(TChart2D* g);
// Fired when a cursor moves.
void OnCursorMove(TChart2D* g, std::function<void()> handler);

// Pen style values of the settings dialog's lists.
int PenSolid();
int PenDot();
int PenDashDot();

// ---- waterfalls ----
void Paint(TChart3D* g);
// After a cursor moved and nothing else.
void PaintCursors(TChart3D* g);
void SetSpectrumPath(TChart3D* g, const std::string& path);
void SetXTable(TChart3D* g, const float* x, int count);
void SetRow(TChart3D* g, int row, const float* values);
void SetXRange(TChart3D* g, double lo, double hi);  // axis limits and values
void SetZMax(TChart3D* g, double zmax);
void SetAxisTitles(TChart3D* g, const std::string& x, const std::string& y);
void SetXCursor(TChart3D* g, double nm);
void SetDrawingMode(TChart3D* g, int mode);  // 0 normal, 1 spectral, 2 normal coloured
uint32_t CursorColor(TChart3D* g);
int CursorWidth(TChart3D* g);
void SetCursorLook(TChart3D* g, uint32_t bgr, int width);
void ArmZoom(TChart3D* g);
void UnZoom(TChart3D* g);

}  // namespace mg
