#pragma once
#include "app/TemplatePoolManager.h"

// Template pools of map props and skin objects. Idle copies stay active, parked at (0, -1000, 0):
// a copy taken out is active at the park position until the caller moves it.
//   eng::Node* box = PMPoolManager::Instance()->TakeOut(templateNode);
//   PMPoolManager::Instance()->PutBack(box);   // finds the pool by "name(Clone)" -> "name"
class PMPoolManager : public TemplatePoolManager<PMPoolManager> {
    ENG_COMPONENT(PMPoolManager)
public:
    static constexpr const char* kHolderName = "[PM_ObjPools]";
    static constexpr bool kKeepActive = true;
    PMPoolManager() = default;
};
