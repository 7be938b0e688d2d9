/*
 * Exercises how a skin slot turns a skin type or id into something visible, and how the helper and
 * the pools behind it behave. SetData() picks a row, Refresh() loads it again, and the result is
 * either a pooled template instance, read through GetTempobj(), or a sprite on the slot's image.
 * Piece and dropper skins appear at once, while backgrounds arrive in a later frame. Choices come
 * from the player record, so tests that depend on one write it before the slot or the helper reads
 * it.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlayTestSupport.h"
#include "app/PMPoolManager.h"
#include "config/TabrelConfigController.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/SkinLoadHelper.h"
#include "play/SkinLoader.h"
#include "play/Skin_BG.h"
#include "play/Skin_Plumora.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace playtest {
namespace {

const cfg::SkinData& Row(int id) { return TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig()->Get(id); }

class SkinTest : public PlayTest {
protected:
    SkinTest() {
        root = eng::Node::Create("Slots");
        root->AddComponent<eng::RectTransform>();
        for (const char* name : {"bg_test_a", "bg_test_b"})
            eng::TemplateRegistry::RegisterTemplate(std::string("SkinTemplate/BG/") + name, [name](eng::Node* p) {
                eng::Node* n = eng::Node::Create(name, p);
                // bg_Cube lies one level deeper than fg_Cube, and both exist before Find() is
                // called on the component.
                eng::Node::Create("bg_Cube", eng::Node::Create("Layers", n));
                eng::Node::Create("fg_Cube", n);
                n->AddComponent<Skin_BG>()->Find();
                return n;
            });
    }

    SkinLoader* Slot(cfg::SkinType type) {
        eng::Node* n = eng::Node::Create("slot", root);
        n->AddComponent<eng::RectTransform>()->SetSizeDelta({100, 100});
        auto* slot = n->AddComponent<SkinLoader>();
        slot->skin_Type = type;
        return slot;
    }
    // Gives an empty string while no instance is loaded, so a failed load shows up as a name
    // mismatch and not as a null dereference.
    static std::string Shown(const SkinLoader* slot) {
        eng::Node* n = slot->GetTempobj();
        return n ? n->GetName() : std::string();
    }
    // Records the skin as owned and then makes it the choice for its own type; choices for other
    // types stay as they were.
    static void Own(int id) {
        auto* record = PlayerSave_PlayerDataManager::Instance();
        record->AddPlumoraSkinSaveData(Row(id));
        record->SetChoose(Row(id));
    }

    eng::Node* root = nullptr;
};

TEST_F(SkinTest, WithoutAChoiceASlotShowsTheTypesFirstRow) {
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_4);
    slot->SetData(cfg::SkinType::Plumora_4);
    EXPECT_EQ(Shown(slot), "fruit_04_lemon(Clone)");
    ASSERT_TRUE(slot->GetTempobj()->GetComponent<Skin_Plumora>());
    EXPECT_EQ(slot->GetTempobj()->GetParent(), slot->GetNode());
}

// A piece slot reused for another level shows that level's own choice, or its first row.
TEST_F(SkinTest, ReusedSlotFollowsTheNewTypesChoice) {
    // 2004 is a level-4 skin, so the slot shows it for Plumora_4, while Plumora_5 has no choice
    // and falls to its first row, 1005.
    Own(2004);
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_4);
    slot->SetData(cfg::SkinType::Plumora_4);
    EXPECT_EQ(Shown(slot), "candy_04_macaron(Clone)");
    slot->SetData(cfg::SkinType::Plumora_5);
    EXPECT_EQ(Shown(slot), "fruit_05_orange(Clone)");
    EXPECT_EQ(slot->plumoraSkin->SkinID, 1005);
}

// Ids from other players or stale saves: unknown, or of another type, show the type's default once warned.
TEST_F(SkinTest, UnknownSkinIdsFallBackToTheTypesDefault) {
    const std::pair<int, const char*> cases[] = {{424242, "unknown id"}, {9001, "a dropper skin in a piece slot"}};
    for (auto [id, what] : cases) {
        // Cleared for each case, so the expected single warning belongs to this id alone.
        logs.clear();
        SkinLoader* slot = Slot(cfg::SkinType::Plumora_2);
        slot->SetData(id, cfg::SkinType::Plumora_2);
        EXPECT_EQ(Shown(slot), "fruit_02_strawberry(Clone)") << what;
        EXPECT_EQ(CountLogged("未找到对应皮肤，使用默认"), 1) << what;
    }
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_2);
    // A known id of the right type is shown as given, although Own() was not called for it: the
    // saved choice plays no part when an id is passed.
    slot->SetData(2002, cfg::SkinType::Plumora_2);
    EXPECT_EQ(Shown(slot), "candy_02_gummy_bear(Clone)");
}

TEST_F(SkinTest, StaleSavedChoiceFallsBackToTheDefault) {
    // The order matters: the old scene goes first, then the save text is written, and only then
    // does a new scene let the player manager load it. Root went with the old scene and has to be
    // created again.
    scene.reset();
    eng::PrefStore::Current().SetString(
        PlayerSave_PlayerDataManager::kKey,
        R"({"plumoraSkinDatas":[{"SkinType":3,"plumoraSkinDatas":[{"SkinType":3,"SkinID":4999}],"PlumoraSkinDatas_Choose":{"SkinType":3,"SkinID":4999}}],)"
        R"("plumoraSkinPackDatas":[{"SkinPackType":0,"plumoraSkinDatas":[{"SkinPackType":0,"SkinID":1}],"PlumoraSkinPackDatas_Choose":{"SkinPackType":0,"SkinID":1}}]})");
    scene = std::make_unique<eng::testing::HeadlessScene>();
    root = eng::Node::Create("Slots");
    // Proves that the saved record was read and that its SkinType 3 is Plumora_4. Without this
    // check, the lemon below could also come from a record that was never loaded.
    ASSERT_TRUE(PlayerSave_PlayerDataManager::Instance()->GetPlumoraSkinSaveData(cfg::SkinType::Plumora_4));
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_4);
    slot->SetData(cfg::SkinType::Plumora_4);
    EXPECT_EQ(Shown(slot), "fruit_04_lemon(Clone)");
    EXPECT_EQ(CountLogged("未找到对应皮肤，使用默认"), 1);
}

// Every load takes a fresh instance from the template's pool and puts the previous one back.
TEST_F(SkinTest, LoadingTwiceSwapsPooledInstances) {
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_1);
    slot->SetData(cfg::SkinType::Plumora_1);
    // A handle and not a raw pointer, so that the check after Refresh() can tell a parked node
    // from a destroyed one.
    eng::Handle<eng::Node> first(slot->GetTempobj());
    slot->Refresh();
    eng::Node* second = slot->GetTempobj();
    ASSERT_TRUE(first);
    EXPECT_NE(second, first.Get());
    ObjectPool* pool = PMPoolManager::Instance()->GetPool("fruit_01_cherry");
    ASSERT_NE(pool, nullptr);
    // One instance was taken and one given back, so the count stays at 1; a slot that forgot to
    // return the old one would make it 2.
    EXPECT_EQ(pool->UsingCount(), 1);
    EXPECT_EQ(first->GetParent(), pool->IdleParent());
    EXPECT_EQ(first->GetPosition(), ObjectPool::kParkPosition);
    slot->Refresh();
    EXPECT_NE(slot->GetTempobj(), second);
    EXPECT_EQ(pool->UsingCount(), 1);
}

TEST_F(SkinTest, SpriteSkinsGoToTheImage) {
    SkinLoader* slot = Slot(cfg::SkinType::Plumora_3);
    slot->SetData(kSpriteFaceSkinId, cfg::SkinType::Plumora_3);
    EXPECT_EQ(CountLogged("文件不适配，不作操作"), 1) << "no image to show it in";
    // Refresh() repeats the load with the id given to SetData() earlier, so adding the image is
    // enough for the sprite to appear.
    slot->img_Show = slot->node().AddComponent<eng::Image>();
    slot->Refresh();
    ASSERT_TRUE(slot->img_Show->GetSprite());
    EXPECT_EQ(slot->img_Show->GetSprite()->name, "Plumora_3_Preview") << "the atlas names no such skin";
    EXPECT_EQ(slot->GetTempobj(), nullptr);
}

// A background slot keeps what it shows until the asynchronous load ends; of two quick loads the one that
// finishes last is shown and the other goes back.
TEST_F(SkinTest, BackgroundLoadsFinishInALaterFrame) {
    SkinLoader* slot = Slot(cfg::SkinType::BG);
    slot->SetData(kBGTemplateSkinA, cfg::SkinType::BG);
    EXPECT_EQ(slot->GetTempobj(), nullptr);
    Frames(2);
    EXPECT_EQ(Shown(slot), "bg_test_a(Clone)");
    eng::Handle<eng::Node> a(slot->GetTempobj());
    // Both loads are started in the same frame, before either can finish, so the slot must still
    // show the first instance on the next line.
    slot->SetData(kBGTemplateSkinA, cfg::SkinType::BG);
    slot->SetData(kBGTemplateSkinB, cfg::SkinType::BG);
    EXPECT_EQ(slot->GetTempobj(), a.Get());
    Frames(2);
    EXPECT_EQ(Shown(slot), "bg_test_b(Clone)");
    // Zero covers two instances of bg_test_a: the one shown before and the one from the overtaken
    // load.
    EXPECT_EQ(PMPoolManager::Instance()->GetPool("bg_test_a")->UsingCount(), 0);
    EXPECT_FALSE(SkinLoadHelper::Instance()->skinTemplateDic.contains("bg_test_b")) << "backgrounds are not cached";

    auto* bg = slot->GetTempobj()->GetComponent<Skin_BG>();
    ASSERT_TRUE(bg && bg->bg_Cube && bg->fg_Cube);
    bg->bg_Cube->SetLocalPosition({3, 4, 0});
    bg->Init();
    bg->bg_Cube->SetLocalPosition({9, 9, 0});
    // The first Init() stores (3, 4, 0); this second one runs after the move to (9, 9, 0) and must
    // leave the stored value alone.
    bg->Init();
    EXPECT_EQ(bg->localPos_bg_Cube(), (eng::Vec3{3, 4, 0})) << "recorded once";
}

TEST_F(SkinTest, WidthFitScalesAfterTheCallbacks) {
    SkinLoader* slot = Slot(cfg::SkinType::Cloud);
    slot->node().GetComponent<eng::RectTransform>()->SetSizeDelta({180, 100});
    slot->isOffsetScaleByParent = true;
    // Starts at -1, a value the callback would not deliver, so a callback that is never called
    // fails the check.
    float seenScale = -1;
    int plain = 0;
    slot->AfterLoadCallBackG = [&](eng::Node* n) { seenScale = n->GetLocalScale().x; };
    slot->AfterLoadCallBack = [&] { ++plain; };
    slot->GetTempobj();
    slot->SetData(9001, cfg::SkinType::Cloud);  // 360 wide
    EXPECT_FLOAT_EQ(seenScale, 1);
    EXPECT_EQ(plain, 1);
    // Slot width 180 over skin width 360 gives 0.5, applied to all three axes. The callback above
    // still saw 1, so code in it must not rely on the final scale.
    EXPECT_EQ(slot->GetTempobj()->GetLocalScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(slot->GetTempobj()->GetLocalRotationZ(), 0);
}

TEST_F(SkinTest, TemplateLookupsCacheAndRefuseSprites) {
    SkinLoadHelper* helper = SkinLoadHelper::Instance();
    eng::Node* a = helper->LoadSkinTemplate(Row(1003));
    ASSERT_NE(a, nullptr);
    // The same pointer comes back because the template is kept in skinTemplateDic under its
    // template name, without the (Clone) suffix that instances carry.
    EXPECT_EQ(helper->LoadSkinTemplate(Row(1003)), a);
    EXPECT_TRUE(helper->skinTemplateDic.contains("fruit_03_grape"));
    EXPECT_EQ(helper->LoadSkinTemplate(Row(kSpriteFaceSkinId)), nullptr);
    EXPECT_EQ(CountLogged("类型错误！"), 1);
    EXPECT_EQ(SkinLoader::GetDefaultSkinBySkinType(cfg::SkinType::Cloud)->SkinID, 9001);
    // 42 matches no row, and the lookup answers with an empty result, so callers have to test it
    // before use.
    EXPECT_FALSE(SkinLoader::GetDefaultSkinBySkinType(static_cast<cfg::SkinType>(42)));
}

// At start-up the chosen faces of levels 1 to 5 get five ready copies, higher levels an empty pool, and a
// sprite face none.
TEST_F(SkinTest, StartUpPreFillsTheChosenFaces) {
    Own(2005);
    Own(1006);
    Own(kSpriteFaceSkinId);
    // The first call to Instance() does the pre-filling from the saved choices, which is why all
    // three Own() calls come before it.
    SkinLoadHelper::Instance();
    PMPoolManager* pools = PMPoolManager::Instance();
    ASSERT_NE(pools->GetPool("candy_05_cupcake"), nullptr);
    EXPECT_EQ(pools->GetPool("candy_05_cupcake")->IdleCount(), 5);
    ASSERT_NE(pools->GetPool("fruit_06_apple"), nullptr);
    EXPECT_EQ(pools->GetPool("fruit_06_apple")->IdleCount(), 0);
    EXPECT_EQ(pools->GetPool("sprite_face_03"), nullptr);
    EXPECT_EQ(CountLogged("类型错误！"), 1);
}

// One background-and-piece pack and one dropper pack; of two skins of one type the first stays (the odd
// dropper pack also holds the ocean background).
TEST_F(SkinTest, RandomSkinPackIsOneOfEachKind) {
    SkinLoadHelper* helper = SkinLoadHelper::Instance();
    const auto* packs = TabrelConfigController::Instance()->GetLB_SkinPackConfig();
    std::set<int> piecePacks;
    for (int draw = 0; draw < 60; ++draw) {
        auto skins = helper->GetRandomSkinPack();
        // Thirteen is eleven piece levels, one background and one dropper skin.
        ASSERT_EQ(skins.size(), 13u);
        ASSERT_TRUE(skins.contains(cfg::SkinType::Cloud));
        // The thousands of an id name its pack family: 2005 / 1000 is 2. Every entry except the
        // dropper must share it, which also shows that the ocean background from the odd dropper
        // pack never replaces the one already picked.
        const int family = skins.at(cfg::SkinType::Plumora_1).SkinID / 1000;
        piecePacks.insert(family);
        for (const auto& [type, save] : skins) {
            if (type == cfg::SkinType::Cloud) continue;
            EXPECT_EQ(save.SkinID / 1000, family) << "type " << static_cast<int>(type);
        }
    }
    // With three equally likely packs, the chance that 60 draws miss one of them is about 3 *
    // (2/3)^60, far below one in a billion.
    EXPECT_EQ(piecePacks.size(), 3u);

    // A kind without packs adds nothing.
    const nlohmann::json cloudPack{{"id", 101},           {"name", "c"},
                                   {"spriteName", ""},    {"language_Name", ""},
                                   {"CompanionBGM", ""},  {"SkinPackType", 1},
                                   {"skinGains", {9001}}, {"RewardTransformed", {{"CurrencyType", 0}, {"need", 0}}},
                                   {"isFree", true},      {"isDefault", true}};
    cfg::LB_SkinPackConfig onlyClouds(nlohmann::json::array({cloudPack}));
    // The helper keeps only a pointer to this local table, so the real table must be put back
    // before the test ends. EXPECT and not ASSERT is used in between because an ASSERT failure
    // would return early and leave the pointer dangling.
    helper->skinPackConfig = &onlyClouds;
    EXPECT_NO_THROW(helper->GetRandomSkinPack());
    helper->skinPackConfig = packs;
}

}  // namespace
}  // namespace playtest
