/*
 * Turns a dropped item into a merge with the first live piece it touches. EnableDroper arms the
 * item; a contact then disarms it, starts a short move to the piece's place and recycles the
 * piece. When the move completes, FinishMerge makes the next-level piece there, reports it and
 * gives the item back. InitSet has to come first, since it stores the physics handles and the
 * creators that the later steps use. merging_ and serial_ tie the delayed finish to the merge that
 * began it.
 */
#include "play/AllPurposePM.h"

#include <any>
#include <map>
#include <string>

#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/Plumora.h"
#include "play/PlumoraParticleContainer.h"
#include "player/GlobalDataManager.h"

namespace {

// Without a particle manager or its container the merge simply goes on with no effect.
void PlayMergeEffect(int level, eng::Vec3 worldPos) {
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    if (effects && effects->UIPlumoraParticle) effects->UIPlumoraParticle->AddParticleByPosAndLevel(worldPos, level);
}

}  // namespace

// Both creators are kept as plain pointers and not owned, so they must outlive the item's use of
// them.
void AllPurposePM::InitSet(ICreater<AllPurposePM>* creater, IPlumoraCreater* plumoraCreater) {
    creater_ = creater;
    plumoraCreater_ = plumoraCreater;
    rigibody_ = eng::Handle<eng::Rigidbody2D>(GetNode()->GetComponent<eng::Rigidbody2D>());
    collider_ = eng::Handle<eng::CircleCollider2D>(GetNode()->GetComponent<eng::CircleCollider2D>());
}

// With speed, gravity and collider all off, the merge tween alone moves the item. isRun_ is left
// as it is; callers that end a run clear it themselves.
void AllPurposePM::DisabeDroper() {
    if (eng::Rigidbody2D* rb = rigibody_.Get()) {
        rb->SetVelocity({0, 0});
        rb->SetGravityScale(0);
    }
    if (eng::CircleCollider2D* c = collider_.Get()) c->SetEnabled(false);
}

void AllPurposePM::EnableDroper(eng::Vec2 velocity) {
    const GameSettingConfig* settings =
        ConfigController::Instance() ? ConfigController::Instance()->GetGameSettingConfig() : nullptr;
    if (eng::Rigidbody2D* rb = rigibody_.Get()) {
        rb->SetVelocity(velocity);
        rb->SetGravityScale(settings ? settings->gravityScale : GameSettingConfig{}.gravityScale);
    }
    if (eng::CircleCollider2D* c = collider_.Get()) c->SetEnabled(true);
    // Contacts are ignored until this is set, so an item that is merely shown or carried cannot
    // merge.
    isRun_ = true;
}

void AllPurposePM::Recycle() {
    if (creater_) creater_->Recycle(this);
}

void AllPurposePM::ResetState() {
    // A merge begun under serial 4 finds 5 here after the reset, so its FinishMerge returns even
    // if the completion still arrives.
    ++serial_;
    isRun_ = false;
    merging_ = false;
    moveTween_.Kill();
    DisabeDroper();
}

void AllPurposePM::OnContactEnter(const eng::Collision2D& contact) {
    if (GameMediation::m_GameState() != GameState::playing) return;
    eng::Node* other = contact.node;
    if (!other || !other->CompareTag(Plumora::kTag)) return;
    Plumora* piece = other->GetComponent<Plumora>();
    // Only the first touch merges: the item stops running at once, so a second contact in the same step
    // finds it spent.
    if (!piece || !piece->isCollider || !isRun_) return;
    piece->isCollider = false;
    isRun_ = false;
    OnContactEnterCallBack(piece);
}

void AllPurposePM::OnContactEnterCallBack(Plumora* piece) {
    if (!piece) return;
    const eng::Vec3 local = piece->node().GetLocalPosition();
    // The piece's local position becomes the item's local target, so both need parents that share
    // one local space. Depth is flattened to 0.
    const eng::Vec3 p{local.x, local.y, 0};
    // Copied now because the piece is recycled at the end of this method, well before the move
    // completes.
    const int level = piece->cur_level;
    DisabeDroper();
    merging_ = true;
    const std::uint32_t serial = serial_;
    eng::Handle<AllPurposePM> self(this);
    eng::Handle<eng::Node> n(GetNode());
    moveTween_ = eng::tween::To(
                     eng::Handle<eng::Object>(this), [n] { return n ? n->GetLocalPosition() : eng::Vec3{}; },
                     [n](eng::Vec3 v) {
                         if (n) n->SetLocalPosition(v);
                     },
                     p, kMoveTime)
                     .OnComplete([self, level, p, serial] {
                         if (AllPurposePM* item = self.Get()) item->FinishMerge(level, p, serial);
                     });
    // A draw from 0 to 2 compared with 1 gives each of the two sounds about an even chance.
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        PlayHooks::PlaySound2D(
            eng::Random::Range(0.0f, 2.0f) < 1 ? sounds->AllPurposePMMerge1() : sounds->AllPurposePMMerge2(), 1, false);
    GlobalDataManager* settings = GlobalDataManager::Instance();
    if (settings && settings->shake()) PlayHooks::PlayVibrate();
    if (onTrigger) onTrigger(piece);
    piece->Recycle(true);
}

void AllPurposePM::FinishMerge(int level, eng::Vec3 p, std::uint32_t serial) {
    if (serial != serial_ || !merging_) return;
    merging_ = false;
    GlobalDataManager* global = GlobalDataManager::Instance();
    const int maxLevel = global ? global->maxLevel : 11;
    const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig();
    const eng::Vec3 world = node().GetPosition();
    // With maxLevel 11, touching a level 10 piece makes a level 11 one and plays the biggest-piece
    // sound. Touching level 11 makes nothing: that piece already went at the contact, and only
    // sound and effect follow.
    if (level < maxLevel) {
        Plumora* made = plumoraCreater_ ? plumoraCreater_->GetANewPM(nullptr) : nullptr;
        if (level == maxLevel - 1 && sounds) PlayHooks::PlaySound2D(sounds->BiggestPm(), 1, false);
        PlayMergeEffect(level, world);
        if (made) made->CreateNewPlumoraByAni(level + 1, p, nullptr);
        if (customAction_) {
            std::map<std::string, std::any> report{{"level", std::any(level + 1)}, {"pos", std::any(world)}};
            customAction_(kReportKey, std::any(report));
        }
    } else {
        if (sounds) PlayHooks::PlaySound2D(sounds->BiggestPm(), 1, false);
        PlayMergeEffect(maxLevel, world);
    }
    // Last, because it hands the item back to its owner; the position, creator and custom action
    // have all been used by now.
    Recycle();
}
