/*
 * Runs callbacks later or on the main thread; RunLater waits in a coroutine while a usable scene
 * exists and otherwise goes to the main-thread queue, without the delay.
 */
#include "engine/platform/services/StandInDelay.h"

#include "engine/scene/Scene.h"
#include "engine/task/MainThread.h"
#include "engine/task/Task.h"

namespace eng {
namespace {

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait.
Task<void> After(int milliseconds, std::weak_ptr<void> alive, std::function<void()> fn) {
    co_await Delay(milliseconds, DelayType::RealTime);
    // Checked after the wait, since the owner may have gone in the meantime.
    if (!alive.expired()) fn();
}

}  // namespace

void RunLater(int milliseconds, std::weak_ptr<void> alive, std::function<void()> fn) {
    Scene* scene = Scene::CurrentOrNull();
    if (!scene || scene->TearingDown()) {
        MainThread::Post([alive = std::move(alive), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
        return;
    }
    // Fire and forget: the scene's scheduler owns the waiting frame.
    (void)After(milliseconds, std::move(alive), std::move(fn));
}

void RunOnMainThread(std::function<void()> fn) {
    if (MainThread::IsMainThread())
        fn();
    else
        MainThread::Post(std::move(fn));
}

}  // namespace eng
