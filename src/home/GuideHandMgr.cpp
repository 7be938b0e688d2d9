/*
 * Loads one hand node, keeps it hidden, and moves it onto a registered place when that place's key
 * is triggered.
 */
#include "home/GuideHandMgr.h"

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"

eng::Task<void> GuideHandMgr::InitData() {
    eng::Handle<GuideHandMgr> self(this);
    // Earlier registrations are dropped here, so places have to be added after this has run.
    guideHandDic.clear();
    auto asset = co_await ResourceManager::BuiltInResources().LoadAsync<eng::TemplateAsset>(RESOURCE_PATH_GUIDEHAND);
    // The manager may be destroyed while the template loads, so it is looked up again before use.
    GuideHandMgr* mgr = self.Get();
    if (!mgr) co_return;
    if (!asset) {
        ZelmorDebug::LogError(std::string("GuideHandMgr: no template \"") + RESOURCE_PATH_GUIDEHAND + "\"");
        co_return;
    }
    eng::Node* node = asset->Instantiate(mgr->GetNode());
    GuideHand* hand = node ? node->GetComponent<GuideHand>() : nullptr;
    if (!hand) {
        ZelmorDebug::LogError("GuideHandMgr: the hand template has no GuideHand");
        if (node) eng::Node::Destroy(node);
        co_return;
    }
    mgr->guideHand = eng::Handle<GuideHand>(hand);
    node->SetActive(false);
}

void GuideHandMgr::AddGuideHandel(const std::string& key, IGuideHandUser* user) {
    if (user) guideHandDic.emplace(key, user);
}

void GuideHandMgr::TriggerGuide(const std::string& key) {
    auto it = guideHandDic.find(key);
    // Empty until InitData has succeeded; a known key then does nothing.
    GuideHand* hand = guideHand.Get();
    if (it == guideHandDic.end()) {
        ZelmorDebug::LogError("没有对应Key");
        return;
    }
    eng::Node* place = it->second->GetHandPos();
    if (!hand || !place) return;
    eng::Node* node = hand->GetNode();
    node->SetActive(true);
    node->SetParent(place, true);
    // Reparenting with the world placement kept leaves the hand where it was, so position and
    // scale are set afterwards.
    node->SetPosition(place->GetPosition());
    node->SetLocalScale(1);
}

void GuideHandMgr::HideGuide() {
    if (GuideHand* hand = guideHand.Get()) hand->GetNode()->SetActive(false);
}
