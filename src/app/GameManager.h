#pragma once
#include "app/PMPVPMatchType.h"
#include "app/SceneSingleton.h"

// Tells whether a game window is open, and remembers the duel kind the player picked on the home screen.
class GameManager : public SceneSingleton<GameManager> {
    ENG_COMPONENT(GameManager)
public:
    GameManager() = default;
    GameManager(const GameManager& other) : SceneSingleton(other), NowPVPType(other.NowPVPType) {}

    PMPVPMatchType NowPVPType = PMPVPMatchType::None;

    // True while the classic, duel or level game window is shown, popups over it included. False when
    // there is no window manager.
    bool isAnyMainGameRuning() const;

protected:
    void OnInit() override {}
};
