#pragma once
#include <functional>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "play/Panel_GadgetOverlay.h"

class G_ScreenDragInput;

// The all-purpose piece's drag overlay: its own one-finger reader passes taps and drags on to the gadget,
// which steers the dropper with them. A tap or the end of a drag closes it, the cancel button cancels.
// Hiding it raises no callback of its own.
class Panel_Gadget_AllPurposePM : public Panel_GadgetOverlay {
    UI_WINDOW(Panel_Gadget_AllPurposePM)
    UI_RES_PATH("UITemplates/MainGame/Gadget/Panel_Gadget_AllPurposePM")
public:
    using DragStep = std::pair<eng::Vec2, eng::Vec2>;

    std::function<void(eng::Vec2)> onClick_Panel_Gadget_AllPurposePM;
    std::function<void(DragStep)> onDrag_Panel_Gadget_AllPurposePM;
    std::function<void(eng::Vec2)> onStartDrag_Panel_Gadget_AllPurposePM;
    std::function<void(eng::Vec2)> onEndDrag_Panel_Gadget_AllPurposePM;
    std::function<void()> onCancel_Panel_Gadget_AllPurposePM;
    eng::Handle<G_ScreenDragInput> screenDragInput;

    void SetCallback(std::function<void(eng::Vec2)> click, std::function<void(DragStep)> drag,
                     std::function<void(eng::Vec2)> startDrag, std::function<void(eng::Vec2)> endDrag,
                     std::function<void()> cancel);

protected:
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnCloseButton() override;
};
