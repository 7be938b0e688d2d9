#pragma once
#include <vector>

#include "app/PMPVPMatchType.h"
#include "app/SceneSingleton.h"
#include "engine/core/Handle.h"

// Tells whether a game window is open, and remembers the duel kind the player picked on the home screen.
class GameManager : public SceneSingleton<GameManager> {
    ENG_COMPONENT(GameManager)
public:
    GameManager() = default;
    GameManager(const GameManager& other) : SceneSingleton(other), NowPVPType(other.NowPVPType) {}

    PMPVPMatchType NowPVPType = PMPVPMatchType::None;

    // True while the classic, duel or level game window is shown, popups over it included.
    bool isAnyMainGameRuning() const;
    // The game windows say so as they start to show and as they start to hide (weak: a window that goes
    // away counts as hidden).
    void ReportMainGameWindow(eng::Component* window, bool shown);

protected:
    void OnInit() override {}

private:
    std::vector<eng::Handle<eng::Component>> shownGameWindows_;
};
