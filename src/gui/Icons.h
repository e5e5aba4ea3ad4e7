// Toolbar icons drawn by the program itself.
#pragma once
#include <QIcon>
#include <QPixmap>

enum class TToolIcon {
    Open, Save, Print, RealTime, Acquisition, Trigger, CursorsX, CursorsY, Grid, MouseZoom,
    NoZoom, ModeNormal, ModeSpectral, ModeVisual, Absorp, RepPlate, Colorimetrie, Dark, ClearDark, Peaks
};

QIcon ToolIcon(TToolIcon which);
// The 16 x 16 swatch of the curve menus: a coloured square with a dark border.
QPixmap CurveSwatch(unsigned bgr);
