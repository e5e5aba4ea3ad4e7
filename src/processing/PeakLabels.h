// Where the labels of the peaks go on a graph: above each peak, inside the
// plot, never over another label; when two would collide the label of the
// smaller peak is left out (the peak stays in the table). Device units, y
// growing downwards, as the graph draws.
#pragma once
#include <vector>

struct TLabelRequest {
    double X = 0.0, Y = 0.0;           // the peak's top on the graph
    double Width = 0.0, Height = 0.0;  // of the label's text
    double Priority = 0.0;             // the peak's size: the larger keeps its label
};

struct TLabelPlace {
    bool Shown = false;
    double Left = 0.0, Top = 0.0;  // the label's box when shown
};

struct TPlotArea {
    double Left = 0.0, Top = 0.0, Right = 0.0, Bottom = 0.0;
};

// One place per request, in the order given. A label sits gap above its
// peak, centred on it and moved sideways to stay inside the plot; a peak too
// close to the top of the plot has it beside its top instead (right, else
// left). A peak outside the plot, or a label wider than the plot, has none.
std::vector<TLabelPlace> PlaceLabels(const std::vector<TLabelRequest>& requests, const TPlotArea& plot, double gap);
