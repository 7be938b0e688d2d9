#pragma once

// Row spacing of a cyclic list: Adaptive spreads the visible rows over the list's height, Sequential puts
// them itemSize.y apart (plus spacing).
enum class CyclicListCalculateMode { Adaptive = 0, Sequential = 1 };
