#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the granting and paying of currencies, items and skins until it is built: the start-up sequence initialises it and relies on nothing else.
class ItemManager : public SceneSingleton<ItemManager> {
    ENG_COMPONENT(ItemManager)
public:
    ItemManager() = default;
    ItemManager(const ItemManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
