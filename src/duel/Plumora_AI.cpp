/*
 * Numbers the computer opponent's pieces and reports what merging does to them. SetPlumora numbers
 * the piece and announces a merge product, OnBeforeMerge announces the absorbed piece's removal,
 * and OnAfterMerge announces the merge itself. The reports go to the box that LocalBox finds
 * through the owner, so a piece without an owner still plays but reports nothing.
 */
#include "duel/Plumora_AI.h"

#include "config/ConfigController.h"
#include "duel/IDuelOwner.h"
#include "duel/IPMServerMethodsInterface.h"
#include "duel/PMEvent.h"
#include "duel/rules/DuelRules.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"

void Plumora_AI::Awake() {
    Plumora::Awake();
    // A body assigned beforehand is kept; otherwise the piece's own rigid body serves.
    if (!body) body = rigibody;
}

void Plumora_AI::RemapReferences(const eng::CloneMap& map) {
    Plumora::RemapReferences(map);
    body = map.Remap(body);
}

IPMServerMethodsInterface* Plumora_AI::LocalBox() const { return owner ? owner->OpponentBox() : nullptr; }

eng::Vec2 Plumora_AI::GetSpeed() const {
    eng::Rigidbody2D* rb = body ? body.Get() : rigibody.Get();
    return rb ? rb->GetVelocity() : eng::Vec2{};
}

eng::Vec2 Plumora_AI::NetLocal() const {
    const eng::Vec3 p = GetNode()->GetLocalPosition();
    return DuelBoxFrame::Of(frame).ToNet({p.x, p.y});
}

eng::Vec2 Plumora_AI::NetVelocity() const {
    return DuelBoxFrame::Of(frame).VelocityToNet(GetSpeed());
}

void Plumora_AI::SetPlumora(int level, bool isNew) {
    // The number must be taken before the report below and before the base class sets the level,
    // because both belong to the new number.
    if (owner) id = owner->PieceIds().NextBot();
    // Only a merge product is announced here; a piece set with isNew true is numbered but not
    // reported.
    if (!isNew)
        if (IPMServerMethodsInterface* box = LocalBox()) {
            PlumoraData data;
            data.Init(id, level, NetLocal(), NetVelocity(), true);
            box->OnPlumoraGenerate(data, false);
        }
    Plumora::SetPlumora(level, isNew);
}

void Plumora_AI::OnBeforeMerge(Plumora* otherPm) {
    Plumora::OnBeforeMerge(otherPm);
    auto* other = dynamic_cast<Plumora_AI*>(otherPm);
    mergedOtherId_ = other ? other->id : 0;
    if (IPMServerMethodsInterface* box = LocalBox(); box && other) box->OnPlumoraDestroy(other->IdStr());
}

void Plumora_AI::OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool /*isAutoCountData*/) {
    Plumora::OnAfterMerge(otherPm, newPm, IsPlayersPiece());
    if (!newPm || !owner) return;
    // The report carries the side's new total, not the gain: with 6 seconds so far and 2 for this
    // level it sends 8.
    const int total = owner->OtherBonusSeconds() + owner->Rules().BonusSeconds(newPm->cur_level);
    if (IPMServerMethodsInterface* box = LocalBox())
        box->OnPlumoraMerge(std::to_string(mergedOtherId_), IdStr(), total);
    GlobalDataManager* g = GlobalDataManager::Instance();
    // Only a running duel can be ended; a merge finishing after the end reports nothing.
    if (!g || !owner->Rules().IsTopLevel(newPm->cur_level) || !owner->DuelPlaying()) return;
    PMEvent& own = owner->OwnSide();
    if (!own.GameLocalOver.Empty())
        own.GameLocalOver.Invoke({.Score = g->score(),
                                  .IsOtherPlayerLeave = owner->OtherLeft(),
                                  .IsLocalWin = false,
                                  .gameWinType = GameWinType::MergePlumora});
}
