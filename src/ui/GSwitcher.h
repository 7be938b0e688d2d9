#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Shows one or several of its direct children, chosen by object name or by sibling position.
class GSwitcher : public eng::Component {
    ENG_COMPONENT(GSwitcher)
public:
    GSwitcher() = default;
    // A copy builds its own map when it awakes.
    GSwitcher(const GSwitcher& other) : eng::Component(other) {}

    // Maps the direct children by name; of two children with one name the first stays (logged).
    void Init();
    bool IsBuilt() const { return m_built; }

    // Exactly the child at that sibling position stays active (or none).
    void MultipleChoice(int index);
    // Every keyed child off, then the named one on.
    void MultipleChoice(std::string_view key);
    // The first keyed child at that position on; the others keep their state.
    void MultiChoice(int index);
    // The named child on; the others keep their state.
    void MultiChoice(std::string_view key);

    const std::map<std::string, eng::Handle<eng::Node>, std::less<>>& switcherKeyValuePairs() const {
        return m_switcherKeyValuePairs;
    }

    void Awake() override;

private:
    bool Ready() const;

    std::map<std::string, eng::Handle<eng::Node>, std::less<>> m_switcherKeyValuePairs;
    bool m_built = false;
};
