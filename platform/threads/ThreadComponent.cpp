/*
 * Runs a handler over and over on a single thread until a stop is requested. Start makes a Worker
 * holding its own copies of the handlers, and its thread loops in runWorker until the context's
 * stop request is seen between passes. An ended Worker stays held, so its number and error can
 * still be read until the next Start or destruction joins its thread. One mutex guards which
 * Worker is held, another the error its thread writes.
 */
#include "platform/threads/ThreadComponent.h"

#include <atomic>
#include <cxxabi.h>
#include <exception>
#include <thread>
#include <typeinfo>

namespace platform {
namespace {

std::atomic<int> liveWorkerCount{0};

// Falls back to the mangled name when demangling fails; the buffer comes from malloc, hence
// std::free.
std::string className(const std::type_info &type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

struct ThreadComponent::Worker {
    Worker(std::uint64_t id, const ThreadComponent &settings, std::stop_source stop)
        : id(id), onRun(settings.OnRun), onError(settings.OnError), context(stop) {}

    const std::uint64_t id;
    const RunHandler onRun;
    const ErrorHandler onError;
    WorkerContext context;

    mutable std::mutex errorMutex;
    std::optional<WorkerError> error;

    std::thread thread;
};

ThreadComponent::ThreadComponent() = default;

ThreadComponent::~ThreadComponent() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        worker = std::move(m_worker);
    }
    // Joined with m_mutex released, so a last pass that calls currentWorker() can still finish.
    if (worker) {
        worker->context.terminate();
        worker->thread.join();
    }
}

void ThreadComponent::Start() {
    std::lock_guard lock(m_mutex);
    if (m_worker && m_worker->context.terminated()) {
        // The old worker may still be in its last pass; the fresh one must not overlap it.
        m_worker->thread.join();
        m_worker.reset();
    }
    if (m_worker)
        return;
    // Numbers start at 1, since currentWorker() returns 0 for no worker.
    m_worker = std::make_unique<Worker>(++m_lastId, *this, std::stop_source{});
    // Counted before the thread exists, so its decrement cannot come first.
    liveWorkerCount.fetch_add(1);
    Worker &worker = *m_worker;
    worker.thread = std::thread([&worker] {
        runWorker(worker);
        liveWorkerCount.fetch_sub(1);
    });
}

void ThreadComponent::Terminate() {
    std::lock_guard lock(m_mutex);
    if (m_worker)
        m_worker->context.terminate();
}

std::uint64_t ThreadComponent::currentWorker() const {
    std::lock_guard lock(m_mutex);
    return m_worker ? m_worker->id : 0;
}

std::optional<ThreadComponent::WorkerError> ThreadComponent::lastError() const {
    std::lock_guard lock(m_mutex);
    if (!m_worker)
        return std::nullopt;
    std::lock_guard errorLock(m_worker->errorMutex);
    return m_worker->error;
}

int ThreadComponent::liveWorkers() {
    return liveWorkerCount.load();
}

void ThreadComponent::runWorker(Worker &worker) {
    WorkerContext &context = worker.context;
    std::optional<WorkerError> error;
    try {
        while (!context.terminated()) {
            if (worker.onRun)
                worker.onRun(context);
        }
    } catch (const std::exception &e) {
        error = WorkerError{className(typeid(e)), e.what()};
    } catch (...) {
        error = WorkerError{"unknown", "unknown error"};
    }
    if (error) {
        {
            std::lock_guard lock(worker.errorMutex);
            worker.error = error;
        }
        // Marks the worker as ended; otherwise the next Start would take it for a running one and
        // create nothing.
        context.terminate();
    }
    // What the handler kept for this worker goes with it, on this thread.
    context.storage.reset();
    if (error && worker.onError)
        worker.onError(worker.id, error->message);
}

} // namespace platform
