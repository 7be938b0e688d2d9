#pragma once
#include "app/SceneSingleton.h"
#include "player/SaveSlot.h"
#include "player/SettingInfo.h"

// The player's game settings. The settings window sets them; the dropper input reads the follow-the-finger
// switch every frame.
class PlayerSave_SettingManager : public SceneSingleton<PlayerSave_SettingManager> {
    ENG_COMPONENT(PlayerSave_SettingManager)
public:
    static constexpr const char* kKey = "settingInfo";

    PlayerSave_SettingManager() = default;
    // A clone reads the record again on first use.
    PlayerSave_SettingManager(const PlayerSave_SettingManager& other) : SceneSingleton(other) {}

    SettingInfo& data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    bool isClouldFollowHand() { return data().isClouldFollowHand; }
    void isClouldFollowHand(bool value) {
        data().isClouldFollowHand = value;
        Save();
    }

protected:
    void OnInit() override {}

private:
    SaveSlot<SettingInfo> slot_{kKey};
};
