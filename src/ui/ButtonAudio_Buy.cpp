/*
 * At start, finds the button on its own node and, for the Buy kind alone, adds a click listener
 * that looks the clip up at each click.
 */
#include "ui/ButtonAudio_Buy.h"

#include "engine/scene/Node.h"
#include "ui/ButtonSoundHook.h"

void ButtonAudio_Buy::Start() {
    btn = eng::Handle<eng::Button>(GetComponent<eng::Button>());
    if (buttonAudioType != ButtonAudioType::Buy) return;
    if (eng::Button* b = btn.Get())
        b->onClick.AddListener(eng::HandlerKey{this, 1},
                               [] { ButtonSoundHook::Play(ButtonSoundHook::ShopBuySuccClip()); });
}
