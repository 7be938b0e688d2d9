#pragma once
// The level box's dropper. Laid out like the shared dropper (see Cloud.h), plus:
// - skin_Cloud_Level_HandTrans: the anchor the skin's hand holds while dropping is stopped;
// - the skin slot (cloudSkinLoader) shows the level dropper skin (kSkinTemplatePath).
// The level game sets `owner`, calls InitSet with the level piece template once, then Refresh at every
// start of a level game.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "config/cfg/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"
#include "level/FruitEditorLevelData.h"
#include "play/Cloud.h"

namespace cfg {
class LB_BuffConfig;
class LB_BuffLevelConfig;
}  // namespace cfg
namespace eng {
class RectTransform;
}
class ILevelGameOwner;
class MapPropItemBase;
class Plumora_Level;
class Skin_Cloud_Level;

// Running state of one target: a copy of the level file's record whose TargetCount counts down, and the
// collected count of a reward target.
struct TargetItemData {
    TargetSetting targetSetting;
    int targetNum = 0;
};

// One running target under its kind and (target id, buff id), in the order the level lists them.
struct TargetEntry {
    TargetTranType kind = TargetTranType::None;
    int targetId = 0;
    int buffId = -1;
    TargetItemData data;
};

// Drops what the current level file's pipeline supplies: first its scripted (Template) list in order, one
// piece a drop, then weighted (Normal) picks, oneDropCount pieces a drop released 0.25 s apart. Every drop
// spends one step; bonus pieces fall when the game's merge count reaches the counts of the Merge list; buffs
// earned by combos go to the waiting piece. Main thread only.
class Cloud_Level : public Cloud {
    ENG_COMPONENT(Cloud_Level)
public:
    static constexpr const char* kSkinTemplatePath = "SkinTemplate/Cloud_Level/Skin_Cloud_Level";
    static constexpr float kReleaseInterval = 0.25f;  // seconds between the pieces of one drop
    static constexpr float kBuffWaitSeconds = 3;      // how long a buff waits for a piece to hang there
    static constexpr float kBonusSpeed = -4;          // world units per second

    Cloud_Level() = default;
    Cloud_Level(const Cloud_Level& other);
    ~Cloud_Level() override;

    int pmCreatCount = 0;
    std::vector<eng::Handle<Plumora_Level>> createdPMs;
    int mergeCount = 0;
    std::map<int, FruitSetting> mergeCountDict;
    std::optional<FruitSetting> _bubbleNextFruitSetting;
    eng::Handle<Skin_Cloud_Level> skin;
    eng::Handle<eng::Node> skin_Cloud_Level_HandTrans;
    // The level game this dropper plays for; must outlive the dropper's use (the window owns both).
    ILevelGameOwner* owner = nullptr;

    // A piece target is asked about: (piece level, buff id or -1).
    eng::Event<int, int> onCheckPlumoraTarget;
    // A target is credited: (target id, kind, count, buff id or -1).
    eng::Event<int, TargetTranType, int, int> onCheckCompleteTask;

    // The prop layers (set by the window): behind the pieces, in front of them, and a second front layer.
    // They sit at canvas scale, so props are sized in canvas units.
    eng::Handle<eng::Node> trans_MapPropBack;
    eng::Handle<eng::Node> trans_MapPropFront;
    eng::Handle<eng::Node> trans_MapPropFront2;
    // Parents that level items use, and an authoring-only parent.
    eng::Handle<eng::Node> trans_MapPropParent;
    eng::Handle<eng::Node> tranAnimParent;
    eng::Handle<eng::Node> trans_MapPropParentEditor;
    // The props placed at the start, by kind, in the order they were placed.
    std::map<cfg::MapPropType, std::vector<eng::Handle<MapPropItemBase>>> rewardMapItemOnContain;
    // Reward props not collected yet.
    int rewardMapItemCount = 0;
    // The running targets of this game and how many are not met yet.
    std::vector<TargetEntry> currentTargetData;
    int targetKindCount = 0;
    // The level was passed (after the checkpoint moved on); the result window hangs here.
    eng::Event<> onPassLevel;
    // A target's count to show changed: (entry index, count shown).
    eng::Event<int, int> onTargetChanged;

    // Builds the running targets of the current level (called by Refresh).
    void InitTask();
    // Local position of icon i (1-based) of n in the target bar.
    static eng::Vec2 TargetIconPos(int i, int n);
    TargetEntry* FindTarget(TargetTranType kind, int targetId, int buffId);
    void RefreshTarget(TargetEntry& entry, int completeTargetNum);
    void RefreshRewardTarget(TargetEntry& entry, int completeTargetNum);
    // Targets still open, for the result window.
    std::vector<TargetItemData> GetRemainTarget() const;
    // Moves the checkpoint on and marks the game won; once per game.
    void OnPassLevel();

    // Empties the box of props and places the current level's props and pieces, then counts reward props.
    void InitMapProp();
    // Whether a level-file position (world units) lies in the box's range and on the screen; logs why not.
    bool JudgeIsMapItemInScreen(eng::Vec2 position, int mapPropId) const;
    bool JudgeIsMapItemInScreen_Editor(eng::Vec2 /*position*/, int /*mapPropId*/) const { return true; }
    // Puts a prop under the layer of its row's Layerindex (-1 back, 0 front, 1 second front), world
    // position not kept; any other index leaves it where it is.
    void SetMapPropLayer(MapPropItemBase* prop);
    // Places a piece of a placement record; null (logged) for a skin id without a piece level.
    Plumora_Level* CreatMapPlumora(const MapProp& record);
    void InitRewardMapItem();
    // One reward prop fewer (the kind is not looked at).
    void CheckCompleteRewardMapItem(cfg::MapPropType type);
    // The icon rectangle of a target a collected prop flies to (the level game shows it), or null.
    eng::RectTransform* GetCompleteTaskItem(int id, TargetTranType targetType, int buffId);
    // Credits a target: `completeTargetNum` more of (id, kind, buff).
    virtual void CheckCompleteTask(int id, TargetTranType targetType, int completeTargetNum, int buffId);
    // World (canvas) position of a level-file position, raised by the window's bottom offset.
    static eng::Vec3 PlacementPosition(eng::Vec2 propPos);
    // The screen (canvas) point a level-file position projects to, before the bottom offset.
    static eng::Vec2 ScreenPointOf(eng::Vec2 propPos);
    static constexpr float kWorldUnitsOnScreen = 10;  // the camera shows this many world units over its height
    static constexpr float kPropPosLimit = 1000;      // world units

    const Pipeline* CurrentPipeline() const;
    void RefreshPMWeight();
    void AddPlumoraOnRefresh();
    void AddPlumora_Level(bool isRefreshCloud);
    Plumora_Level* CreatPlumara(int level, const FruitSetting* fruitSetting);
    // The weighted pick over PMLevelDataManager::EvaluateFruitSettingData; none for an empty list.
    std::optional<FruitSetting> GetPlumoraLevelByFruitSetting();
    void RefreshMergeCount(int addCount);
    void AddBuff_NowPM(int buffid, bool isMaxLimit);
    void SetNormalAni();
    void SetHandOnAni();
    // Credits the target of a piece level and buff; whether anything was credited. Without targets
    // nothing is.
    virtual bool CheckPlumoraTarget(int level, bool isCompleteTask, int buffId);

    const cfg::LB_BuffConfig* lb_BuffConfig() const;
    const cfg::LB_BuffLevelConfig* lb_BuffLevelConfig() const;

    void Refresh() override;
    void _DropPM() override;
    eng::Routine _CreatePlumora() override;
    void BeforeInitSet() override;
    void AfterInitSet() override;

    void OnEnable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.skin_Cloud_Level_HandTrans, s.trans_MapPropBack, s.trans_MapPropFront, s.trans_MapPropFront2,
                 s.trans_MapPropParent, s.tranAnimParent, s.trans_MapPropParentEditor);
    }

private:
    eng::Routine DropRoutine(Plumora* waiting, std::vector<eng::Handle<Plumora_Level>> pieces);
    eng::Routine BuffWait(int buffid);
    void LoadLevelSkin();
    void Release(Plumora_Level* pm);

    bool dropping_ = false;
    eng::Handle<eng::Node> levelSkinObj_;
};
