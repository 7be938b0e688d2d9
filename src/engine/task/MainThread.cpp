/*
 * Passes closures from any thread to the one that calls Drain, through a queue guarded by a mutex.
 */
#include "engine/task/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
// Until a thread is marked, this is the one that ran static initialisation.
std::thread::id gMainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Closures run without the lock, so one may call Post; its closure waits for the next
        // Drain.
        batch.swap(gQueue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Exception, std::string("posted closure threw: ") + e.what());
        }
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == gMainId; }
void MainThread::MarkCurrentThreadAsMain() { gMainId = std::this_thread::get_id(); }

}  // namespace eng
