// The main graph's curves recomputed from the stored frames, without the redraw:
// their values, the dark's state and the saturation mark. A live frame has them
// at once; the graph is redrawn once per display frame.
#pragma once

class TIHM;

void ConvertLiveCurves(TIHM& w);
