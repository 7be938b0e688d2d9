#pragma once
#include <memory>

#include "engine/scene/Scene.h"

namespace eng::testing {

inline constexpr float kFrameTime = 1.0f / 60.0f;

// A fresh current scene with the frame's core systems, for tests and headless tools.
class HeadlessScene {
public:
    HeadlessScene();
    ~HeadlessScene();
    Scene& scene() { return *scene_; }

private:
    std::unique_ptr<Scene> scene_;
};

// Runs n frames of the current scene with a fixed frame time.
void Frames(int n, float frameTime = kFrameTime);

}  // namespace eng::testing
