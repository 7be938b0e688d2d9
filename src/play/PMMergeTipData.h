#pragma once
#include <functional>
#include <memory>

namespace eng {
class Sprite;
}

// What the high-level merge offer shows: the number on it, the offered piece's picture, and what accepting
// and declining do (either may be empty).
struct PMMergeTipData {
    int time = 0;
    std::shared_ptr<eng::Sprite> sprite;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};
