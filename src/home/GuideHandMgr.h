#pragma once
#include <map>
#include <string>

#include "app/SceneSingleton.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace eng {
class Node;
}

// Marks the pointing-hand template "UI/GuideHand/GuideHand".
class GuideHand : public eng::Component {
    ENG_COMPONENT(GuideHand)
};

// A place a guide hand can point at.
class IGuideHandUser {
public:
    virtual ~IGuideHandUser() = default;
    virtual eng::Node* GetHandPos() = 0;
};

// Keeps one pointing hand that can be attached to registered places by key. Only HideGuide is used by the
// game today (leaving the Shop tab). Main thread only.
class GuideHandMgr : public SceneSingleton<GuideHandMgr> {
    ENG_COMPONENT(GuideHandMgr)
public:
    static constexpr const char* RESOURCE_PATH_GUIDEHAND = "UI/GuideHand/GuideHand";

    GuideHandMgr() = default;
    GuideHandMgr(const GuideHandMgr& other) : SceneSingleton(other) {}

    // Weak: the users register themselves and outlive their registration.
    std::map<std::string, IGuideHandUser*> guideHandDic;
    eng::Handle<GuideHand> guideHand;

    eng::Task<void> InitData();
    // A key already present keeps its first registration.
    void AddGuideHandel(const std::string& key, IGuideHandUser* user);
    void TriggerGuide(const std::string& key);
    void HideGuide();
    GuideHand* GetItem_UI_Gold() { return guideHand.Get(); }

protected:
    void OnInit() override {}
};
