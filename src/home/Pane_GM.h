#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class InputField;
class Node;
class RectTransform;
}  // namespace eng

// The debug panel, shown at start-up when the debug switch is on (--debug): switches that change saved
// data, currencies, building progress, the level checkpoint, the game speed and the running game, and a log
// of every analytics event for 10 s. Inputs are free text read strictly (the whole text one number), so a
// text that is not a number changes nothing. Main thread only.
class Pane_GM : public BaseWindow {
    UI_WINDOW(Pane_GM)
    UI_RES_PATH("UITemplates/Pane_GM/Pane_GM")
public:
    static constexpr float kLogSeconds = 10;
    static constexpr float kTipDrop = 100;
    static constexpr float kTipSeconds = 1;

    Pane_GM() = default;
    // A copy binds its own parts when it is initialised.
    Pane_GM(const Pane_GM& other) : BaseWindow(other) {}

    eng::Handle<eng::Button> GMBtn, GMPanel, btn_Hide, btn_HideLoseLine;
    eng::Handle<eng::Text> GMTxt, tipTxt;
    eng::Handle<eng::Node> GMPanelNode, content_Template_Txt_Event, template_Txt_Event;
    eng::Handle<eng::RectTransform> tipPanel;
    std::unique_ptr<GObjPool_WithPopList<eng::Text>> pool_Txt_Event;

    // Whole decimal numbers in the int range, surrounding blanks allowed; anything else is none.
    static std::optional<int> ReadWhole(std::string_view text);
    // A finite decimal number; anything else is none.
    static std::optional<double> ReadNumber(std::string_view text);

    void SetTip(const std::string& tip);
    void AddTextEvent(const std::string& eventName, const nlohmann::ordered_json& parameters);
    void AddTextEvent(const std::string& line);
    // The control by its button name, as a tap on it (tests).
    void Press(std::string_view buttonName);
    void SetInput(std::string_view inputName, const std::string& text);
    bool IsPanelShown() const;
    std::string TipText() const;
    bool IsTipShown() const;
    int LogLineCount() const;

    // The control actions; each reads its own input.
    void ClearData();
    void JumpBuildProcess();
    void JumpBuildId();
    void ChangeGameSpeed();
    void ToggleLoseLine();
    void DropPiece();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;

private:
    void InitUIEvent();
    void TogglePanel();
    std::string InputText(std::string_view name) const;
    static eng::Task<void> TipRoutine(eng::Handle<Pane_GM> self, float startY);
    static eng::Task<void> LogLine(eng::Handle<Pane_GM> self, eng::Handle<eng::Text> line);

    std::map<std::string, eng::Handle<eng::InputField>, std::less<>> m_inputs;
    std::map<std::string, std::function<void()>, std::less<>> m_actions;
    eng::Subscription m_eventToken;
};
