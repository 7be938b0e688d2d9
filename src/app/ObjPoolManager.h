#pragma once
#include "app/TemplatePoolManager.h"

// Template pools of the duel's mirrored box images and timed effects. Idle copies are deactivated;
// a take activates the copy.
class ObjPoolManager : public TemplatePoolManager<ObjPoolManager> {
    ENG_COMPONENT(ObjPoolManager)
public:
    static constexpr const char* kHolderName = "[ObjPools]";
    static constexpr bool kKeepActive = false;
    ObjPoolManager() = default;
};
