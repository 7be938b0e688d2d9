#pragma once
#include <any>

#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "ui/BaseWindow.h"

class GBookUIContainer;

// The duel instructions: three pages in a page book. Paging back past the first page, or on past the last,
// closes it; the last page's next button leads into a duel through the gadget setup. Closed any other way,
// it shows the home window again (which its opener hid).
class Panel_PVPInstruction : public BaseWindow {
    UI_WINDOW(Panel_PVPInstruction)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Instruction/Panel_PVPInstruction")
public:
    Panel_PVPInstruction() = default;
    Panel_PVPInstruction(const Panel_PVPInstruction& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safeArea;
    eng::Handle<GBookUIContainer> gBookUIContainer;

    void OnPageEnd_Head(const std::any& data);
    void OnPageEnd_End(const std::any& data);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnStart() override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;

private:
    void Close();
    static eng::Task<void> HomeUnlessSetup(eng::Handle<Panel_PVPInstruction> self);
};
