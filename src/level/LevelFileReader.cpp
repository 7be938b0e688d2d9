/*
 * Turns level JSON into typed records by walking the parsed tree from the level object down to
 * pipelines, targets and props. Each record reader checks that it has an object, creates a default
 * record and passes every known key through Field, which calls the value reader just for keys that
 * are present. The key path grows along the way, so a value that does not fit is reported with its
 * exact place. Such a value throws Unfit from any depth, and LevelFileReader::Read turns that into
 * an empty result with the error text, so no partly filled level gets out.
 */
#include "level/LevelFileReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/JsonHelper.h"
#include "engine/core/Format.h"

namespace {

using json = nlohmann::json;

// A value that does not fit its field; `where` is the key path.
struct Unfit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text has the form "<key path>: <why>", and LevelFileValidator splits it at the first ": " to
// get the path back. Keep that separator when changing the format.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw Unfit(eng::Format("{0}: {1}", where, why));
}

// Gives an int for any JSON number that is whole and fits, and fails otherwise. A numeric string
// is refused here; just the enumeration readers take numbers as text.
int ReadInt(const json& j, const std::string& where) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The range is checked on the wide type before the cast, because narrowing first would
        // change the value and hide the overflow.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(where, "out of range");
        return static_cast<int>(v);
    }
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) Fail(where, "out of range");
        return static_cast<int>(v);
    }
    // Whole numbers written with a fraction part are accepted: 3.0 gives 3, while 3.5 fails
    // because its floor is 3. A value such as 1e12 is whole but beyond int, so the range test
    // rejects it before the cast.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            Fail(where, "not a whole number");
        return static_cast<int>(d);
    }
    Fail(where, "expected a number");
}

float ReadFloat(const json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    // A number beyond a float would turn into infinity (or worse) on the way.
    const double d = j.get<double>();
    // The limit applies to both signs: 1e39 and -1e39 fail, since the largest float is about
    // 3.4e38. Digits beyond float precision are simply rounded by the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(where, "out of range");
    return static_cast<float>(d);
}

bool ReadBool(const json& j, const std::string& where) {
    if (!j.is_boolean()) Fail(where, "expected true or false");
    return j.get<bool>();
}

// JSON null is a legal value here and gives an empty optional, which stays distinct from an empty
// string.
std::optional<std::string> ReadText(const json& j, const std::string& where) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) Fail(where, "expected a text");
    return j.get<std::string>();
}

// Accepts 0 to count - 1, so the enumeration must be numbered from 0 without gaps. The check comes
// before the cast, so no value outside the enumeration gets into a record.
template <class E>
E EnumFromNumber(long long v, int count, const std::string& where) {
    if (v < 0 || v >= count) Fail(where, eng::Format("no value {0}", v));
    return static_cast<E>(v);
}

// An enumeration given as a number, a name or the text of a number.
template <class E>
E EnumFromText(const std::string& text, int count, const std::string& where) {
    // Names are tried before numbers, and the comparison is exact, including upper and lower case.
    // A value for which EnumName gives null is skipped and can then be given just by its number.
    for (int i = 0; i < count; ++i)
        if (const char* name = EnumName(static_cast<E>(i)); name && text == name) return static_cast<E>(i);
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "1" gives value 1, while "1x" stops early and fails as an
    // unknown name. An empty text fails too, as from_chars finds no digits.
    if (ec == std::errc() && end == text.data() + text.size()) return EnumFromNumber<E>(v, count, where);
    Fail(where, eng::Format("no value named \"{0}\"", text));
}

// A JSON string goes through the name lookup; everything else must pass ReadInt first, so 2 and
// 2.0 both select value 2, and true or null fail there.
template <class E>
E ReadEnum(const json& j, int count, const std::string& where) {
    if (j.is_string()) return EnumFromText<E>(j.get<std::string>(), count, where);
    return EnumFromNumber<E>(ReadInt(j, where), count, where);
}

// Numbers of values in CompoundMethod, DropMethod, TargetTranType and LevelMode, in that order.
// They bound both the name search and the number check, so a value added to one of these
// enumerations is rejected until its count here is raised.
constexpr int kCompoundCount = 3, kDropCount = 5, kTranCount = 5, kModeCount = 2;

// Returns its own argument, so the check can stand inside a loop header or a call. The result is a
// reference into the parsed tree and lives as long as that tree.
const json& Object(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    return j;
}

const json& Array(const json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected a list");
    return j;
}

// Calls `read(value, path)` for a present key.
template <class F>
void Field(const json& obj, const char* key, const std::string& where, F&& read) {
    // An absent key means `read` is not called, which is how the record keeps its default. The
    // path handed on is the parent's plus the key, for example "level" and "stepCount" give
    // "level.stepCount".
    auto it = obj.find(key);
    if (it != obj.end()) read(*it, where + "." + key);
}

// Starts from a fresh vector, not from the default of the field it is read for. Giving one axis
// therefore does not keep the other axis of that default.
eng::Vec2 ReadVec2(const json& j, const std::string& where) {
    Object(j, where);
    eng::Vec2 v{};
    Field(j, "x", where, [&](const json& x, const std::string& w) { v.x = ReadFloat(x, w); });
    Field(j, "y", where, [&](const json& y, const std::string& w) { v.y = ReadFloat(y, w); });
    return v;
}

eng::Vec3 ReadVec3(const json& j, const std::string& where) {
    Object(j, where);
    eng::Vec3 v{};
    Field(j, "x", where, [&](const json& x, const std::string& w) { v.x = ReadFloat(x, w); });
    Field(j, "y", where, [&](const json& y, const std::string& w) { v.y = ReadFloat(y, w); });
    Field(j, "z", where, [&](const json& z, const std::string& w) { v.z = ReadFloat(z, w); });
    return v;
}

// Reads one entry of a drop list. The limits of the numbers, such as the allowed piece levels, are
// not checked here; LevelFileValidator does that on the finished record.
FruitSetting ReadFruitSetting(const json& j, const std::string& where) {
    Object(j, where);
    FruitSetting s;
    Field(j, "FruitName", where, [&](const json& v, const std::string& w) { s.FruitName = ReadText(v, w); });
    Field(j, "fruitLevel", where, [&](const json& v, const std::string& w) { s.fruitLevel = ReadInt(v, w); });
    Field(j, "weight", where, [&](const json& v, const std::string& w) { s.weight = ReadFloat(v, w); });
    Field(j, "dropNum", where, [&](const json& v, const std::string& w) { s.dropNum = ReadInt(v, w); });
    Field(j, "M", where, [&](const json& v, const std::string& w) { s.M = ReadInt(v, w); });
    Field(j, "N", where, [&](const json& v, const std::string& w) { s.N = ReadInt(v, w); });
    Field(j, "S", where, [&](const json& v, const std::string& w) { s.S = ReadFloat(v, w); });
    Field(j, "T", where, [&](const json& v, const std::string& w) { s.T = ReadInt(v, w); });
    Field(j, "P", where, [&](const json& v, const std::string& w) { s.P = ReadInt(v, w); });
    Field(j, "tranType", where,
          [&](const json& v, const std::string& w) { s.tranType = ReadEnum<TargetTranType>(v, kTranCount, w); });
    Field(j, "buffId", where, [&](const json& v, const std::string& w) { s.buffId = ReadInt(v, w); });
    Field(j, "mergeCount", where, [&](const json& v, const std::string& w) { s.mergeCount = ReadInt(v, w); });
    return s;
}

// The index becomes part of the path, so a bad entry is reported as, for example,
// "level.Pipelines[0].dropDataDict.Merge[2].weight".
std::vector<FruitSetting> ReadFruitList(const json& j, const std::string& where) {
    std::vector<FruitSetting> list;
    int i = 0;
    for (const json& e : Array(j, where)) list.push_back(ReadFruitSetting(e, eng::Format("{0}[{1}]", where, i++)));
    return list;
}

Pipeline ReadPipeline(const json& j, const std::string& where) {
    Object(j, where);
    Pipeline p;
    Field(j, "pipelineName", where, [&](const json& v, const std::string& w) { p.pipelineName = ReadText(v, w); });
    Field(j, "PipdlineABName", where, [&](const json& v, const std::string& w) { p.PipdlineABName = ReadText(v, w); });
    Field(j, "dropMethod", where, [&](const json& v, const std::string& w) {
        // Clearing first makes the list in the file replace the default one; without it the
        // entries would be appended to the defaults.
        p.dropMethod.clear();
        int i = 0;
        for (const json& e : Array(v, w))
            p.dropMethod.push_back(ReadEnum<DropMethod>(e, kDropCount, eng::Format("{0}[{1}]", w, i++)));
    });
    Field(j, "oneDropCount", where, [&](const json& v, const std::string& w) {
        // Keys are names or number texts, so "0" and the name of value 0 fill the same slot, and
        // the one visited later wins. A bad key is reported at the map's own path, a bad count at
        // the path of its key.
        p.oneDropCount.clear();
        for (const auto& [key, count] : Object(v, w).items())
            p.oneDropCount[EnumFromText<DropMethod>(key, kDropCount, w)] = ReadInt(count, w + "." + key);
    });
    Field(j, "dropDataDict", where, [&](const json& v, const std::string& w) {
        // A method whose key is missing has no entry in the map afterwards, which differs from a
        // method with an empty list.
        p.dropDataDict.clear();
        for (const auto& [key, list] : Object(v, w).items())
            p.dropDataDict[EnumFromText<DropMethod>(key, kDropCount, w)] = ReadFruitList(list, w + "." + key);
    });
    return p;
}

TargetSetting ReadTarget(const json& j, const std::string& where) {
    Object(j, where);
    TargetSetting t;
    Field(j, "IsEnable", where, [&](const json& v, const std::string& w) { t.IsEnable = ReadBool(v, w); });
    Field(j, "TargetId", where, [&](const json& v, const std::string& w) { t.TargetId = ReadInt(v, w); });
    Field(j, "TargetCount", where, [&](const json& v, const std::string& w) { t.TargetCount = ReadInt(v, w); });
    Field(j, "TargetsType", where,
          [&](const json& v, const std::string& w) { t.TargetsType = ReadEnum<TargetTranType>(v, kTranCount, w); });
    Field(j, "buffeId", where, [&](const json& v, const std::string& w) { t.buffeId = ReadInt(v, w); });
    return t;
}

// A sub-record: null stays null, an object starts from the record's defaults.
template <class T, class F>
void SubRecord(const json& obj, const char* key, const std::string& where, std::optional<T>& out, F&& read) {
    // An absent key leaves `out` as it was, null empties it, and an object builds a new T that
    // replaces it whole. `read` gets the new record, so nothing from an earlier value shines
    // through.
    Field(obj, key, where, [&](const json& v, const std::string& w) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        T r;
        read(Object(v, w), r, w);
        out = r;
    });
}

// Reads one placed entry, be it a prop or a piece. The three sub-records are optional and
// independent of each other here; whether they suit the kind of prop is a matter for
// LevelFileValidator.
MapProp ReadMapProp(const json& j, const std::string& where) {
    Object(j, where);
    MapProp m;
    Field(j, "PropId", where, [&](const json& v, const std::string& w) { m.PropId = ReadInt(v, w); });
    Field(j, "Hp", where, [&](const json& v, const std::string& w) { m.Hp = ReadInt(v, w); });
    Field(j, "PropPos", where, [&](const json& v, const std::string& w) { m.PropPos = ReadVec2(v, w); });
    Field(j, "propRotateAngle", where,
          [&](const json& v, const std::string& w) { m.propRotateAngle = ReadVec3(v, w); });
    Field(j, "propScale", where, [&](const json& v, const std::string& w) { m.propScale = ReadVec3(v, w); });
    Field(j, "targetCompleteNum", where,
          [&](const json& v, const std::string& w) { m.targetCompleteNum = ReadInt(v, w); });
    Field(j, "buffId", where, [&](const json& v, const std::string& w) { m.buffId = ReadInt(v, w); });
    Field(j, "pmMapPropId", where, [&](const json& v, const std::string& w) { m.pmMapPropId = ReadInt(v, w); });
    Field(j, "pmMapPropBuffId", where, [&](const json& v, const std::string& w) { m.pmMapPropBuffId = ReadInt(v, w); });
    Field(j, "targetTranType", where,
          [&](const json& v, const std::string& w) { m.targetTranType = ReadEnum<TargetTranType>(v, kTranCount, w); });
    SubRecord(
        j, "lockRopeMapData", where, m.lockRopeMapData, [](const json& o, LockRopeMapData& r, const std::string& w) {
            Field(o, "targetTranType", w, [&](const json& v, const std::string& p) {
                r.targetTranType = ReadEnum<TargetTranType>(v, kTranCount, p);
            });
            Field(o, "targetPropId", w, [&](const json& v, const std::string& p) { r.targetPropId = ReadInt(v, p); });
            Field(o, "targetUnlockCount", w,
                  [&](const json& v, const std::string& p) { r.targetUnlockCount = ReadInt(v, p); });
        });
    SubRecord(j, "fruitBasketMapData", where, m.fruitBasketMapData,
              [](const json& o, FruitBasketMapData& r, const std::string& w) {
                  Field(o, "dropCount", w, [&](const json& v, const std::string& p) { r.dropCount = ReadInt(v, p); });
                  Field(o, "dropPMLevel", w,
                        [&](const json& v, const std::string& p) { r.dropPMLevel = ReadInt(v, p); });
                  Field(o, "targetTranType", w, [&](const json& v, const std::string& p) {
                      r.targetTranType = ReadEnum<TargetTranType>(v, kTranCount, p);
                  });
                  Field(o, "buffId", w, [&](const json& v, const std::string& p) { r.buffId = ReadInt(v, p); });
              });
    SubRecord(j, "balloonMapData", where, m.balloonMapData, [](const json& o, BalloonMapData& r, const std::string& w) {
        Field(o, "targetTranType", w, [&](const json& v, const std::string& p) {
            r.targetTranType = ReadEnum<TargetTranType>(v, kTranCount, p);
        });
        Field(o, "targetId", w, [&](const json& v, const std::string& p) { r.targetId = ReadInt(v, p); });
        Field(o, "pmMapPropId", w, [&](const json& v, const std::string& p) { r.pmMapPropId = ReadInt(v, p); });
    });
    return m;
}

// The top path is the word "level", which LevelFileValidator strips again before it reports a
// place in the file. Change both together.
FruitEditorLevelData ReadLevel(const json& j) {
    const std::string where = "level";
    Object(j, where);
    FruitEditorLevelData d;
    Field(j, "containerName", where, [&](const json& v, const std::string& w) { d.containerName = ReadInt(v, w); });
    Field(j, "compoundMethod", where, [&](const json& v, const std::string& w) {
        d.compoundMethod = ReadEnum<CompoundMethod>(v, kCompoundCount, w);
    });
    Field(j, "equipProps", where, [&](const json& v, const std::string& w) {
        // Null and an empty list are kept apart: null leaves the optional empty, [] gives a list
        // without entries.
        if (v.is_null()) {
            d.equipProps.reset();
            return;
        }
        // The list is built on the side and moved in when complete, so it replaces the default
        // list.
        std::vector<MapProp> props;
        int i = 0;
        for (const json& e : Array(v, w)) props.push_back(ReadMapProp(e, eng::Format("{0}[{1}]", w, i++)));
        d.equipProps = std::move(props);
    });
    Field(j, "stepCount", where, [&](const json& v, const std::string& w) { d.stepCount = ReadInt(v, w); });
    Field(j, "gameTime", where, [&](const json& v, const std::string& w) { d.gameTime = ReadFloat(v, w); });
    Field(j, "levelCount", where, [&](const json& v, const std::string& w) { d.levelCount = ReadInt(v, w); });
    Field(j, "LoseLineHeight", where, [&](const json& v, const std::string& w) { d.LoseLineHeight = ReadFloat(v, w); });
    Field(j, "Pipelines", where, [&](const json& v, const std::string& w) {
        d.Pipelines.clear();
        int i = 0;
        for (const json& e : Array(v, w)) d.Pipelines.push_back(ReadPipeline(e, eng::Format("{0}[{1}]", w, i++)));
    });
    Field(j, "selectPipelineNum", where,
          [&](const json& v, const std::string& w) { d.selectPipelineNum = ReadInt(v, w); });
    Field(j, "targetList", where, [&](const json& v, const std::string& w) {
        d.targetList.clear();
        int i = 0;
        for (const json& e : Array(v, w)) d.targetList.push_back(ReadTarget(e, eng::Format("{0}[{1}]", w, i++)));
    });
    Field(j, "levelMode", where,
          [&](const json& v, const std::string& w) { d.levelMode = ReadEnum<LevelMode>(v, kModeCount, w); });
    return d;
}

}  // namespace

std::optional<FruitEditorLevelData> LevelFileReader::Read(std::string_view text, std::string& error) {
    // Cleared first, because an empty error together with no level is how a JSON null document is
    // told apart from a failure.
    error.clear();
    std::optional<json> parsed = JsonHelper::ToTree<json>(text);
    if (!parsed) {
        error = "not well-formed JSON";
        return std::nullopt;
    }
    const json& j = *parsed;
    if (j.is_null()) return std::nullopt;
    // Just Unfit is handled here. The value readers test the JSON type before each get, so the
    // library's own type errors are not expected, and other exceptions pass on to the caller.
    try {
        return ReadLevel(j);
    } catch (const Unfit& e) {
        error = e.what();
        return std::nullopt;
    }
}
