// The two waterfalls of the main window with their design-time settings: uVisual,
// the map view and master, and uCinetique, the perspective view and its slave.
#pragma once

class QWidget;
class TChart3D;

// Settings in the order the form stores them (display, signal, cursors, marks, visual,
// then angles, sizes and the demonstration height, which repaints).
void ConfigureVisual(TChart3D& chart);
void ConfigureCinetique(TChart3D& chart);

struct TWaterfalls {
    TChart3D* uVisual = nullptr;
    TChart3D* uCinetique = nullptr;
};

// Creates both charts as children of parent, configures them and makes uCinetique
// the slave of uVisual (so it shares uVisual's storage until either is resized).
TWaterfalls CreateWaterfalls(QWidget* parent);
