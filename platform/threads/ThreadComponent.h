#pragma once
// A component that owns at most one worker thread and calls a run handler on it again and again
// until the worker is asked to terminate. Start, Terminate and destruction are called on the
// user-interface thread; the run handler runs on the worker.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

namespace platform {

// What a pass of the run handler knows about the worker that runs it.
class WorkerContext {
public:
    // Asks the worker running this pass to end once the pass is over. It never reaches another
    // worker, not even a fresh one started in the meantime.
    void terminate() { m_stop.request_stop(); }
    bool terminated() const { return m_stop.stop_requested(); }
    // Signalled by terminate(), from any thread: lets a pass cut short a wait of its own.
    std::stop_token stopToken() const { return m_stop.get_token(); }

    explicit WorkerContext(std::stop_source stop = {}) : m_stop(std::move(stop)) {}

    // Kept for the worker's whole life and released on the worker's own thread when it ends;
    // the handler keeps what must outlive one pass here.
    std::shared_ptr<void> storage;

private:
    std::stop_source m_stop;
};

class ThreadComponent {
public:
    using RunHandler = std::function<void(WorkerContext &worker)>;
    // Called on the worker thread when an error escaped a pass and ended the worker.
    using ErrorHandler = std::function<void(std::uint64_t worker, const std::string &message)>;

    struct WorkerError {
        std::string className;
        std::string message;
    };

    ThreadComponent();
    ThreadComponent(const ThreadComponent &) = delete;
    ThreadComponent &operator=(const ThreadComponent &) = delete;
    // Asks a present worker to terminate and waits for it to end.
    ~ThreadComponent();

    // Handlers, given to each worker when it is created.
    RunHandler OnRun;
    ErrorHandler OnError;

    // Disposes of a worker that was asked to terminate (waiting until it has ended), then
    // creates a worker if none is held. A worker that is running goes on running.
    void Start();
    // Asks the held worker to terminate after its current pass and returns at once.
    void Terminate();

    // The held worker's number (each worker gets a fresh one), 0 when none is held.
    std::uint64_t currentWorker() const;
    // What ended the held worker, if an error did.
    std::optional<WorkerError> lastError() const;

    // Worker threads of every component that have not ended yet.
    static int liveWorkers();

private:
    struct Worker;
    static void runWorker(Worker &worker);

    mutable std::mutex m_mutex;
    std::unique_ptr<Worker> m_worker;
    std::uint64_t m_lastId = 0;
};

} // namespace platform
