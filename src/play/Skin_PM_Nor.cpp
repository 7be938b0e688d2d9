/*
 * Drives a FaceExpression through the base operations, ticking it only while face updates are on.
 */
#include "play/Skin_PM_Nor.h"

#include "engine/scene/Node.h"

Skin_PM_Nor::Skin_PM_Nor(const Skin_PM_Nor& other)
    : Skin_PMBase(other), emojiTime_Min(other.emojiTime_Min), emojiTime_Max(other.emojiTime_Max) {
    // The base copy leaves watched_ null, so the clone names its own face.
    WatchFace(face_);
}

void Skin_PM_Nor::Init() {
    if (isInit || !GetNode()) return;
    face_.Init(node(), emojiTime_Min, emojiTime_Max);
    isInit = true;
}

void Skin_PM_Nor::Update() {
    if (isEnableFaceUpdate_) face_.Tick();
    RefreshUpdateIdle();
}
