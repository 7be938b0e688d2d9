#pragma once
#include <optional>
#include <string_view>

#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class Cloud;

// A hidden debug widget: its button replaces the dropper's waiting piece by one of the level typed in its
// field. Nothing in the game shows it.
class Editor_PMCreate : public eng::Component {
    ENG_COMPONENT(Editor_PMCreate)
public:
    static constexpr int kMinLevel = 1, kMaxLevel = 11;

    Editor_PMCreate() = default;
    Editor_PMCreate(const Editor_PMCreate& other);

    eng::Handle<eng::InputField> inputField;
    eng::Handle<eng::Button> button;
    eng::Handle<Cloud> cloud;

    // The typed level: a whole number (surrounding blanks allowed), held to 1..11; none for anything else.
    static std::optional<int> LevelOfText(std::string_view text);
    void OnClickCreate();
    void Show() {}
    void Hide();

protected:
    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.inputField, s.button, s.cloud);
    }
};
