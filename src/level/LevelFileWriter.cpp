/*
 * Turns a level record into an ordered JSON tree from the leaves up, then into text. ToJson builds
 * the pipelines, targets and props as arrays first, through one helper per record type, and moves
 * them into the root object. Smaller helpers settle how single values look: floats go through
 * Clean, enumerations through Name or Key, optional strings through Text. Keys keep the order in
 * which they are inserted, so reordering entries in these initializers reorders the written file.
 * The functions share no state and only read the record.
 */
#include "level/LevelFileWriter.h"

#include <charconv>
#include <cstdlib>

#include "app/JsonHelper.h"

namespace {

using ojson = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.4f is written "0.4", not 0.4000000059604645.
double Clean(float v) {
    // to_chars adds no terminator, so one byte of the buffer is held back for the '\0' that strtod
    // needs: 0.4f fills three bytes and the terminator goes into the fourth.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    // On failure the plain widening keeps the value, at the cost of a longer decimal.
    if (ec != std::errc()) return static_cast<double>(v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// An absent string becomes null while an empty one stays "", so the two remain distinct.
ojson Text(const std::optional<std::string>& s) { return s ? ojson(*s) : ojson(nullptr); }

// A value that EnumName has no name for is written as its number, so it still reaches the file.
template <class E>
ojson Name(E v) {
    const char* name = EnumName(v);
    return name ? ojson(name) : ojson(static_cast<int>(v));
}

// JSON object keys must be strings, so an unnamed method becomes its number as text here, where
// Name gives a bare number.
std::string Key(DropMethod m) {
    const char* name = EnumName(m);
    return name ? std::string(name) : std::to_string(static_cast<int>(m));
}

ojson Vec2(eng::Vec2 v) { return ojson{{"x", Clean(v.x)}, {"y", Clean(v.y)}}; }
ojson Vec3(eng::Vec3 v) { return ojson{{"x", Clean(v.x)}, {"y", Clean(v.y)}, {"z", Clean(v.z)}}; }

ojson Fruit(const FruitSetting& f) {
    return ojson{{"FruitName", Text(f.FruitName)},
                 {"fruitLevel", f.fruitLevel},
                 {"weight", Clean(f.weight)},
                 {"dropNum", f.dropNum},
                 {"M", f.M},
                 {"N", f.N},
                 {"S", Clean(f.S)},
                 {"T", f.T},
                 {"P", f.P},
                 {"tranType", Name(f.tranType)},
                 {"buffId", f.buffId},
                 {"mergeCount", f.mergeCount}};
}

ojson PipelineJson(const Pipeline& p) {
    ojson methods = ojson::array();
    for (DropMethod m : p.dropMethod) methods.push_back(Name(m));
    ojson counts = ojson::object();
    for (const auto& [m, n] : p.oneDropCount) counts[Key(m)] = n;
    // A method with an empty list still gets its key, with []. The Merge fallback runs after the
    // loop, so an added entry stands last and a list the pipeline already has is kept.
    ojson lists = ojson::object();
    for (const auto& [m, list] : p.dropDataDict) {
        ojson entries = ojson::array();
        for (const FruitSetting& f : list) entries.push_back(Fruit(f));
        lists[Key(m)] = std::move(entries);
    }
    // The dropper looks at the bonus list after every merge: a file always names it.
    if (!lists.contains("Merge")) lists["Merge"] = ojson::array();
    return ojson{{"pipelineName", Text(p.pipelineName)},
                 {"dropMethod", std::move(methods)},
                 {"PipdlineABName", Text(p.PipdlineABName)},
                 {"oneDropCount", std::move(counts)},
                 {"dropDataDict", std::move(lists)}};
}

ojson Target(const TargetSetting& t) {
    return ojson{{"IsEnable", t.IsEnable},
                 {"TargetsType", Name(t.TargetsType)},
                 {"TargetId", t.TargetId},
                 {"TargetCount", t.TargetCount},
                 {"buffeId", t.buffeId}};
}

ojson Prop(const MapProp& m) {
    ojson j{{"targetTranType", Name(m.targetTranType)},
            {"PropId", m.PropId},
            {"Hp", m.Hp},
            {"PropPos", Vec2(m.PropPos)},
            {"propRotateAngle", Vec3(m.propRotateAngle)},
            {"propScale", Vec3(m.propScale)},
            {"targetCompleteNum", m.targetCompleteNum},
            {"buffId", m.buffId},
            {"pmMapPropId", m.pmMapPropId},
            {"pmMapPropBuffId", m.pmMapPropBuffId}};
    // An optional record that is unset is written as null, so its key is still there. Assigning a
    // new key appends it, which puts these three after pmMapPropBuffId in the order of the blocks.
    if (m.lockRopeMapData)
        j["lockRopeMapData"] = ojson{{"targetTranType", Name(m.lockRopeMapData->targetTranType)},
                                     {"targetPropId", m.lockRopeMapData->targetPropId},
                                     {"targetUnlockCount", m.lockRopeMapData->targetUnlockCount}};
    else
        j["lockRopeMapData"] = nullptr;
    if (m.fruitBasketMapData)
        j["fruitBasketMapData"] = ojson{{"dropCount", m.fruitBasketMapData->dropCount},
                                        {"dropPMLevel", m.fruitBasketMapData->dropPMLevel},
                                        {"targetTranType", Name(m.fruitBasketMapData->targetTranType)},
                                        {"buffId", m.fruitBasketMapData->buffId}};
    else
        j["fruitBasketMapData"] = nullptr;
    if (m.balloonMapData)
        j["balloonMapData"] = ojson{{"targetTranType", Name(m.balloonMapData->targetTranType)},
                                    {"targetId", m.balloonMapData->targetId},
                                    {"pmMapPropId", m.balloonMapData->pmMapPropId}};
    else
        j["balloonMapData"] = nullptr;
    return j;
}

}  // namespace

nlohmann::ordered_json LevelFileWriter::ToJson(const FruitEditorLevelData& level) {
    ojson pipelines = ojson::array();
    for (const Pipeline& p : level.Pipelines) pipelines.push_back(PipelineJson(p));
    ojson targets = ojson::array();
    for (const TargetSetting& t : level.targetList) targets.push_back(Target(t));
    // Unset props stay null, while a list that is set but empty gives []; starting from an array
    // would merge the two cases.
    ojson props = nullptr;
    if (level.equipProps) {
        props = ojson::array();
        for (const MapProp& m : *level.equipProps) props.push_back(Prop(m));
    }
    return ojson{{"containerName", level.containerName},
                 {"compoundMethod", Name(level.compoundMethod)},
                 {"stepCount", level.stepCount},
                 {"gameTime", Clean(level.gameTime)},
                 {"levelMode", Name(level.levelMode)},
                 {"levelCount", level.levelCount},
                 {"LoseLineHeight", Clean(level.LoseLineHeight)},
                 {"selectPipelineNum", level.selectPipelineNum},
                 {"Pipelines", std::move(pipelines)},
                 {"targetList", std::move(targets)},
                 {"equipProps", std::move(props)}};
}

std::string LevelFileWriter::Write(const FruitEditorLevelData& level) { return JsonHelper::ToIndentedJson(ToJson(level), 2) + "\n"; }
