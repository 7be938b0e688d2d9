#include "duel/Plumora_AI.h"

#include "config/ConfigController.h"
#include "duel/PMRumoMgr.h"
#include "duel/PlumoraOnline.h"
#include "duel/ShowBoxModel.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"

void Plumora_AI::Awake() {
    Plumora::Awake();
    if (!body) body = rigibody;
}

void Plumora_AI::RemapReferences(const eng::CloneMap& map) {
    Plumora::RemapReferences(map);
    body = map.Remap(body);
}

ShowBoxModel* Plumora_AI::LocalBox() {
    PMRumoMgr* m = PMRumoMgr::InstanceNotAutoCreate();
    return m ? m->otherBoxModelData.showBoxModel.Get() : nullptr;
}

eng::Vec2 Plumora_AI::GetSpeed() const {
    eng::Rigidbody2D* rb = body ? body.Get() : rigibody.Get();
    return rb ? rb->GetVelocity() : eng::Vec2{};
}

eng::Vec2 Plumora_AI::NetLocal() const {
    const eng::Vec3 p = GetNode()->GetLocalPosition();
    return PlumoraOnline::ToNet({p.x, p.y});
}

eng::Vec2 Plumora_AI::NetVelocity() const {
    const eng::Vec2 v = GetSpeed();
    return {v.x * PlumoraOnline::netScale, v.y * PlumoraOnline::netScale};
}

void Plumora_AI::SetPlumora(int level, bool isNew) {
    id = ++PmCount;
    if (!isNew)
        if (ShowBoxModel* box = LocalBox()) {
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
    if (ShowBoxModel* box = LocalBox(); box && other) box->OnPlumoraDestroy(other->IdStr());
}

void Plumora_AI::OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool /*isAutoCountData*/) {
    Plumora::OnAfterMerge(otherPm, newPm, IsPlayersPiece());
    if (!newPm) return;
    PMRumoMgr* m = PMRumoMgr::InstanceNotAutoCreate();
    if (!m) return;
    const int total = m->otherBoxModelData.mergeTime + m->rules.BonusSeconds(newPm->cur_level);
    if (ShowBoxModel* box = LocalBox()) box->OnPlumoraMerge(std::to_string(mergedOtherId_), IdStr(), total);
    GlobalDataManager* g = GlobalDataManager::Instance();
    // Only a running duel can be ended; a merge finishing after the end reports nothing.
    if (!g || !m->rules.IsTopLevel(newPm->cur_level) || m->OnlineState() != GameOnlineState::playing) return;
    if (!m->pMEvent.GameLocalOver.Empty())
        m->pMEvent.GameLocalOver.Invoke({.Score = g->score(),
                                         .IsOtherPlayerLeave = m->IsOtherLeavedRoom(),
                                         .IsLocalWin = false,
                                         .gameWinType = GameWinType::MergePlumora});
}
