// The options' choice of the instrument library: a file chosen here is
// loaded in place of the usual one (the simulated instrument of a package,
// the library beside the program of a portable copy). TORVANE_LIBRARY, when
// set, still wins; the box says so.
#pragma once
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

class TInstrumentLibraryBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TInstrumentLibraryBox(QWidget* parent = nullptr);

    // Shows the choice in force.
    void Load();
    // Keeps the typed choice: false, with a message, for a file that is not
    // there (the choice in force is kept).
    bool Store();

    QLineEdit* ebxLibrary = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblNote = nullptr;
};

// The remembered choice into GlobalState, at start-up before the instrument
// is opened.
void LoadInstrumentLibraryChoice();
