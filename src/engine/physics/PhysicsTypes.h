#pragma once
#include <cstdint>
#include <limits>

namespace eng {

// Units of the physics module. Node positions, collider shapes, query points, contact points and joint
// anchors are canvas units (the node space); velocities, forces, impulses and gravity are world units,
// as Box2D sees them. The design's camera shows 10 world units over the canvas's 1920: 1 world unit =
// 192 canvas units. Angles are degrees, angular velocities degrees per second.
inline constexpr float kCanvasUnitsPerWorldUnit = 192.0f;
inline constexpr float kWorldUnitsPerCanvasUnit = 1.0f / kCanvasUnitsPerWorldUnit;

// A set of layers, bit n = layer n (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// "Without length limit": rays are finite in Box2D, so an unlimited one is this long (world units).
inline constexpr float kLongRayWorldUnits = 1000.0f;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // accumulated until the next step, applied over it
    Impulse,  // changes the velocity at once
};

enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

enum class CollisionDetectionMode2D {
    Discrete,
    Continuous,  // Box2D's bullet flag: swept against dynamic bodies too
};

// Bit flags; combine with |.
enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class SimulationMode2D {
    FixedUpdate,  // stepped by the frame's fixed steps (0.02 s of game time each)
    Script,       // stepped only by PhysicsWorld::Simulate
};

}  // namespace eng
