#pragma once
#include "engine/scene/SceneSystem.h"

namespace eng {

// Publishes the input fed since the last frame, first thing in the input phase.
class InputSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 5;
    explicit InputSystem(Scene&);
    void OnInput() override;
};

}  // namespace eng
