#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

// A tip line of the matchmaking panels: each time it is shown, one of its localization keys, drawn at
// random, in the player's language.
class GameTips : public eng::Component {
    ENG_COMPONENT(GameTips)
public:
    GameTips() = default;
    GameTips(const GameTips& other) : eng::Component(other), tips(other.tips) { eng::CopyFields(*this, other); }

    std::vector<std::string> tips;
    eng::Handle<eng::Text> txt_Detial;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_Detial);
    }

protected:
    void OnEnable() override;
};
