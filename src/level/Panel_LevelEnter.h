#pragma once
#include <memory>
#include <vector>
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include "app/GObjPool_WithPopList.h"
#include "play/GadgetButton.h"
#include "ui/BaseWindow.h"

namespace cfg {
class LB_GadgetConfig;
}

// Shown before a level starts: names the level, shows its targets and starts the level when the player
// presses start and has stamina (no stamina is spent here; the level window's rules spend it). Shown with
// the level number as its data.
class Panel_LevelEnter : public BaseWindow {
    UI_WINDOW(Panel_LevelEnter)
    UI_RES_PATH("UITemplates/Level/Panel_LevelEnter")
public:
    // The level is about to start: the home window hides (home sits above levels, so it listens here).
    static inline eng::Event<> onEnterLevel;

    Panel_LevelEnter() = default;
    Panel_LevelEnter(const Panel_LevelEnter& other);

    eng::Handle<eng::Text> titleTxt;
    eng::Handle<eng::Node> targetItemParent;
    // The gadget row: no gadget is offered before a level, so it stays empty.
    eng::Handle<eng::Node> GadgetParent;
    eng::Handle<GadgetButton> gadgetButton;
    const cfg::LB_GadgetConfig* lb_GadgetConfig = nullptr;
    std::unique_ptr<GObjPool_WithPopList<GadgetButton>> pool_GadgetButton;
    int level = 1;

    void OnClickBtn_Start_Level();
    void InitGadget() {}

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.titleTxt, s.targetItemParent, s.GadgetParent, s.gadgetButton);
    }

private:
    std::vector<eng::Handle<eng::Node>> icons_;
};
