#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "config/cfg/TableClasses.h"

// Lookups of the level-mode tables (buffs, map props, level items, level guides, the piece's animated model)
// that level mode asks for. Each answers none or null where a row is missing; the rows are read-only after
// start-up, so the answers point into the tables and live as long as they do. Main thread only.
namespace cfg {

// Longest combo the ladder pays for: the triggerComboNum of its last row in file order; 0 for an empty ladder.
std::int32_t ComboCap(const LB_BuffLevelConfig& ladder);

// The ladder row an ended level combo grants: none below the smallest counted combo length, otherwise the row
// whose triggerComboNum is exactly the combo capped at ComboCap (none when the ladder skips that length).
const BuffLevelData* BuffLevelForCombo(const LB_BuffLevelConfig& ladder, const Lb_BuffSettingConfig& setting,
                                       std::int32_t combo);

// Rank of a buff: the triggerComboNum of its ladder row; none for a buff the ladder does not name.
std::optional<std::int32_t> BuffRank(const LB_BuffLevelConfig& ladder, std::int32_t buffId);

// A named parameter of a buff or level item, parsed with the invariant number format; none when the key is
// missing or its text is not entirely a number of that kind.
std::optional<float> ParamAsFloat(const Dict<std::string, std::string>& params, const std::string& key);
std::optional<std::int32_t> ParamAsInt(const Dict<std::string, std::string>& params, const std::string& key);

// The look of a prop kind at a number of hit points; null when the kind has no skins or none for those points
// (the prop then keeps its current picture).
const MapPropItemStateSkin* PropStateSkin(const LB_MapPropItemStateSkin& skins, MapPropType kind, std::int32_t hp);

// Target icon of a prop kind: its skin at 1 hit point. A prop that asks with kind None means its own kind.
const MapPropItemStateSkin* PropTargetIcon(const LB_MapPropItemStateSkin& skins, MapPropType asked,
                                           MapPropType ownKind);

// Picture width of a placed prop in box units: the skin's width while it shows a skin of width 1 or more,
// else the prop row's.
float PropPictureWidth(const MapPropItem& prop, const MapPropItemStateSkin* skin);

// The level-mode item with an id; logs "不存在LevelModeItem" followed by the id and answers null when there is
// no such row.
const LevelModeItemData* LevelModeItemOf(const LB_LevelModeItemConfig& items, std::int32_t id);

// The guide step of a level and stage; null when the level has no such step.
const LevelGuide* GuideStepOf(const LB_LevelGuideConfig& guides, std::int32_t level, std::int32_t stage);

// cloudPosX of a guide step that leaves the dropper where it is.
inline constexpr float kGuideKeepCloudX = 1000.0f;

// Effect animations of a merge buff on the level piece's model, drawn in front of and behind the piece; null
// when the buff has no entry (the effect layer is then left as it is).
const std::string* BuffEffectFront(const LB_PMSkin_LevelModel_SpinAni_Rel& animations, std::int32_t buffId);
const std::string* BuffEffectBack(const LB_PMSkin_LevelModel_SpinAni_Rel& animations, std::int32_t buffId);

}  // namespace cfg
