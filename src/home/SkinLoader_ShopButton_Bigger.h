/*
 * Extends the skin button with a title through the base class's hooks, leaving selection and state
 * to the base.
 */
#pragma once
#include "home/SkinLoader_ShopButton.h"

// The larger skin button: the skin's name under its picture.
class SkinLoader_ShopButton_Bigger : public SkinLoader_ShopButton {
    ENG_COMPONENT(SkinLoader_ShopButton_Bigger)
public:
    SkinLoader_ShopButton_Bigger() = default;
    // txt_Title isn't copied; the clone finds its own when Init calls BindParts.
    SkinLoader_ShopButton_Bigger(const SkinLoader_ShopButton_Bigger& other) : SkinLoader_ShopButton(other) {}

    eng::Handle<eng::Text> txt_Title;

protected:
    void OnSetData(const cfg::SkinData& skin, GRadioButtonLoader* group) override;
    void OnSelected(const cfg::SkinData&) override {}
    void BindParts(eng::Node* root) override;
};
