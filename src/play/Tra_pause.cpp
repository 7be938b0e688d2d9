/*
 * Connects the pause panel's three switches to the sound manager and keeps them showing the stored
 * settings. Start gives each switch an on action, an off action and the current setting, while
 * OnEnable passes on the setting alone. The settings are read from GlobalDataManager, and without
 * it neither method touches a switch.
 */
#include "play/Tra_pause.h"

#include "app/SoundManager.h"
#include "engine/scene/CloneFields.h"
#include "player/GlobalDataManager.h"
#include "ui/GSwitchButon.h"

void Tra_pause::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void Tra_pause::Start() {
    GlobalDataManager* settings = GlobalDataManager::Instance();
    if (!settings) return;
    // The sound manager is looked up on every press: it may come and go with the scene.
    if (GSwitchButon* s = switcher_Music.Get())
        s->AddListeners(
            [] {
                // The actions capture nothing, so they hold no pointer to the panel or to a
                // manager; without a manager the press has no effect on the sound.
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->EnableBGM();
                    sound->SetBGMVolume(kMusicVolume);
                }
            },
            [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->DisableBGM();
            },
            settings->bgMusic());
    if (GSwitchButon* s = switcher_Sound.Get())
        s->AddListeners(
            [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->EnableSound();
            },
            [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->DisableSound();
            },
            settings->effectMusic());
    if (GSwitchButon* s = switcher_Shake.Get())
        s->AddListeners(
            [] {
                // Vibration is switched through the sound manager as well.
                if (SoundManager* sound = SoundManager::Instance()) sound->EnableShake();
            },
            [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->DisableShake();
            },
            settings->shake());
}

void Tra_pause::OnEnable() {
    GlobalDataManager* settings = GlobalDataManager::Instance();
    if (!settings) return;
    // Each switch is tested on its own, so a panel may carry just some of them.
    if (GSwitchButon* s = switcher_Music.Get()) s->SetState(settings->bgMusic());
    if (GSwitchButon* s = switcher_Sound.Get()) s->SetState(settings->effectMusic());
    if (GSwitchButon* s = switcher_Shake.Get()) s->SetState(settings->shake());
}
