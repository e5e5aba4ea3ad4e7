// The main window's File commands: save and open of spectra, one-curve
// spectra, time acquisitions and Beer-Lambert calibrations, the blank
// reference taken from a spectrum file, and the start configuration.
#pragma once
#include <QString>
#include <QStringList>

class TIHM;
class QWidget;
struct TSpectrumFileView;
class TChart2D;

// Registers the actions "SaveSpectrum", "LoadSpectrum", "LoadRefSpectrum"
// and "LoadInitFile" on the window, connects Open and Save of the toolbar
// and the File menu, and adds "Load &reference ..." to the File menu.
// Registering a second time does nothing.
void RegisterFileActions(TIHM& w);

// Command-line arguments the start configuration reads (argument 1 and 2);
// taken from the application's arguments when never set.
void SetStartArguments(const QStringList& args);

// The main graph's curves as the spectrum files keep them, and back.
void FillViewFromGraph(TChart2D* g, TSpectrumFileView& view);
void ApplyViewToGraph(TChart2D* g, const TSpectrumFileView& view);
