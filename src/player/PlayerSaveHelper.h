#pragma once
#include <chrono>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "player/PlayerSaveHelperData.h"
#include "player/RefreshBoundary.h"
#include "player/SaveSlot.h"

// Owns the start-up daily clock: checked once per start (RefreshAndSentAction), never while the game runs.
class PlayerSaveHelper : public SceneSingleton<PlayerSaveHelper> {
    ENG_COMPONENT(PlayerSaveHelper)
public:
    static constexpr const char* kKey = "playerSaveHelper";
    // The daily boundary's hour of day, UTC.
    static constexpr std::chrono::hours refreshTime = RefreshBoundary::kDailyHourUtc;

    PlayerSaveHelper() = default;
    PlayerSaveHelper(const PlayerSaveHelper& other) : SceneSingleton(other) {}

    PlayerSaveHelperData& Data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    // When the UTC time has reached the stored boundary: stores the next one, raises onRefresh_Daily once
    // (however many days were missed) and saves. Called by the start-up sequence only.
    void RefreshAndSentAction();

    eng::Event<> onRefresh_Daily;

protected:
    void OnInit() override {}

private:
    SaveSlot<PlayerSaveHelperData> slot_{kKey};
};
