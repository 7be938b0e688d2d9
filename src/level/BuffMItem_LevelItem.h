#pragma once
#include <string>

#include "level/BuffMItemBase.h"

// A buff combination item (a row of the buff-merge item table) that plays one level item on its piece: a
// stronger bomb, a double or three-way cross, a long all-same, or a swarm of copters; then it goes back to
// its pool at once (the level item runs on its own).
class BuffMItem_LevelItem : public BuffMItemBase {
    ENG_COMPONENT(BuffMItem_LevelItem)
public:
    enum class Kind { Bomb, Cross, AllSame, Copters };

    BuffMItem_LevelItem() = default;
    BuffMItem_LevelItem(const BuffMItem_LevelItem& other) = default;

    Kind kind = Kind::Bomb;
    std::string levelItem;   // the level item's template name
    int count = 3;           // blasts of a bomb, copters of a swarm
    float radiusMul = 1.5f;  // a bomb's radius, in radii of the piece

protected:
    void OnSetAndPlay(BuffMItemData* data) override;
};
