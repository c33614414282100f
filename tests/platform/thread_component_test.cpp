/*
 * Runs ThreadComponent with small counting handlers and checks from the test's thread when a
 * worker starts, ends or is replaced. Where timing matters, a Gate holds the worker inside a pass,
 * so that Terminate or Start meets it at a known point. Elsewhere the tests poll with eventually,
 * because a worker ends on its own thread some time after it was asked to. Handlers capture the
 * test's locals by reference, so those locals are declared before the component and outlive its
 * worker.
 */
#include "platform/threads/ThreadComponent.h"

#include "support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using platform::ThreadComponent;
using platform::WorkerContext;
using test_support::eventually;

// A gate that a pass can be held at until the test opens it.
class Gate {
public:
    // The flag changes under the mutex, so a thread between its check and its sleep cannot miss
    // the notification. The gate is not closed again: later calls to pass go straight through.
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }
    // Counts the arrival before waiting and wakes everyone, because awaitWaiter may be asleep on
    // the same condition variable that this thread is about to wait on.
    void pass() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open; });
    }
    // The count is not lowered when a waiter leaves, so this marks the first arrival only and
    // returns at once from then on.
    void awaitWaiter() {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_waiting > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    int m_waiting = 0;
};

TEST(ThreadComponent, CallsTheHandlerAgainUntilTerminatedThenEndsAfterThePass) {
    const int before = ThreadComponent::liveWorkers();
    std::atomic<int> passes{0};
    Gate gate;
    ThreadComponent component;
    component.OnRun = [&](WorkerContext &) {
        // Stopping at exactly the fifth pass fixes the count: a sixth pass begun after Terminate
        // would make the final check read 6.
        if (++passes == 5)
            gate.pass();
    };
    component.Start();
    gate.awaitWaiter();

    // Terminate returns while the pass is still held at the gate.
    component.Terminate();
    EXPECT_EQ(ThreadComponent::liveWorkers(), before + 1);
    gate.open();

    ASSERT_TRUE(eventually([&] { return ThreadComponent::liveWorkers() == before; }));
    EXPECT_EQ(passes.load(), 5);
}

TEST(ThreadComponent, StartKeepsARunningWorker) {
    ThreadComponent component;
    component.OnRun = [](WorkerContext &) { std::this_thread::yield(); };
    EXPECT_EQ(component.currentWorker(), 0u);
    component.Start();
    const auto first = component.currentWorker();
    component.Start();
    // Without this check, two ids of 0, the value before any Start, would pass as the same worker.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(component.currentWorker(), first);
}

TEST(ThreadComponent, StartWaitsForATerminatedWorkerBeforeTheFreshOneRuns) {
    std::atomic<int> inPass{0};
    std::atomic<int> overlap{0};
    std::atomic<int> passes{0};
    Gate gate;
    ThreadComponent component;
    component.OnRun = [&](WorkerContext &) {
        // A lone pass sees 1 here, and a second worker inside at the same time sees 2. The overlap
        // is counted apart because inPass falls back to 0 afterwards.
        if (++inPass > 1)
            ++overlap;
        if (++passes == 1)
            gate.pass();
        --inPass;
    };
    component.Start();
    const auto first = component.currentWorker();
    gate.awaitWaiter();
    component.Terminate();

    // Start blocks until the old worker's pass is over, so it runs on a thread of its own here.
    std::thread starter([&] { component.Start(); });
    // Gives a Start that fails to wait the time to launch its worker. A slow machine can only hide
    // such an error here, not fail a correct run.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(passes.load(), 1) << "a fresh worker ran while the old one was in its pass";
    gate.open();
    starter.join();

    EXPECT_NE(component.currentWorker(), first);
    ASSERT_TRUE(eventually([&] { return passes.load() > 10; }));
    EXPECT_EQ(overlap.load(), 0);
}

TEST(ThreadComponent, AWorkersOwnTerminationNeverEndsAFreshWorker) {
    std::mutex mutex;
    std::optional<WorkerContext> firstWorker;
    std::atomic<int> freshPasses{0};
    ThreadComponent component;
    component.OnRun = [&](WorkerContext &worker) {
        // Guards firstWorker, which the test's thread also reads and terminates through.
        std::lock_guard lock(mutex);
        if (!firstWorker)
            firstWorker = worker; // keeps a handle on the first worker
        else if (worker.stopToken() != firstWorker->stopToken())
            ++freshPasses;
    };
    component.Start();
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return firstWorker.has_value();
    }));
    component.Terminate();
    component.Start();

    // The first worker's request, made late, reaches only the first worker.
    {
        std::lock_guard lock(mutex);
        firstWorker->terminate();
    }
    // Sampled after the late request, so the hundred further passes must come from a fresh worker
    // that outlived it.
    const int seen = freshPasses.load();
    ASSERT_TRUE(eventually([&] { return freshPasses.load() > seen + 100; }));
}

TEST(ThreadComponent, AnErrorEndsTheWorkerAndIsKeptAndReported) {
    const int before = ThreadComponent::liveWorkers();
    std::atomic<int> passes{0};
    std::atomic<std::uint64_t> reportedWorker{0};
    std::mutex mutex;
    std::string reportedMessage;
    ThreadComponent component;
    component.OnRun = [&](WorkerContext &) {
        if (++passes == 3)
            throw std::runtime_error("no memory for the path");
    };
    component.OnError = [&](std::uint64_t worker, const std::string &message) {
        std::lock_guard lock(mutex);
        reportedMessage = message;
        reportedWorker = worker;
    };
    component.Start();
    const auto failed = component.currentWorker();
    // The report is read below without further waiting, so OnError must have finished before the
    // worker leaves the live count.
    ASSERT_TRUE(eventually([&] { return ThreadComponent::liveWorkers() == before; }));

    EXPECT_EQ(passes.load(), 3);
    EXPECT_EQ(reportedWorker.load(), failed);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(reportedMessage, "no memory for the path");
    }
    const auto error = component.lastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->className, "std::runtime_error");
    EXPECT_EQ(error->message, "no memory for the path");

    // The ended worker counts as terminated: Start replaces it.
    component.Start();
    EXPECT_NE(component.currentWorker(), failed);
    EXPECT_FALSE(component.lastError().has_value());
    // The count is already past 3, so the handler does not throw again and the new worker can go
    // on.
    ASSERT_TRUE(eventually([&] { return passes.load() > 3; }));
}

TEST(ThreadComponent, DestructionEndsAWaitingWorkerAndReleasesItsStorageOnItsThread) {
    const int before = ThreadComponent::liveWorkers();
    struct Stored {
        explicit Stored(std::atomic<std::thread::id> &releasedOn) : releasedOn(releasedOn) {}
        ~Stored() { releasedOn = std::this_thread::get_id(); }
        std::atomic<std::thread::id> &releasedOn;
    };
    std::atomic<std::thread::id> workerThread{};
    std::atomic<std::thread::id> releasedOn{};
    std::atomic<bool> waiting{false};
    {
        ThreadComponent component;
        component.OnRun = [&](WorkerContext &worker) {
            if (!worker.storage) {
                worker.storage = std::make_shared<Stored>(releasedOn);
                workerThread = std::this_thread::get_id();
            }
            // A long wait that only the stop request cuts short.
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock lock(m);
            waiting = true;
            // The predicate is always false, so a wake-up alone does not end the wait. Waiting
            // with a stop token needs condition_variable_any; the plain condition_variable has no
            // such overload.
            cv.wait(lock, worker.stopToken(), [] { return false; });
        };
        component.Start();
        ASSERT_TRUE(eventually([&] { return waiting.load(); }));
    }
    // Checked without polling: the destructor has to return only after its worker is gone.
    EXPECT_EQ(ThreadComponent::liveWorkers(), before);
    EXPECT_EQ(releasedOn.load(), workerThread.load());
    EXPECT_NE(releasedOn.load(), std::this_thread::get_id());
}

} // namespace
