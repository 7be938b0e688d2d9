#pragma once
#include "config/cfg/Enums.h"
#include "engine/core/Event.h"

class MapPropItemBase;

// Process-wide events of map props, raised by the prop base on the main thread. Listeners subscribe with a
// token and drop it when they go (the dark cloud, lock ropes).
class MapPropItemAction {
public:
    // A hit took a prop's health to 0 or below; raised before its death hook.
    static inline eng::Event<MapPropItemBase*> OnMapPropItemDie;
    // Right after OnMapPropItemDie, with the prop's kind.
    static inline eng::Event<cfg::MapPropType> OnMapPropItemTypeDie;
    // A hit left health above 0; raised before the prop's hit feedback.
    static inline eng::Event<MapPropItemBase*> OnMapPropItemDamage;
};
