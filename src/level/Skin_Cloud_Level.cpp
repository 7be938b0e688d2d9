/*
 * Switches the dropper's skin between two looks by looping animations on one track of the body and
 * the hand, and by moving the hand node between parents. Each part is checked on its own, so a
 * missing one is skipped while the other still changes.
 */
#include "level/Skin_Cloud_Level.h"

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

namespace {
constexpr int kTrack = 1;
}

void Skin_Cloud_Level::Awake() {
    // One unbound part is enough to look both up again.
    if (!cloud_Body || !cloud_Hand) Find();
}

void Skin_Cloud_Level::Find() {
    if (eng::Node* body = node().DeepFind("cloud_Body")) cloud_Body = body->GetComponent<eng::SkeletalAnimation>();
    if (eng::Node* hand = node().DeepFind("cloud_Hand")) cloud_Hand = hand->GetComponent<eng::SkeletalAnimation>();
}

void Skin_Cloud_Level::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void Skin_Cloud_Level::SetNormal() {
    if (eng::SkeletalAnimation* body = cloud_Body.Get()) body->SetAnimation(kTrack, "idle", true);
    if (eng::SkeletalAnimation* hand = cloud_Hand.Get()) hand->node().SetActive(false);
    // The hand goes back even though it is hidden, so it does not stay parented to the dropper's
    // anchor.
    ResetHandTrans();
}

void Skin_Cloud_Level::SetHandOn(eng::Node* handTrans) {
    if (eng::SkeletalAnimation* body = cloud_Body.Get()) body->SetAnimation(kTrack, "hold tight", true);
    if (eng::SkeletalAnimation* hand = cloud_Hand.Get()) {
        hand->node().SetActive(true);
        hand->SetAnimation(kTrack, "hold tight_F", true);
    }
    SetHandTrans(handTrans);
}

void Skin_Cloud_Level::ResetHandTrans() {
    if (eng::SkeletalAnimation* hand = cloud_Hand.Get()) hand->node().SetParent(GetNode(), true);
}

void Skin_Cloud_Level::SetHandTrans(eng::Node* handTrans) {
    eng::SkeletalAnimation* hand = cloud_Hand.Get();
    // A null anchor leaves the hand under its present parent.
    if (hand && handTrans) hand->node().SetParent(handTrans, true);
}
