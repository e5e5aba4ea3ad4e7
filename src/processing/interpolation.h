// One shared table of points (x ascending) evaluated as a clamped cubic
// spline, a least-squares line or straight segments. A user fills and
// evaluates it in one go: InitInterpolation, AddInterpolationPoint for each
// point, ComputeSpline or ComputeLinear, then the matching Get...Value.
#pragma once

void InitInterpolation();
void AddInterpolationPoint(float x, float y);
int InterpolationPointCount();

// Return false (and prepare nothing) when there are too few points or two
// neighbouring abscissas are equal; the evaluations then give 0.
bool ComputeSpline();   // needs 3 points
// The same spline with the two end derivatives given by the caller.
bool ComputeClampedSpline(float startSlope, float endSlope);
bool ComputeLinear();   // needs 2 points: interval slopes and least-squares line

float GetSplineValue(float x);   // 0 when fewer than 3 points or not prepared
float GetLinearValue(float x);   // least-squares line; 0 when fewer than 2 points or not prepared
float GetSegmentValue(float x);  // straight segments; 0 when fewer than 2 points or not prepared

// The least-squares line of the last ComputeLinear.
double RegressionSlope();
double RegressionIntercept();
