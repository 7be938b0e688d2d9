/*
 * Decides what happens when a piece carrying one of four merge buffs completes a merge. OnInit
 * reads the tunable numbers and, for two of the buffs, OnRun measures a radius from the carrier.
 * After the merge, one handler serves a plain partner and the other picks a combined effect from
 * the type of the partner's own merge buff. Each handler ends with Finish(), after its effect has
 * been started.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "level/Buff_SpecialGrape.h"
#include "level/Buff_SpecialLemon.h"
#include "level/Buff_SpecialOrange.h"
#include "level/Buff_SpecialStrawberry.h"
#include "level/Plumora_Level.h"

namespace {

eng::Vec2 XY(eng::Vec3 v) { return {v.x, v.y}; }

// Gives null when there is no partner, no current merge buff or a buff of another type, so the
// handlers can try one type after another in an if chain.
template <class T>
T* PartnerBuff(Plumora_Level* other) {
    return other ? dynamic_cast<T*>(other->GetNowMergeBuff()) : nullptr;
}

}  // namespace

void Buff_SpecialGrape::OnInit() {
    Buff_Merge_PMLevelBase::OnInit();
    boomRadiusMul = FloatParam("boomRadiusMul", kDefaultRadiusMul);
}

void Buff_SpecialGrape::OnRun() {
    Buff_Merge_PMLevelBase::OnRun();
    Plumora* pm = buff_PMLevel ? buff_PMLevel->plumora() : nullptr;
    boomRadius = pm && pm->_collider ? pm->_collider->GetRadius() : 0;
}

void Buff_SpecialGrape::OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level*, Plumora_Level*) {
    CircleBomb(XY(WorldPos()), BlastRadius(), 2);
    Finish();
}

void Buff_SpecialGrape::OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) {
    if (auto* s = PartnerBuff<Buff_SpecialStrawberry>(other))
        FireCopter_CircleBomb(WorldPos(), s->copterNum, BlastRadius(), me, other, nullptr);
    else if (auto* g = PartnerBuff<Buff_SpecialGrape>(other))
        CircleBomb_Stronger1(XY(WorldPos()), (g->boomRadius + boomRadius) * 0.5f * boomRadiusMul * 2, 2);
    else if (PartnerBuff<Buff_SpecialLemon>(other))
        CrossBomb_3Mul(XY(WorldPos()), 0);
    else if (PartnerBuff<Buff_SpecialOrange>(other))
        AllPMBeSame_CircleBomb(other, BlastRadius());
    // Reached even when no branch matched, so an unlisted partner buff still ends this one,
    // without a blast.
    Finish();
}

void Buff_SpecialLemon::OnInit() {
    Buff_Merge_PMLevelBase::OnInit();
    boomRadiusMul = FloatParam("boomRadiusMul", kDefaultRadiusMul);
}

void Buff_SpecialLemon::OnRun() {
    Buff_Merge_PMLevelBase::OnRun();
    boomRadius = buff_PMLevel ? buff_PMLevel->checkRoundRadius() : 0;
}

void Buff_SpecialLemon::OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level*, Plumora_Level*) {
    CrossBomb(XY(WorldPos()));
    Finish();
}

// The copter count comes from the strawberry partner, while the orange case passes the partner
// because that piece carries the orange buff.
void Buff_SpecialLemon::OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) {
    if (auto* s = PartnerBuff<Buff_SpecialStrawberry>(other))
        FireCopter_CrossBomb(WorldPos(), s->copterNum, me, other, nullptr);
    else if (PartnerBuff<Buff_SpecialGrape>(other))
        CrossBomb_3Mul(XY(WorldPos()), 0);
    else if (PartnerBuff<Buff_SpecialLemon>(other))
        CrossBomb_Double(XY(WorldPos()));
    else if (PartnerBuff<Buff_SpecialOrange>(other))
        AllPMBeSame_CrossBomb(other);
    Finish();
}

void Buff_SpecialOrange::OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level*) {
    AllPMBeSame(me);
    Finish();
}

// The piece handed to the AllPMBeSame calls is the orange carrier: `me` here, `other` in the
// handlers of the other three buffs. The strawberry pairing also passes the carrier's level, or 0
// without a piece, and the strawberry buff's id.
void Buff_SpecialOrange::OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) {
    if (auto* s = PartnerBuff<Buff_SpecialStrawberry>(other))
        AllPMBeSame_FireCopter(me, me ? me->cur_level : 0, s->id());
    else if (auto* g = PartnerBuff<Buff_SpecialGrape>(other))
        AllPMBeSame_CircleBomb(me, g->BlastRadius());
    else if (PartnerBuff<Buff_SpecialLemon>(other))
        AllPMBeSame_CrossBomb(me);
    else if (PartnerBuff<Buff_SpecialOrange>(other))
        AllPMBeSame_UpBomb(me);
    Finish();
}

void Buff_SpecialStrawberry::OnInit() {
    Buff_Merge_PMLevelBase::OnInit();
    copterNum = IntParam("copterNum", kDefaultCopters);
    LevelModeItemid = IntParam("LevelModeItemid", 0);
    // Used in place of copterNum when two strawberries merge; the two counts are not added
    // together.
    copterMergeNum = IntParam("copterMergeNum", kDefaultCopters);
}

void Buff_SpecialStrawberry::OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level*) {
    FireCopter(WorldPos(), copterNum, me, nullptr, nullptr);
    Finish();
}

// Paired with a grape or a lemon, this side sends a single copter that carries the partner's
// blast, whatever copterNum says.
void Buff_SpecialStrawberry::OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) {
    if (PartnerBuff<Buff_SpecialStrawberry>(other))
        FireCopter(WorldPos(), copterMergeNum, me, nullptr, nullptr);
    else if (auto* g = PartnerBuff<Buff_SpecialGrape>(other))
        FireCopter_CircleBomb(WorldPos(), 1, g->BlastRadius(), me, other, nullptr);
    else if (PartnerBuff<Buff_SpecialLemon>(other))
        FireCopter_CrossBomb(WorldPos(), 1, me, other, nullptr);
    else if (PartnerBuff<Buff_SpecialOrange>(other))
        AllPMBeSame_FireCopter(other, other ? other->cur_level : 0, id());
    Finish();
}
