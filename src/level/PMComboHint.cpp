/*
 * Picks a spot where a combo could start and plays a timed hint on it. TryHint filters the pieces,
 * settles on a buffed partner or a chain, and hands the list to StartAnimation, which prepares the
 * ghost skin and stores handles to the circled pieces. Update then runs Step while running_ is
 * set, and Step rereads the positions on each call, so the hint follows pieces that still move.
 * The hint ends when the timer runs out, when a circled piece goes away or when StopHint is
 * called.
 */
#include "level/PMComboHint.h"

#include <cmath>

#include "config/ConfigController.h"
#include "config/PlumoraSizeConfig.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "level/MergeBuffHandler.h"
#include "level/Plumora_Level.h"
#include "play/SkinLoader.h"
#include "play/Skin_Plumora.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

// Gives 0 for a null piece or one without a collider, so callers can use the result unchecked.
float Radius(const Plumora* pm) {
    const eng::CircleCollider2D* c = pm ? pm->_collider.Get() : nullptr;
    return c ? c->GetRadius() : 0;
}

// The cast yields null both for a null piece and for one that is not a Plumora_Level, so either
// counts as having no buff.
bool HasMergeBuff(const Plumora* pm) {
    auto* level = dynamic_cast<const Plumora_Level*>(pm);
    return level && level->mergeBuffHandler && level->mergeBuffHandler->count() > 0;
}

}  // namespace

// The timer, the current hint and isAwake_ start from their defaults, so a copy has to go through
// its own Awake before it can show a hint. The default constructor does not run here, hence the
// separate WantUpdate.
PMComboHint::PMComboHint(const PMComboHint& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void PMComboHint::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// A child that is not found leaves its handle as it was. img_TipLine is not looked up here.
void PMComboHint::Find() {
    if (eng::Node* n = node().FindChild("CusPosCircleCtr")) cusPosCircleCtr = n->GetComponent<CusPosCircleCtr>();
    if (eng::Node* n = node().FindChild("canvasGroup")) canvasGroup = n->GetComponent<eng::CanvasGroup>();
    if (eng::Node* n = node().DeepFind("skin_TipPM")) skin_TipPM = n->GetComponent<SkinLoader>();
}

// Without a settings row the defaults of 3 half turns at speed 1 stay. isAwake_ is set last and
// opens TryHint and StopHint.
void PMComboHint::Awake() {
    tempList_FindCombos.clear();
    if (const auto* settings = TabrelConfigController::Instance()->GetLB_GameSettingConfig()) {
        ani_PI_Num = settings->PMComboHintAniPINum();
        ani_Speed = settings->PMComboHintAniSpeed();
    }
    isAwake_ = true;
}

// Casts three upward rays at local x offsets of minus half the shooter's radius, 0 and plus half
// of it: for a radius of 0.4 these are -0.2, 0 and 0.2. One hit on _lineLayerMask is enough to
// block. A null target counts as not blocked.
bool PMComboHint::IsBlockedAbove(const Plumora* shooter, const Plumora* target) const {
    if (!target) return false;
    // Without a waiting piece the rays start from the target's middle only.
    const float half = shooter ? Radius(shooter) * 0.5f : 0;
    for (int i = -1; i <= 1; ++i) {
        const eng::Vec3 from = target->node().TransformPoint({half * i, Radius(target) + kRayLift, 0});
        if (eng::PhysicsWorld::Of(target->node())
                .Raycast({from.x, from.y}, {0, 1}, eng::kInfiniteDistance, _lineLayerMask))
            return true;
    }
    return false;
}

// Depth-first search for the longest run of levels that rise by one. A call at maxIndex returns
// just its own piece, so a search from 1 to 5 yields at most 5 pieces. Links are not tested for
// being reachable from above; TryHint tests that for the start alone.
std::vector<Plumora_Level*> PMComboHint::FindCombos(Plumora_Level* piece, int nowIndex, int maxIndex) const {
    std::vector<Plumora_Level*> best;
    if (!piece) return best;
    if (nowIndex < maxIndex) {
        const eng::Vec3 centre = piece->node().GetPosition();
        const eng::Vec3 edge = piece->node().TransformPoint({Radius(piece) + kSearchMargin, 0, 0});
        const float worldRadius = std::fabs(edge.x - centre.x);
        for (eng::Collider2D* c :
             eng::PhysicsWorld::Of(piece->node()).OverlapCircleAll({centre.x, centre.y}, worldRadius)) {
            auto* next = c ? c->node().GetComponent<Plumora_Level>() : nullptr;
            // Demanding exactly the next level also keeps the recursion from coming back to a
            // piece already in the chain.
            if (!next || next == piece || next->cur_level != piece->cur_level + 1) continue;
            ++nowIndex;
            std::vector<Plumora_Level*> found = FindCombos(next, nowIndex, maxIndex);
            // Strictly longer, so of two equal runs the one found first stays.
            if (found.size() > best.size()) best = std::move(found);
        }
    }
    // The piece goes in after its successors, which gives the far-end-first order: level 2
    // touching 3 touching 4 returns 4, 3, 2.
    best.push_back(piece);
    return best;
}

// The cheap state checks come first, so rays are cast just for active pieces with an enabled
// collider and iscCollided set. The waiting piece itself is excluded.
bool PMComboHint::Eligible(Plumora_Level* pm, Plumora* shooter) const {
    if (!pm || pm == shooter || !pm->node().ActiveInHierarchy()) return false;
    const eng::CircleCollider2D* c = pm->_collider.Get();
    if (!c || !c->IsEnabled() || !pm->iscCollided) return false;
    return !IsBlockedAbove(shooter, pm);
}

// Tries three choices in order: a buffed piece when the waiting piece is buffed too, then a piece
// of the same level when exactly one of the two has a buff, then the longest chain. Without a
// waiting piece the chain is the sole choice.
void PMComboHint::TryHint(const std::vector<Plumora*>& pieces, Plumora* cloudNowPM) {
    if (!isAwake_) return;
    std::vector<Plumora_Level*> eligible;
    for (Plumora* p : pieces)
        if (auto* pm = dynamic_cast<Plumora_Level*>(p); Eligible(pm, cloudNowPM)) eligible.push_back(pm);
    if (cloudNowPM) {
        const bool b = HasMergeBuff(cloudNowPM);
        Plumora_Level* remembered = nullptr;
        for (Plumora_Level* pm : eligible) {
            const bool c = HasMergeBuff(pm);
            // Two buffs match whatever the levels are, so this ends the search at once.
            if (b && c) {
                StartAnimation({pm}, cloudNowPM);
                return;
            }
            // Remembered instead of started, because a piece later in the list may still give the
            // stronger match of two buffs.
            if (b != c && pm->cur_level == cloudNowPM->cur_level && !remembered) remembered = pm;
        }
        if (remembered) {
            StartAnimation({remembered}, cloudNowPM);
            return;
        }
    }
    std::vector<Plumora_Level*> chain;
    for (Plumora_Level* pm : eligible) {
        // With a waiting piece the chain has to begin at its level; without one, each eligible
        // piece may be the start.
        if (cloudNowPM && pm->cur_level != cloudNowPM->cur_level) continue;
        std::vector<Plumora_Level*> found = FindCombos(pm);
        if (found.size() > chain.size()) chain = std::move(found);
    }
    // A lone piece has no next link, so it is no combo. The empty list then makes StartAnimation
    // hide the hint.
    if (chain.size() < 2) chain.clear();
    // Without a chain no ghost is wanted, so null skips loading its skin.
    StartAnimation(chain, chain.empty() ? nullptr : cloudNowPM);
}

void PMComboHint::StartAnimation(const std::vector<Plumora_Level*>& list, Plumora* cloudNowPM) {
    // Drawn over the pieces, which join the box after the hint.
    node().SetAsLastSibling();
    ResetShow();
    if (cloudNowPM) {
        // Step leaves the ghost partly faded, so the old skin gets its full opacity back before
        // the handle lets go of it.
        if (Skin_Plumora* old = skin.Get()) old->SetFade(1);
        skin = nullptr;
        SkinLoader* slot = skin_TipPM.Get();
        PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
        const cfg::SkinData* row = record ? record->GetPlumoraNowSkinSave(cloudNowPM->cur_level) : nullptr;
        if (slot && row) {
            slot->SetData(row->SkinType);
            eng::Node* shown = slot->GetTempobj();
            skin = shown ? shown->GetComponent<Skin_Plumora>() : nullptr;
        }
        const PlumoraSizeConfig* sizes =
            ConfigController::Instance() ? ConfigController::Instance()->GetPlumoraLevelSizeConfig() : nullptr;
        const PlumoraSizeData* size = sizes ? sizes->Find(cloudNowPM->cur_level) : nullptr;
        if (Skin_Plumora* ghost = skin.Get(); ghost && size) {
            ghost->Init();
            const float s = size->size * sizes->PMSizeMul;
            ghost->SetSize({s, s});
        }
    }
    // Handles replace the raw pointers because pieces can merge away while the hint runs; Step
    // tests them on each call.
    tempList_FindCombos.clear();
    for (Plumora_Level* pm : list) tempList_FindCombos.emplace_back(pm);
    running_ = !tempList_FindCombos.empty();
    ani_Timer = 0;
    // An empty list undoes what ResetShow switched on above.
    if (!running_) ResetHide();
}

void PMComboHint::StopHint() {
    if (!isAwake_) return;
    running_ = false;
    ResetHide();
}

void PMComboHint::Update() {
    if (running_) Step(eng::Time::deltaTime());
}

// Draws the state for the current timer and advances the timer at the end, so the first call shows
// time 0.
void PMComboHint::Step(float deltaTime) {
    // The timer is an angle in radians, with 3.14 as a half turn. With 3 half turns the hint ends
    // at 9.42, which takes about 9.4 seconds at speed 1 and half that at speed 2.
    if (static_cast<double>(ani_PI_Num) * 3.14 <= static_cast<double>(ani_Timer)) {
        running_ = false;
        ResetHide();
        return;
    }
    std::vector<CusPosCircleCtr::Circle> circles;
    Plumora_Level* start = nullptr;
    for (const auto& h : tempList_FindCombos) {
        Plumora_Level* pm = h.Get();
        // A circled piece that merged away ends the hint at once.
        if (!pm || !pm->node().ActiveInHierarchy()) {
            StopHint();
            return;
        }
        const eng::Vec3 at = node().InverseTransformPoint(pm->node().GetPosition());
        circles.push_back({at.x, at.y, Radius(pm) + kCircleMargin, 1});
        // The lowest level marks the chain's start, whatever the order of the list.
        if (!start || pm->cur_level < start->cur_level) start = pm;
    }
    if (CusPosCircleCtr* ctr = cusPosCircleCtr.Get()) ctr->ResetPositions(circles);
    tempHighPM = start;
    const float t = ani_Timer;
    const float pulse = std::fabs(std::sin(t));
    // start is set here because StartAnimation sets running_ just for a list with entries, and a
    // dead entry has already returned above.
    const eng::Vec3 startWorld = start->node().GetPosition();
    if (eng::Image* line = img_TipLine.Get()) {
        line->node().SetPosition(startWorld);
        eng::Color c = line->GetColor();
        c.a = pulse;
        line->SetColor(c);
    }
    if (Skin_Plumora* ghost = skin.Get()) {
        const float height = start->rectTransform ? start->rectTransform->GetHeight() : 0;
        // Shifted by a quarter turn, so timer 0 gives 1.57 and enters the second branch, while
        // 1.57 gives 0 and enters the first.
        const float p = std::fmod(t + 1.57f, 3.14f);
        float fade = 0, lift = 0;
        if (p < 1.57f) {
            // The fifth power makes the ghost vanish quickly after its peak of 0.5 while it rests
            // at one height above the start.
            fade = std::pow(std::fabs(std::sin(t + 3.14f)), 5.0f) * 0.5f;
            lift = height;
        } else {
            fade = std::fabs(std::sin(t + 3.14f)) * 0.5f;
            // Sinks from two heights at timer 0 to one height at 1.57 while the fade grows from 0
            // to 0.5. The jump back up at 3.14 goes unseen because the fade is near 0 there.
            lift = height * (std::fabs(std::sin(t + 1.57f)) + 1);
        }
        ghost->SetFade(fade);
        // The difference of two transformed points turns the lift into world units and cancels the
        // hint's own position.
        const float liftWorld = node().TransformPoint({0, lift, 0}).y - node().TransformPoint({0, 0, 0}).y;
        if (SkinLoader* slot = skin_TipPM.Get()) slot->node().SetPosition({startWorld.x, startWorld.y + liftWorld, 0});
    }
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = pulse;
    ani_Timer += deltaTime * ani_Speed;
}

// The circles are stopped here and come back with the first Step, which passes fresh positions.
void PMComboHint::ResetShow() {
    if (SkinLoader* slot = skin_TipPM.Get()) slot->node().SetActive(true);
    if (eng::Image* line = img_TipLine.Get()) line->node().SetActive(true);
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
    if (CusPosCircleCtr* ctr = cusPosCircleCtr.Get()) ctr->Stop();
}

// Leaves running_ alone, so a caller that ends a hint has to clear it as well. The alpha returns
// to 1 because Step may have stopped in mid-pulse.
void PMComboHint::ResetHide() {
    if (SkinLoader* slot = skin_TipPM.Get()) slot->node().SetActive(false);
    if (eng::Image* line = img_TipLine.Get()) line->node().SetActive(false);
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
    if (CusPosCircleCtr* ctr = cusPosCircleCtr.Get()) ctr->Stop();
}
