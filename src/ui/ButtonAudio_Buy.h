#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

enum class ButtonAudioType : int { Buy = 0, Get = 1 };

// On a buy button: plays the purchase-success sound (ShopBuySucc) at every click. The Get kind is silent.
class ButtonAudio_Buy : public eng::Component {
    ENG_COMPONENT(ButtonAudio_Buy)
public:
    ButtonAudio_Buy() = default;
    ButtonAudio_Buy(const ButtonAudio_Buy& other) : eng::Component(other), buttonAudioType(other.buttonAudioType) {}

    ButtonAudioType buttonAudioType = ButtonAudioType::Buy;
    eng::Handle<eng::Button> btn;

    void Start() override;
};
