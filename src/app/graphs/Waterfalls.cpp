/*
 * Sets up both waterfall charts from two fixed setting tables. Apply copies one TChartSetting into
 * a chart's geometry, display, signal, cursors, three axes (through ApplyAxis) and visual panel,
 * then sets the viewing angles and point counts shared by both charts. CreateWaterfalls builds
 * both charts under one parent and configures each. It links uCinetique as the slave of uVisual
 * only after both are configured.
 */
#include "app/graphs/Waterfalls.h"

#include "app/graphs/Chart2DInstances.h"
#include "chart3d/Chart3D.h"

using namespace chart3d;

namespace {

// One tick scale of an axis: the length and line count given to SetLength and SetNbLines.
struct TScaleSetting {
    double Length;
    int NbLines;
};

// LimitMin/Max and ValueMin/Max are set on the axis separately, and the tables do not always give
// them the same values.
struct TAxisSetting {
    const char* Units;
    TScaleSetting Main, Sub;
    double LimitMin, LimitMax, ValueMin, ValueMax;
};

// Aggregate-initialised by position in the two tables below, so the field order here must match
// the order of their values.
struct TChartSetting {
    int Left, Top, Width, Height;
    int XOrigin, YOrigin;
    TMode Mode;
    double CursorPosition;
    TAxisSetting X, Y, Z;
    bool VisualDraw;
    int VisualXOrigin, VisualYOrigin, RightLane, BottomLane;
};

// The map view: coloured drawing, visual panel on, both cursors starting at 0.
const TChartSetting VisualSetting{
    5, 288, 321, 225, 63, 128, CHART3D_NORMAL_COLORED_3D, 0,
    {"Longueur d'onde (nm)", {10, 6}, {6, 4}, 380, 820, 380, 820},
    {"Temps (s)", {10, 6}, {6, 4}, 0, 10, 0, 10},
    {"", {0.9, 4}, {0.45, 4}, 0, 100, 0, 9.99999904632568},
    true, 60, 20, 10, 50};

// The perspective view: plain 3D drawing, visual panel off, both cursors starting at 1.
const TChartSetting CinetiqueSetting{
    336, 24, 444, 257, 62, 181, CHART3D_NORMAL_3D, 1,
    {"", {1.125, 4}, {0.5625, 4}, 380, 820, 380, 820},
    {"", {44, 4}, {22, 4}, 0, 10, 0, 9},
    {"", {44, 4}, {22, 4}, 0, 100, 0, 9.99999904632568},
    false, 40, 20, 40, 30};

// Every axis and both of its scales get the same black, solid, one-pixel look; only the units,
// scale sizes and ranges come from the table, and the units go through GraphWording.
void ApplyAxis(TAxis3D& axis, const TAxisSetting& s)
{
    axis.SetDraw(true);
    axis.SetColor(clBlack);
    axis.SetStyle(psSolid);
    axis.SetWidth(1);
    axis.SetUnits(GraphWording(s.Units).toStdString());
    for (TScale3D* sc : {&axis.MainScale(), &axis.SubScale()}) {
        sc->SetColor(clBlack);
        sc->SetStyle(psSolid);
        sc->SetWidth(1);
    }
    axis.MainScale().SetLength(s.Main.Length);
    axis.MainScale().SetNbLines(s.Main.NbLines);
    axis.SubScale().SetLength(s.Sub.Length);
    axis.SubScale().SetNbLines(s.Sub.NbLines);
    axis.SetLimitMin(s.LimitMin);
    axis.SetLimitMax(s.LimitMax);
    axis.SetValueMin(s.ValueMin);
    axis.SetValueMax(s.ValueMax);
    axis.SetGain(1);
}

void Apply(TChart3D& chart, const TChartSetting& s)
{
    chart.setGeometry(s.Left, s.Top, s.Width, s.Height);

    TDisplay3D& d = chart.Display();
    d.SetXOrigin(s.XOrigin);
    d.SetYOrigin(s.YOrigin);
    d.SetBackColor(clBtnHighlight);
    d.SetEdgeColor(15460070);
    d.SetWidthLane(10);
    d.SetHeightLane(10);
    d.SetPrinterXOrigin(4);
    d.SetPrinterYOrigin(4);
    d.SetPrinterWidth(10);
    d.SetPrinterHeight(10);

    chart.Signal().SetMode(s.Mode);
    chart.Signal().SetYStep(1);

    // The X and Y cursors share one look and one starting position.
    for (TCursor3D* c : {&chart.Cursors().CursorX(), &chart.Cursors().CursorY()}) {
        c->SetDraw(true);
        c->SetColor(clYellow);
        c->SetWidth(2);
        c->SetPosition(s.CursorPosition);
    }

    ApplyAxis(chart.Mark().XAxis(), s.X);
    ApplyAxis(chart.Mark().YAxis(), s.Y);
    ApplyAxis(chart.Mark().ZAxis(), s.Z);

    TVisual3D& v = chart.Visual();
    v.SetDraw(s.VisualDraw);
    v.SetXOrigin(s.VisualXOrigin);
    v.SetYOrigin(s.VisualYOrigin);
    v.SetRightLane(s.RightLane);
    v.SetBottomLane(s.BottomLane);
    v.SetZoomMaxX(0.001);
    v.SetZoomMaxY(0.001);

    // These are the same for both charts: 2048 points along X and 10 rows along Y.
    chart.SetTheta(30);
    chart.SetPhi(20);
    chart.SetEloignement(1);
    chart.SetPointsX(2048);
    chart.SetPointsY(10);
    chart.SetZInit(10);
}

}  // namespace

void ConfigureVisual(TChart3D& chart)
{
    Apply(chart, VisualSetting);
}

void ConfigureCinetique(TChart3D& chart)
{
    Apply(chart, CinetiqueSetting);
}

TWaterfalls CreateWaterfalls(QWidget* parent)
{
    TWaterfalls w;
    w.uVisual = new TChart3D(parent);
    w.uCinetique = new TChart3D(parent);
    ConfigureVisual(*w.uVisual);
    ConfigureCinetique(*w.uCinetique);
    // The reference to the slave is resolved once both are loaded.
    w.uVisual->SetSlave(w.uCinetique);
    // Returns the two chart pointers by value; the struct itself holds no other state.
    return w;
}
