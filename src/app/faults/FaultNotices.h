// The instrument's faults told in the window: each refused setting (lamp,
// trigger mode, integration time) once, a refusal repeated in a row included;
// the state text's part for a refused switch; and the "not answering" notice,
// closed again as soon as frames come back.
#pragma once
#include <cstdint>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>

#include "instrument/Instrument.h"

class QWidget;
struct TRunState;

class TFaultNotices : public QObject {
    Q_OBJECT
public:
    // The window's own, made on first use; it tells nothing of the lamp
    // while the run state says a blank is being taken.
    static TFaultNotices& For(QWidget& window, const TRunState& run);

    // The user typed an integration time: its refusal is told even when it
    // repeats the last one.
    void TimeTyped() { FTyped = true; }
    // Whether a refusal of the integration time is to be told now: a first
    // refusal, a refusal of another time, or of a time typed (the automatic
    // time's repeated tries are told once).
    bool NewTimeRefusal(const TInstrumentInfo& info);

    // Tells the lamp and trigger refusals not told yet, and shows or closes
    // the "not answering" notice as the state enters or leaves that state.
    void Update(const TInstrumentInfo& info);

    // The lamp switched on for a blank: a refusal is told with the blank's
    // own message (TellBlankRefused), not as a lamp refusal alone.
    int32_t LampOnForBlank();
    // The reason a blank was not taken (the lamp), told now; the refusal
    // behind it is not told a second time.
    void TellBlankRefused(const std::string& why);

    // ", lamp refused" and the like, for the state text.
    static QString StateSuffix(const TInstrumentInfo& info);

    // The notice shown while the instrument does not answer (null when none,
    // or when shown through a message handler).
    QWidget* NotAnsweringNotice() const { return FNotAnswering; }

private:
    TFaultNotices(QWidget& window, const TRunState& run);

    QWidget& W;
    const TRunState& Run;
    int64_t FToldTime = 0, FToldLamp = 0, FToldTrigger = 0;
    bool FTyped = false, FWasRefused = false, FBlankSwitching = false;
    double FLastRefused = 0.0;
    bool FShownNotAnswering = false;
    QPointer<QWidget> FNotAnswering;
};
