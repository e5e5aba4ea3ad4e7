#include "app/engine/Session.h"

#include <QCoreApplication>

#include "gui/MessageBox.h"
#include "app/engine/AcquisitionEvents.h"
#include "app/engine/InstrumentRunner.h"
#include "global/Global.h"
#include "instrument/Instrument.h"

TSession::TSession() : Runner(new TInstrumentRunner(this)), Events(new TAcquisitionEvents(this))
{
    Runner->Install();
    // Settings sent after a call returned report back here.
    Runner->OnWorkDone = [] { PollInstrument(); };
}

TSession::~TSession()
{
    // Nobody hears the engine any more, then the runner waits for its worker.
    delete Events;
    delete Runner;
}

bool TSession::ReopenInstrument()
{
    if (InstrumentInfo().State != TInstrumentState::NotConnected)
        return true;
    if (OpenBoard() != TorvaneOk)
        return false;
    // As at start-up: the instrument's number chooses its files and repairs.
    ReadSerialNumber(GlobalState.SerialNumber);
    emit InstrumentOpened();
    return true;
}

bool TSession::InstrumentReady(QWidget* parent)
{
    if (ReopenInstrument())
        return true;
    ShowNotice(parent, QCoreApplication::translate("TIHM", "Instrument not connected."), "VESK HR",
               TMsgIcon::Information);
    return false;
}
