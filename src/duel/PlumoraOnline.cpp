/*
 * Extends the plain piece so that its owner's side announces what happens to it in a duel.
 * SetPlumora draws an id and reports pieces that are not new, OnBeforeMerge reports the piece
 * about to vanish and keeps its id, and OnAfterMerge books the bonus, sends the merge notice and
 * starts the score flight. Without an owner the plain behaviour remains.
 */
#include "duel/PlumoraOnline.h"

#include <string>

#include "duel/IDuelOwner.h"
#include "duel/PMEvent.h"
#include "duel/rules/DuelRules.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "player/GlobalDataManager.h"
#include "services/PlumoraEvent.h"

eng::Vec2 PlumoraOnline::NetLocal() const {
    const eng::Vec3 p = GetNode()->GetLocalPosition();
    return Frame().ToNet({p.x, p.y});
}

eng::Vec2 PlumoraOnline::NetVelocity() const {
    // A piece without a body reports zero velocity.
    const eng::Vec2 v = rigibody ? rigibody->GetVelocity() : eng::Vec2{};
    return Frame().VelocityToNet(v);
}

void PlumoraOnline::SetPlumora(int level, bool isNew) {
    if (!owner) {
        Plumora::SetPlumora(level, isNew);
        return;
    }
    // Drawn at every set-up, so a pooled piece never goes on under the id of its former life.
    id = owner->PieceIds().NextOwn();
    if (!isNew) {
        PMEvent& events = owner->OwnSide();
        if (!events.PlumoraGenerate.Empty()) {
            PlumoraData data;
            data.Init(id, level, NetLocal(), NetVelocity(), true);
            events.PlumoraGenerate.Invoke(data, false);
        }
        GlobalDataManager* g = GlobalDataManager::Instance();
        if (g && owner->Rules().IsTopLevel(level)) {
            // The time is noted even when nobody listens for GameLocalOver, since the event below
            // needs it too.
            const int madeAtMs = owner->NoteOwnTopPiece();
            if (!events.GameLocalOver.Empty())
                events.GameLocalOver.Invoke({.Score = g->score(),
                                             .IsOtherPlayerLeave = owner->OtherLeft(),
                                             .IsLocalWin = true,
                                             .gameWinType = GameWinType::MergePlumora});
            PlumoraEvent::Player_pvp_Plumora_Time(madeAtMs);
        }
    }
    Plumora::SetPlumora(level, isNew);
}

void PlumoraOnline::OnBeforeMerge(Plumora* otherPm) {
    Plumora::OnBeforeMerge(otherPm);
    auto* other = dynamic_cast<PlumoraOnline*>(otherPm);
    // The removed piece goes back to the pool at once and may come out again as this merge's product, with
    // a new id: its own id is kept here for the merge notice.
    mergedOtherId_ = other ? other->id : 0;
    if (owner && other) owner->OwnSide().PlumoraDestroy.Invoke(std::to_string(other->id));
}

void PlumoraOnline::OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool /*isAutoCountData*/) {
    // Passes true whatever the caller gave, so the third parameter has no effect here.
    Plumora::OnAfterMerge(otherPm, newPm, true);
    // Two top-level pieces make nothing: no bonus, notice or flight without a new piece.
    if (!newPm || !owner) return;
    const DuelBoxFrame& box = Frame();
    const int earned = owner->AddOwnMerge(newPm->cur_level);
    if (box.onBonusSeconds) box.onBonusSeconds(earned);
    // Names the two merged pieces, not the product. The bonus seconds are read after AddOwnMerge,
    // so this merge is already booked.
    owner->OwnSide().PlumoraMerge.Invoke(std::to_string(mergedOtherId_), std::to_string(id),
                                         owner->OwnBonusSeconds());
    // Products below bigLevel get their bonus and notice but no flight, and onScoreLanded is not
    // called for them.
    if (newPm->cur_level < GameMediation::bigLevel) return;
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    eng::Node* target = box.scoreTarget ? box.scoreTarget() : nullptr;
    // When no flight can start, the landing callback runs at once, so whatever waits for it still
    // happens.
    if (!effects || !effects->UIBezierParticle || !target) {
        if (box.onScoreLanded) box.onScoreLanded();
        return;
    }
    const float bend = static_cast<float>(eng::Random::Range(0.9f, 1.1f));
    // The sign follows the product's side: right of the anchor the bend is 0.9 to 1.1, otherwise
    // -1.1 to -0.9.
    const float side = newPm->rectTransform && newPm->rectTransform->GetAnchoredPosition().x > 0 ? 1.f : -1.f;
    // Copied because the flight calls it after this method has returned.
    auto landed = box.onScoreLanded;
    effects->UIBezierParticle->StartParticle_ScoreParticle(newPm->GetNode()->GetPosition(), target->GetPosition(),
                                                           {0, 0, side * bend}, kFlightWalkTime, kFlightStopTime,
                                                           landed, {});
}
