// Display commands every document program has and the window lacked: the
// usual keyboard shortcuts (Ctrl+O, Ctrl+S, Ctrl+P, Ctrl+Q, F1), "Fit Y"
// (the vertical range of the graph in view fitted to what it shows) and
// cursors that snap to the points of the curve (remembered).
#pragma once
#include <functional>
#include <vector>

#include <QObject>

#include "chart2d/Chart2D.h"

class QAction;
class QWidget;
struct TToolPlace;
struct TWindowActions;

class TDisplayCommands : public QObject {
    Q_OBJECT
public:
    // chartInView: the graph Fit Y acts on (null: none); graphs: those whose
    // cursors snap; snapChanged: told the snap chosen (at once, and at each change).
    TDisplayCommands(const TToolPlace& place, std::function<TChart2D*()> chartInView, std::vector<TChart2D*> graphs,
                     std::function<void(TChart2D::TCursorSnap)> snapChanged);

    QAction* FitYAction = nullptr;
    QAction* SnapAction = nullptr;  // checkable

    // The vertical range of the graph in view from zero (or its lowest point)
    // to a round value above its highest shown point; false when it shows no
    // point.
    bool FitY();
    void SetSnap(bool on);

private:
    QWidget& W;
    TWindowActions& A;
    std::function<TChart2D*()> FChartInView;
    std::vector<TChart2D*> FGraphs;
    std::function<void(TChart2D::TCursorSnap)> FSnapChanged;
};
