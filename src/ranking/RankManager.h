#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the leaderboard cache until it is built: the start-up sequence initialises it and relies on nothing else.
class RankManager : public SceneSingleton<RankManager> {
    ENG_COMPONENT(RankManager)
public:
    RankManager() = default;
    RankManager(const RankManager& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
