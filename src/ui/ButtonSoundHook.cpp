/*
 * Reads clip names from the sound table at each call and passes them to the sound manager; without
 * a table the name is empty, which Play drops, so an early click is silent.
 */
#include "ui/ButtonSoundHook.h"

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"

std::string ButtonSoundHook::BtnClickClip() {
    const auto* table = TabrelConfigController::Instance()->GetSoundConfig();
    return table ? table->BtnClick() : std::string();
}

std::string ButtonSoundHook::ShopBuySuccClip() {
    const auto* table = TabrelConfigController::Instance()->GetSoundConfig();
    return table ? table->ShopBuySucc() : std::string();
}

void ButtonSoundHook::Play(const std::string& clip) {
    if (clip.empty()) return;
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) sound->PlaySound2D(clip, 1, false);
}
