/*
 * Drives one side's duel clock from the owner passed to Init. Init registers two callbacks with
 * CountdownMgr, one for the fill and one for the label; both read the time through RamTime, so
 * they follow the duel's state and no time is stored here. RefreshBar derives the fill, the colour
 * band and the leader tag from that reading. Stop hands both registrations back and runs at the
 * start of Init and on disable, so a bar shown again needs a new Init.
 */
#include "duel/OnlineTimeBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "duel/CountdownMgr.h"
#include "duel/IDuelOwner.h"
#include "duel/rules/DuelRules.h"
#include "duel/VFXManager.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/GameMediation.h"
#include "play/GeneralParticleContainer.h"
#include "play/ParticleManager.h"
#include "play/SimpleParticle.h"

// A copy takes the fields listed in Fields, while owner and the two registration ids keep their
// defaults. It therefore starts stopped and cannot remove the original's registrations.
OnlineTimeBar::OnlineTimeBar(const OnlineTimeBar& other) : Component() { eng::CopyFields(*this, other); }

void OnlineTimeBar::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void OnlineTimeBar::Awake() {
    // Measured once; RefreshBar uses this width as the leader tag's full travel, so a later resize
    // of the bar is not followed.
    if (img_Bar)
        if (auto* rect = img_Bar->GetNode()->GetComponent<eng::RectTransform>()) colorBarWidth = rect->GetWidth();
    // The text is the template of the floating copies; the anchor stays shown to carry them.
    if (txt_addTime) txt_addTime->GetNode()->SetActive(false);
    if (SimpleParticle* effect = eff_bloodBarEff.Get()) {
        effect->GetNode()->SetActive(false);
        GeneralParticleContainer* pools = UiEffects();
        // Both bars share the one pool of the template's name.
        if (pools && !pools->dic.contains(effect->GetNode()->GetName())) pools->InitSetParticle(effect, kAddScorePool);
    }
}

// Null when there is no particle manager; asking never creates one, so callers must check the
// result.
GeneralParticleContainer* OnlineTimeBar::UiEffects() {
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    return effects ? effects->GParticleContainer_UI.get() : nullptr;
}

void OnlineTimeBar::OnEnable() {
    // Effects still playing when the bar went away go back to their pool.
    GeneralParticleContainer* pools = UiEffects();
    eng::Node* parent = trans_Particle_AddScore.Get();
    if (!pools || !parent || !eff_bloodBarEff) return;
    const std::string name = eff_bloodBarEff->GetNode()->GetName();
    // Collected before recycling, so that a recycle that takes a child off the parent cannot upset
    // the index loop.
    std::vector<SimpleParticle*> playing;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (auto* effect = parent->GetChild(i)->GetComponent<SimpleParticle>()) playing.push_back(effect);
    for (SimpleParticle* effect : playing) pools->RecycleParticle(name, effect);
}

void OnlineTimeBar::Init(const IDuelOwner& duel, std::string name, std::shared_ptr<eng::Sprite> flag, bool mine,
                         int rank) {
    // Without this, a second Init would overwrite the ids of the running registrations and they
    // could no longer be removed.
    Stop();
    owner = &duel;
    isMine = mine;
    // Set together with the picture below, because RefreshBar changes the picture only when the
    // band differs from this value.
    mBarColorType = TimeBarColorType::Healthy;
    if (img_Bar && HealthyColor)
        img_Bar->SetSprite(HealthyColor);
    else if (img_Bar)
        img_Bar->SetColor(BandColor(TimeBarColorType::Healthy));
    if (txt_name) txt_name->SetText(std::move(name));
    if (img_Flag) {
        img_Flag->SetSprite(flag);
        img_Flag->GetNode()->SetActive(flag != nullptr);
    }
    if (VFXManager* vfx = VFXManager::Instance()) {
        eng::Node* anchor = tra_addTime ? tra_addTime->GetNode() : nullptr;
        if (mine)
            vfx->SetLocal(anchor, txt_addTime.Get());
        else
            vfx->SetServer(anchor, txt_addTime.Get());
    }
    if (CountdownMgr* countdown = CountdownMgr::Instance()) {
        // The callbacks hold a handle and test it on each call, since CountdownMgr may still call
        // them when the bar is gone.
        eng::Handle<OnlineTimeBar> self(this);
        idImgae = countdown->AddToAutoUpateFloat(
            [self](float) {
                // The passed value is ignored; RefreshBar reads the time again.
                if (self) self->RefreshBar();
            },
            [self] { return self ? static_cast<float>(self->RamTime()) : 0.f; });
        idText = countdown->AddToAutoUpateText(txt_Time.Get(),
                                               [self] { return self ? self->FormatRamTime() : std::string(); });
    }
    if (txt_rank) txt_rank->SetText(std::to_string(rank));
    for (const auto& badge : {rank1, rank2, rank3, rankOther})
        if (badge) badge->SetActive(false);
    // Places 1 to 3 have their own badges and 4 onwards share rankOther, the only case with the
    // number visible. At 0 or below neither badge nor number is shown.
    if (rank > 0) {
        const eng::Handle<eng::Node>& shown = rank == 1 ? rank1 : rank == 2 ? rank2 : rank == 3 ? rank3 : rankOther;
        if (shown) shown->SetActive(true);
    }
    if (txt_rank) txt_rank->GetNode()->SetActive(rank > 3);
}

int OnlineTimeBar::MergeTime() const {
    if (!owner) return 0;
    return isMine ? owner->OwnBonusSeconds() : owner->OtherBonusSeconds();
}

int OnlineTimeBar::OtherMergeTime() const {
    if (!owner) return 0;
    return isMine ? owner->OtherBonusSeconds() : owner->OwnBonusSeconds();
}

// Seconds, including this side's bonus. Before Init the default rules without a bonus apply, and
// RamTime returns the same total in milliseconds, so the bar reads full.
int OnlineTimeBar::TotalTime() const {
    return owner ? owner->Rules().SideSeconds(MergeTime()) : DuelRules{}.SideSeconds(0);
}

int OnlineTimeBar::RamTime() const { return owner ? owner->SideRemainingMs(MergeTime()) : TotalTime() * 1000; }

std::string OnlineTimeBar::FormatRamTime() const { return FormatRamTime(RamTime()); }

std::string OnlineTimeBar::FormatRamTime(int ramTimeMs) {
    if (ramTimeMs < 0) return "00:00";
    // Part seconds are dropped: 3725900 ms gives 3725 s, which is 62 min 5 s and shows as "02:05".
    const int seconds = ramTimeMs / 1000;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

// Both bounds are exclusive: exactly 0.6 is Careful and exactly 0.2 is Warning.
TimeBarColorType OnlineTimeBar::BandOf(double fill) {
    if (fill > kHealthyAbove) return TimeBarColorType::Healthy;
    if (fill > kCarefulAbove) return TimeBarColorType::Careful;
    return TimeBarColorType::Warning;
}

void OnlineTimeBar::RefreshBar() {
    const int total = TotalTime();
    // With 30000 ms left of 120 s the fill is 0.25, which is Careful. A total of 0 gives an empty
    // bar instead of a division by zero.
    const double fill = total > 0 ? (RamTime() / 1000.0) / total : 0.0;
    if (img_Bar) img_Bar->SetFillAmount(static_cast<float>(fill));
    if (winTag) {
        // Strictly more bonus is needed, so on a tie neither side shows the tag.
        winTag->GetNode()->SetActive(MergeTime() > OtherMergeTime());
        eng::Vec2 p = winTag->GetAnchoredPosition();
        // The tag moves right as the time drains: at fill 0.25 and width 400 it stands at x = 300.
        // The clamp keeps it within the bar's width.
        p.x = static_cast<float>((1 - std::clamp(fill, 0.0, 1.0)) * colorBarWidth);
        winTag->SetAnchoredPosition(p);
    }
    const TimeBarColorType band = BandOf(fill);
    if (band == mBarColorType) return;
    mBarColorType = band;
    const auto& sprite = band == TimeBarColorType::Healthy   ? HealthyColor
                         : band == TimeBarColorType::Careful ? CarefulColor
                                                             : WarningColor;
    if (img_Bar && sprite)
        img_Bar->SetSprite(sprite);
    else if (img_Bar)
        img_Bar->SetColor(BandColor(band));
}

eng::Color OnlineTimeBar::BandColor(TimeBarColorType band) {
    switch (band) {
        case TimeBarColorType::Healthy:
            return eng::Color::FromRgb(0x5BD16A);
        case TimeBarColorType::Careful:
            return eng::Color::FromRgb(0xFFC23D);
        case TimeBarColorType::Warning:
            return eng::Color::FromRgb(0xFF5A5A);
    }
    return eng::Color::FromRgb(0xFFFFFF);
}

bool OnlineTimeBar::WinTagShown() const { return winTag && winTag->GetNode()->ActiveSelf(); }

void OnlineTimeBar::ShowAddTime(int seconds) {
    VFXManager* vfx = VFXManager::Instance();
    if (!vfx) return;
    if (isMine)
        vfx->ShowAddTimeFromLocal(seconds);
    else
        vfx->ShowAddTimeFromServer(seconds);
}

void OnlineTimeBar::ShowAddScoreParticle() {
    // Outside the playing state the effect is dropped, not kept for later.
    if (GameMediation::m_GameOnlineState() != GameOnlineState::playing) return;
    GeneralParticleContainer* pools = UiEffects();
    if (pools && eff_bloodBarEff && trans_Particle_AddScore)
        pools->AddParticle(eff_bloodBarEff.Get(), trans_Particle_AddScore.Get());
}

void OnlineTimeBar::Stop() {
    // Fetched without creating it, so stopping during teardown does not bring the manager back.
    // The ids are zeroed even when it is gone, which makes a repeated Stop harmless.
    CountdownMgr* countdown = CountdownMgr::InstanceNotAutoCreate();
    if (countdown && idText) countdown->RemoveUpate(idText);
    if (countdown && idImgae) countdown->RemoveUpate(idImgae);
    idText = idImgae = 0;
}

void OnlineTimeBar::OnDisable() { Stop(); }
