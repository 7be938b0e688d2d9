/*
 * Shows one piece whose motion comes from the local physics and is steered by reported snapshots.
 * SetData starts a life in the pool: place, skin, collider, then body. UpdateLocal stores the
 * offset to a reported place, which FixedUpdate works off in small steps, while Update plays the
 * pop-in. PlaySR_BeHitAni runs a routine that ends by handing the image to its owner's Recycle.
 * The owner pointer and the record's id together tell whether the image still shows the same
 * piece.
 */
#include "duel/PlumoraImage.h"

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/IPMImgCreater.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "play/Plumora.h"
#include "play/PlumoraParticleContainer.h"
#include "play/SkinLoader.h"
#include "play/SkinOutline.h"
#include "play/Skin_Plumora.h"

namespace {
// A pop-in takes 0.25 s in all: 0.15 s growing past full size, then 0.1 s settling back to 1.
constexpr float kPopGrowTime = 0.15f, kPopSettleTime = 0.1f;
constexpr float kHitShakeCanvasUnits = 10;
constexpr float kHitSwell = 1.25f;  // without a curve: up to this and back
}  // namespace

// Copies what Fields lists. The record, owner, pop-in, pending correction and outlined images are
// not in it, so a clone starts without a piece.
PlumoraImage::PlumoraImage(const PlumoraImage& other) : Component(other) { eng::CopyFields(*this, other); }

void PlumoraImage::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void PlumoraImage::SetData(const PlumoraData& data, IPMImgCreater* owner, bool isNew, int skinID, eng::Vec2 local,
                           eng::Vec2 velocity) {
    pmData = data;
    owner_ = owner;
    GetNode()->SetLocalPosition({local.x, local.y, 0});
    GetNode()->SetLocalScale(1);
    // A reused image may still carry a pop-in or correction from its last piece, which would scale
    // or shift the new one.
    popTime_ = -1;
    correction_ = {};
    correctionLeft_ = 0;
    // Must come before SetCollider, which takes its radius from the width set here. With skinID -1
    // both skin and width stay as they were.
    if (skinID != -1) SetImage(data.level, skinID);
    SetCollider(data.level);
    eng::Rigidbody2D* body = rigibody.Get();
    if (!body) return;
    body->SetSimulated(true);
    body->SetAngularVelocity(0);
    if (isNew) {
        // Speed and gravity are both scaled by physicsRatio: at 0.5 the default start speed -4
        // becomes -2 and the start gravity 0.98 becomes 0.49.
        body->SetVelocity({0, startSpeed * physicsRatio});
        body->SetGravityScale(startGravity * physicsRatio);
    } else {
        body->SetVelocity(velocity);
        body->SetGravityScale(gravity * physicsRatio);
        // The merge result pops in from nothing.
        GetNode()->SetLocalScale(0);
        // Zero arms the pop-in and Update raises the scale from the next frame on. An image
        // without a body has returned above and simply appears at full size.
        popTime_ = 0;
    }
}

void PlumoraImage::UpdateLocal(const PMLocal& record, eng::Vec2 local, eng::Vec2 velocity) {
    pmData.x = record.x;
    pmData.y = record.y;
    pmData.vx = record.vx;
    pmData.vy = record.vy;
    // A report always describes a moment already past, so the offset is worked off bit by bit instead of
    // set at once: the one-frame jump back a falling piece would make otherwise is what players notice.
    const eng::Vec3 now = GetNode()->GetLocalPosition();
    // Measured from where the piece is now, so it replaces what was left of the previous
    // correction. Adding the two would count the remainder twice.
    correction_ = {local.x - now.x, local.y - now.y};
    correctionLeft_ = kCorrectionTime;
    if (eng::Rigidbody2D* body = rigibody.Get()) body->SetVelocity(velocity);
}

// Dropping the owner and the record also stops a running hit: at its next step the routine no
// longer finds its piece, puts the skin back and ends.
void PlumoraImage::ClearData() {
    pmData = {};
    owner_ = nullptr;
    popTime_ = -1;
    correction_ = {};
    correctionLeft_ = 0;
    if (eng::Rigidbody2D* body = rigibody.Get()) body->SetVelocity({0, 0});
}

void PlumoraImage::SetImage(int level, int skinID) {
    const ConfigController* config = ConfigController::Instance();
    const PlumoraSizeConfig* sizes = config ? config->GetPlumoraSizeConfig() : nullptr;
    const PlumoraSizeData* size = sizes ? sizes->Find(level) : nullptr;
    if (eng::RectTransform* rect = rectTransform.Get(); rect && size) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size->size);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size->size);
    }
    const auto* relation = TabrelConfigController::Instance()->GetTabrelPlumora_Skin_Level_RelationshipConfig();
    const auto* row = relation ? relation->GetByLevel(level) : nullptr;
    SkinLoader* slot = skinLoader.Get();
    // Without a skin slot or a relationship row for the level the new size still holds, but the
    // skin is left as it is.
    if (!slot || !row) return;
    slot->SetData(skinID, row->SkinType);
    eng::Node* shown = slot->GetTempobj();
    Skin_Plumora* face = shown ? shown->GetComponent<Skin_Plumora>() : nullptr;
    if (!face) {
        if (shown) ZelmorDebug::LogError("无法获取skin,检查获取的皮肤是否是拥有Skin_Plumora");
        return;
    }
    face->Init();
    face->ChangeToStay();
    // The skin takes its size from the rect, so the rect has to be resized first.
    if (eng::RectTransform* rect = rectTransform.Get()) face->SetSize({rect->GetWidth(), rect->GetHeight()});
}

void PlumoraImage::ShowOutline() { SkinOutline::Show(skinLoader.Get(), mat_Outline, tempSkin_Imgs); }

void PlumoraImage::HideOutline() {
    // The strength goes to 0 while tempSkin_Imgs still lists the images that wear the outline;
    // clearing the list first would leave nothing to reset.
    SkinOutline::SetStrength(0, mat_Outline, tempSkin_Imgs);
    SkinOutline::Hide(tempSkin_Imgs);
    tempSkin_Imgs.clear();
}

void PlumoraImage::SetCollider(int level) {
    eng::CircleCollider2D* c = collider.Get();
    if (!c) return;
    // The divisor is a little above 2, so the circle lies just inside the image: a width of 102
    // gives a radius of 50, not 51.
    if (eng::RectTransform* rect = rectTransform.Get()) c->SetRadius(rect->GetWidth() / kRadiusDivisor);
    c->SetEnabled(true);
    if (eng::Rigidbody2D* body = rigibody.Get()) body->SetMass(mess_Mul * static_cast<float>(level));
    // The thresholds belong to the upper group: a level equal to midLevel already takes the mid
    // material, one equal to bigLevel the big one.
    if (level < GameMediation::midLevel)
        c->SetSharedMaterial(Plumora::Plumora_small_PhysicMat);
    else if (level < GameMediation::bigLevel)
        c->SetSharedMaterial(Plumora::Plumora_mid_PhysicMat);
    else
        c->SetSharedMaterial(Plumora::Plumora_big_PhysicMat);
}

// With the physics steps, so a frame without a step does not show the correction alone (a hop back).
void PlumoraImage::FixedUpdate() { Correct(eng::Time::fixedDeltaTime()); }

void PlumoraImage::Update() {
    if (popTime_ < 0) return;
    popTime_ += eng::Time::deltaTime();
    float scale = 1;
    if (popTime_ < kPopGrowTime) {
        // With plumor_Expand at 1.1 the scale is 0.55 after 0.075 s, 1.1 at 0.15 s, 1.05 at 0.2 s
        // and 1 from 0.25 s, where the timer goes back to negative.
        scale = plumor_Expand * popTime_ / kPopGrowTime;
    } else if (popTime_ < kPopGrowTime + kPopSettleTime) {
        scale = plumor_Expand + (1 - plumor_Expand) * (popTime_ - kPopGrowTime) / kPopSettleTime;
    } else {
        popTime_ = -1;
    }
    GetNode()->SetLocalScale(scale);
}

void PlumoraImage::Correct(float dt) {
    if (correctionLeft_ <= 0 || dt <= 0) return;
    // Dividing by the time left gives equal steps: for an offset of 10 and dt 0.02, the first step
    // is 10 * 0.02 / 0.25 = 0.8 and the next 9.2 * 0.02 / 0.23 = 0.8. The cap at 1 keeps the last
    // step from overshooting.
    const float share = std::min(1.f, dt / correctionLeft_);
    const eng::Vec2 step{correction_.x * share, correction_.y * share};
    correction_ = {correction_.x - step.x, correction_.y - step.y};
    correctionLeft_ -= dt;
    if (correctionLeft_ <= 0) correction_ = {};
    const eng::Vec3 at = GetNode()->GetLocalPosition();
    // Moves from the current position, so the correction adds to what the physics did and does not
    // override it.
    GetNode()->SetLocalPosition({at.x + step.x, at.y + step.y, at.z});
}

void PlumoraImage::PlaySR_BeHitAni(std::function<void()> onEnd) {
    hitRunning_ = true;
    // The id is taken now, while the record is still this piece's; the routine compares against it
    // after each wait.
    StartRoutine(HitAnimation(eng::Handle<PlumoraImage>(this), pmData.ID(), std::move(onEnd)));
}

eng::Routine PlumoraImage::HitAnimation(eng::Handle<PlumoraImage> self, std::string id, std::function<void()> onEnd) {
    // Pooled: a recycled image may already show another piece.
    auto current = [&]() -> PlumoraImage* {
        PlumoraImage* me = self.Get();
        return me && me->owner_ && me->pmData.ID() == id ? me : nullptr;
    };
    auto slotNode = [](PlumoraImage* me) -> eng::Node* { return me->skinLoader ? me->skinLoader->GetNode() : nullptr; };
    auto putBack = [&](PlumoraImage* me) {
        // Undoes outline, scale and offset whatever piece the image shows by now, since a recycled
        // image would otherwise pass the hit's look on to its next piece.
        me->HideOutline();
        if (eng::Node* slot = slotNode(me)) {
            slot->SetLocalScale(1);
            slot->SetLocalPosition({0, 0, 0});
        }
        me->hitRunning_ = false;
    };
    const auto* settings = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    const float scaleTime = settings ? settings->SRBeHitScaleTime() : 0;
    const float shakeTime = settings ? settings->SRBeHitShakeTime() : 0;
    if (PlumoraImage* me = current()) me->ShowOutline();
    float t = 0;
    while (t < scaleTime) {
        // Asked anew on each pass, because the image may have been recycled or destroyed during
        // the yield. A scale time of 0 skips the loop, so the division below never meets it.
        PlumoraImage* me = current();
        if (!me) {
            if (self) putBack(self.Get());
            co_return;
        }
        t += eng::Time::deltaTime();
        const float k = std::clamp(t / scaleTime, 0.f, 1.f);
        // Without a curve the half sine gives 1 at the start, 1.25 at k = 0.5 and 1 again at the
        // end.
        const float s =
            me->curve_Scale ? me->curve_Scale->Evaluate(k) : 1 + (kHitSwell - 1) * std::sin(k * 3.14159265f);
        if (eng::Node* slot = slotNode(me)) slot->SetLocalScale(s);
        SkinOutline::SetStrength(me->curve_MatBlink ? me->curve_MatBlink->Evaluate(k) : std::sin(k * 3.14159265f),
                                 me->mat_Outline, me->tempSkin_Imgs);
        co_yield nullptr;
    }
    if (PlumoraImage* me = current())
        if (eng::Node* slot = slotNode(me)) slot->SetLocalScale(1);
    t = 0;
    while (t < shakeTime) {
        PlumoraImage* me = current();
        if (!me) {
            if (self) putBack(self.Get());
            co_return;
        }
        t += eng::Time::deltaTime();
        if (eng::Node* slot = slotNode(me)) {
            const eng::Vec3 scale = me->GetNode()->GetLossyScale();
            // Dividing by the world scale keeps the shake equally wide on screen however small the
            // copy is: at a scale of 0.5 the range is 20 local units. The lower bound guards
            // against a scale of 0.
            const float unit = kHitShakeCanvasUnits / std::max(1e-6f, std::max(std::fabs(scale.x), std::fabs(scale.y)));
            slot->SetLocalPosition({Utils::GetRandom(0.0f, unit), Utils::GetRandom(0.0f, unit), 0});
        }
        co_yield nullptr;
    }
    PlumoraImage* me = current();
    if (!me) {
        if (self) putBack(self.Get());
        co_return;
    }
    // The skin is restored and the effect placed before Recycle, after which position and level
    // may no longer be this piece's. onEnd is called on this full run and not on the early exits
    // above.
    putBack(me);
    if (ParticleManager* fx = ParticleManager::InstanceNotAutoCreate())
        if (fx->UIPlumoraParticle)
            fx->UIPlumoraParticle->AddParticleByPosAndLevel(me->GetNode()->GetPosition(), me->Level());
    if (IPMImgCreater* owner = me->owner_) owner->Recycle(me);
    if (onEnd) onEnd();
}
