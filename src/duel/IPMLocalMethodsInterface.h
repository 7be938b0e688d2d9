/*
 * Abstract calls through which the own box reports its duel: start and end, pieces made, merged or
 * destroyed, and gadget use.
 */
#pragma once
#include <string>

#include "duel/GameOverPassData.h"
#include "duel/PMLocal.h"
#include "duel/PvpStates.h"
#include "engine/core/Math.h"

// The senders of the own box object, in the own hub's slot order.
class IPMLocalMethodsInterface {
public:
    virtual ~IPMLocalMethodsInterface() = default;
    virtual void GameStart() = 0;
    virtual void GameOver(const GameOverPassData& data) = 0;
    virtual void PlumoraGenerate(const PlumoraData& pmData, bool isNew) = 0;
    // Both ids are plain strings, so a call with otherID and selfID swapped still compiles; keep
    // the order.
    virtual void PlumoraMerge(const std::string& otherID, const std::string& selfID, int mergerTime) = 0;
    virtual void PlumoraDestroy(const std::string& pmId) = 0;
    virtual void GadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                           eng::Vec2 pos) = 0;
};
