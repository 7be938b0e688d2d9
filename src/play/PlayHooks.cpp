/*
 * Sends sound, vibration and root canvas requests to the managers when they exist and to the
 * engine otherwise. Each call looks the manager up again without creating it, so the route changes
 * by itself once the start-up has made one.
 */
#include "play/PlayHooks.h"

#include "app/SoundManager.h"
#include "app/SoundSource.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Vibration.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "player/GlobalDataManager.h"
#include "ui/UIManager.h"

void PlayHooks::PlaySound2D(const std::string& name, float volume, bool loop) {
    if (name.empty()) return;
    // The start-up's sound manager owns the switches, pooling and one-play-per-frame rule.
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) {
        sound->PlaySound2D(name, volume, loop);
        return;
    }
    GlobalDataManager* settings = GlobalDataManager::Instance();
    // A missing settings object does not silence anything: the sound is dropped only when settings
    // exist and have effects turned off.
    if (settings && !settings->effectMusic()) return;
    eng::AudioEngine::Get().PlayEffect(name, volume, loop);
}

void PlayHooks::StopSound(const std::string& name, bool fade) {
    if (name.empty()) return;
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) {
        sound->StopSound(name, fade);
        return;
    }
    // A loop started without the sound manager must not outlive its stop.
    eng::AudioEngine::Get().StopEffect(name, fade ? SoundSource::kStopFadeSeconds : 0);
}

void PlayHooks::PlayVibrate() {
    if (SoundManager* sound = SoundManager::InstanceNotAutoCreate()) {
        sound->PlayVibrate();
        return;
    }
    eng::Vibration::Play();
}

eng::Node* PlayHooks::UIRootCanvas() {
    if (UIManager* windows = UIManager::InstanceNotAutoCreate())
        if (eng::Canvas* root = windows->Root()) return root->GetNode();
    // Also reached when the window manager exists but has no root canvas yet. Nested canvases are
    // passed over, so effects do not end up inside a single window.
    eng::Scene* scene = eng::Scene::CurrentOrNull();
    if (!scene) return nullptr;
    for (eng::Canvas* canvas : scene->FindComponents<eng::Canvas>())
        if (canvas->IsRootCanvas()) return canvas->GetNode();
    return nullptr;
}
