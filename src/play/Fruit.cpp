/*
 * Converts a piece to and from its saved record.
 */
#include "play/Fruit.h"

#include "engine/scene/Node.h"

FruitData Fruit::GetFruitData() const {
    FruitData data;
    data.SetData(cur_level, node().GetPosition());
    return data;
}

void Fruit::SetFruitData(const FruitData& data) {
    cur_level = data.fruitLevel;
    node().SetPosition({data.posx, data.posy, 0});
    // The parent may lie at another depth, so world z 0 need not be local z 0.
    eng::Vec3 local = node().GetLocalPosition();
    node().SetLocalPosition({local.x, local.y, 0});
    OnSetFruitData(data);
}
