// What the pages of the window share while the program runs: the run flags,
// the runner of the instrument's blocking calls and the acquisition engine's
// news. The window makes it before its pages and deletes it after them.
#pragma once
#include <functional>

#include <QObject>

#include "app/engine/RunState.h"

class TAcquisitionEvents;
class TInstrumentRunner;
class QWidget;

class TSession : public QObject {
    Q_OBJECT
public:
    TSession();
    ~TSession() override;

    TRunState Run;
    TInstrumentRunner* const Runner;   // runs the blocking calls off the window's thread
    TAcquisitionEvents* const Events;  // the engine's news as signals

    // Called once per pass of every acquisition loop, after the pending
    // events were processed (tests and measurements use it to stop or count).
    std::function<void()> OnLoopPass;
    void LoopPass()
    {
        if (OnLoopPass)
            OnLoopPass();
    }

    // For the commands that start an acquisition from idle: true when an
    // instrument is open. When none is, it is opened (InstrumentOpened lets
    // the window load its files); when that fails the user is told, over
    // parent.
    bool InstrumentReady(QWidget* parent);
    // Opens the instrument when none is open, without telling the user; true when open.
    bool ReopenInstrument();

signals:
    // An instrument was opened again: its serial number is read, its files are to be loaded.
    void InstrumentOpened();
};
