#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The camera the game's world is seen through: the start-up's "Main Camera" object. The renderer draws
// world units as screen pixels (origin bottom-left, the letterboxed view's own), so its projection is the
// identity with the depth kept; everything that turns a world point into a screen point asks it.
class MainCamera : public eng::Component {
    ENG_COMPONENT(MainCamera)
public:
    static constexpr const char* kNodeName = "Main Camera";

    MainCamera() = default;

    // The first active main camera of the current scene, or null.
    static MainCamera* main();
    // The start-up's camera object.
    static MainCamera* Create();

    // Screen pixels of a world point (z: its depth).
    eng::Vec3 WorldToScreenPoint(eng::Vec3 world) const;
    eng::Vec3 ScreenToWorldPoint(eng::Vec3 screen) const;
    // A point given in parts of the screen (0..1 both ways) to the world.
    eng::Vec3 ViewportToWorldPoint(eng::Vec3 viewport) const;
};
