#pragma once
#include <cstdint>

// The look of a chain's links.
enum class ChainShape : std::int32_t { chain = 0, rope = 1 };
