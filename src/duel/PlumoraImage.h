#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel/PMLocal.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"

class IPMImgCreater;
class SkinLoader;

// One piece of the mirrored opponent box: a skin slot, a circle collider and a dynamic body that the local
// physics moves between the opponent's snapshots. It never merges by itself; merges and removals come as
// notices. Positions are box units from the box's bottom-left inner corner. Main thread only.
class PlumoraImage : public eng::Component {
    ENG_COMPONENT(PlumoraImage)
public:
    static constexpr float kRadiusDivisor = 2.04f;
    static constexpr float kOutlineWidth = 2.5f;

    PlumoraImage() {
        WantUpdate();  // the merge pop-in
        WantFixedUpdate();
    }
    PlumoraImage(const PlumoraImage& other);

    eng::Handle<SkinLoader> skinLoader;
    eng::Handle<eng::CircleCollider2D> collider;
    eng::Handle<eng::Rigidbody2D> rigibody;
    eng::Handle<eng::RectTransform> rectTransform;
    float mess_Mul = 1;
    float startSpeed = -4;
    float startGravity = 0.98f;
    float gravity = 0.8f;
    float plumor_Expand = 1.1f;
    std::shared_ptr<const eng::AnimationCurve> curve_Scale;     // the hit's swell over 0..1
    std::shared_ptr<const eng::AnimationCurve> curve_MatBlink;  // ... and its outline strength
    // The hit's outline, thin to suit the small copy (canvas units of the copy's frame).
    eng::DrawMaterial mat_Outline{"outline", {{"_ColShake_Strength", 0.0f}, {"_OutlineWidth", kOutlineWidth}}};
    std::vector<eng::Handle<eng::Image>> tempSkin_Imgs;  // the skin images wearing the outline
    // The view's world scale against the opponent's box: gravity and velocities are scaled by it so the copy
    // moves as the original does.
    float physicsRatio = 1;
    PlumoraData pmData;  // the spawn record, kept until the image is recycled

    // Places the image from the record, loads skinID (none for -1) and sets up its body.
    void SetData(const PlumoraData& data, IPMImgCreater* owner, bool isNew, int skinID, eng::Vec2 local,
                 eng::Vec2 velocity);
    // Seconds over which a snapshot's correction is spread: about one snapshot period, so the next report
    // arrives as the last one is worked off.
    static constexpr float kCorrectionTime = 0.25f;

    // A snapshot: carries on with the reported velocity and glides to the reported place over
    // kCorrectionTime while the local physics goes on moving it, so the piece never jumps, also not back.
    void UpdateLocal(const PMLocal& record, eng::Vec2 local, eng::Vec2 velocity);
    // The part of the last snapshot's correction still to be worked off (box units).
    eng::Vec2 PendingCorrection() const { return correction_; }
    void ClearData();
    void SetImage(int level, int skinID);
    void SetCollider(int level);
    void ShowOutline();
    void HideOutline();
    float OutlineStrength() const { return mat_Outline.Get("_ColShake_Strength"); }
    // The super remove's hit: a swell by curve_Scale over the settings' scale time, a shake of the skin over
    // their shake time, then the merge effect and out of the copy. Ends early, with the skin put back, when
    // the piece leaves the copy meanwhile.
    void PlaySR_BeHitAni(std::function<void()> onEnd);
    bool HitRunning() const { return hitRunning_; }
    int Level() const { return pmData.level; }
    IPMImgCreater* Owner() const { return owner_; }
    eng::Rigidbody2D* GetRigidbody2D() const { return rigibody.Get(); }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.skinLoader, s.collider, s.rigibody, s.rectTransform, s.mess_Mul, s.startSpeed, s.startGravity,
                 s.gravity, s.plumor_Expand, s.curve_Scale, s.curve_MatBlink, s.mat_Outline, s.physicsRatio);
    }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Correct(float dt);
    static eng::Routine HitAnimation(eng::Handle<PlumoraImage> self, std::string id, std::function<void()> onEnd);
    bool hitRunning_ = false;
    IPMImgCreater* owner_ = nullptr;
    float popTime_ = -1;  // seconds into the merge pop-in; negative when none runs
    eng::Vec2 correction_{};
    float correctionLeft_ = 0;  // seconds
};
