#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "play/ICloudDroper.h"
#include "play/ICreater.h"

class IPlumoraCreater;
class Plumora;

// The all-purpose piece: a special item the dropper drops once in place of the waiting piece. The first
// piece it touches becomes a piece of the next level (a top-level piece vanishes); the item then goes back
// to its owner, the gadget. Its merge raises no piece onMerge: it reports the result through the dropper's
// custom action as "AllPurposePM" with {"level", "pos"}.
class AllPurposePM : public eng::Component, public ICloudDroper {
    ENG_COMPONENT(AllPurposePM)
public:
    static constexpr const char* kReportKey = "AllPurposePM";
    static constexpr float kMoveTime = 0.2f;

    AllPurposePM() = default;
    AllPurposePM(const AllPurposePM& other) : Component(other) {}

    // Raised at the merge with the touched piece, before it leaves the box.
    std::function<void(Plumora*)> onTrigger;

    bool isRun() const { return isRun_; }
    void isRun(bool value) { isRun_ = value; }
    eng::Rigidbody2D* rigibody() const { return rigibody_.Get(); }
    eng::CircleCollider2D* _collider() const { return collider_.Get(); }
    // The merge move is running.
    bool IsMerging() const { return merging_; }

    void InitSet(ICreater<AllPurposePM>* creater, IPlumoraCreater* plumoraCreater);

    CustomAction customAction() const override { return customAction_; }
    void customAction(CustomAction action) override { customAction_ = std::move(action); }
    eng::Node* ICloudDroperObj() override { return GetNode(); }
    void EnableDroper(eng::Vec2 velocity) override;
    void DisabeDroper() override;
    void Recycle() override;
    virtual void OnContactEnter(const eng::Collision2D& contact);
    virtual void OnContactEnterCallBack(Plumora* piece);

    // Back to an idle item: not running, no merge move pending, physics off. Reports nothing.
    void ResetState();

    void OnCollisionEnter2D(const eng::Collision2D& collision) override { OnContactEnter(collision); }

private:
    void FinishMerge(int level, eng::Vec3 p, std::uint32_t serial);

    bool isRun_ = false;
    bool merging_ = false;
    std::uint32_t serial_ = 0;  // changes with every reset, so a stale merge move does nothing
    eng::Handle<eng::Rigidbody2D> rigibody_;
    eng::Handle<eng::CircleCollider2D> collider_;
    ICreater<AllPurposePM>* creater_ = nullptr;
    IPlumoraCreater* plumoraCreater_ = nullptr;
    CustomAction customAction_;
    eng::Tween moveTween_;
};
