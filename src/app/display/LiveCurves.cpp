/*
 * Points each curve slot of the spectrum graph at ShowCurves, then refreshes the dark's state and
 * trusted region when there is a dark object, and then the saturation mark.
 */
#include "app/display/LiveCurves.h"

#include <array>

#include "app/Main.h"
#include "app/MainGraphs.h"
#include "app/dark/DarkActions.h"
#include "app/spectrum/SpectrumPage.h"
#include "global/Global.h"
#include "processing/DisplaySteps.h"

void ConvertLiveCurves(TIHM& w)
{
    std::array<double*, CurveSlotCount> curves;
    for (int n = 0; n < CurveSlotCount; ++n)
        curves[n] = mg::CurveY(w.StdSheet->uSimple, n);
    ::ShowCurves(TCurveTargets(curves));
    if (w.Dark)
        w.Dark->Refresh();
    w.UpdateSaturationMark();
}
