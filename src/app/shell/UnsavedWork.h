// Work that lives only in memory until saved (a time series, the
// Beer-Lambert standards, an edited wavelength calibration). Before a
// command would lose it (closing the window, opening a file over it,
// starting a new series) the user is asked to save it first.
#pragma once

class TIHM;

enum TUnsavedKind : unsigned {
    ukTimeSeries = 1u << 0,
    ukBeerLambert = 1u << 1,
    ukCalibration = 1u << 2,
    ukAll = ukTimeSeries | ukBeerLambert | ukCalibration,
};

// Of the kinds asked about, those that hold unsaved work.
unsigned UnsavedWork(const TIHM& w, unsigned kinds);

// For each kind with unsaved work: Save / Discard / Cancel. True when the
// command may go on (everything saved or discarded); false on Cancel, and
// when a save fails or its file dialog is cancelled.
bool ConfirmLosingWork(TIHM& w, unsigned kinds);
