#pragma once
#include "engine/scene/Component.h"
#include "player/FruitData.h"

// Base of the pieces: a level, and the saved record {level, world x, world y} of a piece.
class Fruit : public eng::Component {
public:
    static constexpr const char* kName = "Fruit";
    const char* TypeName() const override { return kName; }

    int cur_level = 1;

    FruitData GetFruitData() const;
    // Level and world position (x, y, 0), then local z forced to 0, then OnSetFruitData.
    void SetFruitData(const FruitData& data);

protected:
    Fruit() = default;
    Fruit(const Fruit&) = default;

    virtual void OnSetFruitData(const FruitData& data) = 0;
};
