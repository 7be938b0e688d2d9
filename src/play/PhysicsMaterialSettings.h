#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A designer physics material ("Material/Plumora_small"): {"$type": "PhysicsMaterial2D", "friction": 0.3,
// "bounciness": 0.1}.
struct PhysicsMaterialSettings {
    static constexpr const char* kName = "PhysicsMaterial2D";

    float friction = 0.4f;
    float bounciness = 0.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PhysicsMaterialSettings, friction, bounciness)
