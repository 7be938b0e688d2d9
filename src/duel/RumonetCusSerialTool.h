#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "player/SaveGroups.h"

// Codec of the skin set published as the player property "skinData": s32z entry count, then per entry in
// skin-type order s32z skin type and s32z skin id; whole bytes, no marker. Main thread only (one shared
// buffer, emptied before and after every use).
class RumonetCusSerialTool {
public:
    // Skin slots: piece levels 1 to 11, background, dropper.
    static constexpr int kSkinSlots = 13;

    static std::vector<uint8_t> EncodeSkinData(const std::map<cfg::SkinType, PlumoraSkinSave>& data);
    // Null for an empty or malformed array; a skin type met twice keeps the first; unknown types are skipped.
    static std::optional<std::map<cfg::SkinType, PlumoraSkinSave>> ParseSkinData(std::span<const uint8_t> objs);
};
