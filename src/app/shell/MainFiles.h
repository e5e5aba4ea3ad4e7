// The main window's File commands: save and open of spectra, one-curve
// spectra, time acquisitions and Beer-Lambert calibrations, the blank
// reference taken from a spectrum file, and the start configuration.
#pragma once
#include <QString>
#include <QStringList>

class TIHM;
class QWidget;

// Connects Open and Save of the toolbar and the File menu and adds
// "Load &reference ..." to the File menu; once per window.
void ConnectFileCommands(TIHM& w);

// The File commands themselves. Saving stops live display first; the
// start configuration is read at start-up (arguments 1 and 2).
void SaveSpectrumExecute(TIHM& w);
void LoadSpectrumExecute(TIHM& w);
void LoadRefSpectrumExecute(TIHM& w);
void LoadInitFileExecute(TIHM& w);
// The time series, and the Beer-Lambert standards, saved through a save
// dialog whatever page is in view; true when written (a failure is told,
// a cancelled dialog writes nothing and gives false).
bool SaveTimeSeries(TIHM& w);
bool SaveBeerLambertCalibration(TIHM& w);

// Command-line arguments the start configuration reads (argument 1 and 2);
// taken from the application's arguments when never set.
void SetStartArguments(const QStringList& args);
