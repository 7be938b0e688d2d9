/*
 * Carries a named value plus two optional string-keyed stores, one for values and one for actions.
 * Each store is allocated on its first insertion, so lookups and removals treat a missing map as
 * an empty one. Empty keys are ignored on writing and not found on reading. Iteration covers the
 * values and leaves the actions out.
 */
#include "ui/UIWindowContextData.h"

namespace {
const std::map<std::string, std::any, std::less<>>& EmptyValues() {
    // One shared instance, so that begin and end of an object without values come from the same
    // container and compare equal.
    static const std::map<std::string, std::any, std::less<>> empty;
    return empty;
}
}  // namespace

UIWindowContextData::UIWindowContextData(std::string dataName, std::any value,
                                         const std::map<std::string, std::any>& dataDic)
    : name(std::move(dataName)), data(std::move(value)) {
    // Going through Set drops entries with an empty key; an empty dictionary allocates nothing.
    for (const auto& [key, v] : dataDic) Set(key, v);
}

const std::any* UIWindowContextData::Get(std::string_view key) const {
    if (key.empty() || !m_DicDatas) return nullptr;
    auto it = m_DicDatas->find(key);
    // The pointer leads into the map: it stays valid while other keys are added or removed, but
    // ends with this key's removal. A later Set on the same key changes the value behind it.
    return it == m_DicDatas->end() ? nullptr : &it->second;
}

void UIWindowContextData::Set(std::string_view key, std::any value) {
    if (key.empty()) return;
    if (!m_DicDatas) m_DicDatas = std::make_unique<std::map<std::string, std::any, std::less<>>>();
    // The lookup works on the string_view directly; a std::string key is built only when the entry
    // is new.
    auto it = m_DicDatas->find(key);
    if (it != m_DicDatas->end())
        it->second = std::move(value);
    else
        m_DicDatas->emplace(std::string(key), std::move(value));
}

void UIWindowContextData::Remove(std::string_view key) {
    if (key.empty() || !m_DicDatas) return;
    if (auto it = m_DicDatas->find(key); it != m_DicDatas->end()) m_DicDatas->erase(it);
}

// Tests for the key, not for content: a stored std::any that holds nothing still counts as
// present.
bool UIWindowContextData::ContainsKey(std::string_view key) const { return Get(key) != nullptr; }

// Actions live apart from values, so one key can name both without either replacing the other.
// Adding an existing key overwrites its action.
void UIWindowContextData::AddAction(std::string_view key, Action action) {
    if (key.empty()) return;
    if (!m_DicActions) m_DicActions = std::make_unique<std::map<std::string, Action, std::less<>>>();
    auto it = m_DicActions->find(key);
    if (it != m_DicActions->end())
        it->second = std::move(action);
    else
        m_DicActions->emplace(std::string(key), std::move(action));
}

void UIWindowContextData::RemoveAction(std::string_view key) {
    if (key.empty() || !m_DicActions) return;
    if (auto it = m_DicActions->find(key); it != m_DicActions->end()) m_DicActions->erase(it);
}

bool UIWindowContextData::ContainsActionKey(std::string_view key) const { return GetAction(key) != nullptr; }

const UIWindowContextData::Action* UIWindowContextData::GetAction(std::string_view key) const {
    if (key.empty() || !m_DicActions) return nullptr;
    auto it = m_DicActions->find(key);
    return it == m_DicActions->end() ? nullptr : &it->second;
}

UIWindowContextData::const_iterator UIWindowContextData::begin() const {
    // Entries come in key order. Take begin and end with no Set between them: the first Set
    // creates the map, and the two iterators would then belong to different containers.
    return m_DicDatas ? m_DicDatas->cbegin() : EmptyValues().cbegin();
}

UIWindowContextData::const_iterator UIWindowContextData::end() const {
    return m_DicDatas ? m_DicDatas->cend() : EmptyValues().cend();
}
