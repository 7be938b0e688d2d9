#pragma once

namespace eng {

class RectTransform;
class Scene;

// Layout rebuilding: pending rebuilds run in the canvas system's layout phase; an immediate one runs now.
class LayoutRebuilder {
public:
    // Schedules a rebuild from the outermost layout group above `rect` (or `rect` itself when it controls
    // its own layout). Ignored while a rebuild runs: a rebuild's own changes do not schedule another.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout of the subtree at `rect` now, both axes.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // The outermost node whose layout a change at `rect` affects, or null when nothing controls it.
    static RectTransform* FindLayoutRoot(RectTransform* rect);
    static bool Rebuilding();
};

}  // namespace eng
