#pragma once
#include <functional>

// What the frozen buff needs of the piece it holds in ice.
class IBuff_Frozen {
public:
    static constexpr const char* kInterfaceName = "IBuff_Frozen";
    virtual ~IBuff_Frozen() = default;

    virtual std::function<void()>& sendFrozenBeRemove() = 0;
    // Raised when the ice is hit.
    virtual std::function<void()>& sendFrozenBeBreak() = 0;
    virtual void OnSetFrozen(bool frozen) = 0;
};
