// Display commands every document program has and the window lacked: the
// usual keyboard shortcuts (Ctrl+O, Ctrl+S, Ctrl+P, Ctrl+Q, F1), "Fit Y"
// (the vertical range of the graph in view fitted to what it shows) and
// cursors that snap to the points of the curve (remembered).
#pragma once
#include <QObject>

class QAction;
class TIHM;

class TDisplayCommands : public QObject {
    Q_OBJECT
public:
    explicit TDisplayCommands(TIHM& w);

    QAction* FitYAction = nullptr;
    QAction* SnapAction = nullptr;  // checkable

    // The vertical range of the graph in view from zero (or its lowest point)
    // to a round value above its highest shown point; false when it shows no
    // point.
    bool FitY();
    void SetSnap(bool on);

private:
    TIHM& W;
};
