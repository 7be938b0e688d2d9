// Draws the game's pictures and writes them as atlases (PNG + JSON) and single textures.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "Art.h"
#include "Atlas.h"
#include "BackgroundArt.h"
#include "BuildingArt.h"
#include "PropArt.h"
#include "RankArt.h"
#include "SkinPackArt.h"

using namespace art;

namespace {
// The name becomes part of the sprite names, as in Btn_Green and BtnRound_Green_Pressed, so
// renaming a row renames its sprites.
struct Colour {
    const char* name;
    std::uint32_t rgb;
};
constexpr Colour kButtonColours[] = {{"Green", 0x5CCB4E}, {"Yellow", 0xFFB928}, {"Blue", 0x3FA2FF},
                                     {"Red", 0xFF5A5F},   {"Purple", 0x9B6BFF}, {"Grey", 0xAEB7C4}};

// Holds the fruit pieces, the dropper skins and the covers of the three packs. Each alias follows
// the Add of the sprite it points to.
Atlas SkinAtlas() {
    Atlas a("Skin_Plumora_All", 2048);
    for (int level = 1; level <= kPieceLevels; ++level) {
        // The number is the level itself, counted from 1, so level 3 gives Plumora_3,
        // Plumora_3_Stay, Plumora_3_Collision and Plumora_3_Preview.
        std::string n = "Plumora_" + std::to_string(level);
        a.Add(n, PieceBody(level));
        a.Add(n + "_Stay", PieceFace(level, Face::Stay));
        a.Add(n + "_Collision", PieceFace(level, Face::Collision));
        a.Add(n + "_Preview", PiecePreview(level));
    }
    a.Add("Cloud", Cloud());
    a.Add("Cloud_Rainbow", RainbowCloud());
    a.Add("Cloud_UFO", Ufo());
    // The dropper skins and their shop pictures by the skin and shop table names.
    for (const char* n : {"cloud_default", "shop_cloud_default", "pack_cloud_default"}) a.Alias(n, "Cloud");
    // An alias is a further name for a sprite already in the atlas, so the cloud is painted once
    // and found under four names.
    for (const char* n : {"cloud_rainbow", "shop_cloud_rainbow", "pack_cloud_rainbow"}) a.Alias(n, "Cloud_Rainbow");
    for (const char* n : {"cloud_ufo", "shop_cloud_ufo", "pack_cloud_ufo"}) a.Alias(n, "Cloud_UFO");
    // One cover a piece pack: the shop cell, the reward window and the picture-set window show it.
    const std::tuple<PiecePack, const char*, std::vector<const char*>> covers[] = {
        {PiecePack::Fruit, "shop_pack_fruit", {"pack_fruit", "Pack_Fruit", "cover_fruit"}},
        {PiecePack::Candy, "shop_pack_candy", {"pack_candy", "Pack_Candy", "cover_candy"}},
        {PiecePack::Ocean, "shop_pack_ocean", {"pack_ocean", "Pack_Ocean", "cover_sea"}},
    };
    // Each cover is painted once at 260 pixels and the other names point to it. A new pack needs a
    // row in the table above to get a cover.
    for (const auto& [pack, name, aliases] : covers) {
        a.Add(name, PackCover(pack, 260));
        for (const char* alias : aliases) a.Alias(alias, name);
    }
    return a;
}

// A piece pack's own atlas: "<skin>_Body" and "<skin>" (with the resting face) for each level.
Atlas PackAtlas(PiecePack pack) {
    Atlas a(PackAtlasName(pack), 2048);
    // Refers to the static list inside PackSkinNames, so nothing is copied and the reference
    // outlives this function.
    const std::vector<std::string>& names = PackSkinNames(pack);
    for (int level = 1; level <= kPieceLevels; ++level) {
        // Level 1 is entry 0. The index is not checked, so the list must hold a name for each
        // level.
        const std::string& n = names[static_cast<std::size_t>(level - 1)];
        a.Add(n + "_Body", PackBody(pack, level));
        // PackPreview paints its own body before adding the face, so the two sprites of a level
        // share no pixels and can be stored in any order.
        a.Add(n, PackPreview(pack, level));
    }
    return a;
}

// main keeps its atlas makers as pointers to functions without parameters; these two wrappers fill
// in the pack so that PackAtlas fits that list.
Atlas CandyAtlas() { return PackAtlas(PiecePack::Candy); }
Atlas OceanAtlas() { return PackAtlas(PiecePack::Ocean); }

Atlas CommonAtlas() {
    Atlas a("Common", 2048);
    a.Add("Box", Container(), {110, 120, 110, 60});
    // Every colour yields four sprites, a wide and a round button in both states, so the six rows
    // make 24. The pressed state is painted by the same function with its flag set, which keeps
    // the two states alike in shape.
    for (const Colour& c : kButtonColours) {
        std::string n = std::string("Btn_") + c.name;
        a.Add(n, Button(Hex(c.rgb), false), {60, 64, 60, 56});
        a.Add(n + "_Pressed", Button(Hex(c.rgb), true), {60, 64, 60, 56});
        a.Add("BtnRound_" + std::string(c.name), RoundButton(Hex(c.rgb), false));
        a.Add("BtnRound_" + std::string(c.name) + "_Pressed", RoundButton(Hex(c.rgb), true));
    }
    a.Add("Btn_Close", CloseButton(false));
    a.Add("Btn_Close_Pressed", CloseButton(true));
    a.Add("Panel", Panel(), {110, 110, 110, 110});
    a.Add("Panel_Inner", PanelInner(), {48, 48, 48, 48});
    a.Add("Panel_Ribbon", Ribbon(Hex(0xFF5C7A)), {170, 0, 170, 0});
    a.Add("Panel_Ribbon_Blue", Ribbon(Hex(0x3FA2FF)), {170, 0, 170, 0});
    a.Add("Panel_Ribbon_Green", Ribbon(Hex(0x5CCB4E)), {170, 0, 170, 0});
    // Sprite name and glyph stand side by side; a new icon needs only a row here, and the loop
    // below paints it at the common size of 128.
    const std::pair<const char*, Glyph> glyphs[] = {
        {"Icon_Settings", Glyph::Settings}, {"Icon_Pause", Glyph::Pause},   {"Icon_Home", Glyph::Home},
        {"Icon_Restart", Glyph::Restart},   {"Icon_Close", Glyph::Close},   {"Icon_SoundOn", Glyph::SoundOn},
        {"Icon_SoundOff", Glyph::SoundOff}, {"Icon_Back", Glyph::Back},     {"Icon_Play", Glyph::Play},
        {"Icon_Video", Glyph::Video},       {"Icon_Trophy", Glyph::Trophy}, {"Icon_Calendar", Glyph::Calendar},
        {"Icon_Crown", Glyph::Crown},       {"Icon_Shop", Glyph::Shop},     {"Icon_Build", Glyph::Build},
        {"Icon_Gallery", Glyph::Gallery},   {"Icon_Duel", Glyph::Duel},     {"Icon_Flag", Glyph::Flag},
        {"Icon_Vibrate", Glyph::Vibrate},   {"Icon_Lock", Glyph::Lock},     {"Icon_Check", Glyph::Check},
        {"Icon_Hand", Glyph::Hand},         {"Icon_Map", Glyph::Map},
    };
    for (auto& [n, g] : glyphs) a.Add(n, Icon(g, 128));
    a.Add("Icon_Gold", Coin(96));
    a.Add("Icon_Star", Star(96));
    a.Add("Icon_Stamina", Heart(96, false));
    a.Add("White", WhiteSquare(16), {6, 6, 6, 6});
    a.Add("White_Rounded", WhiteRounded(96, 32), {40, 40, 40, 40});
    a.Add("Circle", WhiteCircle(128));
    a.Add("Glow", Glow(128));
    a.Add("Ring", RingImage(256, 28));
    a.Add("Shadow", SoftShadow(128, 64));
    a.Add("Sparkle", Sparkle(64));
    a.Add("DropLine", DashVertical(12, 48, Hex(0xFFFFFF, 0.85f)));
    a.Add("DeadLine", DashHorizontal(64, 12, Hex(0xFF4D6A)));
    a.Add("Arrow_Down", ArrowDown(64));
    // One sprite a digit, Combo_0 to Combo_9, so a number of any length can be put together from
    // them.
    for (int d = 0; d <= 9; ++d) a.Add("Combo_" + std::to_string(d), ComboDigit(d));
    return a;
}

// Copies of one picture stacked into a 170 px pile, the front one lowest.
Image Pile(const Image& one, int count) {
    Image pile(170, 170);
    static const int kSpots[][2] = {{0, 0}, {-34, -8}, {34, -8}, {-18, -40}, {18, -40}, {0, -70}};
    // The spots below are offsets from a copy centred across the pile with its lower edge 4 pixels
    // above the bottom, so the size of the picture has to be known first.
    const int w = one.Width(), h = one.Height();
    // Runs from the back to the front: spot 0, the lowest, is painted last and covers the others.
    // The min keeps the index inside the six spots, and a count of 0 or less gives an empty
    // picture.
    for (int i = std::min(count, 6) - 1; i >= 0; --i) {
        // A picture 96 wide starts at 85 - 48 = 37 in spot 0 and at 3 in spot 1. A single copy
        // takes no offset.
        int x = 85 - w / 2 + (count == 1 ? 0 : kSpots[i][0]);
        // A picture 96 high starts at 170 - 96 - 4 = 70 in spot 0 and at 0 in spot 5. A single
        // copy is lifted by half the free height instead: 110 high gives 56 - 30 = 26, close to
        // the middle.
        int y = 170 - h - 4 + (count == 1 ? -(170 - h) / 2 : kSpots[i][1] + 0);
        pile.Draw(one, x, y);
    }
    return pile;
}

Atlas ItemAtlas() {
    Atlas a("Item", 1024);
    a.Add("Item_Img_Gold", Coin(160));
    a.Add("Item_Img_Gold_Small", Coin(80));
    // The gold sprite table's names by amount.
    for (const char* n : {"gold_1", "gold_2", "gold_3", "gold_4"}) a.Alias(n, "Item_Img_Gold");
    a.Add("Item_Img_Star", Star(160));
    // The Chinese names here and below mean star, stamina and unlimited stamina. They are lookup
    // keys, so they must stay exactly as written.
    a.Alias("星星", "Item_Img_Star");
    a.Add("Item_Img_Stamina", Heart(160, false));
    a.Alias("体力", "Item_Img_Stamina");
    a.Add("Item_Img_Stamina_Infinite", Heart(160, true));
    a.Alias("无限体力", "Item_Img_Stamina_Infinite");
    a.Add("Item_Hammer", Hammer(160));
    a.Add("Item_Shake", Shake(160));
    a.Add("Item_SuperRemove", SuperRemove(160));
    a.Add("Item_AllPurpose", AllPurpose(160));
    // The gadget items by their table names and sprite names.
    for (const char* n : {"item_hammer", "gadget_hammer"}) a.Alias(n, "Item_Hammer");
    for (const char* n : {"item_shake", "gadget_shake"}) a.Alias(n, "Item_Shake");
    for (const char* n : {"item_super_remove", "gadget_super_remove"}) a.Alias(n, "Item_SuperRemove");
    for (const char* n : {"item_rainbow_fruit", "gadget_rainbow_fruit"}) a.Alias(n, "Item_AllPurpose");
    // The shop's offers: piles of coins and hearts that grow with the amount.
    a.Add("shop_gold_1", Pile(Coin(110), 1));
    // The copies shrink as their number grows, because the pile stays at 170 pixels. Six pictures
    // 86 wide reach from x 8 to 162.
    a.Add("shop_gold_2", Pile(Coin(96), 3));
    a.Add("shop_gold_3", Pile(Coin(86), 6));
    a.Add("shop_stamina_1", Pile(Heart(120, false), 1));
    a.Add("shop_stamina_5", Pile(Heart(96, false), 3));
    a.Add("shop_infinite_30", Pile(Heart(120, true), 1));
    a.Add("shop_infinite_60", Pile(Heart(96, true), 3));
    // Names and pictures arrive in pairs, so a sprite added to that list lands in the atlas
    // without a change here.
    for (auto& [name, image] : SeasonGiftSprites()) a.Add(name, image);
    return a;
}

// The leaderboards' country marks by language name.
Atlas FlagAtlas() {
    Atlas a("Flag", 1024);
    for (auto& [name, image] : FlagSprites()) a.Add(name, image);
    return a;
}

Atlas MapPropAtlas() {
    Atlas a("MapProp", 1024);
    for (auto& [name, image] : PropSprites()) a.Add(name, image);
    return a;
}

// The avatar parts the avatar table names: pictures, frames and backgrounds.
Atlas AvatarAtlas() {
    Atlas a("Avatar", 1024);
    const std::pair<const char*, Animal> animals[] = {{"avatar_cat", Animal::Cat},     {"avatar_dog", Animal::Dog},
                                                      {"avatar_panda", Animal::Panda}, {"avatar_fox", Animal::Fox},
                                                      {"avatar_bunny", Animal::Bunny}, {"avatar_owl", Animal::Owl}};
    // Pictures and backgrounds are painted at 200 and frames at 240, so a centred frame reaches 20
    // pixels past the picture on each side. Changing one size alone alters that border.
    for (auto& [n, animal] : animals) a.Add(n, AnimalAvatar(animal, 200));
    const std::pair<const char*, FrameLook> frames[] = {{"frame_basic", FrameLook::Basic},
                                                        {"frame_leaf", FrameLook::Leaf},
                                                        {"frame_gold", FrameLook::Gold},
                                                        {"frame_crown", FrameLook::Crown}};
    for (auto& [n, look] : frames) a.Add(n, AvatarFrame(look, 240));
    const std::pair<const char*, BackLook> backs[] = {{"avatar_bg_blue_sky", BackLook::BlueSky},
                                                      {"avatar_bg_pink", BackLook::Pink},
                                                      {"avatar_bg_starry_night", BackLook::StarryNight},
                                                      {"avatar_bg_sunset", BackLook::Sunset}};
    for (auto& [n, look] : backs) a.Add(n, AvatarBack(look, 200));
    return a;
}

// A short clip for the video player: a piece bouncing across a soft sky, as a grid of frames beside a
// JSON that says how to cut it ("Videos/Demo").
bool WriteDemoClip(const std::string& folder) {
    // The sheet, the painting loop and the JSON all use these constants, so the description cannot
    // drift away from the picture.
    constexpr int kW = 240, kH = 180, kColumns = 6, kFrames = 24, kFps = 12;
    // The row count is rounded up so that a last, partly filled row still fits: 24 frames in 6
    // columns give 29 / 6 = 4 rows, and 25 frames would give 5.
    Image sheet(kW * kColumns, kH * ((kFrames + kColumns - 1) / kColumns));
    // Painted once and copied into each frame.
    Image piece = PiecePreview(3);
    for (int f = 0; f < kFrames; ++f) {
        // Runs from 0 to 23/24 and never reaches 1, so the last frame does not repeat the height
        // of the first.
        float t = static_cast<float>(f) / kFrames;
        // The top left corner of the frame's cell: frame 8 is column 2 of row 1, at 480, 180.
        float x0 = static_cast<float>((f % kColumns) * kW), y0 = static_cast<float>((f / kColumns) * kH);
        sheet.Fill(RoundRect({x0, y0, x0 + kW, y0 + kH}, 0),
                   Linear({x0, y0}, {x0, y0 + kH}, {{0, Hsv(0.55f + 0.1f * t, 0.35f, 1)}, {1, Hsv(0.9f, 0.25f, 1)}}));
        // The absolute value of one full sine turn makes two hops, starting on the ground. At 12
        // frames a second the clip lasts two seconds, so a hop takes one.
        float bounce = std::fabs(std::sin(t * 6.2831853f));
        // Leaves 10 pixels on both sides, so the piece stays inside its own cell and does not show
        // up in the neighbouring frame.
        int px = static_cast<int>(x0 + 10 + t * (kW - 20 - piece.Width()));
        int py = static_cast<int>(y0 + kH - 20 - piece.Height() - bounce * 30);
        // A tall piece at the top of its hop could reach into the row above; the max stops it at
        // the upper edge of the cell.
        sheet.Draw(piece, px, std::max(static_cast<int>(y0), py));
    }
    // The JSON names this texture, so it is written only once the picture has been saved.
    if (!sheet.SavePng(folder + "/Demo.png")) return false;
    std::FILE* f = std::fopen((folder + "/Demo.json").c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "{\"$type\": \"VideoClip\", \"texture\": \"Demo\", \"frameWidth\": %d, \"frameHeight\": %d, "
                 "\"columns\": %d, \"frameCount\": %d, \"frameRate\": %d}\n",
                 kW, kH, kColumns, kFrames, kFps);
    // Buffered text may reach the disk only on closing, so a full disk can show up here and not at
    // fprintf.
    return std::fclose(f) == 0;
}
// The background skins by their skin table names: "<name>_Back" behind the box, "<name>_Front" above it.
bool WriteBackgrounds(const std::string& folder) {
    const std::pair<const char*, Scenery> backgrounds[] = {{"bg_fruit_garden", Scenery::FruitGarden},
                                                           {"bg_candy_land", Scenery::CandyLand},
                                                           {"bg_deep_sea", Scenery::DeepSea}};
    bool ok = true;
    for (const auto& [name, scenery] : backgrounds) {
        // The save stands left of the &&, so the remaining pictures are still written after one
        // has failed, while ok stays false.
        ok = SceneryBack(scenery).SavePng(folder + "/" + name + "_Back.png") && ok;
        ok = SceneryFront(scenery).SavePng(folder + "/" + name + "_Front.png") && ok;
    }
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures into atlases and textures"};
    std::string out;
    app.add_option("--out", out, "assets folder to write into (Atlas/ and Textures/ are made there)")->required();
    // Returns from main by itself on a bad command line and also after printing the help.
    CLI11_PARSE(app, argc, argv);

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(out) / "Atlas", ec);
    fs::create_directories(fs::path(out) / "Textures", ec);
    fs::create_directories(fs::path(out) / "Textures" / "BG", ec);
    fs::create_directories(fs::path(out) / "Videos", ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create folders under %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    // Each atlas is painted, written and released before the next one starts, so only one is held
    // in memory at a time. A failed one does not stop the others.
    for (Atlas (*make)() :
         {SkinAtlas, CandyAtlas, OceanAtlas, CommonAtlas, ItemAtlas, MapPropAtlas, AvatarAtlas, FlagAtlas})
        ok = make().Write(out + "/Atlas") && ok;
    ok = Backdrop(1080, 1920).SavePng(out + "/Textures/Backdrop.png") && ok;
    ok = WriteBackgrounds(out + "/Textures/BG") && ok;
    ok = WriteDemoClip(out + "/Videos") && ok;
    // Gets the assets folder itself, not a subfolder as the calls above do.
    ok = WriteBuildings(out) && ok;
    if (!ok) {
        // Files already written stay in place; only the exit code tells the caller that the set is
        // incomplete.
        std::fprintf(stderr, "artgen: some pictures were not written\n");
        return 1;
    }
    return 0;
}
