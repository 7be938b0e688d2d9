/*
 * Finds sprites by atlas and name, keeping each loaded atlas in one shared map. The named lookups
 * go through GetSprite, which rejects empty names, to LoadSprite, which loads an atlas on first
 * need. Gold sprites also depend on a naming function that has to be set beforehand.
 */
#include "app/SpTools.h"

#include <cstdio>

#include "app/ResourceManager.h"

namespace {
SpTools::GoldSpriteNamer& GoldSource() {
    static SpTools::GoldSpriteNamer source;
    return source;
}
}  // namespace

std::map<std::string, std::shared_ptr<eng::SpriteAtlas>, std::less<>>& SpTools::m_AtlasDic() {
    static std::map<std::string, std::shared_ptr<eng::SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

void SpTools::ClearAtlasCache() { m_AtlasDic().clear(); }

SpTools::SpritePtr SpTools::GetSprite(std::string_view spriteName, std::string_view atlasName) {
    // The two functions take their arguments in opposite order, and both are string views, so a
    // swap would still compile.
    if (spriteName.empty() || atlasName.empty()) return nullptr;
    return LoadSprite(atlasName, spriteName);
}

SpTools::SpritePtr SpTools::LoadSprite(std::string_view atlasName, std::string_view spriteName) {
    auto& atlases = m_AtlasDic();
    std::shared_ptr<eng::SpriteAtlas> atlas;
    // The map's transparent comparison lets a string view be looked up without building a string.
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

void SpTools::SetGoldSpriteTable(GoldSpriteNamer namer) { GoldSource() = std::move(namer); }

SpTools::SpritePtr SpTools::GetGoldSprite(int num) {
    // Calling an empty std::function would throw, so an unset namer ends here.
    if (!GoldSource()) return nullptr;
    std::string name = GoldSource()(num);
    return name.empty() ? nullptr : GetItemSprite(name);
}

SpTools::SpritePtr SpTools::GetLanguageSprite(std::string_view language) {
    if (auto flag = GetSprite(language, Flag)) return flag;
    // A country without a flag of its own is nobody's: England's cross would claim it for England.
    return GetSprite(kUnknownFlag, Flag);
}

SpTools::SpritePtr SpTools::GetSkinSprite(std::string_view spriteName) {
    // Order matters: a name found in two atlases comes from the earlier one.
    for (const char* atlas : kPieceAtlases)
        if (SpritePtr sprite = GetSprite(spriteName, atlas)) return sprite;
    return nullptr;
}

SpTools::SpritePtr SpTools::GetPiecePreviewSprite(int level) {
    char name[40];
    // The longest result, for -2147483648, is 27 characters, so 40 bytes hold it and n is its true
    // length.
    const int n = std::snprintf(name, sizeof name, "Plumora_%d_Preview", level);
    return GetSkinSprite(std::string_view(name, static_cast<std::size_t>(n)));
}
