/*
 * Moves one named bone in a circle around the place it had at Start, and passes the T key to the
 * virtual OnKey, which the derived class replaces.
 */
#include "level/editor/TorvelBoneCtr.h"

#include <cmath>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void TorvelBoneCtr::Start() {
    skeletonAnimation = eng::Handle<eng::SkeletalAnimation>(GetComponent<eng::SkeletalAnimation>());
    const eng::Vec2* bone = skeletonAnimation ? skeletonAnimation->FindBonePosition(ctrName) : nullptr;
    hasBone = bone != nullptr;
    // Taken once, because Update overwrites the bone; reading it again later would make the centre
    // drift.
    if (bone) startPos = *bone;
}

void TorvelBoneCtr::Update() {
    eng::SkeletalAnimation* figure = skeletonAnimation.Get();
    if (!figure) return;
    if (eng::Vec2* bone = hasBone ? figure->FindBonePosition(ctrName) : nullptr) {
        // At t = 0 the offset is (0, mul), and one turn takes 2 pi seconds, about 6.28.
        const float t = static_cast<float>(eng::Time::realtimeSinceStartup());
        *bone = {startPos.x + std::sin(t) * mul, startPos.y + std::cos(t) * mul};
    }
    if (eng::Input::GetKeyDown(eng::Key::T)) OnKey(*figure);
}

void TorvelBoneCtr::OnKey(eng::SkeletalAnimation& figure) {
    const auto& data = figure.GetData();
    const int skins = data ? static_cast<int>(data->skins.size()) : 0;
    // A figure without data or skins keeps its look, as there is no index to draw.
    if (skins > 0) figure.SetSkin(eng::Random::Range(0, skins));
    figure.SetSlotsToSetupPose();
}

void TorvelBoneSoltCtr::OnKey(eng::SkeletalAnimation& figure) { figure.SetAttachment(kSlot, kAttachment); }
