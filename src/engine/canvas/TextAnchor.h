#pragma once

namespace eng {

// Where a text sits in its rectangle, or where a layout group puts its children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 from the left.
inline float HorizontalAlignment(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0, 0.5 or 1 from the top.
inline float VerticalAlignmentFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace eng
