/*
 * Checks level files against the record format, the config tables and the limits of the game, and
 * collects each finding as an error or a warning with file and key path. A check first parses the
 * text and looks for repeated keys, then lets LevelFileReader build the records; if that fails,
 * its message becomes the last finding. Otherwise the raw JSON is searched for unknown or absent
 * keys, and the finished records are checked for values that cannot work. A folder check does this
 * for each properly named file and then reports gaps in the numbering. Many table lookups are
 * skipped when their table is null.
 */
#include "level/LevelFileValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "app/JsonHelper.h"
#include "config/LevelModeTables.h"
#include "config/cfg/TableClasses.h"
#include "config/cfg/TabrelConfigGetters.h"
#include "engine/core/Format.h"
#include "level/LevelFileReader.h"

namespace {

using json = nlohmann::json;

// These sets repeat the keys that LevelFileReader reads. A field added to the reader must be added
// here as well, or levels that use it get an "unknown key" warning.
const std::set<std::string> kLevelKeys{"containerName",     "compoundMethod", "equipProps",     "stepCount",
                                       "gameTime",          "levelCount",     "LoseLineHeight", "Pipelines",
                                       "selectPipelineNum", "targetList",     "levelMode"};
const std::set<std::string> kPipelineKeys{"pipelineName", "dropMethod", "PipdlineABName", "oneDropCount",
                                          "dropDataDict"};
const std::set<std::string> kFruitKeys{"FruitName", "fruitLevel", "weight", "dropNum",  "M",      "N",
                                       "T",         "P",          "S",      "tranType", "buffId", "mergeCount"};
const std::set<std::string> kTargetKeys{"IsEnable", "TargetId", "TargetCount", "TargetsType", "buffeId"};
const std::set<std::string> kPropKeys{
    "PropId",        "Hp",          "PropPos",         "propRotateAngle", "propScale",       "targetCompleteNum",
    "buffId",        "pmMapPropId", "pmMapPropBuffId", "targetTranType",  "lockRopeMapData", "fruitBasketMapData",
    "balloonMapData"};
const std::set<std::string> kRopeKeys{"targetTranType", "targetPropId", "targetUnlockCount"};
const std::set<std::string> kBasketKeys{"dropCount", "dropPMLevel", "targetTranType", "buffId"};
const std::set<std::string> kBalloonKeys{"targetTranType", "targetId", "pmMapPropId"};
const std::set<std::string> kVecKeys{"x", "y", "z"};

// Does one check of one text: the findings pile up in out_, and Run moves them out at the end. The
// tables are held by reference and must outlive the checker.
class Checker {
public:
    Checker(const LevelCheckTables& t, std::string file) : t_(t), file_(std::move(file)) {}

    std::vector<LevelIssue> Run(std::string_view text) {
        std::optional<json> doc = JsonHelper::ToTree<json>(text);
        // The comma expression records the error first and then yields the list, so the finding is
        // part of what is returned.
        if (!doc) return Error("", "not well-formed JSON"), std::move(out_);
        // This also catches a document that is just null, for which the reader would give no level
        // and no reason.
        if (!doc->is_object()) return Error("", "the level is not a JSON object"), std::move(out_);
        // Done before the reader runs, so repeated keys are reported even when the level then
        // fails to read.
        DuplicateKeys(text);
        std::string why;
        auto level = LevelFileReader::Read(text, why);
        if (!level) {
            // The reader says "<key path>: <why>".
            const std::size_t colon = why.find(": ");
            // "level.stepCount: expected a number" is split at the first ": " into the path
            // "level.stepCount" and the message "expected a number". Later colons stay in the
            // message.
            if (colon == std::string::npos)
                Error("", why.empty() ? "the level does not fit the records" : why);
            else
                Error(ReaderPath(why.substr(0, colon)), why.substr(colon + 2));
            return std::move(out_);
        }
        // From here on the text has passed the reader, so the values of known keys have the right
        // types and the raw checks can concentrate on which keys are there.
        Keys(*doc, kLevelKeys, "");
        Raw(*doc);
        Level(*level);
        return std::move(out_);
    }

private:
    // The leading flag is what ErrorCount counts and what Describe prints as "error" or "warning".
    void Error(const std::string& path, const std::string& message) { out_.push_back({true, file_, path, message}); }
    void Warn(const std::string& path, const std::string& message) { out_.push_back({false, file_, path, message}); }

    // An empty left side adds no dot, so keys of the top object are reported bare, as "stepCount"
    // and not ".stepCount".
    static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }
    static std::string At(const std::string& a, std::size_t i) { return eng::Format("{0}[{1}]", a, i); }

    // Values that are not objects are passed over, because null is allowed for the sub-records and
    // has no keys to look at.
    void Keys(const json& obj, const std::set<std::string>& known, const std::string& path) {
        if (!obj.is_object()) return;
        for (const auto& [key, value] : obj.items())
            if (!known.contains(key)) Warn(Join(path, key), "unknown key, the game ignores it");
    }

    // The reader names the top object "level".
    static std::string ReaderPath(const std::string& where) {
        // The top object itself gets an empty path. For "level.Pipelines[0].dropMethod" the six
        // characters of "level." are cut, which leaves paths in the same form as those built by
        // Join and At.
        if (where == "level") return "";
        if (where.rfind("level.", 0) == 0) return where.substr(6);
        return where;
    }

    // A key written twice in one object: the reader keeps the last one silently.
    void DuplicateKeys(std::string_view text) {
        // Listens to the parser's events instead of using the tree, since the tree holds one value
        // per key and no longer shows the repetition. The stack has one frame for each object or
        // array that is open.
        struct Sax : nlohmann::json_sax<json> {
            Checker* checker;
            struct Frame {
                bool object;
                std::string path;
                std::set<std::string> keys;
                std::string key;  // the member being read (objects), or its index (arrays)
                std::size_t index = 0;
            };
            std::vector<Frame> frames;
            explicit Sax(Checker* c) : checker(c) {}
            std::string Here() const {
                // Gives the path of the value being read now: the parent's path plus the current
                // key or index. With no frame open that is the top value, whose path is empty.
                if (frames.empty()) return "";
                const Frame& f = frames.back();
                return f.object ? Join(f.path, f.key) : At(f.path, f.index);
            }
            void Value() {
                // Called after each finished value; in an array it moves on to the next index. In
                // an object nothing is needed, as the next key event sets the name.
                if (!frames.empty() && !frames.back().object) ++frames.back().index;
            }
            bool Open(bool object) {
                // Here() is evaluated while the parent is still on top, so the new frame gets its
                // own path: the array under "Pipelines" stores "Pipelines", and its first object
                // stores "Pipelines[0]".
                frames.push_back({object, Here(), {}, {}, 0});
                return true;
            }
            bool Close() {
                // The frame must go before Value is called, so that the finished container counts
                // as one element of its parent and not of itself.
                frames.pop_back();
                Value();
                return true;
            }
            // Returning true from an event keeps the parser going.
            bool null() override { return Value(), true; }
            bool boolean(bool) override { return Value(), true; }
            bool number_integer(number_integer_t) override { return Value(), true; }
            bool number_unsigned(number_unsigned_t) override { return Value(), true; }
            bool number_float(number_float_t, const string_t&) override { return Value(), true; }
            bool string(string_t&) override { return Value(), true; }
            bool binary(binary_t&) override { return Value(), true; }
            bool start_object(std::size_t) override { return Open(true); }
            bool end_object() override { return Close(); }
            bool start_array(std::size_t) override { return Open(false); }
            bool end_array() override { return Close(); }
            bool key(string_t& k) override {
                // Keys are compared within their own object, so the same name in two different
                // objects is fine. A key written three times gives two errors.
                Frame& f = frames.back();
                f.key = k;
                if (!f.keys.insert(k).second)
                    checker->Error(Join(f.path, k), "written twice: only the last one is read");
                return true;
            }
            bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
                // Ends the parse without a finding; Run has already reported text that does not
                // parse into a tree.
                return false;
            }
        } sax(this);
        json::sax_parse(text, &sax);
    }

    // A number a float field holds that no level means: not finite, beyond `limit` either way.
    void Finite(float v, const std::string& path, float limit, const char* why) {
        // isfinite is needed besides the limit, because NaN compares false with everything and
        // would pass the second test. The limit itself is allowed, for either sign.
        if (!std::isfinite(v) || std::fabs(v) > limit) Error(path, why);
    }

    // What the records cannot tell: keys present or absent, unknown keys further down.
    void Raw(const json& doc) {
        // The finished record cannot show this, since an absent list leaves the default targets in
        // place there.
        if (!doc.contains("targetList")) Error("targetList", "missing: the default targets would apply");
        if (auto it = doc.find("Pipelines"); it != doc.end() && it->is_array()) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& p = (*it)[i];
                const std::string path = At("Pipelines", i);
                Keys(p, kPipelineKeys, path);
                auto lists = p.find("dropDataDict");
                if (lists == p.end() || !lists->is_object()) continue;
                // A negative number turns into a huge one in std::size_t and so matches no
                // pipeline here.
                const bool selected = static_cast<std::size_t>(doc.value("selectPipelineNum", 0)) == i;
                if (selected && !lists->contains("Merge"))
                    Error(Join(path, "dropDataDict"), "no \"Merge\" list (write \"Merge\": [] for none)");
                // The keys of the entries are checked for each method's list, also in pipelines
                // that are not selected.
                for (const auto& [method, list] : lists->items()) {
                    if (!list.is_array()) continue;
                    for (std::size_t k = 0; k < list.size(); ++k)
                        Keys(list[k], kFruitKeys, At(Join(path, "dropDataDict." + method), k));
                }
            }
        }
        if (auto it = doc.find("targetList"); it != doc.end() && it->is_array())
            for (std::size_t i = 0; i < it->size(); ++i) Keys((*it)[i], kTargetKeys, At("targetList", i));
        if (auto it = doc.find("equipProps"); it != doc.end() && it->is_array()) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& m = (*it)[i];
                const std::string path = At("equipProps", i);
                Keys(m, kPropKeys, path);
                // Looks for the key and not for its value; an entry that says None outright is
                // reported later by Prop.
                if (!m.is_object() || !m.contains("targetTranType"))
                    Error(Join(path, "targetTranType"), "missing: the game places nothing for this entry");
                for (const char* vec : {"PropPos", "propRotateAngle", "propScale"})
                    if (auto v = m.find(vec); v != m.end()) Keys(*v, kVecKeys, Join(path, vec));
                if (auto v = m.find("lockRopeMapData"); v != m.end())
                    Keys(*v, kRopeKeys, Join(path, "lockRopeMapData"));
                if (auto v = m.find("fruitBasketMapData"); v != m.end())
                    Keys(*v, kBasketKeys, Join(path, "fruitBasketMapData"));
                if (auto v = m.find("balloonMapData"); v != m.end())
                    Keys(*v, kBalloonKeys, Join(path, "balloonMapData"));
            }
        }
    }

    // None means that the skin has no row or that its SkinType has no level relation. Callers test
    // t_.pieceSkins first, so that an absent table is not reported as an unknown skin.
    std::optional<int> PieceLevel(int skinId) const {
        if (!t_.pieceSkins || !t_.skinLevels) return std::nullopt;
        const cfg::SkinData* skin = t_.pieceSkins->GetOrDefault(skinId);
        const auto* relation = skin ? t_.skinLevels->GetBySkinType(skin->SkinType) : nullptr;
        if (!relation) return std::nullopt;
        return relation->Level;
    }
    // Null stands for an unknown id as well as for an absent table, so callers that report an
    // unknown id make sure of t_.props first.
    const cfg::MapPropItem* PropRow(int id) const { return t_.props ? t_.props->GetById(id) : nullptr; }
    bool Canonical(const cfg::MapPropItem& row) const {
        // Compares addresses: the row must be the very one that the lookup by kind returns. Of
        // several rows of one kind, just that one is canonical.
        return t_.props && t_.props->GetByMapPropType(row.MapPropType) == &row;
    }
    // Without a table each id counts as known, so a missing table raises no errors.
    bool BuffKnown(int id) const { return !t_.buffs || t_.buffs->GetOrDefault(id); }
    // Stricter than BuffKnown: the buff also needs a row in the level table, provided that table
    // is there.
    bool MergeBuffKnown(int id) const { return BuffKnown(id) && (!t_.buffLevels || t_.buffLevels->GetByBuffID(id)); }
    void PieceLevelRange(int level, const std::string& path) {
        if (level < 1 || level > 11) Error(path, eng::Format("level {0} is outside 1..11", level));
    }

    // Checks the finished records: first the numbers of the level itself, then the selected
    // pipeline, the targets and the placed entries, and last the extra rules of a reward level.
    void Level(const FruitEditorLevelData& level) {
        if (level.stepCount < 0) Error("stepCount", "negative");
        if (level.gameTime < 0) Error("gameTime", "negative");
        if (level.levelCount < 0) Error("levelCount", "negative");
        // Written as a negated comparison so that NaN is caught too, because NaN >= 0 is false.
        // Both ends of the range are allowed.
        if (!(level.LoseLineHeight >= 0) || level.LoseLineHeight > LevelFileValidator::kScreenHeight)
            Error("LoseLineHeight", eng::Format("{0} is outside the box (0..{1})", level.LoseLineHeight,
                                                LevelFileValidator::kScreenHeight));
        // stepCount 0 is taken as a level that is limited by time, which then needs a time. With
        // steps given, gameTime may stay 0.
        if (level.stepCount == 0 && !(level.gameTime > 0)) Error("gameTime", "a time level needs a time above 0");
        if (level.stepCount == 0 && std::floor(level.gameTime) != level.gameTime)
            Warn("gameTime", "not whole seconds: the clock counts down in whole seconds");
        const Pipeline* pipeline = level.SelectedPipeline();
        // Without a selected pipeline there is nothing for Supply to look at; the other checks
        // still go on. Pipelines that are not selected do not get their values checked.
        if (!pipeline)
            Error("selectPipelineNum",
                  eng::Format("no pipeline {0} among {1}", level.selectPipelineNum, level.Pipelines.size()));
        else
            Supply(*pipeline, At("Pipelines", static_cast<std::size_t>(level.selectPipelineNum)));
        Targets(level);
        if (level.equipProps)
            for (std::size_t i = 0; i < level.equipProps->size(); ++i)
                Prop(level, (*level.equipProps)[i], At("equipProps", i));
        if (level.levelMode == LevelMode::Reward) Reward(level);
    }

    // Checks that the pipeline can really supply pieces: each method switched on needs its list,
    // and Normal also needs a drop count of at least 1. Afterwards the entries of each list are
    // checked, whether or not their method is on.
    void Supply(const Pipeline& p, const std::string& path) {
        if (p.dropMethod.empty()) Error(Join(path, "dropMethod"), "empty: the dropper drops nothing");
        const std::vector<FruitSetting>* normal = p.List(DropMethod::Normal);
        const std::vector<FruitSetting>* scripted = p.List(DropMethod::Template);
        if (p.Uses(DropMethod::Normal)) {
            if (!normal || normal->empty()) Error(Join(path, "dropDataDict.Normal"), "Normal is on but has no list");
            // A count that is absent is treated like 0, so both give the same error.
            auto count = p.oneDropCount.find(DropMethod::Normal);
            if (count == p.oneDropCount.end() || count->second < 1)
                Error(Join(path, "oneDropCount.Normal"), "Normal is on but drops fewer than 1 piece");
            if (normal && !normal->empty()) {
                // Tells whether at least one entry has a weight above 0. An empty list does not
                // get here, as it has been reported already.
                bool any = false;
                for (std::size_t i = 0; i < normal->size(); ++i) {
                    const float w = (*normal)[i].weight;
                    const std::string wp = At(Join(path, "dropDataDict.Normal"), i) + ".weight";
                    // The negative case comes first, so -0.5 gives one error and not two. 0.5 is
                    // refused because it is not whole, while 2 and 0 pass.
                    if (w < 0)
                        Error(wp, "negative weight");
                    else if (std::floor(w) != w)
                        Error(wp, "a weight is read as a whole number");
                    any = any || w > 0;
                }
                if (!any) Warn(Join(path, "dropDataDict.Normal"), "all weights are 0: always the first entry");
            }
        } else if (p.Uses(DropMethod::Template)) {
            // Reached when the scripted list is the sole supply of the two. It is a warning
            // because such a level can still be played.
            Warn(Join(path, "dropMethod"), "Normal is off: the dropper goes empty after the scripted list");
        }
        if (p.Uses(DropMethod::Template) && (!scripted || scripted->empty()))
            Error(Join(path, "dropDataDict.Template"), "Template is on but has no list");
        // EnumName may give null for a method, and "?" then stands in, as building a string from
        // null is not allowed.
        for (const auto& [method, count] : p.oneDropCount)
            if (count < 0)
                Error(Join(path, std::string("oneDropCount.") + (EnumName(method) ? EnumName(method) : "?")),
                      "negative");
        // The merge counts met so far. Just one list per pipeline belongs to Merge, so the set
        // need not be reset between lists.
        std::set<int> counts;
        for (const auto& [method, list] : p.dropDataDict) {
            const std::string lp =
                Join(path, std::string("dropDataDict.") + (EnumName(method) ? EnumName(method) : "?"));
            for (std::size_t i = 0; i < list.size(); ++i) {
                const FruitSetting& f = list[i];
                PieceLevelRange(f.fruitLevel, At(lp, i) + ".fruitLevel");
                // Normal is left out because its weights are checked above, and a second check
                // would report the same weight twice.
                if (method != DropMethod::Normal && f.weight < 0) Error(At(lp, i) + ".weight", "negative weight");
                if (f.mergeCount < 0) Error(At(lp, i) + ".mergeCount", "negative");
                if (f.dropNum < 0) Error(At(lp, i) + ".dropNum", "negative");
                // Any buff may ride on a piece (the frozen one too); only merge buffs count for targets.
                if (f.tranType == TargetTranType::Plumora_Buff && !BuffKnown(f.buffId))
                    Error(At(lp, i) + ".buffId", eng::Format("no buff {0}", f.buffId));
                // The method test comes first, so entries of other lists are not put into the set.
                // For merge counts 3, 5, 3 the third entry is reported.
                if (method == DropMethod::Merge && !counts.insert(f.mergeCount).second)
                    Warn(At(lp, i) + ".mergeCount",
                         eng::Format("merge count {0} twice: the later entry wins", f.mergeCount));
            }
        }
    }

    // Checks each enabled target against the tables and the level mode, then looks at the list as
    // a whole: how many are enabled, and whether one of them asks for a piece or a prop.
    void Targets(const FruitEditorLevelData& level) {
        int enabled = 0;
        bool anyPieceOrProp = false;
        // Kind, id and buff together identify a target, so the same skin asked for with two
        // different merge buffs is two targets.
        std::set<std::tuple<int, int, int>> seen;
        for (std::size_t i = 0; i < level.targetList.size(); ++i) {
            const TargetSetting& t = level.targetList[i];
            const std::string path = At("targetList", i);
            // Disabled targets are passed over before all other checks, so they do not count
            // towards the limit and may hold unfinished values.
            if (!t.IsEnable) continue;
            ++enabled;
            if (!seen.insert({static_cast<int>(t.TargetsType), t.TargetId, t.buffeId}).second)
                Error(path, "the same target twice: the level cannot be passed");
            if (t.TargetCount < 1) Error(Join(path, "TargetCount"), "below 1");
            switch (t.TargetsType) {
                case TargetTranType::Plumora:
                case TargetTranType::Plumora_Buff:
                    // Set before the id is checked, so a wrong id gives its own error without the
                    // later "no enabled piece or prop target" on top.
                    anyPieceOrProp = true;
                    if (t_.pieceSkins && !PieceLevel(t.TargetId))
                        Error(Join(path, "TargetId"), eng::Format("piece skin {0} has no level", t.TargetId));
                    if (t.TargetsType == TargetTranType::Plumora_Buff && !MergeBuffKnown(t.buffeId))
                        Error(Join(path, "buffeId"), eng::Format("no merge buff {0}", t.buffeId));
                    if (level.levelMode == LevelMode::Reward) Error(path, "a piece target in a reward level");
                    break;
                case TargetTranType::MapProp: {
                    anyPieceOrProp = true;
                    // Without the prop table the row cannot be looked up, and an error about an
                    // unknown id would be misleading.
                    if (!t_.props) break;
                    const cfg::MapPropItem* row = PropRow(t.TargetId);
                    if (!row) {
                        Error(Join(path, "TargetId"), eng::Format("no map prop {0}", t.TargetId));
                        break;
                    }
                    // The next three checks are independent, so one row can give up to three
                    // errors.
                    if (!Canonical(*row))
                        Error(Join(path, "TargetId"),
                              eng::Format("map prop {0} is not the row of its kind: it never counts", t.TargetId));
                    if (row->IsNoCollect)
                        Error(Join(path, "TargetId"),
                              eng::Format("map prop {0} is never collected: the target can never be met", t.TargetId));
                    if (t_.propSkins && !cfg::PropStateSkin(*t_.propSkins, row->MapPropType, 1))
                        Error(Join(path, "TargetId"),
                              eng::Format("map prop {0} has no icon (a skin at 1 hit point)", t.TargetId));
                    break;
                }
                case TargetTranType::MapProp_Plumora:
                case TargetTranType::None:
                    Error(Join(path, "TargetsType"), "a target of this kind can never be met");
                    break;
            }
        }
        if (enabled > LevelFileValidator::kMaxTargets)
            Error("targetList",
                  eng::Format("{0} targets: the bar holds {1}", enabled, LevelFileValidator::kMaxTargets));
        // Also reached with an empty list or with all targets disabled.
        if (!anyPieceOrProp) Error("targetList", "no enabled piece or prop target");
    }

    // The kinds of map prop that enabled targets ask for. Ids without a row are left out, since
    // Targets reports them.
    std::set<cfg::MapPropType> CountedKinds(const FruitEditorLevelData& level) const {
        std::set<cfg::MapPropType> kinds;
        for (const TargetSetting& t : level.targetList)
            if (t.IsEnable && t.TargetsType == TargetTranType::MapProp)
                if (const cfg::MapPropItem* row = PropRow(t.TargetId)) kinds.insert(row->MapPropType);
        return kinds;
    }

    // Checks one placed entry. Position, scale and angle apply to all of them; after that the kind
    // decides, with pieces finishing in the switch and props going on to the checks that need
    // their table row.
    void Prop(const FruitEditorLevelData& level, const MapProp& m, const std::string& path) {
        // The comparisons are negated so that NaN fails as well.
        if (!(std::fabs(m.PropPos.x) <= LevelFileValidator::kPositionLimit) ||
            !(std::fabs(m.PropPos.y) <= LevelFileValidator::kPositionLimit)) {
            // The coarse limit is tested first, so a far-off position gives this one error and not
            // "off the screen" too.
            Error(Join(path, "PropPos"), "outside +-1000");
        } else {
            // Converts world units to screen units, with the world origin at the centre of the
            // screen: position (0, 0) lands at half the width and half the height. Just the
            // position is tested, not the size of the prop, and points on the edge pass.
            const float perUnit = LevelFileValidator::kScreenHeight / LevelFileValidator::kWorldUnitsOnScreen;
            const float x = LevelFileValidator::kScreenWidth / 2 + m.PropPos.x * perUnit;
            const float y = LevelFileValidator::kScreenHeight / 2 + m.PropPos.y * perUnit;
            if (x < 0 || x > LevelFileValidator::kScreenWidth || y < 0 || y > LevelFileValidator::kScreenHeight)
                Error(Join(path, "PropPos"), "off the screen");
        }
        if (m.targetCompleteNum < 1) Error(Join(path, "targetCompleteNum"), "below 1");
        const char* axes[] = {"x", "y", "z"};
        const float scale[] = {m.propScale.x, m.propScale.y, m.propScale.z};
        const float turn[] = {m.propRotateAngle.x, m.propRotateAngle.y, m.propRotateAngle.z};
        for (int a = 0; a < 3; ++a) {
            const std::string sp = Join(path, std::string("propScale.") + axes[a]);
            // The size of the number is what counts, so a scale of -2 passes this check just as 2
            // does.
            Finite(scale[a], sp, LevelFileValidator::kMaxScale,
                   "beyond 10 times the prop's size: the prop would fill or leave the box");
            if (scale[a] == 0) Error(sp, "0: the prop would not be seen");
            // The limit is 36000 degrees, a hundred full turns, in either direction.
            Finite(turn[a], Join(path, std::string("propRotateAngle.") + axes[a]), 360 * 100, "not a usable angle");
        }
        if (m.propRotateAngle.x != 0 || m.propRotateAngle.y != 0)
            Warn(Join(path, "propRotateAngle"), "only z turns a prop");
        // None and the two piece kinds end here with their own checks. Just the two prop kinds go
        // on, so the code below can treat PropId as a map prop id.
        switch (m.targetTranType) {
            case TargetTranType::None:
                Error(Join(path, "targetTranType"), "None: the game places nothing");
                return;
            case TargetTranType::Plumora:
            case TargetTranType::Plumora_Buff:
                if (t_.pieceSkins && !PieceLevel(m.PropId))
                    Error(Join(path, "PropId"), eng::Format("piece skin {0} has no level", m.PropId));
                if (m.targetTranType == TargetTranType::Plumora_Buff && !BuffKnown(m.buffId))
                    Error(Join(path, "buffId"), eng::Format("no buff {0}", m.buffId));
                // The sub-records belong to certain kinds of prop, so a piece that has one is
                // reported once, however many are present.
                if (m.lockRopeMapData || m.fruitBasketMapData || m.balloonMapData)
                    Error(path, "a placed piece has no sub-record");
                return;
            case TargetTranType::MapProp:
            case TargetTranType::MapProp_Plumora:
                break;
        }
        // All that follows depends on the row, so without the table the remaining checks, those of
        // the sub-records included, are left out.
        if (!t_.props) return;
        const cfg::MapPropItem* row = PropRow(m.PropId);
        if (!row) {
            Error(Join(path, "PropId"), eng::Format("no map prop {0}", m.PropId));
            return;
        }
        const cfg::MapPropType kind = row->MapPropType;
        // A warning and not an error, so a level may have such a prop on purpose.
        if (m.Hp == 0) Warn(Join(path, "Hp"), "0: the prop cannot be destroyed");
        // A prop holding a piece needs two things: a row that allows it, and a piece skin in
        // pmMapPropId that has a level.
        if (m.targetTranType == TargetTranType::MapProp_Plumora) {
            if (!row->IsCanUseToPlumora)
                Error(Join(path, "targetTranType"), eng::Format("map prop {0} cannot hold a piece", m.PropId));
            if (t_.pieceSkins && !PieceLevel(m.pmMapPropId))
                Error(Join(path, "pmMapPropId"), eng::Format("piece skin {0} has no level", m.pmMapPropId));
        }
        if (m.lockRopeMapData) {
            const std::string rp = Join(path, "lockRopeMapData");
            if (kind != cfg::MapPropType::LockRope) Error(rp, "only a lock rope has this");
            const LockRopeMapData& r = *m.lockRopeMapData;
            // Decides what targetPropId refers to: for the two prop kinds it is a map prop, for
            // all other kinds, None included, it is looked up as a piece skin.
            const bool byProp =
                r.targetTranType == TargetTranType::MapProp || r.targetTranType == TargetTranType::MapProp_Plumora;
            if (byProp ? !PropRow(r.targetPropId) : (t_.pieceSkins && !PieceLevel(r.targetPropId)))
                Error(Join(rp, "targetPropId"), eng::Format("{0} names nothing", r.targetPropId));
            if (r.targetUnlockCount < 0) Error(Join(rp, "targetUnlockCount"), "negative");
        }
        if (m.fruitBasketMapData) {
            const std::string bp = Join(path, "fruitBasketMapData");
            if (kind != cfg::MapPropType::FruitBasket) Error(bp, "only a fruit basket has this");
            // The dropped piece must have a level within the same 1..11 range as the entries of
            // the drop lists.
            PieceLevelRange(m.fruitBasketMapData->dropPMLevel, Join(bp, "dropPMLevel"));
            if (m.fruitBasketMapData->dropCount < 0) Error(Join(bp, "dropCount"), "negative");
            if (m.fruitBasketMapData->targetTranType == TargetTranType::Plumora_Buff &&
                !BuffKnown(m.fruitBasketMapData->buffId))
                Error(Join(bp, "buffId"), eng::Format("no buff {0}", m.fruitBasketMapData->buffId));
        }
        if (m.balloonMapData) {
            const std::string lp = Join(path, "balloonMapData");
            if (kind != cfg::MapPropType::Balloon) Error(lp, "only a balloon has this");
            const BalloonMapData& b = *m.balloonMapData;
            // What the balloon carries decides in which table targetId is looked up.
            switch (b.targetTranType) {
                case TargetTranType::MapProp_Plumora:
                    Error(Join(lp, "targetTranType"), "a balloon cannot carry a prop holding a piece");
                    break;
                case TargetTranType::MapProp:
                    if (!PropRow(b.targetId)) Error(Join(lp, "targetId"), eng::Format("no map prop {0}", b.targetId));
                    break;
                case TargetTranType::Plumora:
                case TargetTranType::Plumora_Buff:
                    if (t_.pieceSkins && !PieceLevel(b.targetId))
                        Error(Join(lp, "targetId"), eng::Format("piece skin {0} has no level", b.targetId));
                    break;
                case TargetTranType::None:
                    // None leaves targetId unchecked, so a balloon that carries nothing may hold
                    // any id.
                    break;
            }
        }
        // Warns just when both hold: the row is not the one found by its kind, and an enabled
        // target asks for that kind. With no such target nobody expects the prop to count.
        if (!Canonical(*row) && CountedKinds(level).contains(kind))
            Warn(Join(path, "PropId"), eng::Format("map prop {0} flies to its kind's icon but never counts", m.PropId));
    }

    // Extra checks for reward levels, which give warnings alone. Errors special to this mode, such
    // as a piece target, are reported in Targets.
    void Reward(const FruitEditorLevelData& level) {
        // True once a placed entry is a prop whose row is marked as a reward item. Placed pieces
        // do not count, since their PropId is a piece skin and could match a prop row by chance.
        bool rewardProps = false;
        if (level.equipProps)
            for (const MapProp& m : *level.equipProps)
                if (const cfg::MapPropItem* row = PropRow(m.PropId);
                    row && row->IsRewardItem &&
                    (m.targetTranType == TargetTranType::MapProp ||
                     m.targetTranType == TargetTranType::MapProp_Plumora))
                    rewardProps = true;
        // Without the prop table PropRow finds nothing and the flag stays false, so the table is
        // tested here to avoid a false warning. The gold check below does the same.
        if (t_.props && !rewardProps)
            Warn("equipProps", "a reward level without reward props passes only at its limit");
        bool gold = false;
        // The row is looked up just for enabled prop targets; for the others it is null and the
        // condition fails. Gold is recognised by the kind of the row and not by a fixed id.
        for (const TargetSetting& t : level.targetList)
            if (const cfg::MapPropItem* row =
                    t.IsEnable && t.TargetsType == TargetTranType::MapProp ? PropRow(t.TargetId) : nullptr;
                row && row->MapPropType == cfg::MapPropType::GoldCoin)
                gold = true;
        if (t_.props && !gold) Warn("targetList", "a reward level without a gold coin target pays the normal gold");
    }

    const LevelCheckTables& t_;
    std::string file_;
    std::vector<LevelIssue> out_;
};

}  // namespace

// The values are matched by position, so their order must follow the members of LevelCheckTables.
LevelCheckTables LevelCheckTables::From(const TabrelConfigGetters& tables) {
    return {tables.GetLB_MapPropItem(),
            tables.GetLB_MapPropItemStateSkin(),
            tables.GetTabrel_PlumoraSkinConfig(),
            tables.GetTabrelPlumora_Skin_Level_RelationshipConfig(),
            tables.GetLB_BuffConfig(),
            tables.GetLB_BuffLevelConfig()};
}

std::vector<LevelIssue> LevelFileValidator::Check(std::string_view text, const LevelCheckTables& tables,
                                                  const std::string& file) {
    // Each call gets its own Checker, so findings of different files do not mix.
    return Checker(tables, file).Run(text);
}

// Checks the files directly in the folder, then reports which levels from 1 to maxLevel have none.
// A maxLevel below 1 turns the second part off.
std::vector<LevelIssue> LevelFileValidator::CheckFolder(const std::filesystem::path& folder,
                                                        const LevelCheckTables& tables, int maxLevel) {
    std::vector<LevelIssue> out;
    std::error_code ec;
    // With the error code given, a path that is missing or cannot be read yields false instead of
    // an exception, and so ends in the same error.
    if (!std::filesystem::is_directory(folder, ec)) {
        out.push_back({true, folder.string(), "", "not a folder"});
        return out;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // The directory gives its entries in no fixed order, so sorting makes the report repeatable.
    // The order is that of text: 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    std::set<int> present;
    for (const auto& path : files) {
        const std::string stem = path.stem().string();
        int number = 0;
        auto [end, err] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
        // Turning the number back into text rejects other spellings: "007" is read as 7, but "7"
        // differs from "007". That way two files cannot stand for the same level.
        const bool plain = err == std::errc() && end == stem.data() + stem.size() && number >= 1 &&
                           std::to_string(number) == stem && path.extension() == ".json";
        if (!plain) {
            out.push_back({true, path.filename().string(), "", "not a level file name (<level>.json)"});
            continue;
        }
        // Noted before the content is checked, so a file full of errors is not also reported as
        // missing.
        present.insert(number);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto found = Check(text.str(), tables, path.filename().string());
        out.insert(out.end(), found.begin(), found.end());
    }
    // Joins neighbouring gaps into one warning. With maxLevel 5 and files 1 and 4, n = 2 extends
    // to 3 and gives "levels 2..3", and 5 is reported by itself.
    for (int n = 1; n <= maxLevel; ++n)
        if (!present.contains(n)) {
            int last = n;
            while (last + 1 <= maxLevel && !present.contains(last + 1)) ++last;
            out.push_back({false, folder.filename().string(), "",
                           last == n
                               ? eng::Format("level {0} has no file: it plays the default level", n)
                               : eng::Format("levels {0}..{1} have no file: they play the default level", n, last)});
            // The loop's own step then goes to last + 1, which is either present or beyond
            // maxLevel.
            n = last;
        }
    return out;
}

// Warnings are left out, so 0 means that there are no errors, not that there are no findings.
int LevelFileValidator::ErrorCount(const std::vector<LevelIssue>& issues) {
    return static_cast<int>(std::count_if(issues.begin(), issues.end(), [](const LevelIssue& i) { return i.error; }));
}

// Gives one line such as "5.json: stepCount: error: negative". The path is dropped when it is
// empty, as for findings about a whole file.
std::string LevelFileValidator::Describe(const LevelIssue& issue) {
    std::string line = issue.file.empty() ? std::string("<text>") : issue.file;
    if (!issue.path.empty()) line += ": " + issue.path;
    line += issue.error ? ": error: " : ": warning: ";
    line += issue.message;
    return line;
}
