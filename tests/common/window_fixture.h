// The main window as the GUI tests and the benchmarks start and end it: the
// same sequence for all, so that a change of the start-up or of the teardown
// order is made, and measured, in one place.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "app/shell/AppWindows.h"
#include "app/shell/Main.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "instrument/Instrument.h"

namespace window_fixture {

// The window as a user meets it: made, sized and laid out as a shown window
// is, then its start-up run (the instrument opened, the files loaded).
inline void StartWindow(int width = 1280, int height = 800)
{
    CreateAppWindows();
    IHM->resize(width, height);
    IHM->LayoutFor(width, height);
    IHM->StartUp();
}

// The window closed as the user closes it, once any instrument call has
// returned (an abandoned call must end before the library goes); then the
// windows, the dialog handlers the case set, and the instrument.
inline void StopWindow()
{
    QElapsedTimer t;
    t.start();
    while (InstrumentCallPending() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (IHM)
        IHM->close();
    DestroyAppWindows();
    SetMessageHandler({});
    SetFileDialogHandler({});
    CloseBoard();
}

// A message box answered as a user who goes on would: Ignore where it is
// offered, else OK.
inline TMsgButton GoOnAnswer(const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; }

}  // namespace window_fixture
