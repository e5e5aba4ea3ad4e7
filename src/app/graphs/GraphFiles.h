// What the file and export commands take from a graph and give back to it:
// the curves as the spectrum files keep them, the curves as an export
// writes them, and the graph's picture.
#pragma once
#include <functional>
#include <string>

#include "files/Exports.h"
#include "processing/FileResult.h"

class TChart2D;
struct TSpectrumFileView;

// The main graph's curves as the spectrum files keep them, and back.
void FillViewFromGraph(const TChart2D* g, TSpectrumFileView& view);
void ApplyViewToGraph(TChart2D* g, const TSpectrumFileView& view);

// Curve `curve` of the graph with its axis names and units; the other shown
// curves on the same X become further columns. curveName names a curve.
TExportSeries GraphExportSeries(const TChart2D& g, int curve, const std::function<std::string(int)>& curveName);

// The graph's picture as shown, as a Windows bitmap or PNG, written whole.
TFileResult WriteGraphPicture(const TChart2D& g, const std::string& name, bool png);
