#include "app/SpTools.h"

#include "app/ResourceManager.h"

namespace {
std::function<SpTools::GoldSpriteRows()>& GoldSource() {
    static std::function<SpTools::GoldSpriteRows()> source;
    return source;
}
}  // namespace

std::map<std::string, std::shared_ptr<eng::SpriteAtlas>, std::less<>>& SpTools::m_AtlasDic() {
    static std::map<std::string, std::shared_ptr<eng::SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

void SpTools::ClearAtlasCache() { m_AtlasDic().clear(); }

SpTools::SpritePtr SpTools::GetSprite(std::string_view spriteName, std::string_view atlasName) {
    if (spriteName.empty() || atlasName.empty()) return nullptr;
    return LoadSprite(atlasName, spriteName);
}

SpTools::SpritePtr SpTools::LoadSprite(std::string_view atlasName, std::string_view spriteName) {
    auto& atlases = m_AtlasDic();
    std::shared_ptr<eng::SpriteAtlas> atlas;
    if (auto it = atlases.find(atlasName); it != atlases.end()) atlas = it->second;
    if (!atlas) {
        ResourceManager* rm = ResourceManager::Instance();
        if (!rm) return nullptr;
        atlas = rm->Load<eng::SpriteAtlas>("Atlas/" + std::string(atlasName));
        if (!atlas) return nullptr;  // not cached: a later call tries again
        atlases[std::string(atlasName)] = atlas;
    }
    return atlas->GetSprite(spriteName);
}

void SpTools::SetGoldSpriteTable(std::function<GoldSpriteRows()> source) { GoldSource() = std::move(source); }

std::string SpTools::PickGoldSpriteName(int num, const GoldSpriteRows& rows) {
    if (rows.empty()) return {};
    int v = num < 2 ? 1 : num;
    const std::string* pick = nullptr;
    for (const auto& [rowNum, name] : rows)
        if (rowNum <= v) pick = &name;
    return pick ? *pick : rows.front().second;
}

SpTools::SpritePtr SpTools::GetGoldSprite(int num) {
    if (!GoldSource()) return nullptr;
    std::string name = PickGoldSpriteName(num, GoldSource()());
    return name.empty() ? nullptr : GetItemSprite(name);
}

SpTools::SpritePtr SpTools::GetLanguageSprite(std::string_view language) {
    if (auto flag = GetSprite(language, Flag)) return flag;
    return GetSprite("English", Flag);
}

SpTools::SpritePtr SpTools::GetSkinSprite(std::string_view spriteName) {
    for (const char* atlas : kPieceAtlases)
        if (SpritePtr sprite = GetSprite(spriteName, atlas)) return sprite;
    return nullptr;
}
