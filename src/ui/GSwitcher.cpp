/*
 * Builds a name-to-child map once and uses it to switch children on and off. The MultipleChoice
 * overloads replace what is shown, while the MultiChoice ones add to it. Each logs an error and
 * does nothing until Init has run, either from Awake or by an earlier direct call.
 */
#include "ui/GSwitcher.h"

#include "app/ZelmorDebug.h"

void GSwitcher::Awake() {
    if (!m_built) Init();
}

// Children added or renamed later are not picked up until Init runs again, which rebuilds the map
// from nothing.
void GSwitcher::Init() {
    m_switcherKeyValuePairs.clear();
    m_built = true;
    eng::Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Node* child = node->GetChild(i);
        if (!m_switcherKeyValuePairs.emplace(child->GetName(), eng::Handle<eng::Node>(child)).second)
            ZelmorDebug::LogError("GSwitcher has two children named " + child->GetName() + ", the first one is used");
    }
}

bool GSwitcher::Ready() const {
    if (m_built) return true;
    ZelmorDebug::LogError("GSwitcher is null");
    return false;
}

void GSwitcher::MultipleChoice(int index) {
    if (!Ready()) return;
    for (auto& [name, h] : m_switcherKeyValuePairs)
        if (eng::Node* n = h.Get()) n->SetActive(n->GetSiblingIndex() == index);
}

void GSwitcher::MultipleChoice(std::string_view key) {
    if (!Ready()) return;
    // Hiding comes before the lookup, so an unknown key leaves all mapped children hidden.
    for (auto& [name, h] : m_switcherKeyValuePairs)
        if (eng::Node* n = h.Get()) n->SetActive(false);
    auto it = m_switcherKeyValuePairs.find(key);
    if (it == m_switcherKeyValuePairs.end()) {
        ZelmorDebug::LogError("GSwitcher cant find key");
        return;
    }
    if (eng::Node* n = it->second.Get()) n->SetActive(true);
}

void GSwitcher::MultiChoice(int index) {
    if (!Ready()) return;
    // "First" in sibling order: walk the children, not the name-sorted map.
    eng::Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Node* child = node->GetChild(i);
        auto it = m_switcherKeyValuePairs.find(child->GetName());
        // Passes over a child whose name is unmapped or belongs to an earlier sibling.
        if (it == m_switcherKeyValuePairs.end() || it->second.Get() != child) continue;
        if (child->GetSiblingIndex() == index) {
            child->SetActive(true);
            return;
        }
    }
}

void GSwitcher::MultiChoice(std::string_view key) {
    if (!Ready()) return;
    auto it = m_switcherKeyValuePairs.find(key);
    if (it == m_switcherKeyValuePairs.end()) {
        ZelmorDebug::LogError("GSwitcher cant find key");
        return;
    }
    if (eng::Node* n = it->second.Get()) n->SetActive(true);
}
