#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/IObjInit.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawList.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "play/Fruit.h"
#include "play/IPlumoraCreater.h"

class SkinLoader;
class Skin_Plumora;
class Skin_PMBase;
struct PlumoraSizeConfig;
struct GameSettingConfig;
namespace cfg {
class LB_GadgetSettingConfig;
}

// The round piece of every mode: a UI rectangle (width = diameter in box units) with a dynamic body and a
// circle collider of radius width / 2.04 that follows the node's scale, a skin slot showing its face, and
// the merge rule. Pieces come from a creator's pool (IPlumoraCreater), which readies them with RefreshPM
// and takes them back; two touching pieces of one level merge into the next level (two top-level pieces
// vanish). Contacts count only while the game is `playing`. Modes subclass it through the virtual hooks.
//
// A piece carries a generation that changes whenever it goes back to its pool; a merge or hit animation
// started on it does nothing once the piece was recycled (a restart never pops a piece into a new box).
// The merge tweens are bound to this component, so killing a node's tweens leaves them alone.
class Plumora : public Fruit, public IObjInit {
    ENG_COMPONENT(Plumora)
public:
    static constexpr const char* kTag = "pm";
    static constexpr float kRadiusDivisor = 2.04f;
    static constexpr float kMergeMoveTime = 0.2f;  // seconds, game time
    static constexpr float kPopSettleTime = 0.1f;  // seconds from the overshoot back to scale 1
    static constexpr float kSameHeight = 0.0001f;  // local units

    Plumora();
    Plumora(const Plumora& other);
    ~Plumora() override;

    // Raised once per merge on the winner: the merged pieces' level and the absorbed piece's world position.
    std::function<void(int level, eng::Vec3 worldPos)> onMerge;
    // On the winner when its move ends, with the merged level.
    std::function<void(int level)> afterMerge;
    // When the new piece's pop-in ends: the new level, and the new piece.
    std::function<void(int level)> afterCreatePM;
    std::function<void(Plumora* newPm)> afterMergeCreatePM;
    // Whose callbacks onMerge and afterMergeCreatePM hold: a piece back from the pool keeps them, unmade.
    eng::Handle<eng::Object> onMergeWiredBy, afterMergeCreateWiredBy;

    eng::Handle<eng::Rigidbody2D> rigibody;
    eng::Handle<eng::CircleCollider2D> _collider;
    eng::Handle<eng::RectTransform> rectTransform;
    IPlumoraCreater* plumoraCreater = nullptr;  // set on every refresh; see CreaterAlive

    bool isAutoPlayParticle = true;
    bool isAutoLoadSkin = true;
    bool isAutoPlaySound = true;
    bool isCollider = true;             // may take part in a merge
    bool isNotBottom = true;            // has not touched the box bottom since its refresh
    bool iscCollided = true;            // has touched something since it was set up as new
    float gravity = 0.98f;              // gravity scale from the first contact on, and of a merge result
    float mess_Mul = 2.0f;              // mass per level
    float plumor_Expand = 1.5f;         // overshoot scale of a merge result's pop-in
    float plumor_Expand_Speed = 0.15f;  // seconds to reach it

    eng::Handle<SkinLoader> skinLoader;
    eng::Handle<Skin_Plumora> skin;
    std::vector<eng::Handle<eng::Image>> tempSkin_Imgs;
    eng::LayerMask layerMask_Collider = 0;                      // a piece not landed yet
    eng::LayerMask layerMask_PM = 0;                            // a landed piece
    std::shared_ptr<const eng::AnimationCurve> curve_Scale;     // super-remove hit: skin scale over 0..1
    std::shared_ptr<const eng::AnimationCurve> curve_MatBlink;  // ... and outline strength
    eng::DrawMaterial mat_Outline{"outline", {{"_ColShake_Strength", 0.0f}}};
    eng::Vec3 temp_Vector3{};
    float temp_Float = 0;
    const PlumoraSizeConfig* plumoraSizeConfig = nullptr;
    const GameSettingConfig* gameSettingConfig = nullptr;
    int _ColliderLayerName = 0;  // cached from the masks; 0 = not computed yet
    int _PMLayerName = 0;

    // Shared by all pieces, loaded when the first piece object is made ("Material/Plumora_small", ...).
    static inline std::shared_ptr<eng::PhysicsMaterial2D> Plumora_small_PhysicMat;
    static inline std::shared_ptr<eng::PhysicsMaterial2D> Plumora_mid_PhysicMat;
    static inline std::shared_ptr<eng::PhysicsMaterial2D> Plumora_big_PhysicMat;

    void OnSetFruitData(const FruitData& data) override;
    void Init() override;  // IObjInit: once per pooled copy
    virtual void ForceCheckValueIsNull();
    virtual void SetPlumora(int level, bool isNew);
    virtual void OnContactEnter(const eng::Collision2D& contact);
    virtual void OnContactEnterCallBack(Plumora* other);
    virtual void OnInit() {}
    virtual void OnRefresh() {}
    virtual bool MergePriorityJudgment(Plumora* me, Plumora* otherPm);
    virtual void AfterSetSkinData(int /*level*/, Skin_PMBase* /*skin*/) {}
    virtual void OnSetPlumora(int /*level*/, bool /*isNew*/) {}
    virtual void BeforeRecycle(bool /*isMerge*/) {}
    virtual void AfterRecycle(bool /*isMerge*/) {}
    virtual void OnRecycle(bool /*isMerge*/) {}
    virtual void OnBeforeMerge(Plumora* /*otherPm*/) {}
    virtual void OnMerge(Plumora* /*otherPm*/) {}
    // Counts the merge in the player record (not saved here) when asked.
    virtual void OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData);
    // False for a piece outside the player's own box: its merges stay out of the game's statistics.
    virtual bool IsPlayersPiece() const { return true; }

    void RefreshPM(IPlumoraCreater* creater);
    // Physics on: velocity (world units per second), the settings' gravity scale, collider on.
    void EnablePlumora(eng::Vec2 velocity);
    // Hangs where it is and touches nothing: velocity 0, gravity scale 0, collider off.
    void DisabelPlumora();
    // A display-only piece cannot move, touch or merge.
    void SetOnlyShow(bool isOnlyShow);
    void SetSize(eng::Vec2 size);
    // Places a merge result at local position p and plays its pop-in (0 -> plumor_Expand -> 1); `callback`
    // when it ends.
    void CreateNewPlumoraByAni(int level, eng::Vec3 p, std::function<void()> callback);
    void Recycle(bool isMerge);
    void ShowOutline();
    void HideOutline();
    // The super-remove hit: pulse, shake, then the merge effect and a removal; `onEnd` afterwards.
    void PlaySR_BeHitAni(std::function<void()> onEnd);
    std::array<eng::ContactPoint2D, 10> GetContacts() const;

    int ColliderLayerName();
    int PMLayerName();
    const cfg::LB_GadgetSettingConfig* lb_GadgetSettingConfig() const;

    // Changes every time the piece goes back to its pool.
    std::uint32_t Generation() const { return generation_; }
    // A merge started by this piece is still moving.
    bool IsMerging() const { return merge_.has_value(); }
    // What a saved box keeps of this piece: itself, or while it is merging the piece the merge makes, so a
    // save never loses a merge the score already counts (none for two top-level pieces, which vanish).
    std::optional<FruitData> SaveRecord() const;
    // Belongs in a saved box: landed, or made by a merge and not yet touching anything (the score already
    // counts it, so the box must too).
    bool InBox();
    // The creator is known and (when it is a scene object) alive.
    bool CreaterAlive() const;

    // Runs the contact handler again for the current contacts of every live piece (contacts that began
    // outside play were ignored). GameMediation calls it when play resumes.
    static void ReplayTouchingContacts();
    static const std::vector<eng::Handle<Plumora>>& LivePieces() { return livePieces_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rigibody, s._collider, s.rectTransform, s.isAutoPlayParticle, s.isAutoLoadSkin, s.isAutoPlaySound,
                 s.isCollider, s.isNotBottom, s.iscCollided, s.gravity, s.mess_Mul, s.plumor_Expand,
                 s.plumor_Expand_Speed, s.skinLoader, s.layerMask_Collider, s.layerMask_PM, s.curve_Scale,
                 s.curve_MatBlink, s.mat_Outline);
    }

private:
    // The winner's merge between the contact and the end of its 0.2-second move.
    struct MergeInFlight {
        std::uint32_t serial = 0;      // which merge of this piece: a later one makes an earlier move's end stale
        std::uint32_t generation = 0;  // the winner's, when the merge began
        eng::Handle<Plumora> other;    // the absorbed piece (already back in the pool)
        eng::Vec3 p{};                 // where the absorbed piece lay, local to the pool's parent
        int level = 1;
        // The winner was removed on purpose while moving (a gadget): the scored merge still completes.
        bool keep = false;
    };

    void SetCreater(IPlumoraCreater* creater);
    void FinishMerge(std::uint32_t serial);
    void PlayMergeEffect(int level, eng::Vec3 worldPos) const;
    void ApplyOutline(float strength);
    static void LoadSharedMaterials();
    static eng::Routine HitAnimation(eng::Handle<Plumora> self, std::uint32_t generation, std::function<void()> onEnd);

    std::uint32_t generation_ = 0;
    bool bornOfMerge_ = false;
    std::optional<MergeInFlight> merge_;  // the winner's running merge
    std::uint32_t mergeSerial_ = 0;
    eng::Tween moveTween_;
    eng::Sequence sequence;  // the pop-in, built once and restarted
    std::function<void()> popInCallback_;
    std::uint32_t popInGeneration_ = 0;
    eng::Handle<eng::Object> createrObject_;

    static inline std::vector<eng::Handle<Plumora>> livePieces_;
};
