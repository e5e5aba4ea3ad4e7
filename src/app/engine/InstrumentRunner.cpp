#include "app/engine/InstrumentRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QEventLoop>
#include <QTimer>

#include "instrument/Instrument.h"

namespace {

// A call that ends within this time is waited for directly: no event loop
// for the common short frame, and the window is held no longer than a repaint.
constexpr auto DirectWait = std::chrono::milliseconds(3);
// The first part of it the window's thread stays awake (yielding): a frame
// that is ready at once (real time off, a host that comes late) then costs no
// wake-up of this thread.
constexpr auto AwakeWait = std::chrono::microseconds(300);

}  // namespace

// Shared with the worker, which may outlive the runner while a call that was
// abandoned has not returned yet.
struct TInstrumentRunner::TShared {
    std::mutex Mutex;
    std::condition_variable Wake;  // new work, or quit
    std::condition_variable Done;  // a work finished
    std::deque<std::pair<uint64_t, std::function<void()>>> Queue;
    uint64_t Issued = 0;
    uint64_t Finished = 0;
    std::atomic<uint64_t> FinishedSeen{0};  // Finished, readable without the lock
    bool Quit = false;
    bool Working = false;
    TInstrumentRunner* Owner = nullptr;  // cleared (under Mutex) when the runner goes
    std::thread Worker;

    static void Loop(std::shared_ptr<TShared> self)
    {
        std::unique_lock<std::mutex> lock(self->Mutex);
        for (;;) {
            self->Wake.wait(lock, [&] { return self->Quit || !self->Queue.empty(); });
            if (self->Queue.empty())
                return;
            auto [id, work] = std::move(self->Queue.front());
            self->Queue.pop_front();
            self->Working = true;
            lock.unlock();
            work();
            lock.lock();
            self->Working = false;
            self->Finished = id;
            self->FinishedSeen.store(id, std::memory_order_release);
            self->Done.notify_all();
            if (self->Owner)
                emit self->Owner->WorkDone(id);  // queued to the window's thread
        }
    }
};

TInstrumentRunner::TInstrumentRunner(QObject* parent) : QObject(parent), Shared(std::make_shared<TShared>())
{
    Shared->Owner = this;
    connect(this, &TInstrumentRunner::WorkDone, this, [this](quint64) {
        if (OnWorkDone)
            OnWorkDone();
    }, Qt::QueuedConnection);
    Shared->Worker = std::thread(&TShared::Loop, Shared);
}

TInstrumentRunner::~TInstrumentRunner()
{
    if (Installed)
        SetBlockingCallRunner({});
    bool stuck;
    {
        std::lock_guard<std::mutex> lock(Shared->Mutex);
        Shared->Owner = nullptr;
        Shared->Quit = true;
        Shared->Queue.clear();
        stuck = Shared->Working;
    }
    Shared->Wake.notify_all();
    // A call still waiting for a trigger edge may never return: leave it.
    if (stuck)
        Shared->Worker.detach();
    else
        Shared->Worker.join();
}

bool TInstrumentRunner::Run(std::function<void()> work)
{
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(Shared->Mutex);
        id = ++Shared->Issued;
        Shared->Queue.emplace_back(id, std::move(work));
    }
    Shared->Wake.notify_one();
    auto finished = [this, id] { return Shared->Finished >= id; };
    const auto awakeUntil = std::chrono::steady_clock::now() + AwakeWait;
    while (Shared->FinishedSeen.load(std::memory_order_acquire) < id) {
        if (std::chrono::steady_clock::now() >= awakeUntil)
            break;
        std::this_thread::yield();
    }
    {
        std::unique_lock<std::mutex> lock(Shared->Mutex);
        if (Shared->Done.wait_for(lock, DirectWait, finished))
            return true;
    }

    const uint64_t epoch = AbandonEpoch;
    QEventLoop loop;
    connect(this, &TInstrumentRunner::WorkDone, &loop, [&loop, id](quint64 done) {
        if (done >= id)
            loop.quit();
    });
    connect(this, &TInstrumentRunner::AbandonRequested, &loop, &QEventLoop::quit);
    // A long wait is told once it is long, and its end whichever way it ends.
    struct TLongWait {
        TInstrumentRunner* Runner;
        bool Told = false;
        ~TLongWait()
        {
            if (Told && Runner->OnLongWait)
                Runner->OnLongWait(false);
        }
    } longWait{this};
    QTimer longTimer;
    longTimer.setSingleShot(true);
    connect(&longTimer, &QTimer::timeout, &loop, [this, &longWait] {
        longWait.Told = true;
        if (OnLongWait)
            OnLongWait(true);
    });
    longTimer.start(LongWaitMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(Shared->Mutex);
            if (finished())
                return true;
        }
        if (AbandonEpoch != epoch)
            return false;
        loop.exec();
    }
}

bool TInstrumentRunner::Pause(int ms, const std::function<bool()>& stop)
{
    const uint64_t epoch = AbandonEpoch;
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stop && stop())
            loop.quit();
    });
    connect(this, &TInstrumentRunner::AbandonRequested, &loop, &QEventLoop::quit);
    end.start(ms);
    poll.start(20);
    if (!(stop && stop()))
        loop.exec();
    return end.isActive() ? false : AbandonEpoch == epoch;
}

void TInstrumentRunner::Abandon()
{
    ++AbandonEpoch;
    emit AbandonRequested();
}

void TInstrumentRunner::Install()
{
    TBlockingCallRunner r;
    r.RunBlocking = [this](std::function<void()> work) { return Run(std::move(work)); };
    r.AbandonBlocking = [this] { Abandon(); };
    SetBlockingCallRunner(std::move(r));
    Installed = true;
}
