/*
 * Builds animation data for level pieces from the config table and drives a body graphic and two
 * effect layers with it. Init binds the graphics and the table, SetLevel gives the body the data
 * of its level, and ChangeTorvelAnimation then puts a buff's look on all three.
 * ChangeTorvelAnimationNone is the way back to idling and runs after binding, after a level change
 * and on disabling. Skins of the same level share one cached data object.
 */
#include "level/Skin_PM_Level.h"

#include <map>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kAnimationSeconds = 1.2f;
constexpr const char* kCommonAtlas = "Common";

// Registers names with lengths only. With body set, front is ignored and the normal, fly and
// emotion animations are added; otherwise front picks which effect dictionary is read. A null
// table adds nothing, and PlayTorvel hides a graphic whose data lacks the asked name.
void AddTableAnimations(eng::SkeletalData& data, const cfg::LB_PMSkin_LevelModel_SpinAni_Rel* table, bool body,
                        bool front) {
    if (!table) return;
    if (body) {
        data.AddAnimation(table->Normal(), kAnimationSeconds);
        if (!table->Fly().empty()) data.AddAnimation(table->Fly(), kAnimationSeconds);
        // Emotions last half as long, 1.2 * 0.5 = 0.6 seconds. Buffs may share an animation name,
        // so a name already present is not added twice.
        for (const auto& [id, name] : table->BuffEmotionDic())
            if (!data.FindAnimation(name)) data.AddAnimation(name, kAnimationSeconds * 0.5f);
        return;
    }
    for (const auto& [id, name] : front ? table->BuffEffectsDicFG() : table->BuffEffectsDicBG())
        if (!data.FindAnimation(name))
            data.AddAnimation(name, kAnimationSeconds, front ? eng::SkeletalMotion::Spin : eng::SkeletalMotion::Pulse);
}

const cfg::LB_PMSkin_LevelModel_SpinAni_Rel* Table() {
    return TabrelConfigController::Instance()->GetLB_PMSkin_LevelModel_SpinAni_Rel();
}

}  // namespace

std::shared_ptr<eng::SkeletalData> Skin_PM_Level::BodyData(int level) {
    static std::map<int, std::shared_ptr<eng::SkeletalData>> cache;
    // The reference points into the map, so filling it below also fills the cache. The table is
    // read only on the first call for a level and must be loaded by then.
    auto& data = cache[level];
    if (!data) {
        data = std::make_shared<eng::SkeletalData>(eng::Format("Plumora_Level_{0}", level));
        data->width = data->height = 1;
        data->sprite = SpTools::GetPiecePreviewSprite(level);
        AddTableAnimations(*data, Table(), true, false);
    }
    return data;
}

std::shared_ptr<eng::SkeletalData> Skin_PM_Level::EffectData(bool front) {
    static std::shared_ptr<eng::SkeletalData> cache[2];
    auto& data = cache[front ? 1 : 0];
    if (!data) {
        data = std::make_shared<eng::SkeletalData>(front ? "BuffEffect_FG" : "BuffEffect_BG");
        // Effects reach past the piece: the glow behind it, sparkles in front.
        data->width = data->height = front ? 1.2f : 1.6f;
        data->sprite = SpTools::GetSprite(front ? "Sparkle" : "Glow", kCommonAtlas);
        AddTableAnimations(*data, Table(), false, front);
    }
    return data;
}

void Skin_PM_Level::Init() {
    auto graphic = [this](const char* name) {
        eng::Node* n = node().DeepFind(name);
        return n ? eng::Handle<eng::SkeletalAnimation>(n->GetComponent<eng::SkeletalAnimation>())
                 : eng::Handle<eng::SkeletalAnimation>();
    };
    // Handles that are already set are kept; only empty ones are searched for by name.
    if (!ostrelGraphic) ostrelGraphic = graphic("ostrelGraphic");
    if (!OstrelGraphic_BaoQi_FG) OstrelGraphic_BaoQi_FG = graphic("OstrelGraphic_BaoQi_FG");
    if (!OstrelGraphic_BaoQi_BG) OstrelGraphic_BaoQi_BG = graphic("OstrelGraphic_BaoQi_BG");
    // The table has to be bound before the reset below, which takes the name of the normal
    // animation from it.
    lb_PMSkin_LM_SpinAni_Rel = Table();
    ChangeTorvelAnimationNone();
}

void Skin_PM_Level::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void Skin_PM_Level::SetLevel(int level) {
    // New data comes first, because the reset then looks up the normal animation in it.
    if (eng::SkeletalAnimation* body = ostrelGraphic.Get()) body->SetData(BodyData(level));
    ChangeTorvelAnimationNone();
}

void Skin_PM_Level::SetSize(eng::Vec2 size) {
    eng::RectTransform* rect = rectTransform();
    const float width = rect ? rect->GetWidth() : 0;
    // Only size.x counts: a rect 200 wide asked to be 50 gets scale 0.25. Without a rect or a
    // positive width the old scale stays, which also avoids dividing by zero.
    if (width > 0) node().SetLocalScale(size.x / width);
}

void Skin_PM_Level::SetFade(float f) {
    // The whole colour is replaced, so a tint set elsewhere is lost along with the old alpha.
    for (auto* g : {ostrelGraphic.Get(), OstrelGraphic_BaoQi_FG.Get(), OstrelGraphic_BaoQi_BG.Get()})
        if (g) g->color = {1, 1, 1, f};
}

void Skin_PM_Level::Refresh() {
    SetFade(1);
    ChangeTorvelAnimationNone();
}

void Skin_PM_Level::OnEnable() { SetFade(1); }

// A skin switched off in mid-fade or while wearing a buff is put back to opaque and idling here,
// so the old look does not return with it.
void Skin_PM_Level::OnDisable() { Refresh(); }

void Skin_PM_Level::ChangeTorvelAnimationNone() {
    // "idle" stands in while no table is bound, as when SetLevel runs before Init.
    const std::string normal = lb_PMSkin_LM_SpinAni_Rel ? lb_PMSkin_LM_SpinAni_Rel->Normal() : "idle";
    PlayTorvel(ostrelGraphic.Get(), normal, kTrack, true);
    PlayEmpty(OstrelGraphic_BaoQi_FG.Get());
    PlayEmpty(OstrelGraphic_BaoQi_BG.Get());
}

void Skin_PM_Level::PlayTorvel(eng::SkeletalAnimation* graphic, std::string_view name, int track, bool loop) {
    if (!graphic) return;
    if (graphic->HasAnimation(name)) {
        // PlayEmpty or an earlier miss may have left the node inactive, so it is switched on
        // before it plays.
        graphic->node().SetActive(true);
        graphic->SetAnimation(track, name, loop);
    } else {
        ZelmorDebug::LogWarning("torvel动画为空，不进行操作");
        graphic->node().SetActive(false);
    }
}

void Skin_PM_Level::PlayEmpty(eng::SkeletalAnimation* graphic) {
    if (!graphic) return;
    graphic->node().SetActive(false);
    graphic->SetEmptyAnimation(kTrack, 0);
}

// Shows one buff on the body and both effect layers. Without a table only speedMul changes.
void Skin_PM_Level::ChangeTorvelAnimation(int buffid, bool isPlay, float speed) {
    speedMul = speed;
    const auto* table = lb_PMSkin_LM_SpinAni_Rel;
    if (!table) return;
    // Gives a pointer to the name inside the table's dictionary, or null when the buff has no
    // entry there.
    auto named = [buffid](const cfg::Dict<std::int32_t, std::string>& dic) -> const std::string* {
        for (const auto& [id, name] : dic)
            if (id == buffid) return &name;
        return nullptr;
    };
    // A buff without an emotion leaves the body's current animation running, whereas a missing
    // effect below empties its layer.
    if (const std::string* emotion = named(table->BuffEmotionDic()))
        PlayTorvel(ostrelGraphic.Get(), *emotion, kTrack, true);
    auto effect = [&](eng::SkeletalAnimation* g, const cfg::Dict<std::int32_t, std::string>& dic) {
        if (const std::string* name = named(dic))
            PlayTorvel(g, *name, kTrack, true);
        else
            PlayEmpty(g);
    };
    effect(OstrelGraphic_BaoQi_FG.Get(), table->BuffEffectsDicFG());
    effect(OstrelGraphic_BaoQi_BG.Get(), table->BuffEffectsDicBG());
    // Pausing sets the time scale to 0 but still assigns the animations: speed 1.5 gives 1.5 when
    // playing and 0 when not.
    for (auto* g : {ostrelGraphic.Get(), OstrelGraphic_BaoQi_FG.Get(), OstrelGraphic_BaoQi_BG.Get()})
        if (g) g->timeScale = isPlay ? speedMul : 0;
}
