/*
 * Builds the default level and answers small lookups on level records. InitData, which the
 * record's constructor calls, fills in three pipelines and a target list; a reader can then
 * replace fields. The lookups return pointers into the record itself, so these hold only while the
 * container they point into is left unchanged.
 */
#include "level/FruitEditorLevelData.h"

#include <algorithm>

bool Pipeline::Uses(DropMethod m) const {
    return std::find(dropMethod.begin(), dropMethod.end(), m) != dropMethod.end();
}

// Null means the method has no entry at all, which differs from an entry with an empty list.
const std::vector<FruitSetting>* Pipeline::List(DropMethod m) const {
    auto it = dropDataDict.find(m);
    return it == dropDataDict.end() ? nullptr : &it->second;
}

std::vector<FruitSetting> Pipeline::DefaultNormalList() {
    std::vector<FruitSetting> list;
    for (int level = 1; level <= 5; ++level) {
        FruitSetting s;
        s.fruitLevel = level;
        // The weights add up to 35, so in a weighted pick level 1 has 9/35 (about 26%) and level 5
        // has 5/35 (about 14%).
        s.weight = static_cast<float>(10 - level);
        s.mergeCount = 1;
        list.push_back(s);
    }
    return list;
}

FruitEditorLevelData& FruitEditorLevelData::InitData() {
    // An absent list stays absent and a present one becomes empty. Both place nothing, but
    // operator== tells them apart.
    if (equipProps) equipProps->clear();
    // Cleared first so that a repeated call still ends with three pipelines and not six.
    Pipelines.clear();
    static const char* kNames[] = {"管道一", "管道二", "管道三"};
    static const char* kModels[] = {"管道一模型", "管道二模型", "管道三模型"};
    for (int i = 0; i < 3; ++i) {
        Pipeline p;
        p.pipelineName = kNames[i];
        p.PipdlineABName = kModels[i];
        Pipelines.push_back(std::move(p));
    }
    // Only the first entry is enabled; the other three are in the list but switched off.
    targetList = {
        {true, 50001, 5, TargetTranType::Plumora, -1},
        {false, 1006, 1, TargetTranType::MapProp, -1},
        {false, 20001, 1, TargetTranType::Plumora, -1},
        {false, 30001, 1, TargetTranType::Plumora, -1},
    };
    selectPipelineNum = 0;
    containerName = 0;
    compoundMethod = CompoundMethod::UpLevel;
    stepCount = 50;
    gameTime = 0;
    levelCount = 1;
    LoseLineHeight = 348;
    return *this;
}

const Pipeline* FruitEditorLevelData::SelectedPipeline() const {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (selectPipelineNum < 0 || selectPipelineNum >= static_cast<int>(Pipelines.size())) return nullptr;
    return &Pipelines[static_cast<std::size_t>(selectPipelineNum)];
}

// None is a regular value with its own name; null is left for numbers cast from outside the
// enumeration. With no default case, a compiler can warn about an enumerator that lacks a name
// here.
const char* EnumName(CompoundMethod v) {
    switch (v) {
        case CompoundMethod::UpLevel:
            return "UpLevel";
        case CompoundMethod::DownLevel:
            return "DownLevel";
        case CompoundMethod::None:
            return "None";
    }
    return nullptr;
}

const char* EnumName(DropMethod v) {
    switch (v) {
        case DropMethod::Normal:
            return "Normal";
        case DropMethod::Special:
            return "Special";
        case DropMethod::Template:
            return "Template";
        case DropMethod::Merge:
            return "Merge";
        case DropMethod::None:
            return "None";
    }
    return nullptr;
}

const char* EnumName(TargetTranType v) {
    switch (v) {
        case TargetTranType::Plumora:
            return "Plumora";
        case TargetTranType::MapProp:
            return "MapProp";
        case TargetTranType::Plumora_Buff:
            return "Plumora_Buff";
        case TargetTranType::MapProp_Plumora:
            return "MapProp_Plumora";
        case TargetTranType::None:
            return "None";
    }
    return nullptr;
}

const char* EnumName(LevelMode v) {
    switch (v) {
        case LevelMode::Normal:
            return "Normal";
        case LevelMode::Reward:
            return "Reward";
    }
    return nullptr;
}
