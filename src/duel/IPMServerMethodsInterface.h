#pragma once
#include <string>

#include "duel/PMLocal.h"
#include "duel/PvpStates.h"
#include "engine/core/Math.h"

// The receivers of the opponent's box object, raised on the opponent side's hub.
class IPMServerMethodsInterface {
public:
    virtual ~IPMServerMethodsInterface() = default;
    virtual void OnGameStart() = 0;
    virtual void OnPlumoraGenerate(const PlumoraData& pmData, bool isNew) = 0;
    virtual void OnPlumoraMerge(const std::string& otherID, const std::string& selfID, int ramTime) = 0;
    virtual void OnPlumoraDestroy(const std::string& pmId) = 0;
    virtual void OnGadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                             eng::Vec2 pos) = 0;
};
