// The Export menu, the Print command and the Help item of the main window.
// The formats and the choice of writer live in files/; this unit finds the
// source of the page in view, runs the dialogs and reports every outcome.
#pragma once
#include <functional>
#include <vector>

#include <QString>

#include "files/CfaFile.h"

class TIHM;
class QPrinter;

// Connects the six Export items (and adds "CS&V ..." and "&JCAMP-DX ..."),
// Print of the toolbar and the File menu, and the Help item; once per window.
void ConnectExportCommands(TIHM& w);

// Opens a document with the desktop's application for it; false when none
// could. Replaceable for tests (an empty opener restores the desktop's).
using TDocumentOpener = std::function<bool(const QString& file)>;
TDocumentOpener SetDocumentOpener(TDocumentOpener opener);

// The print dialog: false for Cancel. The default shows the standard dialog,
// or asks for a PDF file when no printer is installed. Replaceable for tests.
using TPrintDialogHandler = std::function<bool(QPrinter& printer)>;
TPrintDialogHandler SetPrintDialogHandler(TPrintDialogHandler handler);

// Print-job title.
inline constexpr const char* PrintJobTitle = "VESK HR (TAVEN Lumetrique)";
