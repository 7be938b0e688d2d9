/*
 * Looks up or makes the camera component and converts points, with world and screen sharing the
 * same numbers.
 */
#include "app/MainCamera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

MainCamera* MainCamera::main() {
    eng::Scene* scene = eng::Scene::CurrentOrNull();
    return scene ? scene->FindComponent<MainCamera>() : nullptr;
}

MainCamera* MainCamera::Create() { return eng::Node::Create(kNodeName)->AddComponent<MainCamera>(); }

eng::Vec3 MainCamera::WorldToScreenPoint(eng::Vec3 world) const { return world; }

eng::Vec3 MainCamera::ScreenToWorldPoint(eng::Vec3 screen) const { return screen; }

eng::Vec3 MainCamera::ViewportToWorldPoint(eng::Vec3 viewport) const {
    // On a 1080 by 1920 screen, (0.5, 0.25, 3) becomes (540, 480, 3); z is passed through
    // unscaled.
    return ScreenToWorldPoint({viewport.x * static_cast<float>(eng::Screen::Width()),
                               viewport.y * static_cast<float>(eng::Screen::Height()), viewport.z});
}
