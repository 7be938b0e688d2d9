/*
 * Equips a scene with its core systems by requesting each through GetSystem and dropping the
 * result.
 */
#include "engine/scene/CoreSystems.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/task/RoutineRunner.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

namespace eng {

void InstallCoreSystems(Scene& scene) {
    // Stocks this thread with 8 coroutine frames for each of 12 sizes, 64 to 768 bytes; repeat
    // calls on the thread return at once.
    detail::KeepFramesReady();
    scene.GetSystem<InputSystem>();
    scene.GetSystem<PhysicsSystem>();
    scene.GetSystem<TaskScheduler>();
    scene.GetSystem<RoutineRunner>();
    scene.GetSystem<TweenManager>();
    scene.GetSystem<EventSystem>();
    scene.GetSystem<CanvasSystem>();
}

}  // namespace eng
