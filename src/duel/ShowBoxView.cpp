/*
 * Shows the opponent's duel box purely from events. SetData empties the view, subscribes to the
 * hub and sets up the gadgets; from then on notices reach methods here that find pieces by id in
 * imgs and gadgets by id in showGadgetDic and gadgetButtonDic. Piece images are taken from
 * pool_Images and handed back when removed. Wire positions and speeds go through ToLocal and
 * ToWorldVelocity, so netScale, boxSize and physicsRatio have to be set before pieces arrive. The
 * closing explosion is a coroutine that stops removing pieces once generation_ changes, on a new
 * duel or on destruction.
 */
#include "duel/ShowBoxView.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/BGSkinLoader.h"
#include "duel/PlumoraImage.h"
#include "duel/ShowGadgetOnline.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/BezierParticleContainer.h"
#include "play/GadgetLoadHelper.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"
#include "play/ShowGadgetBase.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

constexpr int kMinLevel = 1, kMaxLevel = 11;
// Room above the box for the dropper's waiting piece.
constexpr float kAboveBox = 1.3f;
constexpr float kDropperAbove = 0.7f;  // box units

// Purely visual: without a particle manager the effect is skipped and the caller carries on.
void PlayMergeEffect(eng::Vec3 at, int level) {
    if (ParticleManager* fx = ParticleManager::InstanceNotAutoCreate())
        if (fx->UIPlumoraParticle) fx->UIPlumoraParticle->AddParticleByPosAndLevel(at, level);
}

}  // namespace

// Members outside the Fields list start from their defaults: the unique_ptr pools cannot be
// copied, so a clone begins with no images and builds its own pools in SetData.
ShowBoxView::ShowBoxView(const ShowBoxView& other) : Component(other), IPMImgCreater() {
    eng::CopyFields(*this, other);
}

void ShowBoxView::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void ShowBoxView::Layout(eng::Vec2 size, float unit) {
    boxSize = size;
    constexpr float kWall = 2;  // box units: thick enough that nothing is pushed through
    if (tra_Box) {
        // This scale is what lets children of tra_Box work in box units. A 6 by 8 box at 20 canvas
        // units per box unit gets its origin at (-60, -74): half the size to the left and down,
        // then raised by kBoxRaise.
        tra_Box->SetLocalScale(unit);
        // A little above the centre: the opponent's gadget row sits under the box inside the frame.
        tra_Box->SetLocalPosition({-size.x * unit / 2, -size.y * unit / 2 + kBoxRaise, 0});
    }
    auto place = [](eng::BoxCollider2D* c, eng::Vec2 at, eng::Vec2 extent) {
        if (!c) return;
        c->GetNode()->SetLocalPosition({at.x, at.y, 0});
        c->SetSize(extent);
    };
    // The side walls are 2.3 box heights tall. For a box 10 high they reach 23, well above the 13
    // at which ToLocal caps a position.
    const float height = size.y * (1 + kAboveBox);
    // Centres lie half a wall outside the box, so the left wall spans x from -2 to 0 and its inner
    // face is the box edge. The floor is one wall wider on either side, which closes the corners.
    place(coll_left.Get(), {-kWall / 2, height / 2}, {kWall, height});
    place(coll_Right.Get(), {size.x + kWall / 2, height / 2}, {kWall, height});
    place(coll_Buttom.Get(), {size.x / 2, -kWall / 2}, {size.x + 2 * kWall, kWall});
    if (eng::RectTransform* back = img_BoxBack.Get()) {
        // Inside the piece parent, so it shrinks and shakes with the box.
        back->SetSizeDelta({size.x * unit, size.y * unit});
        // Cancels the scale of tra_Box, because the size above is already in canvas units: 6 * 20
        // / 20 gives 6 box units again. A unit of zero must not be divided by.
        back->GetNode()->SetLocalScale(unit > 0 ? 1 / unit : 1);
        back->GetNode()->SetLocalPosition({size.x / 2, size.y / 2, 0});
    }
    if (cloud) cloud->GetNode()->SetLocalPosition({size.x / 2, size.y + kDropperAbove, 0});
}

// A Boom waiting in its delay sees the changed number, removes nothing more and still calls its
// onEnd.
void ShowBoxView::OnDestroy() { ++generation_; }

// Set-up

void ShowBoxView::SetData(PMEvent& hub, const MatchData& match) {
    // Has to change before the images are cleared and refilled, or an explosion left from the last
    // duel would go on removing pieces in the new one.
    ++generation_;
    // Pools are built once, as soon as their template and parent are both set, and are kept for
    // later duels.
    if (!pool_Images && template_PlumoraImage && tra_Box)
        pool_Images =
            std::make_unique<GObjPool_WithPopList<PlumoraImage>>(tra_Box.Get(), template_PlumoraImage.Get(), 0);
    if (!pool_GadgetButton && template_GadgetButton && parent_GadgetButton)
        pool_GadgetButton = std::make_unique<GObjPool_WithPopList<GadgetButton>>(parent_GadgetButton.Get(),
                                                                                 template_GadgetButton.Get(), 0);
    if (template_PlumoraImage) template_PlumoraImage->GetNode()->SetActive(false);
    if (template_GadgetButton) template_GadgetButton->GetNode()->SetActive(false);
    if (template_NoGadgetButton) template_NoGadgetButton->SetActive(false);

    // Without skin data the map stays empty: the dropper is then set by type alone, and
    // SkinIdForLevel falls back to defaults.
    skinData.clear();
    if (match.skinData) skinData = *match.skinData;
    if (SkinLoader* slot = cloud.Get()) {
        auto it = skinData.find(cfg::SkinType::Cloud);
        if (it != skinData.end())
            slot->SetData(it->second.SkinID, cfg::SkinType::Cloud);
        else
            slot->SetData(cfg::SkinType::Cloud);
    }
    ClearImages();
    // The opponent's total restarts with the duel, so the first merge is credited with its whole
    // reported total.
    mergeTime = addTime = 0;

    // The listeners hold a handle instead of a bare pointer because the hub can outlive the view.
    // Once the view is gone they do nothing, except that the explosion request is still answered
    // through onEnd.
    eng::Handle<ShowBoxView> self(this);
    // The copy is the hub's only listener: a hub left over from the last duel must not feed it twice.
    hub.Clear();
    hub.GameStart.Add({}, [self] {
        if (self) self->OnGameStart();
    });
    hub.OtherBoxViewBoom.Add({}, [self](std::function<void()> onEnd) {
        if (self)
            self->GameBoxViewEnd(std::move(onEnd));
        else if (onEnd)
            onEnd();
    });
    hub.UpdateLocal.Add({}, [self](std::map<std::string, PMLocal>& map) {
        if (self) self->UpdateLocal(map);
    });
    hub.PlumoraGenerate.Add({}, [self](const PlumoraData& d, bool isNew) {
        if (self) self->OnPlumoraGenerate(d, isNew);
    });
    hub.PlumoraMerge.Add({}, [self](const std::string& other, const std::string& me, int t) {
        if (self) self->OnPlumoraMerge(other, me, t);
    });
    hub.PlumoraDestroy.Add({}, [self](const std::string& id) {
        if (self) self->OnPlumoraDestroy(id);
    });
    hub.GadgetUse.Add({}, [self](const std::string& g, const std::string& pm, GadgetUseEnum phase, eng::Vec2 pos) {
        if (self) self->OnGadgetUse(g, pm, phase, pos);
    });
    SetUpGadgets(match);
}

// Returns the last duel's buttons and replays first, then gives each known, distinct gadget id a
// replay and a button where they can be had. Slots left over are filled with placeholders.
void ShowBoxView::SetUpGadgets(const MatchData& match) {
    if (pool_GadgetButton) pool_GadgetButton->RecycleOutlist();
    pool_NoGadgetButton.HideAll();
    for (auto& [id, replay] : showGadgetDic)
        if (replay) GadgetLoadHelper::Instance()->Recycle(replay.Get());
    gadgetButtonDic.clear();
    showGadgetDic.clear();

    const auto* gadgets = TabrelConfigController::Instance()->GetLB_GadgetConfig();
    const auto* settings = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    const int slots = settings ? settings->GadgetPVPEquipNum() : 0;
    int shown = 0;
    if (gadgets && match.gadgetEquiped) {
        for (int gadgetId : *match.gadgetEquiped) {
            const cfg::GadgetData* row = gadgets->GetById(gadgetId);
            // The decimal id is the key under which OnGadgetUse and UpdateLocal later look the
            // gadget up, so it has to match the text the notices carry.
            const std::string key = std::to_string(gadgetId);
            // The profile reader already skips unknown ids; a doubled one gets one slot.
            if (!row || gadgetButtonDic.contains(key)) continue;
            // A gadget without a replay can still show its button, but OnGadgetUse needs both and
            // will only log its use.
            if (ShowGadgetBase* replay = GadgetLoadHelper::Instance()->GetShowGadget(*row)) {
                if (auto* online = dynamic_cast<ShowGadgetOnline*>(replay)) {
                    online->creater = this;
                    online->bgSkinLoader = bgSkinLoader;
                }
                // These are the nodes the replays act on: the shake moves the piece parent and the
                // walls, and the all-purpose piece reads the dropper's height.
                replay->InitSet({.pmParent = tra_Box,
                                 .cloudTrans = eng::Handle<eng::Node>(cloud ? cloud->GetNode() : nullptr),
                                 .containerCollider = tra_bg});
                if (eng::Node* n = replay->GetNode(); n && parent_ShowGadgets) {
                    n->SetParent(parent_ShowGadgets.Get(), false);
                    n->SetLocalPosition({0, 0, 0});
                    n->SetLocalScale(1);
                }
                showGadgetDic[key] = eng::Handle<ShowGadgetBase>(replay);
            }
            GadgetButton* button = pool_GadgetButton ? pool_GadgetButton->GetObj() : nullptr;
            // Skipping the count here means a placeholder takes the slot below.
            if (!button) continue;
            button->SetData(*row, true);
            // A pooled button may still sit at its old place in the row; moving each to the end
            // keeps the equipped order.
            button->GetNode()->SetAsLastSibling();
            gadgetButtonDic[key] = eng::Handle<GadgetButton>(button);
            ++shown;
        }
    }
    // With 3 slots and 2 buttons shown, one placeholder is asked for.
    pool_NoGadgetButton.Show(slots - shown, template_NoGadgetButton.Get(), parent_GadgetButton.Get());
}

int ShowBoxView::PlaceholderCount() const { return pool_NoGadgetButton.ActiveCount(); }

// Goes from level to skin type by the relationship table, then to the opponent's skin of that
// type, then to the type's default. The result is -1 when the table has no row for the level or
// the type has no default.
int ShowBoxView::SkinIdForLevel(int level) {
    const auto* relation = TabrelConfigController::Instance()->GetTabrelPlumora_Skin_Level_RelationshipConfig();
    const auto* row = relation ? relation->GetByLevel(level) : nullptr;
    if (!row) return -1;
    if (auto it = skinData.find(row->SkinType); it != skinData.end()) return it->second.SkinID;
    std::optional<PlumoraSkinSave> fallback = SkinLoader::GetDefaultSkinBySkinType(row->SkinType);
    const int id = fallback ? fallback->SkinID : -1;
    ZelmorDebug::LogWarning(eng::Format("缺失皮肤,使用默认皮肤ID：{0}", id));
    return id;
}

// Does not go through Recycle, which erases from imgs and would invalidate this loop's iterator.
void ShowBoxView::ClearImages() {
    for (auto& [id, h] : imgs) {
        if (PlumoraImage* image = h.Get()) {
            image->ClearData();
            if (pool_Images) pool_Images->RecycleObj(image);
        }
    }
    imgs.clear();
}

// Frame

eng::Vec2 ShowBoxView::ToLocal(eng::Vec2 wire) const {
    // With netScale 50 and a 6 by 8 box, wire (320, 200) becomes (6.4, 4) and is clamped to (6,
    // 4). A scale of zero or less counts as 1.
    const float scale = netScale > 0 ? netScale : 1;
    const float x = std::clamp(wire.x / scale, 0.f, boxSize.x);
    const float y = std::clamp(wire.y / scale, 0.f, boxSize.y * kAboveBox);
    return {x, y};
}

eng::Vec2 ShowBoxView::ToWorldVelocity(eng::Vec2 wire) const {
    const float scale = netScale > 0 ? netScale : 1;
    // Each axis is capped on its own, before scaling: 30000 becomes 20000, which at netScale 50
    // and physicsRatio 0.5 gives 200.
    const float vx = std::clamp(wire.x, -kMaxWireSpeed, kMaxWireSpeed);
    const float vy = std::clamp(wire.y, -kMaxWireSpeed, kMaxWireSpeed);
    return {vx / scale * physicsRatio, vy / scale * physicsRatio};
}

// Notices

void ShowBoxView::OnPlumoraGenerate(const PlumoraData& data, bool isNew) {
    // All refusals come before an image is taken from the pool, so a dropped notice leaves nothing
    // to undo. For a repeated id the piece already shown stays as it is.
    const std::string id = data.ID();
    if (imgs.contains(id)) {
        ZelmorDebug::LogError("尝试生成已存在的PlumoraImage:" + id);
        return;
    }
    if (data.level < kMinLevel || data.level > kMaxLevel) {
        ZelmorDebug::LogError(eng::Format("mirrored piece {0} of level {1} dropped: no such level", id, data.level));
        return;
    }
    if (static_cast<int>(imgs.size()) >= kMaxImages) {
        ZelmorDebug::LogError(eng::Format("mirrored piece {0} dropped: the copy already shows {1}", id, kMaxImages));
        return;
    }
    PlumoraImage* image = pool_Images ? pool_Images->GetObj() : nullptr;
    if (!image) return;
    // The position passed to SetData is in box units, which only holds under tra_Box.
    if (image->GetNode()->GetParent() != tra_Box.Get()) image->GetNode()->SetParent(tra_Box.Get(), false);
    image->physicsRatio = physicsRatio;
    image->SetData(data, this, isNew, SkinIdForLevel(data.level), ToLocal(data.GetPos()),
                   ToWorldVelocity(data.GetSpeed()));
    // The opponent's dropper follows its drops.
    if (isNew && cloud) {
        eng::Node* dropper = cloud->GetNode();
        const eng::Vec3 at = dropper->GetPosition();
        // Only x is taken over; the dropper keeps its height and depth. World positions are used,
        // so the two nodes need not share a parent, but SetData must already have placed the
        // piece.
        dropper->SetPosition({image->GetNode()->GetPosition().x, at.y, at.z});
    }
    // Registered ahead of the early returns below, which skip only the score effect and not the
    // piece.
    imgs[id] = eng::Handle<PlumoraImage>(image);
    // The score flight is for pieces of bigLevel or more that did not come from the dropper. If
    // the particles or the target are missing, no flight starts and onScoreLanded is not handed
    // on.
    if (isNew || data.level < GameMediation::bigLevel) return;
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    eng::Node* target = scoreTarget ? scoreTarget() : nullptr;
    if (!effects || !effects->UIBezierParticle || !target) return;
    effects->UIBezierParticle->StartParticle_ScoreParticle(image->GetNode()->GetPosition(), target->GetPosition(),
                                                           {0, 0, 1}, kFlightWalkTime, kFlightStopTime, onScoreLanded,
                                                           {});
}

void ShowBoxView::UpdateLocal(std::map<std::string, PMLocal>& map) {
    for (const auto& [id, record] : map) {
        if (auto it = imgs.find(id); it != imgs.end() && it->second) {
            it->second->UpdateLocal(record, ToLocal(record.GetPos()), ToWorldVelocity(record.GetSpeed()));
        } else if (auto g = showGadgetDic.find(id); g != showGadgetDic.end() && g->second) {
            // Snapshots carry pieces and gadgets in one map, with piece ids tried first. This is
            // the only way an Update phase reaches a replay, since OnGadgetUse refuses it; "0"
            // stands in for a piece id.
            g->second->Run("0", GadgetUseEnum::Update, ToLocal(record.GetPos()));
        } else {
            ZelmorDebug::LogError("尝试更新不存在的PlumoraImage:" + id);
        }
    }
}

void ShowBoxView::OnPlumoraMerge(const std::string& /*otherID*/, const std::string& selfID, int reportedMergeTime) {
    auto it = imgs.find(selfID);
    PlumoraImage* image = it != imgs.end() ? it->second.Get() : nullptr;
    if (image) {
        const int level = image->Level();
        // What this merge was credited: the taken total against the last one.
        addTime = std::max(0, reportedMergeTime - mergeTime);
        // If the last total was 9 and 12 is reported, this passes 3. A falling total passes 0,
        // never a negative number.
        if (onBonusSeconds) onBonusSeconds(addTime);
        if (onComboLevel) onComboLevel(level + 1);
        PlayMergeEffect(image->GetNode()->GetPosition(), level);
    } else {
        ZelmorDebug::LogError("尝试查找不存在的PlumoraImage id: " + selfID);
        ZelmorDebug::LogError("尝试播放不存在的PlumoraImage的爆炸特效:" + selfID);
    }
    // Comes after the last use of the image, which is cleared here. It also runs when no image was
    // found, so an entry with a dead handle still leaves imgs.
    Recycle(selfID);
    // Stored even if the piece was unknown; otherwise its seconds would be added to the next
    // merge's bonus.
    mergeTime = reportedMergeTime;
}

void ShowBoxView::OnPlumoraDestroy(const std::string& id) { Recycle(id); }

void ShowBoxView::OnGadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum phase,
                              eng::Vec2 pos) {
    // Positions of a running gadget travel only in snapshots.
    if (phase == GadgetUseEnum::Update) {
        ZelmorDebug::LogWarning("gadget position outside a snapshot ignored: " + gadgetID);
        return;
    }
    auto replay = showGadgetDic.find(gadgetID);
    auto button = gadgetButtonDic.find(gadgetID);
    if (replay == showGadgetDic.end() || !replay->second || button == gadgetButtonDic.end() || !button->second) {
        ZelmorDebug::LogError("不存在的gadgetID" + gadgetID);
        return;
    }
    replay->second->Run(pmID, phase, ToLocal(pos));
    // Reached by Start, Used and End alike, so the first accepted notice already disables the
    // button.
    button->second->SetDisable();
}

// Removal and the win explosion

void ShowBoxView::Recycle(PlumoraImage* image) {
    if (!image) return;
    Recycle(image->pmData.ID());
}

void ShowBoxView::Recycle(const std::string& id) {
    // The iterator is kept to the end, so the erase does not depend on id after ClearData, even if
    // id refers to the image's own data.
    auto it = imgs.find(id);
    if (it == imgs.end()) {
        ZelmorDebug::LogError("尝试隐藏不存在的PlumoraImage:" + id);
        return;
    }
    if (PlumoraImage* image = it->second.Get()) {
        image->ClearData();
        if (pool_Images) pool_Images->RecycleObj(image);
    }
    imgs.erase(it);
}

// Takes the pieces present now and orders them from top to bottom: heights 2, 9 and 5 go off as 9,
// 5, 2. Equal heights keep their id order.
void ShowBoxView::GameBoxViewEnd(std::function<void()> onEnd) {
    std::vector<PlumoraImage*> pieces;
    for (auto& [id, h] : imgs)
        if (h) pieces.push_back(h.Get());
    std::stable_sort(pieces.begin(), pieces.end(), [](PlumoraImage* a, PlumoraImage* b) {
        return a->GetNode()->GetLocalPosition().y > b->GetNode()->GetLocalPosition().y;
    });
    boomTask_ = Boom(eng::Handle<ShowBoxView>(this), {pieces.begin(), pieces.end()}, std::move(onEnd));
}

// Static and given a handle because the view can be destroyed during a delay; self is therefore
// tested again at the top of every pass before it is used.
eng::Task<void> ShowBoxView::Boom(eng::Handle<ShowBoxView> self, std::vector<eng::Handle<PlumoraImage>> pieces,
                                  std::function<void()> onEnd) {
    const int generation = self ? self->generation_ : 0;
    auto stale = [&] { return !self || self->generation_ != generation; };
    for (const auto& h : pieces) {
        if (stale()) break;
        PlumoraImage* image = h.Get();
        // Removed by a notice meanwhile.
        if (!image || !self->imgs.contains(image->pmData.ID())) continue;
        PlayMergeEffect(image->GetNode()->GetPosition(), image->Level());
        self->Recycle(image);
        // Follows each exploded piece, the last included, so ten pieces hold back onEnd for about
        // a second. Skipped pieces cost no time.
        co_await eng::Delay(kBoomStepMs);
    }
    // The duel's end waits on this, also when the view went meanwhile.
    if (onEnd) onEnd();
}
