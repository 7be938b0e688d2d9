/*
 * Turns avatar parts into table rows and puts their sprites on three child images. Input comes as
 * the player's saved choice, as ready rows or as text pairs; each route passes through
 * SetCustomData, which fills gaps with default rows, and ends in Show. Bad ids and texts are
 * logged once and replaced by defaults, so a damaged record still gives a full portrait as long as
 * the table is loaded.
 */
#include "player/AvatarLoader.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/core/Ascii.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"

namespace {

// Refresh, SetCustomData and KindNamed all walk this list, so a new kind stays unread and undrawn
// until it is added here.
constexpr cfg::AvatarType kKinds[] = {cfg::AvatarType::Avatar, cfg::AvatarType::Frame, cfg::AvatarType::BG};

// Both sides are lowered before comparing, so "frame" and "FRAME" name the same kind; an unknown
// name gives nullopt.
std::optional<cfg::AvatarType> KindNamed(std::string_view name) {
    for (cfg::AvatarType kind : kKinds)
        if (eng::Ascii::Lower(name) == eng::Ascii::Lower(cfg::EnumName(kind))) return kind;
    return std::nullopt;
}

}  // namespace

void AvatarLoader::Awake() { Find(); }

void AvatarLoader::Find() {
    eng::Node* root = GetNode();
    img_Avatar = Finder::Bind<GImage_SizeAdaptive>(root, "img_Avatar");
    imgFrame = Finder::Bind<eng::Image>(root, "imgFrame");
    img_BG = Finder::Bind<eng::Image>(root, "img_BG");
}

void AvatarLoader::Start() {
    if (isCustom) return;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    eng::Handle<AvatarLoader> self(this);
    // The callback holds a handle instead of this, so a choice announced after the widget is gone
    // does nothing.
    m_chooseToken = record->onChooseAvatar.Subscribe([self](const cfg::AvatarsData& row) {
        if (AvatarLoader* loader = self.Get()) loader->OnChooseAvatar(row);
    });
    Refresh();
}

// The row passed in is ignored and all kinds are read again, so the record must already hold the
// new choice when the event fires.
void AvatarLoader::OnChooseAvatar(const cfg::AvatarsData&) { Refresh(); }

void AvatarLoader::Refresh() {
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    Parts parts;
    for (cfg::AvatarType kind : kKinds) {
        const NorAvatarSaveData* chosen = record->GetChooseAvatar(kind);
        if (!chosen || !table) continue;
        parts[kind] = table->GetOrDefault(chosen->id);
        // A save from an older table: the kind's default shows instead, said once per id.
        static std::set<int> logged;
        // insert reports true only the first time an id is added, which keeps repeated refreshes
        // from logging the same id again.
        if (!parts[kind] && logged.insert(chosen->id).second)
            ZelmorDebug::LogWarning(eng::Format("头像部件{0}不在表中，显示默认部件", chosen->id));
    }
    SetCustomData(parts);
}

void AvatarLoader::SetCustomData(const Parts& parts) {
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    Parts filled;
    for (cfg::AvatarType kind : kKinds) {
        auto it = parts.find(kind);
        const cfg::AvatarsData* row = it != parts.end() ? it->second : nullptr;
        if (!row && table) row = cfg::DefaultAvatarOf(*table, kind);
        // Without a table the row can still be null here; the kind is stored anyway and Show copes
        // with it.
        filled[kind] = row;
    }
    Show(filled);
}

AvatarLoader::Parts AvatarLoader::PartsOf(const std::map<std::string, std::string>& parts) {
    Parts given;
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    if (!table) return given;
    static std::set<std::string> logged;
    for (const auto& [key, value] : parts) {
        std::optional<cfg::AvatarType> kind = KindNamed(key);
        int id = 0;
        // The whole text has to be a number: "12a" parses as 12 but stops before the end and is
        // refused, and empty text fails with an error code.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
        const cfg::AvatarsData* row =
            ec == std::errc() && end == value.data() + value.size() ? table->GetOrDefault(id) : nullptr;
        // A part of another kind than its key names would draw a frame as a picture.
        if (!kind || !row || row->AvatarType != *kind) {
            // Every row of a board can carry the same bad text: say it once.
            if (logged.insert(key + "=" + value).second)
                ZelmorDebug::LogWarning("头像数据无法识别: " + key + "=" + value);
            continue;
        }
        // Keys that differ only in case meet here, and the later one in map order wins: "frame"
        // sorts after "Frame" and replaces it.
        given[*kind] = row;
    }
    return given;
}

void AvatarLoader::SetCustomData(const std::map<std::string, std::string>* parts) {
    SetCustomData(parts ? PartsOf(*parts) : Parts{});
}

void AvatarLoader::Show(const Parts& parts) {
    // Owners may fill a loader under an inactive parent, before its Awake.
    if (!img_Avatar && !imgFrame && !img_BG) Find();
    m_shown = parts;
    // A kind without a row hands a null sprite to its image instead of skipping it, so the image
    // is told about the change either way.
    auto sprite = [&](cfg::AvatarType kind) {
        auto it = parts.find(kind);
        return it != parts.end() && it->second ? SpTools::GetAvatarSprite(it->second->SpriteName) : nullptr;
    };
    if (GImage_SizeAdaptive* a = img_Avatar.Get()) a->SetSprite(sprite(cfg::AvatarType::Avatar));
    if (eng::Image* f = imgFrame.Get()) f->SetSprite(sprite(cfg::AvatarType::Frame));
    if (eng::Image* b = img_BG.Get()) b->SetSprite(sprite(cfg::AvatarType::BG));
}
