#pragma once
#include "engine/scene/Component.h"

class BuffMItemData;

// A pooled item that a set of merge buffs combines into (the buff-merge table). SetAndPlay keeps its data
// and starts it.
class BuffMItemBase : public eng::Component {
public:
    int id = 0;
    BuffMItemData* buffMItemData = nullptr;  // held by the caller for the item's run

    void SetAndPlay(BuffMItemData* data) {
        buffMItemData = data;
        OnSetAndPlay(data);
    }

protected:
    BuffMItemBase() = default;
    BuffMItemBase(const BuffMItemBase& other) : Component(other), id(other.id) {}
    virtual void OnSetAndPlay(BuffMItemData* data) = 0;
};
