#include "play/PlayHooks.h"

#include "app/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Vibration.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "player/GlobalDataManager.h"
#include "ui/UIManager.h"

void PlayHooks::PlaySound2D(const std::string& name, float volume, bool loop) {
    if (playSound2D) {
        playSound2D(name, volume, loop);
        return;
    }
    if (name.empty()) return;
    // The start-up's sound manager owns the switches, pooling and one-play-per-frame rule.
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) {
        sound->PlaySound2D(name, volume, loop);
        return;
    }
    GlobalDataManager* settings = GlobalDataManager::Instance();
    if (settings && !settings->effectMusic()) return;
    eng::AudioEngine::Get().PlayEffect(name, volume, loop);
}

void PlayHooks::StopSound(const std::string& name, bool fade) {
    if (stopSound) {
        stopSound(name, fade);
        return;
    }
    if (name.empty()) return;
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) sound->StopSound(name, fade);
}

void PlayHooks::PlayVibrate() {
    if (playVibrate) {
        playVibrate();
        return;
    }
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) {
        sound->PlayVibrate();
        return;
    }
    eng::Vibration::Play();
}

eng::Node* PlayHooks::UIRootCanvas() {
    if (uiRootCanvas) return uiRootCanvas();
    if (UIManager* windows = UIManager::InstanceNotAutoCreate())
        if (eng::Canvas* root = windows->Root()) return root->GetNode();
    eng::Scene* scene = eng::Scene::CurrentOrNull();
    if (!scene) return nullptr;
    for (eng::Canvas* canvas : scene->FindComponents<eng::Canvas>())
        if (canvas->IsRootCanvas()) return canvas->GetNode();
    return nullptr;
}

void PlayHooks::Reset() {
    playSound2D = nullptr;
    playVibrate = nullptr;
    stopSound = nullptr;
    uiRootCanvas = nullptr;
}
