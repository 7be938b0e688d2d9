#pragma once
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/SpriteRef.h"

// The display size of a piece of one level.
struct PlumoraSizeData {
    SpriteRef cover;  // not read by the game
    int level = 0;
    float size = 0;
};

// Piece display sizes per level: one asset for the classic and duel boxes and the guides, one for level
// mode (whose PMSizeMul the combo hint reads and whose level-1 size is the bomb radius unit).
struct PlumoraSizeConfig {
    static constexpr const char* kName = "PlumoraSizeConfig";

    std::vector<PlumoraSizeData> plumoraSizeDatas;
    float PMSizeMul = 1;
    // Built by Process.
    std::map<int, PlumoraSizeData> plumoraSizeDic;

    // Entries by level; a repeated level throws SettingsDataError.
    void Process();
    // The entry of a level, or null.
    const PlumoraSizeData* Find(int level) const;
};

// Fields the asset does not set keep the defaults above.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraSizeData, cover, level, size)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraSizeConfig, plumoraSizeDatas, PMSizeMul)
