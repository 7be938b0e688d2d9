#pragma once

namespace eng {

// How a tween with several loops begins each new loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth; the way back replays the ease in reverse
    Incremental,  // each loop continues from where the last ended (sequences restart instead)
};

}  // namespace eng
