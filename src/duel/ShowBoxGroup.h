#pragma once
#include <vector>

#include "duel/MatchData.h"
#include "duel/PMEvent.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class Panel_Box;

// Holder of the opponent frames of the box-view rig; only the first is used. Main thread only.
class ShowBoxGroup : public eng::Component {
    ENG_COMPONENT(ShowBoxGroup)
public:
    ShowBoxGroup() = default;
    ShowBoxGroup(const ShowBoxGroup& other);

    std::vector<eng::Handle<Panel_Box>> m_Panel_Boxs;

    // A null hub hides the first frame; else the first frame shows this opponent and hears its hub.
    void Init(PMEvent* hub, const MatchData& match);
    Panel_Box* First() const { return m_Panel_Boxs.empty() ? nullptr : m_Panel_Boxs.front().Get(); }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.m_Panel_Boxs);
    }
};
