#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the merge buffs until it is built: the start-up sequence initialises it and relies on nothing else.
class BuffManager : public SceneSingleton<BuffManager> {
    ENG_COMPONENT(BuffManager)
public:
    BuffManager() = default;
    BuffManager(const BuffManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
