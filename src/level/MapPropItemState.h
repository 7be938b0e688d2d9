#pragma once
#include <cstdint>

// Where a map prop is in its life: in play, flying to its target icon, or carried by a balloon.
enum class MapPropItemState : std::int32_t { Idle = 0, FlyAnim = 1, Noninteractive = 2 };
