#pragma once
// The records of a level file ("GameLevelData/N", one JSON object per level). Every record starts from the
// defaults below; LevelFileReader replaces whole fields from the keys a file holds. Read-only once read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class CompoundMethod : std::int32_t { UpLevel = 0, DownLevel = 1, None = 2 };
enum class DropMethod : std::int32_t { Normal = 0, Special = 1, Template = 2, Merge = 3, None = 4 };
enum class TargetTranType : std::int32_t { Plumora = 0, MapProp = 1, Plumora_Buff = 2, MapProp_Plumora = 3, None = 4 };
enum class LevelMode : std::int32_t { Normal = 0, Reward = 1 };

// One piece entry of a drop list.
struct FruitSetting {
    std::optional<std::string> FruitName;
    int fruitLevel = 1;
    float weight = 0;  // whole numbers in files: the weighted pick reads it as an integer
    int dropNum = 0;
    int M = 0;
    int N = 0;
    float S = 0;
    int T = 0;
    int P = 0;
    TargetTranType tranType = TargetTranType::Plumora;  // Plumora_Buff: the piece gets buffId when made
    int buffId = 0;
    int mergeCount = 1;  // in the Merge list: the merge count at which this entry drops

    bool operator==(const FruitSetting&) const = default;
};

// One piece supply of the dropper.
struct Pipeline {
    std::optional<std::string> pipelineName;
    std::vector<DropMethod> dropMethod{DropMethod::Normal};
    std::optional<std::string> PipdlineABName;
    std::map<DropMethod, int> oneDropCount{
        {DropMethod::Normal, 1}, {DropMethod::Special, 1}, {DropMethod::Template, 1}};
    std::map<DropMethod, std::vector<FruitSetting>> dropDataDict{{DropMethod::Normal, DefaultNormalList()}};

    bool Uses(DropMethod m) const;
    // The list of a method; null when the file has none.
    const std::vector<FruitSetting>* List(DropMethod m) const;
    // Levels 1..5 weighted 9, 8, 7, 6, 5.
    static std::vector<FruitSetting> DefaultNormalList();

    bool operator==(const Pipeline&) const = default;
};

struct TargetSetting {
    bool IsEnable = true;
    int TargetId = 0;  // a piece skin id for piece targets, a map prop id for prop targets
    int TargetCount = 0;
    TargetTranType TargetsType = TargetTranType::None;
    int buffeId = -1;

    TargetSetting Clone() const { return *this; }
    bool operator==(const TargetSetting&) const = default;
};

struct LockRopeMapData {
    TargetTranType targetTranType = TargetTranType::Plumora;
    int targetPropId = 50001;
    int targetUnlockCount = 1;
    bool operator==(const LockRopeMapData&) const = default;
};

struct FruitBasketMapData {
    int dropCount = 1;
    int dropPMLevel = 1;
    TargetTranType targetTranType = TargetTranType::Plumora;
    int buffId = 0;
    bool operator==(const FruitBasketMapData&) const = default;
};

struct BalloonMapData {
    TargetTranType targetTranType = TargetTranType::MapProp;
    int targetId = 1008;
    int pmMapPropId = 1001;
    bool operator==(const BalloonMapData&) const = default;
};

// One thing placed in the box at the start.
struct MapProp {
    int PropId = 0;
    int Hp = -1;                         // below 0: the prop row's maximum
    eng::Vec2 PropPos{0, 0};             // world units
    eng::Vec3 propRotateAngle{0, 0, 0};  // degrees
    eng::Vec3 propScale{1, 1, 1};
    int targetCompleteNum = 1;
    int buffId = 0;
    int pmMapPropId = -1;
    int pmMapPropBuffId = 0;
    TargetTranType targetTranType = TargetTranType::None;
    std::optional<LockRopeMapData> lockRopeMapData;
    std::optional<FruitBasketMapData> fruitBasketMapData;
    std::optional<BalloonMapData> balloonMapData;

    bool operator==(const MapProp&) const = default;
};

// One level. A new record is the default level: 50 steps, five pieces of skin 50001 to collect, weighted
// drops of levels 1..5, no props.
struct FruitEditorLevelData {
    int containerName = 0;
    CompoundMethod compoundMethod = CompoundMethod::UpLevel;
    std::optional<std::vector<MapProp>> equipProps;  // null or empty: nothing placed
    int stepCount = 50;                              // 0: a time level of gameTime seconds
    float gameTime = 0;
    int levelCount = 1;
    float LoseLineHeight = 348;
    std::vector<Pipeline> Pipelines;
    int selectPipelineNum = 0;
    std::vector<TargetSetting> targetList;
    LevelMode levelMode = LevelMode::Normal;

    FruitEditorLevelData() { InitData(); }
    // Fills the default level; returns the record itself.
    FruitEditorLevelData& InitData();
    // The pipeline in use; null when selectPipelineNum is outside Pipelines.
    const Pipeline* SelectedPipeline() const;

    bool operator==(const FruitEditorLevelData&) const = default;
};

// Names of the enumeration values as files write them; null for a value outside the enumeration.
const char* EnumName(CompoundMethod v);
const char* EnumName(DropMethod v);
const char* EnumName(TargetTranType v);
const char* EnumName(LevelMode v);
