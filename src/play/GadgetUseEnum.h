#pragma once
#include <cstdint>

// The phase of a gadget use, as the host handles it and as it travels to a duel opponent (one byte).
enum class GadgetUseEnum : std::uint8_t {
    Used = 1,    // the use took place: the host pays and protects the dead line; once per completed use
    Start = 2,   // a lasting use began: the host shows its gadget mask
    Update = 3,  // a lasting use is live (its current position, every frame)
    End = 4,     // the lasting use is over: the host hides its gadget mask
};
