// The acquisition engine's news as Qt signals: the window makes one of these,
// which installs itself as the engine's observer, and the pages connect to
// its signals. A signal is delivered at once, inside the engine call that
// caused it.
#pragma once
#include <QObject>

#include "instrument/AcquisitionObserver.h"

class TAcquisitionEvents : public QObject {
    Q_OBJECT
public:
    explicit TAcquisitionEvents(QObject* parent = nullptr);
    ~TAcquisitionEvents() override;  // the engine tells nobody from then on

signals:
    // What each signal means: instrument/AcquisitionObserver.h.
    void FrameStored(int slot);
    void IntegrationTimeChanged();
    void TimeFrameStored(int k);
    void InstrumentStateChanged();

private:
    struct TRelay : TAcquisitionObserver {
        explicit TRelay(TAcquisitionEvents& e) : E(e) {}
        void FrameStored(int slot) override { emit E.FrameStored(slot); }
        void IntegrationTimeChanged() override { emit E.IntegrationTimeChanged(); }
        void TimeFrameStored(int k) override { emit E.TimeFrameStored(k); }
        void InstrumentStateChanged() override { emit E.InstrumentStateChanged(); }
        TAcquisitionEvents& E;
    };
    TRelay FRelay{*this};
};
