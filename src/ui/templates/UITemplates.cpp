/*
 * Fills the template registry, so that windows and widgets can be created by resource path instead
 * of by calling their builders. Window builders already take a parent and return a node, so they
 * are registered directly. Widget helpers also need a name, a place and content, and return a
 * component; small lambdas supply sample values and hand back the component's node. Nothing is
 * built here: a builder runs when its path is asked for.
 */
#include "ui/templates/UITemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "ui/GCooldownButton.h"
#include "ui/GFloatingText.h"
#include "ui/GImgLoader.h"
#include "ui/GRadioButton.h"
#include "ui/GSwitchButon.h"
#include "ui/GSwitcher.h"
#include "ui/PageIndicator.h"
#include "ui/TK_BtnScale.h"
#include "ui/Toogle_com.h"
#include "ui/UISpriteLoader.h"
#include "ui/UIVideoPlayer.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

void RegisterUITemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(kUIRootPath, &BuildUIRoot);
    r.Register(kMessageboxPath, &BuildPanel_Messagebox);
    r.Register(kNoticePath, &BuildPanel_Notice);
    r.Register(kWaitingPath, &BuildPanel_Waiting);
    // The lambdas capture nothing, so they stay valid after this function returns. The size and
    // label are only starting values, which the user of the instance can change.
    r.Register(kScaleButtonPath, [](eng::Node* parent) -> eng::Node* {
        return ScaleButton(parent, "TK_BtnScale", At({0, 0}, {300, 150}), {.label = "OK"})->GetNode();
    });
    r.Register(kCooldownButtonPath, [](eng::Node* parent) -> eng::Node* {
        return CooldownButton(parent, "GCooldownButton", At({0, 0}, {300, 150}),
                              {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .label = "OK"})
            ->GetNode();
    });
    r.Register(kRadioButtonPath, [](eng::Node* parent) -> eng::Node* {
        return RadioTab(parent, "GRadioButton", At({0, 0}, {300, 130}), "", nullptr)->GetNode();
    });
    r.Register(kSwitcherPath, [](eng::Node* parent) -> eng::Node* {
        return Switcher(parent, "GSwitcher", At({0, 0}, {300, 150}), {"item_0", "item_1"})->GetNode();
    });
    r.Register(kSwitchButtonPath, [](eng::Node* parent) -> eng::Node* {
        return SwitchButton(parent, "GSwitchButon", At({0, 0}, {200, 100}))->GetNode();
    });
    r.Register(kToggleSwitchPath, [](eng::Node* parent) -> eng::Node* {
        return ToggleSwitch(parent, "Toogle_com", At({0, 0}, {200, 100}))->GetNode();
    });
    // The height sets the dot size: 40 gives a highlighted dot of 40 and normal dots of 28.
    r.Register(kPageDotsPath, [](eng::Node* parent) -> eng::Node* {
        return PageDots(parent, "PageIndicator", At({0, 0}, {400, 40}))->GetNode();
    });
    // True adds the hidden txt_Num child, so an instance made from this path can show a count.
    r.Register(kSpriteLoaderPath, [](eng::Node* parent) -> eng::Node* {
        return SpriteLoader(parent, "UISpriteLoader", At({0, 0}, {160, 160}), true)->GetNode();
    });
    r.Register(kImgLoaderPath, [](eng::Node* parent) -> eng::Node* {
        return ImgLoader(parent, "GImgLoader", At({0, 0}, {400, 300}))->GetNode();
    });
    r.Register(kVideoPlayerPath, [](eng::Node* parent) -> eng::Node* {
        return VideoView(parent, "UIVideoPlayer", At({0, 0}, {480, 360}))->GetNode();
    });
    // The node returned is the text node itself, since the component sits directly on it.
    r.Register(kFloatingTextPath, [](eng::Node* parent) -> eng::Node* {
        return FloatingText(parent, "GFloatingText", At({0, 0}, {300, 100}))->GetNode();
    });
    r.Register(kFpsPath, &BuildPanel_FPS);
}

}  // namespace ui
