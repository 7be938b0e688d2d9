/*
 * Turns text typed in a debug widget into a piece level and passes it to the Cloud. Start hides
 * the node and wires the button; a click then parses the field and either reloads the cloud or
 * logs a warning and leaves it alone.
 */
#include "level/editor/Editor_PMCreate.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/Cloud.h"

Editor_PMCreate::Editor_PMCreate(const Editor_PMCreate& other) : Component(other) { eng::CopyFields(*this, other); }

void Editor_PMCreate::RemapReferences(const eng::CloneMap& map) {
    Component::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Editor_PMCreate::Start() {
    Hide();
    // The listener holds a handle instead of a bare pointer, so it can outlive the component.
    eng::Handle<Editor_PMCreate> self(this);
    if (eng::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (Editor_PMCreate* me = self.Get()) me->OnClickCreate();
        });
}

void Editor_PMCreate::Hide() { GetNode()->SetActive(false); }

std::optional<int> Editor_PMCreate::LevelOfText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // On overflow from_chars leaves value at 0, so the sign is read from the text: thirty nines
    // give 11, with a minus 1.
    if (ec == std::errc::result_out_of_range) return value < 0 || text.front() == '-' ? kMinLevel : kMaxLevel;
    // Stopping before the end means trailing text, so "7a" is refused.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return static_cast<int>(std::clamp<long long>(value, kMinLevel, kMaxLevel));
}

void Editor_PMCreate::OnClickCreate() {
    const std::string text = inputField ? inputField->GetText() : std::string();
    const std::optional<int> level = LevelOfText(text);
    if (!level) {
        ZelmorDebug::LogWarning("Editor_PMCreate: not a piece level: " + text);
        return;
    }
    if (Cloud* c = cloud.Get()) c->Reload(*level);
}
