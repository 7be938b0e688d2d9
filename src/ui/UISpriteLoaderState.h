#pragma once

namespace General {
// Max: the sprite covers its size-limit box; Min: it fits inside.
enum class UISpriteLoaderState { Max = 0, Min = 1 };
}  // namespace General
