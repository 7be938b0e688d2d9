/*
 * Turns typed text into calls to the dialog helpers. Update cuts the frame's text into lines and
 * hands each to Run, which strips the prefix, splits command from argument and opens a dialog or
 * asks extraCommands. Run is static and uses no instance state, so it also works without the
 * component.
 */
#include "ui/UIDebugCommands.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"
#include "ui/WaitingHelper.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

UIDebugCommands* UIDebugCommands::Install() {
    eng::Scene* scene = eng::Scene::CurrentOrNull();
    if (!scene) return nullptr;
    if (auto* existing = scene->FindComponent<UIDebugCommands>()) return existing;
    return eng::Node::Create("[UIDebugCommands]")->AddComponent<UIDebugCommands>();
}

bool UIDebugCommands::Run(std::string_view line) {
    line = Trim(line);
    // substr stops at the line's end, so a line shorter than the prefix just compares unequal.
    if (line.substr(0, kPrefix.size()) != kPrefix) return false;
    line.remove_prefix(kPrefix.size());
    // "ui:box KEY" gives the command "box" and the argument "KEY"; without a space the whole rest
    // is the command and the argument stays empty.
    std::size_t space = line.find(' ');
    std::string_view command = line.substr(0, space);
    std::string argument = space == std::string_view::npos ? std::string() : std::string(Trim(line.substr(space + 1)));
    auto localized = [&argument] { return argument.empty() ? std::string() : LocalizationMgr::GetString(argument); };
    // Just these three commands look the argument up as a text key; extraCommands receives it as
    // typed.
    std::string text = command == "box" || command == "box2" || command == "toast" ? localized() : std::string();
    if (command == "box") {
        MessageBoxHealper::Show_OneButtonMSGBos(text, nullptr, true);
    } else if (command == "box2") {
        MessageBoxHealper::Show_TwoButtonMSGBos(text, nullptr, nullptr, true);
    } else if (command == "toast") {
        NoticeHelper::ShowNotcie(text);
    } else if (command == "adnotready") {
        NoticeHelper::ShowAdNotReady();
    } else if (command == "wait") {
        WaitingHelper::Show();
    } else if (command == "unwait") {
        WaitingHelper::Hide();
    } else {
        return extraCommands && extraCommands(command, argument);
    }
    return true;
}

void UIDebugCommands::Update() {
    const std::string& typed = eng::Input::TextThisFrame();
    if (typed.empty()) return;
    // A script may type several commands in one frame, one a line.
    std::string_view rest = typed;
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        Run(rest.substr(0, nl));
        // The last line may have no newline; without this break npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
}
