/*
 * Supplies SoundManager with its settings: the switches are forwarded to GlobalDataManager, and
 * the background music names are looked up in the config tables. Without a GlobalDataManager the
 * switches read as off and writes are dropped.
 */
#include "player/PlayerSoundSettings.h"

#include <optional>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"

void PlayerSoundSettings::Install() {
    // Static, so the pointer given to SoundManager stays valid after this returns; a repeated call
    // installs the same object.
    static PlayerSoundSettings shared;
    SoundManager::settings = &shared;
}

bool PlayerSoundSettings::bgMusic() const {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g && g->bgMusic();
}

void PlayerSoundSettings::bgMusic(bool on) {
    if (GlobalDataManager* g = GlobalDataManager::Instance()) g->bgMusic(on);
}

bool PlayerSoundSettings::effectMusic() const {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g && g->effectMusic();
}

void PlayerSoundSettings::effectMusic(bool on) {
    if (GlobalDataManager* g = GlobalDataManager::Instance()) g->effectMusic(on);
}

bool PlayerSoundSettings::shake() const {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g && g->shake();
}

void PlayerSoundSettings::shake(bool on) {
    if (GlobalDataManager* g = GlobalDataManager::Instance()) g->shake(on);
}

std::string PlayerSoundSettings::DefaultBGM() const {
    const cfg::LB_GeneralSoundConfig* sounds = TabrelConfigController::Instance()->GetSoundConfig();
    return sounds ? sounds->BgmGame() : std::string();
}

std::string PlayerSoundSettings::SkinPackBGM() const {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player) return {};
    std::optional<int> id = player->GetSkinPack_Choose(cfg::SkinPackType::BG_PM);
    const cfg::LB_SkinPackConfig* packs = TabrelConfigController::Instance()->GetLB_SkinPackConfig();
    // The optional itself is tested, so an id of 0 still counts as a choice. No choice, no table
    // or no matching row all end in a null pack, and so in an empty name.
    const cfg::SkinPack* pack = id && packs ? packs->GetOrDefault(*id) : nullptr;
    return pack && pack->CompanionBGM_Ref ? pack->CompanionBGM_Ref->FileName : std::string();
}
