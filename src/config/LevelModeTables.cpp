/*
 * Answers level mode's questions from the loaded tables without keeping any state. The combo
 * functions work on the buff ladder, where ComboCap supplies the limit that BuffLevelForCombo
 * applies. The parameter parsers turn table text into numbers and reject partial matches. The
 * remaining functions search the tables' own indexes and pass the row or text pointer on, with
 * null for a miss.
 */
#include "config/LevelModeTables.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace cfg {

std::int32_t ComboCap(const LB_BuffLevelConfig& ladder) {
    const auto& rows = ladder.DataList();
    // Takes the last row, not the largest number, so the ladder must be stored in ascending order
    // for this to be its top.
    return rows.empty() ? 0 : rows.back().TriggerComboNum;
}

const BuffLevelData* BuffLevelForCombo(const LB_BuffLevelConfig& ladder, const Lb_BuffSettingConfig& setting,
                                       std::int32_t combo) {
    if (ladder.DataList().empty() || combo < setting.ComboLevelMinComboNum()) return nullptr;
    std::int32_t cap = ComboCap(ladder);
    // With a minimum of 3 and a last row of 10, a combo of 14 looks up 10, a combo of 5 looks up 5
    // and a combo of 2 never gets here.
    return ladder.GetByTriggerComboNum(combo > cap ? cap : combo);
}

std::optional<std::int32_t> BuffRank(const LB_BuffLevelConfig& ladder, std::int32_t buffId) {
    const BuffLevelData* row = ladder.GetByBuffID(buffId);
    if (!row) return std::nullopt;
    return row->TriggerComboNum;
}

std::optional<float> ParamAsFloat(const Dict<std::string, std::string>& params, const std::string& key) {
    const std::string* text = params.Find(key);
    if (!text || text->empty()) return std::nullopt;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+') ++begin;  // the invariant format allows a leading plus sign
    float value = 0;
    auto parsed = std::from_chars(begin, end, value);
    // The end check refuses trailing text such as "1.5s"; the finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParamAsInt(const Dict<std::string, std::string>& params, const std::string& key) {
    const std::string* text = params.Find(key);
    if (!text || text->empty()) return std::nullopt;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+') ++begin;  // the invariant format allows a leading plus sign
    std::int32_t value = 0;
    auto parsed = std::from_chars(begin, end, value);
    // "2.0" yields none, as parsing stops at the point, and a number too large for 32 bits yields
    // none through the error code.
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return value;
}

// Searches in two steps, kind first and then hit points. The inner map stores row pointers, hence
// the extra dereference of a hit.
const MapPropItemStateSkin* PropStateSkin(const LB_MapPropItemStateSkin& skins, MapPropType kind, std::int32_t hp) {
    const auto* byHp = skins.DataMap_PropType().Find(kind);
    if (!byHp) return nullptr;
    const auto* skin = byHp->Find(hp);
    return skin ? *skin : nullptr;
}

const MapPropItemStateSkin* PropTargetIcon(const LB_MapPropItemStateSkin& skins, MapPropType asked,
                                           MapPropType ownKind) {
    return PropStateSkin(skins, asked == MapPropType::None ? ownKind : asked, 1);
}

float PropPictureWidth(const MapPropItem& prop, const MapPropItemStateSkin* skin) {
    // A skin 0.8 wide is passed over for the prop row's width, while one of exactly 1 is used.
    return skin && skin->PlumoraSize >= 1.0f ? skin->PlumoraSize : prop.PlumoraSize;
}

const LevelModeItemData* LevelModeItemOf(const LB_LevelModeItemConfig& items, std::int32_t id) {
    const LevelModeItemData* row = items.GetById(id);
    if (!row) eng::Log::Error("不存在LevelModeItem" + std::to_string(id));
    return row;
}

const LevelGuide* GuideStepOf(const LB_LevelGuideConfig& guides, std::int32_t level, std::int32_t stage) {
    const auto* step = guides.LB_LevelGuideByLevelStage().Find({level, stage});
    return step ? *step : nullptr;
}

const std::string* BuffEffectFront(const LB_PMSkin_LevelModel_SpinAni_Rel& animations, std::int32_t buffId) {
    return animations.BuffEffectsDicFG().Find(buffId);
}

const std::string* BuffEffectBack(const LB_PMSkin_LevelModel_SpinAni_Rel& animations, std::int32_t buffId) {
    return animations.BuffEffectsDicBG().Find(buffId);
}

}  // namespace cfg
