#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {
class LB_BuffConfig;
class LB_BuffLevelConfig;
class LB_MapPropItem;
class LB_MapPropItemStateSkin;
class TabrelPlumora_Skin_Level_RelationshipConfig;
class Tabrel_PlumoraSkinConfig;
}  // namespace cfg
class TabrelConfigGetters;

// One finding about a level file: `path` names the key ("Pipelines[0].dropDataDict.Normal[2].weight"),
// empty for the whole file.
struct LevelIssue {
    bool error = true;
    std::string file;
    std::string path;
    std::string message;
};

// The tables a level file names rows of. Any may be null; the checks that need it are then skipped.
struct LevelCheckTables {
    const cfg::LB_MapPropItem* props = nullptr;
    const cfg::LB_MapPropItemStateSkin* propSkins = nullptr;
    const cfg::Tabrel_PlumoraSkinConfig* pieceSkins = nullptr;
    const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* skinLevels = nullptr;
    const cfg::LB_BuffConfig* buffs = nullptr;
    const cfg::LB_BuffLevelConfig* buffLevels = nullptr;

    static LevelCheckTables From(const TabrelConfigGetters& tables);
};

// Finds what would make a level file play differently from what its author meant: errors for files the
// game cannot play as written (wrong types, impossible targets, unknown rows), warnings for what it plays
// quietly in a way the author may not expect (unknown keys, indestructible props). Pure: no logging.
class LevelFileValidator {
public:
    // The reference screen the placement check projects to, as the game's canvas does.
    static constexpr float kScreenWidth = 1080;
    static constexpr float kScreenHeight = 1920;
    static constexpr float kWorldUnitsOnScreen = 10;
    static constexpr float kPositionLimit = 1000;
    static constexpr int kMaxTargets = 4;
    // A prop may be scaled up to this many times its size either way (mirrored when negative).
    static constexpr float kMaxScale = 10;

    static std::vector<LevelIssue> Check(std::string_view text, const LevelCheckTables& tables,
                                         const std::string& file = {});
    // Every "<N>.json" of a folder, then a warning for each level of 1..maxLevel that has no file (it
    // plays the default level). Files with other names are errors.
    static std::vector<LevelIssue> CheckFolder(const std::filesystem::path& folder, const LevelCheckTables& tables,
                                               int maxLevel);
    static int ErrorCount(const std::vector<LevelIssue>& issues);
    // "file: path: error: message", one line.
    static std::string Describe(const LevelIssue& issue);
};
