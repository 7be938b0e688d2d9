#pragma once
#include "app/SceneSingleton.h"
#include "engine/scene/Node.h"

// Stand-in for the reward-icon flights until they are built: only the UI parent object the flights use.
class ItemFlightAniManager : public SceneSingleton<ItemFlightAniManager> {
    ENG_COMPONENT(ItemFlightAniManager)
public:
    static constexpr const char* kUIParentName = "ItemFlightAniManager_parent_UI";

    ItemFlightAniManager() = default;
    ItemFlightAniManager(const ItemFlightAniManager& other) : SceneSingleton(other) {}

    eng::Node* UIParent() const { return uiParent_.Get(); }

protected:
    void OnInit() override { uiParent_ = eng::Handle<eng::Node>(eng::Node::Create(kUIParentName, GetNode())); }

private:
    eng::Handle<eng::Node> uiParent_;
};
