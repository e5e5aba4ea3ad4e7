/*
 * Saves the zoom window against the full X range, then rescales it in proportion when that range
 * changes.
 */
#include "chart2d/Zoom.h"

#include "chart2d/Chart2D.h"

void TZoom::StoreZoom() {
    const TSignal& s = FOwner->Signal();
    dOldOffset = s.FixedOffsetX;
    dOldWidth = s.FixedWidth;
    dOldZoomOffset = OffsetX;
    dOldZoomWidth = Width;
}

void TZoom::RestoreZoom() {
    const TSignal& s = FOwner->Signal();
    if (dOldWidth == 0.0) return;  // nothing stored: no proportion to keep
    const double k = s.FixedWidth / dOldWidth;
    // Full width 100 growing to 200 gives k 2, so a zoom starting 10 in now starts 20 in.
    OffsetX = s.FixedOffsetX + (dOldZoomOffset - dOldOffset) * k;
    Width = dOldZoomWidth * k;
}
