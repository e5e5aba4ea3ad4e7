// The main window's File commands: save and open of spectra, one-curve
// spectra, time acquisitions and Beer-Lambert calibrations, the blank
// reference taken from a spectrum file, and the start configuration.
#pragma once
#include <functional>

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

// What a file dialog is asked, in the program's own notation.
struct TFileDialogRequest {
    bool Save = false;
    QString Filter;  // "description|pattern|..."
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;
    QString Directory;
};
// Returns the chosen full file name, or an empty string for Cancel.
using TFileDialogHandler = std::function<QString(const TFileDialogRequest&)>;
// Replaces the real dialogs (tests); an empty handler restores them. Returns
// the previous handler.
TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler);
// Runs one file dialog (through the installed handler, else the real one);
// the chosen full name, or an empty string for Cancel.
QString RunFileDialog(QWidget* parent, const TFileDialogRequest& request);

// Runs the open (save false) or save dialog of the main window with that
// set-up; the chosen full name, or empty for Cancel. A name typed without
// extension takes the default one.
struct TFileDialogSetup;
QString RunFileDialog(TIHM& w, bool save, const TFileDialogSetup& setup);

// Command-line arguments the start configuration reads (argument 1 and 2);
// taken from the application's arguments when never set.
void SetStartArguments(const QStringList& args);

// The main graph's curves as the spectrum files keep them, and back.
void FillViewFromGraph(TChart2D* g, TSpectrumFileView& view);
void ApplyViewToGraph(TChart2D* g, const TSpectrumFileView& view);
