#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
struct Sprite;
}

enum class TimeBarColorType { Healthy = 0, Careful = 1, Warning = 2 };

// One side's duel clock in the duel window: the filled bar with its three colour bands, "mm:ss" left, the
// player's name, flag and season badge, the leader tag, and the anchor and text template of that side's
// floating "+N s" (shown by VFXManager). Both the label and the fill are refreshed by CountdownMgr every 0.1 s between
// Init and Stop. Main thread only.
class GeneralParticleContainer;
class IDuelOwner;
class SimpleParticle;

class OnlineTimeBar : public eng::Component {
    ENG_COMPONENT(OnlineTimeBar)
public:
    static constexpr double kHealthyAbove = 0.6;
    static constexpr double kCarefulAbove = 0.2;

    OnlineTimeBar() = default;
    OnlineTimeBar(const OnlineTimeBar& other);

    eng::Handle<eng::Text> txt_name;
    eng::Handle<eng::Image> img_Flag;
    eng::Handle<eng::Image> img_Bar;
    // The band pictures; without them the bar takes the band's colour.
    std::shared_ptr<eng::Sprite> HealthyColor, CarefulColor, WarningColor;
    static eng::Color BandColor(TimeBarColorType band);
    eng::Handle<eng::Text> txt_Time;
    eng::Handle<eng::RectTransform> winTag;
    eng::Handle<eng::Node> rank1, rank2, rank3, rankOther;
    eng::Handle<eng::Text> txt_rank;
    eng::Handle<eng::RectTransform> tra_addTime;
    eng::Handle<eng::Text> txt_addTime;
    eng::Handle<eng::Node> trans_ParticleTarget;
    // The add-score effect's template (five pooled copies) and where its copies play.
    eng::Handle<SimpleParticle> eff_bloodBarEff;
    eng::Handle<eng::Node> trans_Particle_AddScore;

    // The duel whose clock this bar shows (own side when isMine); handed over by Init.
    const IDuelOwner* owner = nullptr;
    bool isMine = false;
    int idText = 0;
    int idImgae = 0;
    TimeBarColorType mBarColorType = TimeBarColorType::Healthy;
    float colorBarWidth = 0;

    eng::Node* Trans_ParticleTarget() const { return trans_ParticleTarget.Get(); }

    void Init(const IDuelOwner& duel, std::string name, std::shared_ptr<eng::Sprite> flag, bool mine, int rank);
    // This side's bonus seconds and the other side's (for the leader tag).
    int MergeTime() const;
    int OtherMergeTime() const;
    int TotalTime() const;
    int RamTime() const;
    std::string FormatRamTime() const;
    // "00:00" below 0 ms; else whole seconds as "mm:ss", minutes wrapping at 60.
    static std::string FormatRamTime(int ramTimeMs);
    static TimeBarColorType BandOf(double fill);
    // One refresh of fill, band and leader tag (what CountdownMgr runs every 0.1 s).
    void RefreshBar();
    // Queues the floating "+N s" of this side with VFXManager; nothing for 0 or less.
    void ShowAddTime(int seconds);
    void ShowAddScoreParticle();
    void Stop();
    static constexpr int kAddScorePool = 5;

    bool IsRunning() const { return idText != 0 || idImgae != 0; }
    bool WinTagShown() const;

    void Awake() override;
    static GeneralParticleContainer* UiEffects();
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_name, s.img_Flag, s.img_Bar, s.HealthyColor, s.CarefulColor, s.WarningColor, s.txt_Time,
                 s.winTag, s.rank1, s.rank2, s.rank3, s.rankOther, s.txt_rank, s.tra_addTime, s.txt_addTime,
                 s.trans_ParticleTarget, s.eff_bloodBarEff, s.trans_Particle_AddScore);
    }
};
