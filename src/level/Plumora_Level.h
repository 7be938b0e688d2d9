#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "level/IBomb.h"
#include "level/IBuff_Frozen.h"
#include "level/IBuff_Merge_PMLevel.h"
#include "level/IBuffable.h"
#include "play/Plumora.h"

class BuffBase;
class BuffHandler;
class Combo_PM_Level;
class Cloud_Level;
class ILevelGameOwner;
class MergeBuffHandler;
class Skin_PM_Level;
struct FruitEditorLevelData;
namespace cfg {
class BuffConfigData;
}

// The piece of the level mode. Beside the shared piece's physics and pooling it carries one merge buff and
// any number of normal buffs, can be frozen, decides merge priority with buffs and neighbours in mind,
// merges up, down or not at all as the level file says, credits level targets through its dropper and
// pushes a new piece toward its nearest same-level neighbour. Made and pooled by the level dropper
// (Cloud_Level), which is its creator. Main thread only.
class Plumora_Level : public Plumora, public IBuff_Merge_PMLevel, public IBuffable, public IBuff_Frozen, public IBomb {
    ENG_COMPONENT(Plumora_Level)
public:
    static constexpr const char* kTemplatePath = "UITemplates/Common/Plumora_Level";
    // A new piece is pushed toward its nearest same-level neighbour with this many times its mass.
    static constexpr float kNeighbourPushPerMass = 50;
    // Upward part of a blast's push, world units.
    static constexpr float kHurtLift = 5;
    static constexpr float kSamePlace = 1e-10f;      // squared canvas units
    static constexpr float kNoDirection = 1e-5f;     // canvas units
    static constexpr float kChangeLevelTime = 0.8f;  // seconds of a magnifying glass's change

    Plumora_Level();
    Plumora_Level(const Plumora_Level& other);
    ~Plumora_Level() override;

    // Static combo events of every level piece: (world position, combo, trigger level).
    static inline eng::Event<eng::Vec3, int, int> onCombeMerge;
    static inline eng::Event<eng::Vec3, int, int> onCombeEnd;
    // A shown chain left the box without passing on or ending (its piece merged without making one, or
    // was recycled otherwise): (world position, combo). Whoever stopped for it must not wait any longer.
    static inline eng::Event<eng::Vec3, int> onCombeLost;

    // Set by a magnifying glass: told after a merge of this piece that credited no target.
    std::function<void(Plumora_Level* oldPm, Plumora_Level* newPm)> AfterMergeOldNew;
    // Set by a magnifying glass: handed on to the piece this piece's merge makes, and called once with it.
    std::function<void(Plumora_Level* pm)> OnCreatNewPlumora;

    eng::Handle<Plumora_Level> pm_Other_Script;
    eng::Handle<Plumora_Level> pm_Next_Script;
    eng::Handle<MergeBuffHandler> mergeBuffHandler;
    eng::Handle<BuffHandler> buffHandler;
    eng::Handle<eng::Node> trans_Buff;
    eng::Handle<eng::Node> BuffShowBG;
    eng::Handle<eng::Node> BuffShowFG;
    eng::Handle<Skin_PM_Level> levelSkin;
    eng::Handle<Combo_PM_Level> combo_PM_Level;
    // Margin added to the collider radius when looking for mergeable neighbours, in the piece's local
    // units (about the width of a level-1 piece).
    float comboSerchR = 0.4f;
    int onMergyGameIndex = 0;
    eng::Vec3 lastComboPos{};

    bool isFrozen() const { return isFrozen_; }

    // Gives the buff of a buff-table row: a merge buff into the single slot (the body stops rotating), a
    // normal one into the buff container. An id the table lacks is logged and skipped.
    void AddBuff(int id);
    void RemoveAllBuff();
    BuffBase* GetNowMergeBuff() const;
    MergeBuffHandler* GetBuffHandler_Level() const { return mergeBuffHandler.Get(); }
    IPlumoraCreater* GetPMCreater() const { return plumoraCreater; }
    Skin_PM_Level* GetSkin_PM_Level() const { return levelSkin.Get(); }
    // The dropper that made this piece, when it is a level dropper.
    Cloud_Level* LevelCloud() const;
    // Credits the target of a piece level (and buff) through the dropper; whether anything was credited.
    bool CheckAchievePlumoraTarget(int level, bool isCompelteTask, int buffId);
    void BeMerge(Plumora_Level* other);
    // The nearest level piece of `targetLevel` within reach of `target`, or null.
    Plumora_Level* FindAroundPMCanBeMerge(Plumora_Level* target, int targetLevel);
    void AddForce_NearestMergaAblePM();
    // Hits the map props around this one (with this piece) and breaks the ice of frozen pieces there.
    void CheckRoundCollider();
    void OnExcute();
    // A magnifying glass's change to another level: the piece swells while the glass effect plays, then a
    // piece of `level` takes its place. Nothing outside the level range, and nothing while a change of this
    // use of the piece is on its way; false when the request was ignored.
    bool ChangeSelfLevel(int level);
    bool IsChangingLevel() const { return changingUse_ == Generation() && changingUse_ != 0; }
    void OnComboSucc(int combo, int triggerLevel, eng::Vec3 position);
    void OnComboEnd(int combo, int triggerLevel);

    void ForceCheckValueIsNull() override;
    void OnContactEnterCallBack(Plumora* other) override;
    void OnInit() override;
    void OnRefresh() override;
    bool MergePriorityJudgment(Plumora* me, Plumora* otherPm) override;
    void OnSetPlumora(int level, bool isNew) override;
    void BeforeRecycle(bool isMerge) override;
    void AfterRecycle(bool isMerge) override;
    void OnBeforeMerge(Plumora* otherPm) override;
    void OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData) override;
    // Back in the pool: a merge still moving towards its partner must not finish on the pieces' next use.
    void OnDisable() override;

    // IBuff_Merge_PMLevel
    float checkRoundRadius() const override;
    eng::Event<Plumora_Level*, Plumora_Level*>& afterMerge_Level() override { return afterMerge_Level_; }
    IPlumoraCreater* plumoraCreater_Level() const override { return plumoraCreater; }
    Plumora* plumora() override { return this; }
    eng::Node* GetBuffShowFG() override { return BuffShowFG.Get(); }
    eng::Node* GetBuffShowBG() override { return BuffShowBG.Get(); }
    float GetSize() const override;
    // IBuffable
    eng::Node* GetBuffSceneObject() override { return GetNode(); }
    std::vector<eng::Handle<eng::Image>> images() override;
    // IBuff_Frozen
    std::function<void()>& sendFrozenBeRemove() override { return sendFrozenBeRemove_; }
    std::function<void()>& sendFrozenBeBreak() override { return sendFrozenBeBreak_; }
    void OnSetFrozen(bool frozen) override { isFrozen_ = frozen; }
    // IBomb
    void Kill() override;
    void Hurt(const Damage& damage) override;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.mergeBuffHandler, s.buffHandler, s.trans_Buff, s.BuffShowBG, s.BuffShowFG, s.levelSkin,
                 s.combo_PM_Level, s.comboSerchR);
    }

    // The level being played (the default level before any was read).
    static const FruitEditorLevelData& LevelData();

private:
    struct MergeStep;

    void CompleteMerge(const std::shared_ptr<MergeStep>& step);
    void AfterBirth(const std::shared_ptr<MergeStep>& step, int level);
    ILevelGameOwner* Owner() const;
    const cfg::BuffConfigData* BuffRow(int id) const;
    void PlayCommonSound(const char* row) const;
    void PlayLevelEffect(int level, eng::Vec3 worldPos) const;

    // The chain of this piece ends here without an end of its own.
    void LoseShownCombo();

    bool isFrozen_ = false;
    eng::Subscription comboSucc_, comboEnd_;
    eng::Event<Plumora_Level*, Plumora_Level*> afterMerge_Level_;
    std::function<void()> sendFrozenBeRemove_;
    std::function<void()> sendFrozenBeBreak_;
    eng::Tween mergeMove_;
    std::uint32_t changingUse_ = 0;            // the use of this piece a glass change is on its way for
    eng::Handle<Plumora_Level> mergePartner_;  // hidden while this piece moves onto it
};
