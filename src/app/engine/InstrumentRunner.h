// Keeps the window alive while the instrument library blocks: each blocking
// call runs on one worker thread, in the order given, while the window's
// thread waits in an event loop that repaints and lets the user press STOP,
// release Real Time or close the window. Abandon makes every waiting Run
// return at once; the abandoned call finishes on the worker, and the next call
// starts after it, so the library still sees one call at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>

class TInstrumentRunner : public QObject {
    Q_OBJECT
public:
    explicit TInstrumentRunner(QObject* parent = nullptr);
    ~TInstrumentRunner() override;

    // true when work finished, false when the wait was abandoned first.
    bool Run(std::function<void()> work);
    void Abandon();
    // Waits ms in an event loop (the window keeps working); ends early,
    // returning false, on Abandon or as soon as stop() says so (asked every
    // 20 ms).
    bool Pause(int ms, const std::function<bool()>& stop = {});
    // Installs Run and Abandon as the engine's blocking-call runner, and
    // removes them again when this runner goes.
    void Install();

    // Runs on the window's thread after each work has finished.
    std::function<void()> OnWorkDone;
    // Runs on the window's thread when a call has kept the window waiting
    // for LongWaitMs (true), and again when that wait ends, by the call's
    // end or by Abandon (false): for the state to say what is awaited.
    std::function<void(bool waiting)> OnLongWait;
    static constexpr int LongWaitMs = 250;

signals:
    void WorkDone(quint64 id);
    void AbandonRequested();

private:
    struct TShared;
    std::shared_ptr<TShared> Shared;
    uint64_t AbandonEpoch = 0;
    bool Installed = false;
};
