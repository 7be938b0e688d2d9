/*
 * Keeps a displayed text in step with a localization key. Setting the key, enabling the component
 * or a language event leads to Refresh, which builds the full text and hands it to SetText.
 * SetText compares it with the stored text and, on a change, raises the dirty count and updates
 * the label on the same node.
 */
#include "ui/LocalizationText.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"

#include "ui/LocalizationMgr.h"

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::size_t first = s.find_first_not_of(kSpace);
    // A text of white space alone becomes empty; substr with npos would throw.
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

}  // namespace

// A clone listens for language changes on its own once enabled.
LocalizationText::LocalizationText(const LocalizationText& other)
    : eng::Component(other),
      prefix(other.prefix),
      suffix(other.suffix),
      m_KeyString(other.m_KeyString),
      text_(other.text_),
      dirtyCount_(other.dirtyCount_) {}

void LocalizationText::SetKeyString(std::string_view key) {
    m_KeyString = std::string(Trim(key));
    Refresh();
}

const std::string& LocalizationText::GetText() {
    // Stores the result without raising dirtyCount_ or pushing to the label, unlike SetText.
    text_ = prefix + LocalizationMgr::GetString(m_KeyString) + suffix;
    return text_;
}

void LocalizationText::SetText(std::string_view value) {
    if (value.empty()) {
        if (text_.empty()) return;
        text_.clear();
        ++dirtyCount_;
        PushToWidget();
        return;
    }
    // An unchanged text requests no redraw, so repeated refreshes cost little.
    if (value == text_) return;
    text_ = std::string(value);
    ++dirtyCount_;
    PushToWidget();
}

void LocalizationText::PushToWidget() {
    // A label of the toolkit on the same node shows what this component holds.
    if (auto* label = GetComponent<eng::Text>()) label->SetText(text_);
}

void LocalizationText::Refresh() { SetText(prefix + LocalizationMgr::GetString(m_KeyString) + suffix); }

void LocalizationText::OnEnable() {
    m_KeyString = std::string(Trim(m_KeyString));
    languageChanged_ = LocalizationMgr::OnLocalLize.Subscribe([this] { Refresh(); });
    // With no key, a text written through SetText is left as it is.
    if (!m_KeyString.empty()) Refresh();  // the language may have changed while this was off
}

void LocalizationText::OnDisable() { languageChanged_.Release(); }
