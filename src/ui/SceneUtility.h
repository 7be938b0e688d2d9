#pragma once
#include "app/SceneSingleton.h"
#include "engine/core/Math.h"

namespace Utility {

// Screen facts for the main windows.
class SceneUtility : public SceneSingleton<SceneUtility> {
    ENG_COMPONENT(SceneUtility)
public:
    SceneUtility() = default;
    SceneUtility(const SceneUtility& other) : SceneSingleton<SceneUtility>(other) {}

    // The size of the window manager's root canvas in UI units (zero without a root canvas).
    eng::Vec2 GetScreenRealSize() const;

protected:
    void OnInit() override {}
};

}  // namespace Utility
