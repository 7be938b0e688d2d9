#pragma once
#include "app/IObjInit.h"
#include "app/LiteFSM.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class Node;
class RectTransform;
class Text;
}  // namespace eng
namespace cfg {
class SkinData;
}
class GImage_SizeAdaptive;
class GRadioButton;
class GRadioButtonLoader;
class PlayerSave_PlayerDataManager;

enum class SkinLoader_ShopButtonState { Lock = 0, Unlock = 1 };

// One skin of a skin list: its picture, the owned (choosable) or locked look and its new-skin badge.
// Selecting it marks the badge seen and chooses the skin for its type. Pooled: Init once per copy.
class SkinLoader_ShopButton : public eng::Component, public IObjInit {
    ENG_COMPONENT(SkinLoader_ShopButton)
public:
    SkinLoader_ShopButton() = default;
    // A clone binds its own parts at Init.
    SkinLoader_ShopButton(const SkinLoader_ShopButton& other) : eng::Component(other), defaultSize(other.defaultSize) {}

    eng::Vec2 defaultSize{220, 220};
    eng::Handle<GImage_SizeAdaptive> img_Show;
    eng::Handle<eng::RectTransform> rect_Show;
    eng::Handle<GRadioButton> gRadioButton;
    eng::Handle<eng::Node> obj_Lock, obj_UnLock;
    eng::Handle<eng::Button> btn_Unlock;
    eng::Handle<eng::Text> txt_Need;
    eng::Handle<eng::Node> redPoint;
    LiteFSM<SkinLoader_ShopButtonState> liteFSM;
    const cfg::SkinData* plumoraSkin = nullptr;
    PlayerSave_PlayerDataManager* playerSave_PlayerDataManager = nullptr;

    void Init() override;
    // Shows `skin` (fitted into its frame, or at the default size without isSizeAdaptive) in `group`, locked
    // unless the player owns it, selected without choosing again when it is the chosen one of its type.
    void SetData(const cfg::SkinData& skin, GRadioButtonLoader* group, bool isSizeAdaptive);
    void Selected();
    // Back to the unselected look.
    void Refresh();
    void OnClickUnlock() {}
    SkinLoader_ShopButtonState State() const { return state_; }

protected:
    virtual void OnSetData(const cfg::SkinData& /*skin*/, GRadioButtonLoader* /*group*/) {}
    virtual void OnSelected(const cfg::SkinData& /*skin*/) {}
    // Parts of the derived button, bound once before the base wiring.
    virtual void BindParts(eng::Node* /*root*/) {}

private:
    bool inited_ = false;
    SkinLoader_ShopButtonState state_ = SkinLoader_ShopButtonState::Lock;
};
