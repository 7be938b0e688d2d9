/*
 * Builds a scene with the core systems installed, and ticks whichever scene is current a given
 * number of times.
 */
#include "engine/testing/Headless.h"

#include "engine/scene/CoreSystems.h"

namespace eng::testing {

HeadlessScene::HeadlessScene() : scene_(std::make_unique<Scene>()) { InstallCoreSystems(*scene_); }
HeadlessScene::~HeadlessScene() = default;

void Frames(int n, float frameTime) {
    for (int i = 0; i < n; ++i) Scene::Current().Tick(frameTime);
}

}  // namespace eng::testing
