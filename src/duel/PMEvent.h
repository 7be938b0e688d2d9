#pragma once
#include <functional>
#include <map>
#include <string>

#include "duel/GameOverPassData.h"
#include "duel/PMLocal.h"
#include "duel/PvpStates.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// The event hub of one duel side. On the own side the duel window raises and the own box object sends;
// on the opponent side the box object (or the computer opponent) raises and the mirrored box listens.
// Main thread only.
class PMEvent {
public:
    eng::Event<> GameStart;
    eng::Event<const GameOverPassData&> GameLocalOver;
    eng::Event<std::function<void()>> OtherBoxViewBoom;
    // Subscribers take the records they need; the map is cleared after the raise.
    eng::Event<std::map<std::string, PMLocal>&> UpdateLocal;
    eng::Event<const PlumoraData&, bool> PlumoraGenerate;
    eng::Event<const std::string&, const std::string&, int> PlumoraMerge;
    eng::Event<const std::string&> PlumoraDestroy;
    eng::Event<const std::string&, const std::string&, GadgetUseEnum, eng::Vec2> GadgetUse;

    void Clear() {
        GameStart.Clear();
        GameLocalOver.Clear();
        OtherBoxViewBoom.Clear();
        UpdateLocal.Clear();
        PlumoraGenerate.Clear();
        PlumoraMerge.Clear();
        PlumoraDestroy.Clear();
        GadgetUse.Clear();
    }
};
