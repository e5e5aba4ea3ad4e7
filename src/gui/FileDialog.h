// The open and save dialogs of the program, replaceable as a whole so that
// an automated run can answer them without a user.
#pragma once
#include <functional>

#include <QString>

class QWidget;
struct TFileDialogSetup;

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

// The open (save false) or save dialog of the window's file commands. Both
// start in the folder of lastName, the last name chosen in either, which the
// chosen name then replaces; a name typed without extension takes the
// default one. The chosen full name, or empty for Cancel.
QString RunFileDialog(QWidget* parent, bool save, const TFileDialogSetup& setup, QString& lastName);
