#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the computer opponent until it is built: the start-up sequence initialises it and relies on nothing else.
class AIManager : public SceneSingleton<AIManager> {
    ENG_COMPONENT(AIManager)
public:
    AIManager() = default;
    AIManager(const AIManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
