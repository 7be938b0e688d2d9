#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture.h"

// Sprites by atlas ("Atlas/" + atlas name, loaded through ResourceManager once per name) and sprite name.
// Every lookup gives null when the atlas or the sprite is missing.
class SpTools {
public:
    static constexpr const char* Skin_Plumora_All = "Skin_Plumora_All";
    static constexpr const char* Item = "Item";
    static constexpr const char* MapProp = "MapProp";
    static constexpr const char* LevelGuid = "LevelGuid";
    static constexpr const char* Avatar = "Avatar";
    static constexpr const char* Flag = "Flag";

    using SpritePtr = std::shared_ptr<eng::Sprite>;

    static SpritePtr GetSprite(std::string_view spriteName, std::string_view atlasName);
    // The piece packs beside the fruit pieces keep their pictures in atlases of their own.
    static constexpr const char* kPieceAtlases[] = {Skin_Plumora_All, "Skin_Plumora_Candy", "Skin_Plumora_Sea"};
    // The first of the piece atlases that names the sprite.
    static SpritePtr GetSkinSprite(std::string_view spriteName);
    // The preview picture of a piece level ("Plumora_{level}_Preview"), its name built without the heap.
    static SpritePtr GetPiecePreviewSprite(int level);
    static SpritePtr GetMapPropSkinSprite(std::string_view spriteName) { return GetSprite(spriteName, MapProp); }
    static SpritePtr GetLevelGuidSprite(std::string_view spriteName) { return GetSprite(spriteName, LevelGuid); }
    static SpritePtr GetItemSprite(std::string_view spriteName) { return GetSprite(spriteName, Item); }
    static SpritePtr GetAvatarSprite(std::string_view spriteName) { return GetSprite(spriteName, Avatar); }
    static SpritePtr GetStarSprite() { return GetSprite("星星", Item); }
    static SpritePtr GetStaminaSprite() { return GetSprite("体力", Item); }
    static SpritePtr GetInfiniteStamina() { return GetSprite("无限体力", Item); }

    // The gold picture's sprite name for an amount. The tables' rule sits above this layer, so the start-up
    // hands it in (cfg::GoldSpriteRowFor over LB_GoldSpriteConfig); without one there is no gold sprite.
    using GoldSpriteNamer = std::function<std::string(int amount)>;
    static void SetGoldSpriteTable(GoldSpriteNamer namer);
    static SpritePtr GetGoldSprite(int num);

    // By the currency kind (Gold 0, Star 1, Stamina 2, InfiniteStamina 3; others none). Gold uses the
    // currency's own amount; `num` is not used. Currency: a record with CurrencyType and Need.
    template <class Currency>
    static SpritePtr GetUnlockSprite(const Currency& currency, int /*num*/) {
        switch (static_cast<int>(currency.CurrencyType)) {
            case 0:
                return GetGoldSprite(static_cast<int>(currency.Need));
            case 1:
                return GetStarSprite();
            case 2:
                return GetStaminaSprite();
            case 3:
                return GetInfiniteStamina();
            default:
                return nullptr;
        }
    }

    // The neutral flag of a country or language that has no flag of its own.
    static constexpr const char* kUnknownFlag = "Unknown";
    // The flag of a country or language name, else the neutral flag.
    static SpritePtr GetLanguageSprite(std::string_view language);

    // The cached atlas load behind all of the above.
    static SpritePtr LoadSprite(std::string_view atlasName, std::string_view spriteName);

    // No atlas is kept for these.
    static std::shared_ptr<eng::SpriteAtlas> GetNowPlumoraSpriteAtlas() { return nullptr; }
    static std::shared_ptr<eng::SpriteAtlas> GetNowUISkinAltas() { return nullptr; }

    // Forgets the atlases (tests; a new scene's resource manager).
    static void ClearAtlasCache();

private:
    static std::map<std::string, std::shared_ptr<eng::SpriteAtlas>, std::less<>>& m_AtlasDic();
};
