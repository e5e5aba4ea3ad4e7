// The five 2D graphs of the program with their design-time settings, so that a window
// only creates and places them.
#pragma once
#include <QWidget>

#include "chart2d/Chart2D.h"

enum class TChart2DInstance { Simple, TimeSection, SpectrumSection, CFAGraph, EtalGraph };

// An axis text as the program's graphs draw it: in the window's language.
QString GraphWording(const std::string& text);

// Point size of the program's axis labels.
inline constexpr int TickLabelPoints = 9;

// "uSimple", "uTimeSection", "uSpectrumSection", "uCFAGraph", "uEtalGraph".
const char* Chart2DInstanceName(TChart2DInstance which);

// Writes the designed settings (size, titles, formats, lanes, zoom minima, curves, full
// view, colours) through the property setters, in the order a form loads them.
void ApplyChart2DDesign(TChart2D& chart, TChart2DInstance which);

// A new chart with its designed settings; its object name is the instance name.
TChart2D* CreateChart2D(TChart2DInstance which, QWidget* parent = nullptr);
