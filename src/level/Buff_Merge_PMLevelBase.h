#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "level/BuffBaseAdapted.h"
#include "level/IBuff_Merge_PMLevel.h"

namespace eng {
class SkeletalAnimation;
}
class Cloud_Level;
class Plumora_Level;

// A merge buff: rides on one level piece with looping effect pictures behind and in front of it, and fires
// once when its piece merges. Which buff fires on a merge is the piece's rule (the mover's when it has one,
// else the partner's); the firing buff credits the combo statistics, launches its level items (single
// effect against a plain partner, the combination table against a buffed one) and finishes. Bombs, crosses
// and copters start at the buff's world position, which is the merge spot by then. Main thread only.
class Buff_Merge_PMLevelBase : public BuffBaseAdapted<IBuff_Merge_PMLevel> {
public:
    // Fallbacks of the fruit buffs' parameters when a row lacks one or its text is not a number.
    static constexpr float kDefaultRadiusMul = 1;
    static constexpr int kDefaultCopters = 1;
    static constexpr int kCopterGapMs = 300;

    eng::Handle<eng::Node> buffEff;
    eng::Handle<eng::SkeletalAnimation> ostrelGraphic_BG;
    eng::Handle<eng::SkeletalAnimation> ostrelGraphic_FG;
    IBuff_Merge_PMLevel* buff_PMLevel = nullptr;  // the owner piece, which outlives the attached buff

    // Subscribed to the owner's afterMerge_Level from OnRun to OnFinish.
    void RecycleWithAfterMerge(Plumora_Level* me, Plumora_Level* other);

    void CircleBomb(eng::Vec2 position, float radius, int bombTime);
    void CircleBomb_Stronger1(eng::Vec2 position, float radius, int bombTime);
    void CrossBomb(eng::Vec2 position);
    void CrossBomb_Double(eng::Vec2 position);
    void CrossBomb_3Mul(eng::Vec2 position, float angle);
    void AllPMBeSame(Plumora_Level* pm);
    void AllPMBeSame_FireCopter(Plumora_Level* pm_AllPMBeSame, int FireCopterPMLevel, int FireCopterPMBuffid);
    void AllPMBeSame_CircleBomb(Plumora_Level* pm_AllPMBeSame, float radius);
    void AllPMBeSame_CrossBomb(Plumora_Level* pm_AllPMBeSame);
    void AllPMBeSame_UpBomb(Plumora_Level* pm);
    void FireCopter(eng::Vec3 pos, int num, Plumora_Level* me, Plumora_Level* other,
                    std::function<void(eng::Vec3)> callback);
    void FireCopter(eng::Vec3 pos, int num, Plumora_Level* me, int buffid, std::function<void(eng::Vec3)> callback);
    void FireCopter_CircleBomb(eng::Vec3 pos, int num, float radius, Plumora_Level* me, Plumora_Level* other,
                               std::function<void(eng::Vec3)> callback);
    void FireCopter_CrossBomb(eng::Vec3 pos, int num, Plumora_Level* me, Plumora_Level* other,
                              std::function<void(eng::Vec3)> callback);

    // Scale factor that fits the shown effect pictures into `with` (1.35 when none is shown).
    float SetBuffEffectWith(float with) const;
    static float SetOstrelGraphicWith(const eng::SkeletalAnimation* graphic, float with);

    // Trigger combo of a buff's ladder row; 0 with an error log when the ladder does not name it.
    static int TriggerComboOf(int buffId);

protected:
    Buff_Merge_PMLevelBase() = default;
    // A clone keeps its template's graphics (remapped) and is attached to nothing.
    Buff_Merge_PMLevelBase(const Buff_Merge_PMLevelBase& other);

    void OnInit() override;
    void OnRun() override;
    void OnFinish() override;
    void UpdateBuff() override {}
    void OnSetData(IBuff_Merge_PMLevel* ibuff) override { buff_PMLevel = ibuff; }
    virtual void OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level* other) = 0;
    virtual void OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) = 0;

    // A parameter of this buff's row; the fallback with an error log when it is missing or not a number.
    float FloatParam(const char* key, float fallback) const;
    int IntParam(const char* key, int fallback) const;
    eng::Vec3 WorldPos() const;

    void RemapReferences(const eng::CloneMap& map) override;
    friend struct eng::CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.buffEff, s.ostrelGraphic_BG, s.ostrelGraphic_FG);
    }

public:
    // The level items of the merge buffs, also played by the buff combination items.
    static void LaunchBomb(Cloud_Level* cloud, const char* templateName, eng::Vec2 position, float radius,
                           float worldPerLocal, int bombTime);
    static void LaunchCross(Cloud_Level* cloud, const char* templateName, eng::Vec2 position,
                            std::optional<float> angle);
    // `num` copters, 300 ms apart, each carrying a display copy of `me` (its level at each launch).
    static void LaunchCopters(Plumora_Level* me, int num);

private:
    // World length of one local unit along the owner piece's x axis.
    float WorldPerLocal() const;
    void Bomb(const char* templateName, eng::Vec2 position, float radius, int bombTime);
    void Cross(const char* templateName, eng::Vec2 position, std::optional<float> angle);
    void AllSame(const char* templateName, Plumora_Level* subject, std::function<void(Plumora_Level*, int level)> onOne,
                 std::function<void(Plumora_Level*, float)> onUpdate);

    eng::Subscription onMerge_;
};
