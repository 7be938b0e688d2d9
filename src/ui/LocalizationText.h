#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

// A text that always shows prefix + the localized key + suffix, whatever was written to it. Reading the
// text localizes and stores it, so the drawing (which reads the text) shows the current language.
class LocalizationText : public eng::Component {
    ENG_COMPONENT(LocalizationText)

public:
    LocalizationText() = default;
    LocalizationText(const LocalizationText& other);

    const std::string& keyString() const { return m_KeyString; }
    // Stores the key without surrounding white space and shows its text at once.
    void SetKeyString(std::string_view key);

    // prefix + GetString(key) + suffix, stored as the current text.
    const std::string& GetText();
    // As a plain text: an empty value clears a non-empty text; a different value replaces it and marks the
    // widget for redraw and re-layout.
    void SetText(std::string_view value);
    // The stored text as it stands, without localizing.
    const std::string& CurrentText() const { return text_; }
    // Counts the redraw requests (the canvas redraws a text whose count moved).
    std::uint64_t DirtyCount() const { return dirtyCount_; }

    void OnEnable() override;
    void OnDisable() override;

    std::string prefix;
    std::string suffix;

private:
    void Refresh();
    void PushToWidget();

    std::string m_KeyString;
    std::string text_;
    std::uint64_t dirtyCount_ = 0;
    eng::Subscription languageChanged_;
};
