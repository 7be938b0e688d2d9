#include "engine/scene/CoreSystems.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/task/RoutineRunner.h"
#include "engine/task/TaskScheduler.h"

namespace eng {

void InstallCoreSystems(Scene& scene) {
    scene.GetSystem<PhysicsSystem>();
    scene.GetSystem<TaskScheduler>();
    scene.GetSystem<RoutineRunner>();
}

}  // namespace eng
