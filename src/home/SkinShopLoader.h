/*
 * Declares the skin cell that the shop's skin pages take from a pool and refill. Init prepares a
 * copy once, and SetData then gives it a row's data and both callbacks. The state machine sets the
 * look and m_state together, so State() matches what is shown.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/IObjInit.h"
#include "app/LiteFSM.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class Node;
class Sprite;
class Text;
}  // namespace eng
namespace cfg {
class Currency;
}
class GRadioButton;
class GRadioButtonLoader;
class UISpriteLoader;

enum class SkinShopLoaderState { Lock = 0, Unlock = 1 };

// One skin pack of a skin shop page: picture, name, price, the owned (choose) or locked (buy) look.
class SkinShopLoader : public eng::Component, public IObjInit {
    ENG_COMPONENT(SkinShopLoader)
public:
    SkinShopLoader() = default;
    // A clone binds its own parts at Init.
    SkinShopLoader(const SkinShopLoader& other) : eng::Component(other) {}

    // Either may be empty; the click methods check before calling. They aren't copied, so a clone
    // does nothing on a tap until SetData has run.
    std::function<void()> onClickBuy, onChoose;
    eng::Handle<UISpriteLoader> spriteLoader;
    eng::Handle<eng::Text> txt_Name, txt_Cost, txt_LevelCost;
    eng::Handle<eng::Button> btn_Buy;
    eng::Handle<GRadioButton> gRadioBtn_Choose;
    eng::Handle<eng::Node> RedPoint, obj_Lock, obj_UnLock;
    LiteFSM<SkinShopLoaderState> liteFSM;

    void Init() override;
    void SetData(bool isChoose, bool isUnlock, bool isRedPoint, const cfg::Currency& price,
                 std::shared_ptr<eng::Sprite> sprite, GRadioButtonLoader* group, const std::string& name,
                 std::function<void()> onBuy, std::function<void()> onChooseFn);
    void Refresh() {}
    void OnClickBtn_Buy() {
        if (onClickBuy) onClickBuy();
    }
    void OnClickGRadioBtn_Choose() {
        if (onChoose) onChoose();
    }
    SkinShopLoaderState State() const { return m_state; }

private:
    bool m_inited = false;
    // Reads Lock until SetData first changes the state.
    SkinShopLoaderState m_state = SkinShopLoaderState::Lock;
};
