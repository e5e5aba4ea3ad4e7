// Planning of a time acquisition: the step limits the acquisition parameters
// allow, the number of spectra a total time gives, and the mark of a spectrum
// that could not be taken.
#pragma once
#include <cstdint>

#include "instrument/Frame.h"

// Shortest step (s) for a total time given in seconds: 1.1 times the larger of
// the time one averaged spectrum takes ((integration time + 100 ms) per frame,
// plus 50 ms) and 1/400 of the total.
double AcqMinTime(double totalSeconds, double integrationTimeMs, int32_t nbMoyAcq);
// Longest step (s): a third of the total, never below the shortest.
double AcqMaxTime(double minTime, double totalSeconds);

// A step the timed loop and the waterfall's rows can use: finite and positive.
bool UsableTimeStep(double step);

struct TSeriesPlan {
    int32_t NbSpectra = 1;
    double TotalTime = 0.0;
};
// round(total / step) + 1 spectra (halves to even), at most 400 and at least 1;
// the total then ends exactly on a step. An unusable step gives one spectrum.
TSeriesPlan PlanSeries(double totalTime, double timeStep);

// A spectrum that could not be taken is kept as a frame of zero counts: no
// instrument delivers that (the dark offset alone lies above zero), and the
// time file stores it as it stands, so a reopened series shows the same gaps.
bool IsMissingSpectrum(const Frame& f);
void MarkMissingSpectrum(Frame& f);
