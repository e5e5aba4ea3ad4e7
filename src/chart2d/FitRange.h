// The vertical range that fits what a graph shows: the points of the shown
// curves inside the horizontal view, from zero (or the lowest point when it
// lies below zero) to a round value a little above the highest point.
#pragma once

class TSignal;

struct TFitRange {
    double Offset = 0.0;
    double Height = 0.0;
};

// False (range untouched) when no shown curve has a finite point in
// [xLo, xHi]. The top is the highest point plus 5 %, rounded up to the next
// 1, 2, 2.5 or 5 times a power of ten, so the axis gets round labels.
bool FitYRange(const TSignal& s, double xLo, double xHi, TFitRange& range);

// The smallest 1, 2, 2.5 or 5 times a power of ten at or above v (v > 0).
double RoundUpNice(double v);
