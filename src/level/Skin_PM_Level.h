#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/Handle.h"
#include "play/Skin_PMBase.h"

namespace cfg {
class LB_PMSkin_LevelModel_SpinAni_Rel;
}

// The level piece's animated skin: a body graphic ("ostrelGraphic") playing the model table's idle
// animation, and buff effects in front of ("OstrelGraphic_BaoQi_FG") and behind ("OstrelGraphic_BaoQi_BG")
// the piece, empty while no buff shows. Main thread only.
class Skin_PM_Level : public Skin_PMBase {
    ENG_COMPONENT(Skin_PM_Level)
public:
    static constexpr int kTrack = 1;

    Skin_PM_Level() = default;
    Skin_PM_Level(const Skin_PM_Level& other) = default;

    eng::Handle<eng::SkeletalAnimation> ostrelGraphic;
    eng::Handle<eng::SkeletalAnimation> OstrelGraphic_BaoQi_FG;
    eng::Handle<eng::SkeletalAnimation> OstrelGraphic_BaoQi_BG;
    const cfg::LB_PMSkin_LevelModel_SpinAni_Rel* lb_PMSkin_LM_SpinAni_Rel = nullptr;
    float speedMul = 1;

    void Init() override;
    void ChangeToStay() override {}
    void ChangeToOnCollision() override {}
    // Uniform scale making the skin size.x wide.
    void SetSize(eng::Vec2 size) override;
    void EnableFaceUpdate() override {}
    void DisableFaceUpdate() override {}

    // The look of one piece level: the body's animation data of that level.
    void SetLevel(int level);
    void SetFade(float f);
    void Refresh();
    void ChangeTorvelAnimationNone();
    // Plays `name` when the graphic has it, else hides the graphic with a warning.
    void PlayTorvel(eng::SkeletalAnimation* graphic, std::string_view name, int track, bool loop);
    // Hidden and cleared at once.
    void PlayEmpty(eng::SkeletalAnimation* graphic);
    // The body plays a buff's emotion and the effect graphics its front and back effects.
    void ChangeTorvelAnimation(int buffid, bool isPlay, float speed);
    eng::SkeletalAnimation* GetOstrelGraphic() const { return ostrelGraphic.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.ostrelGraphic, s.OstrelGraphic_BaoQi_FG, s.OstrelGraphic_BaoQi_BG);
    }

    // Animation data of the level-mode look, built once per level from the piece atlas.
    static std::shared_ptr<eng::SkeletalData> BodyData(int level);
    static std::shared_ptr<eng::SkeletalData> EffectData(bool front);
};
