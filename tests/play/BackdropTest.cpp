/*
 * Checks three pieces of the game screen: the two-layer background, the ring of eleven level slots
 * and the pause panel with its switches. The fixtures share a base that fixes the screen size, the
 * safe area and a root canvas. What the background and the ring show is steered by the player's
 * save through Own, called before the piece is built or enabled. A background loads a frame after
 * it is enabled, so those tests go through WaitLoaded before they touch its layers. The pause
 * tests use a silent audio engine, whose state tells whether a switch really acted or only changed
 * its display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/MainGameBG.h"
#include "play/MainGame_NextCircle.h"
#include "play/NextCircleLoader.h"
#include "play/SkinLoader.h"
#include "play/Skin_BG.h"
#include "play/Tra_pause.h"
#include "play/templates/PlayLayout.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/GSwitchButon.h"

namespace playtest {
namespace {

const cfg::SkinData& Row(int id) { return TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig()->Get(id); }

// Adds the skin to the player's save and then chooses it. The choice is kept per skin type: after
// Own(2003) and Own(3005) both are shown, at levels 3 and 5, while a later Own(1003) replaces 2003
// at level 3.
void Own(int id) {
    auto* record = PlayerSave_PlayerDataManager::Instance();
    record->AddPlumoraSkinSaveData(Row(id));
    record->SetChoose(Row(id));
}

// Home positions of the two layers in the test templates. They differ in x and y, so a mix-up
// between the layers is noticed.
constexpr eng::Vec3 kBgLocal{0, 120, 0};
constexpr eng::Vec3 kFgLocal{10, -400, 0};

// Background skins: a full-screen root with the back layer under a group and the front layer (an image
// that catches touches) directly under the root; the plain one lacks the background component.
void RegisterBackgrounds() {
    for (const char* name : {"bg_test_layered", "bg_test_plain"}) {
        const bool layered = std::string(name) == "bg_test_layered";
        // The factory runs after the loop has ended, so name and layered are captured by value;
        // name points to a string literal and stays valid.
        eng::TemplateRegistry::RegisterTemplate(std::string("SkinTemplate/BG/") + name, [name, layered](eng::Node* p) {
            eng::Node* root = eng::Node::Create(name, p);
            root->AddComponent<eng::RectTransform>()->SetSizeDelta({1080, 1920});
            eng::Node* bg = eng::Node::Create("bg_Cube", eng::Node::Create("Layers", root));
            bg->SetLocalPosition(kBgLocal);
            eng::Node* fg = eng::Node::Create("fg_Cube", root);
            fg->AddComponent<eng::RectTransform>()->SetSizeDelta({1080, 600});
            // Switched on here so that the tests can see the backdrop switch it off.
            fg->AddComponent<eng::Image>()->raycastTarget = true;
            fg->SetLocalPosition(kFgLocal);
            // Added last, when both layers are already in the tree for Find. Leaving it out gives
            // the plain variant.
            if (layered) root->AddComponent<Skin_BG>()->Find();
            return root;
        });
    }
}

// Base fixture: a 1080x1920 screen with a 34-unit bottom inset and an empty root canvas to build
// on.
class ScreenTest : public PlayTest {
protected:
    ScreenTest() {
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        SetBottomInset(34);
        canvas = eng::Node::Create("UIRoot");
        canvas->AddComponent<eng::Canvas>();
    }
    // The safe area override is global and would otherwise carry over into later tests.
    ~ScreenTest() override { eng::Screen::ResetOverrides(); }

    static void SetBottomInset(float inset) {
        // The safe area starts above the inset and loses that much height: an inset of 34 gives y
        // 34 and height 1886.
        eng::Screen::SetSafeAreaOverride(eng::Rect{0, inset, 1080, 1920 - inset});
    }

    eng::Node* canvas = nullptr;
};

// Adds the two parents a backdrop works with: window, which holds the backdrop itself, and front,
// the trans_FG node that takes over the skin's front layer.
class BackdropTest : public ScreenTest {
protected:
    BackdropTest() {
        RegisterBackgrounds();
        window = ui::Rect(canvas, "Panel_MainGame", ui::Stretch())->GetNode();
        // The window is shifted by -50 and trans_FG by 40, so a position worked out in the wrong
        // parent's space misses the expected value.
        window->SetLocalPosition({0, -50, 0});
        front = ui::Rect(canvas, "trans_FG", ui::At({0, 40}, {1080, 1920}))->GetNode();
    }

    // The skin is owned and chosen first because the load picks the chosen one. The returned
    // backdrop has nothing loaded yet; call WaitLoaded before using its layers.
    MainGameBG* Build(int skinId) {
        Own(skinId);
        return ui::Backdrop(window, "MainGameBG", front);
    }
    // Waits for an instance other than the one present at the call, so it serves first loads and
    // reloads alike. Call it right after starting the load: if the new instance were already in
    // place, it would be taken for the old one and the wait would run out.
    void WaitLoaded(MainGameBG* bg) {
        SkinLoader* loader = bg->loader.Get();
        ASSERT_NE(loader, nullptr);
        eng::Node* before = loader->GetTempobj();
        ASSERT_LE(FramesUntil([&] { return loader->GetTempobj() && loader->GetTempobj() != before; }, 20), 20);
    }
    // Compares x and y only, as z plays no part in the placing.
    static void ExpectAt(const eng::Vec3& actual, const eng::Vec3& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }

    eng::Node* window = nullptr;
    eng::Node* front = nullptr;
};

// Without a custom height each layer's local y rises by 248 plus the bottom inset, however often it is
// placed; the front layer is lifted under trans_FG, keeps its place there and stops catching touches.
TEST_F(BackdropTest, WithoutCustomHeightLayersRiseByTheBottomOffset) {
    // The rise is 248 plus the inset: 34 gives 282, and 0 gives 248.
    struct Case {
        float inset, rise;
    };
    for (Case c : {Case{34, 282}, Case{0, 248}}) {
        SCOPED_TRACE(c.inset);
        SetBottomInset(c.inset);
        MainGameBG* bg = Build(kBGLayeredSkin);
        EXPECT_EQ(bg->loader->plumoraSkin, nullptr) << "the load starts a frame after the enable";
        WaitLoaded(bg);
        Skin_BG* skin = bg->skin_BG.Get();
        ASSERT_NE(skin, nullptr);
        eng::Node* fg = bg->GetFG();
        eng::Node* back = bg->GetBG();
        ASSERT_TRUE(fg && back);
        // The front layer has left the skin instance and hangs under trans_FG, while the back
        // layer stays in the instance.
        EXPECT_EQ(fg->GetParent(), front);
        EXPECT_EQ(bg->trans_Ori.Get(), bg->loader->GetTempobj());
        EXPECT_FALSE(fg->GetComponent<eng::Image>()->raycastTarget);
        // The instance itself must be stretched over its parent: anchors at the corners and no
        // offsets.
        auto* rect = bg->loader->GetTempobj()->GetComponent<eng::RectTransform>();
        EXPECT_EQ(rect->GetAnchorMin(), (eng::Vec2{0, 0}));
        EXPECT_EQ(rect->GetAnchorMax(), (eng::Vec2{1, 1}));
        EXPECT_EQ(rect->GetOffsetMin(), (eng::Vec2{0, 0}));
        EXPECT_EQ(rect->GetOffsetMax(), (eng::Vec2{0, 0}));

        // The back layer keeps its parent, so the rise is added to its local home: y 120 becomes
        // 402 with an inset of 34.
        const eng::Vec3 backLocal = skin->localPos_bg_Cube() + eng::Vec3{0, c.rise, 0};
        // The front layer has changed parents, so its recorded world position is first converted
        // into trans_FG's space and the rise is added there.
        const eng::Vec3 frontLocal = front->InverseTransformPoint(skin->worldPos_fg_Cube()) + eng::Vec3{0, c.rise, 0};
        // The first round checks the placing done by the load, the second the one done by
        // AdaptAuto. A rise added twice would put the back layer at 684 instead of 402.
        for (int round = 0; round < 2; ++round) {
            ExpectAt(back->GetLocalPosition(), backLocal, "back layer");
            ExpectAt(fg->GetLocalPosition(), frontLocal, "front layer");
            ExpectAt(bg->curPos, backLocal, "last position set");
            bg->AdaptAuto();
        }
        // The front layer was moved out of the backdrop's subtree, so it is destroyed separately,
        // and a frame passes before the next case builds.
        eng::Node::Destroy(bg->GetNode());
        eng::Node::Destroy(fg);
        Frames(1);
    }
}

TEST_F(BackdropTest, CustomHeightIsTakenAsWorldYWithoutAccumulating) {
    MainGameBG* bg = Build(kBGLayeredSkin);
    bg->SetCustomY(300);  // before the load: kept for the placing
    WaitLoaded(bg);
    Skin_BG* skin = bg->skin_BG.Get();
    ASSERT_TRUE(skin && bg->GetFG() && bg->GetBG());
    // 300 repeats the value set before the load, and -250 comes twice: the second time the layers
    // must stay at -250, not sink to -500. Each layer keeps its own x.
    for (float y : {300.0f, -250.0f, -250.0f}) {
        bg->SetCustomY(y);
        ExpectAt(bg->GetFG()->GetPosition(), {skin->worldPos_fg_Cube().x, y, 0}, "front layer");
        ExpectAt(bg->GetBG()->GetPosition(), {skin->worldPos_bg_Cube().x, y, 0}, "back layer");
        // With a custom height curPos holds the back layer's world position; with the automatic
        // placing it holds the local one.
        ExpectAt(bg->curPos, bg->GetBG()->GetPosition(), "last position set");
    }
}

TEST_F(BackdropTest, DisablingPutsTheLayersBackAndEnablingPlacesThemAgain) {
    MainGameBG* bg = Build(kBGLayeredSkin);
    bg->SetCustomY(-250);
    WaitLoaded(bg);
    Skin_BG* skin = bg->skin_BG.Get();
    eng::Node* instance = bg->loader->GetTempobj();
    eng::Node* fg = bg->GetFG();
    ASSERT_TRUE(skin && fg);

    // The checks follow without a frame in between, so the layers must be put back during the
    // disable itself.
    bg->GetNode()->SetActive(false);
    EXPECT_EQ(fg->GetParent(), instance);
    ExpectAt(fg->GetPosition(), skin->worldPos_fg_Cube(), "front layer restored");
    ExpectAt(bg->GetBG()->GetPosition(), skin->worldPos_bg_Cube(), "back layer restored");
    ExpectAt(fg->GetLocalPosition(), kFgLocal, "front layer home");
    ExpectAt(bg->GetBG()->GetLocalPosition(), kBgLocal, "back layer home");

    // The custom height is not set again: -250 has to survive the disable and be applied to the
    // newly loaded instance.
    bg->GetNode()->SetActive(true);
    WaitLoaded(bg);
    ASSERT_TRUE(bg->GetFG() && bg->GetBG());
    EXPECT_EQ(bg->GetFG()->GetParent(), front);
    EXPECT_NEAR(bg->GetFG()->GetPosition().y, -250, 1e-3f);
    EXPECT_NEAR(bg->GetBG()->GetPosition().y, -250, 1e-3f);
    // The loader may hand out the same instance again or another one. Only in the second case is
    // the old front layer expected to be resting at home.
    if (bg->GetFG() != fg) {
        // The first background went back to its pool whole.
        EXPECT_EQ(fg->GetParent(), instance);
        ExpectAt(fg->GetLocalPosition(), kFgLocal, "pooled front layer");
    }
}

TEST_F(BackdropTest, DisabledBeforeTheNextFrameLoadsNothing) {
    MainGameBG* bg = Build(kBGLayeredSkin);
    // Disabling in the same frame must cancel the load that the enable put off. Five frames give a
    // late load time to show itself.
    bg->GetNode()->SetActive(false);
    Frames(5);
    EXPECT_EQ(bg->loader->plumoraSkin, nullptr);
    EXPECT_EQ(bg->loader->GetTempobj(), nullptr);
    EXPECT_EQ(bg->skin_BG.Get(), nullptr);
}

// Two loads in a row (a refresh while shown): the replaced background takes its front layer back along.
TEST_F(BackdropTest, ReplacedBackgroundTakesItsFrontLayerBack) {
    MainGameBG* bg = Build(kBGLayeredSkin);
    WaitLoaded(bg);
    eng::Node* first = bg->loader->GetTempobj();
    eng::Node* firstFg = bg->GetFG();
    // Starts a second load while the first background is still on screen, without a disable in
    // between.
    bg->loader->Refresh();
    WaitLoaded(bg);
    ASSERT_NE(bg->loader->GetTempobj(), first);
    EXPECT_EQ(firstFg->GetParent(), first);
    ExpectAt(firstFg->GetLocalPosition(), kFgLocal, "first front layer");
    EXPECT_EQ(bg->GetFG()->GetParent(), front);
    // Exactly one child: the old front layer has left trans_FG and just the new one is there.
    EXPECT_EQ(front->ChildCount(), 1);
}

TEST_F(BackdropTest, SkinWithoutBackgroundComponentIsLeftAlone) {
    MainGameBG* bg = Build(kBGPlainSkin);
    WaitLoaded(bg);
    // The missing component is reported once, and the backdrop then holds no skin and no layers.
    EXPECT_EQ(CountLogged("皮肤加载为空"), 1);
    EXPECT_EQ(bg->skin_BG.Get(), nullptr);
    EXPECT_EQ(bg->GetFG(), nullptr);
    // Both ways of placing are called with nothing to place; the layers must stay at their home
    // positions.
    bg->SetCustomY(500);
    bg->AdaptAuto();
    eng::Node* instance = bg->loader->GetTempobj();
    // GetFG is null for this skin, so the layer is looked up by name in the loaded instance.
    eng::Node* fg = instance->DeepFind("fg_Cube");
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(fg->GetParent(), instance);
    ExpectAt(fg->GetLocalPosition(), kFgLocal, "front layer");
    ExpectAt(instance->DeepFind("bg_Cube")->GetLocalPosition(), kBgLocal, "back layer");
    EXPECT_EQ(front->ChildCount(), 0);
}

class LevelRingTest : public ScreenTest {
protected:
    // Name of the instance a slot holds, or an empty string when nothing is loaded.
    static std::string Shown(const SkinLoader* slot) {
        eng::Node* n = slot->GetTempobj();
        return n ? n->GetName() : std::string();
    }
};

// Slot k shows the chosen (or first) face of the skin type the relation table gives for level k, scaled
// to the slot's width even with the base fit switched off; every enable fills the slots again.
TEST_F(LevelRingTest, SlotKShowsTheLevelKFaceAtTheSlotWidth) {
    // One face for level 3 and one for level 5; the other levels have no chosen skin and fall back
    // to their first face.
    Own(2003);
    Own(3005);
    MainGame_NextCircle* ring = ui::LevelRing(canvas, "NextCircle", ui::At({0, 0}, {800, 800}), 300, 120);
    ASSERT_TRUE(ring->isInit());
    ASSERT_EQ(ring->point_PlumoraSkins.size(), 11u);
    // Levels count from 1, while the vector and the skin types count from 0, so level 3 is checked
    // against index 2 and type 2.
    auto expectFaces = [&](const std::vector<std::string>& names) {
        for (int k = 1; k <= 11; ++k) {
            SCOPED_TRACE(k);
            SkinLoader* slot = ring->point_PlumoraSkins[k - 1].Get();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->GetNode()->GetName(), eng::Format("point_{0}", k));
            EXPECT_EQ(slot->skin_Type, static_cast<cfg::SkinType>(k - 1));
            EXPECT_EQ(Shown(slot), names[k - 1] + "(Clone)");
            EXPECT_FALSE(slot->isOffsetScaleByParent);
            const float width = slot->GetTempobj()->GetComponent<eng::RectTransform>()->GetWidth();
            // The scale fits the face to the slot's width of 120: a face 240 wide would be shown
            // at 0.5.
            EXPECT_FLOAT_EQ(slot->GetTempobj()->GetLocalScale().x, 120 / width);
            EXPECT_FLOAT_EQ(slot->GetTempobj()->GetLocalScale().z, 120 / width);
        }
    };
    std::vector<std::string> names;
    // The first face of level k has the id 1000 + k; the two chosen skins then replace the entries
    // at index 2 and 4.
    for (int k = 1; k <= 11; ++k) names.push_back(Row(1000 + k).Name);
    names[2] = Row(2003).Name;
    names[4] = Row(3005).Name;
    expectFaces(names);

    // The slots' own types do not matter: the table decides.
    ring->GetNode()->SetActive(false);
    // Every slot gets the same wrong type while the ring is off. Enabling must write the right
    // types back, which expectFaces checks along with the faces.
    for (auto& slot : ring->point_PlumoraSkins) slot->skin_Type = cfg::SkinType::Cloud;
    Own(1003);
    ring->GetNode()->SetActive(true);
    names[2] = Row(1003).Name;
    expectFaces(names);
}

TEST_F(LevelRingTest, WrongNumberOfSlotsIsAnErrorAndTouchesNothing) {
    // One slot too few, one too many and none at all.
    for (int count : {10, 12, 0}) {
        SCOPED_TRACE(count);
        // Emptied for each case, so that the single expected message is counted per case.
        logs.clear();
        eng::Node* root = eng::Node::Create("NextCircle", canvas);
        // Built while inactive, so the ring's enable code first runs when group is set and the
        // slots are all there.
        root->SetActive(false);
        eng::Node* group = eng::Node::Create("group", root);
        std::vector<NextCircleLoader*> slots;
        for (int i = 0; i < count; ++i) {
            eng::Node* n = eng::Node::Create(eng::Format("point_{0}", i + 1), group);
            n->AddComponent<eng::RectTransform>()->SetSizeDelta({100, 100});
            slots.push_back(n->AddComponent<NextCircleLoader>());
        }
        auto* ring = root->AddComponent<MainGame_NextCircle>();
        ring->group = eng::Handle<eng::Node>(group);
        root->SetActive(true);
        EXPECT_EQ(CountLogged("MainGame_NextCircle数量不等于11！"), 1);
        EXPECT_FALSE(ring->isInit());
        EXPECT_TRUE(ring->point_PlumoraSkins.empty());
        // No slot may have chosen or loaded a skin, even those that would fit the first eleven
        // levels.
        for (NextCircleLoader* slot : slots) {
            EXPECT_EQ(slot->plumoraSkin, nullptr);
            EXPECT_EQ(slot->GetTempobj(), nullptr);
        }
    }
}

class PausePanelTest : public ScreenTest {
protected:
    // The audio engine takes ownership of the silent one, and audio is kept to look into it. The
    // lookup host is a static shared with other tests, so its value is saved here and restored in
    // the destructor.
    PausePanelTest() {
        auto silent = std::make_unique<eng::SilentAudio>();
        audio = silent.get();
        audio->AddClip("bgm_main", 30);
        eng::AudioEngine::Install(std::move(silent));
        previousHost_ = GlobalDataManager::countryLookupHost;
        GlobalDataManager::countryLookupHost.clear();
    }
    // The scene is destroyed while the silent engine is still installed; removing the engine
    // afterwards leaves audio unusable.
    ~PausePanelTest() override {
        scene.reset();
        eng::AudioEngine::Install(nullptr);
        GlobalDataManager::countryLookupHost = previousHost_;
    }

    // Starts the music at 0.3, a volume the music switch does not use, so a later 0.7 proves that
    // its action ran. The frame lets the panel's first-frame actions happen. Stored settings a
    // test wants to see must be set before this call, and sound is null until then.
    Tra_pause* Open() {
        sound = SoundManager::Instance();
        EXPECT_TRUE(sound->PlayBGM("bgm_main", 0.3f));
        Tra_pause* pause = ui::PausePanel(canvas);
        Frames(1);
        return pause;
    }
    static GlobalDataManager& Settings() { return *GlobalDataManager::Instance(); }

    eng::SilentAudio* audio = nullptr;
    SoundManager* sound = nullptr;

private:
    std::string previousHost_;
};

TEST_F(PausePanelTest, PanelHasTheNamedPartsTheWindowWires) {
    Tra_pause* pause = Open();
    eng::Node& root = pause->node();
    EXPECT_EQ(root.GetName(), "tra_pause");
    eng::Node* animation = root.FindChild("tra_animation");
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation->GetComponent<eng::CanvasGroup>(), nullptr);
    for (const char* name :
         {"btn_close", "btn_restart", "btn_main", "switcher_Music", "switcher_Sound", "switcher_Shake"})
        EXPECT_NE(animation->DeepFind(name), nullptr) << name;
    // The panel's references must lead to the switches of the same name, not merely to some
    // switch.
    EXPECT_EQ(pause->switcher_Music->GetName(), "switcher_Music");
    EXPECT_EQ(pause->switcher_Sound->GetName(), "switcher_Sound");
    EXPECT_EQ(pause->switcher_Shake->GetName(), "switcher_Shake");
}

// The first frame runs the current setting's action once: music on plays at 0.7.
TEST_F(PausePanelTest, MusicSwitchStopsAndRestartsAtSevenTenths) {
    Tra_pause* pause = Open();
    GSwitchButon* music = pause->switcher_Music.Get();
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(sound->IsBGMPlaying());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.7f);

    // Invokes the click event directly, without going through pointer input.
    music->Button->onClick.Invoke();
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(sound->IsBGMPlaying());
    EXPECT_FALSE(audio->IsMusicPlaying());
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(eng::PrefStore::Current().GetInt("BgMusic", -1), 0);
    EXPECT_FALSE(Settings().bgMusic());

    // Changed while the music is stopped, so the 0.7 below must come from the restart and not from
    // a volume left over.
    sound->SetBGMVolume(0.2f);
    music->Button->onClick.Invoke();
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(sound->IsBGMPlayingWith("bgm_main"));
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.7f);
    EXPECT_TRUE(Settings().bgMusic());
}

TEST_F(PausePanelTest, SoundAndVibrationSwitchesStoreTheirSettings) {
    Tra_pause* pause = Open();
    struct Case {
        const char* name;
        GSwitchButon* sw;
        // Lambdas without captures convert to this plain function pointer, and each call reads the
        // current setting afresh.
        bool (*setting)();
        bool initially;
    };
    const Case cases[] = {
        {"sound", pause->switcher_Sound.Get(), [] { return Settings().effectMusic(); }, true},
        {"vibration", pause->switcher_Shake.Get(), [] { return Settings().shake(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sw->IsOn(), c.initially);
        // The first trigger flips the setting and the second flips it back, so both directions are
        // covered and the setting ends as it began.
        c.sw->Trigger();
        EXPECT_EQ(c.setting(), !c.initially);
        EXPECT_EQ(c.sw->IsOn(), !c.initially);
        c.sw->Trigger();
        EXPECT_EQ(c.setting(), c.initially);
    }
    EXPECT_TRUE(sound->IsBGMPlaying()) << "the other switches leave the music alone";
}

// Each enable shows the stored settings and runs nothing: a change made elsewhere is shown, the music
// keeps playing at the volume it has.
TEST_F(PausePanelTest, EnablingShowsTheSettingsWithoutRunningActions) {
    Tra_pause* pause = Open();
    pause->GetNode()->SetActive(false);
    Settings().bgMusic(false);
    Settings().effectMusic(false);
    Settings().shake(true);
    sound->SetBGMVolume(0.3f);
    pause->GetNode()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(pause->switcher_Music->IsOn());
    EXPECT_FALSE(pause->switcher_Sound->IsOn());
    EXPECT_TRUE(pause->switcher_Shake->IsOn());
    // The switch reads off while the music plays on: the setting was changed without the switch,
    // and enabling refreshes only the display. The volume likewise stays at 0.3 and is not raised
    // to 0.7.
    EXPECT_TRUE(sound->IsBGMPlaying());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.3f);
    EXPECT_FALSE(Settings().bgMusic());
    EXPECT_TRUE(Settings().shake());
}

TEST_F(PausePanelTest, StoredOffSettingsAreShownAndKeptOnTheFirstFrame) {
    // Written before the panel exists, so its first frame starts from these values and not from
    // the defaults.
    Settings().bgMusic(false);
    Settings().shake(true);
    Tra_pause* pause = Open();
    EXPECT_FALSE(pause->switcher_Music->IsOn());
    EXPECT_TRUE(pause->switcher_Shake->IsOn());
    // Open started the music; the first-frame action for the stored "off" has stopped it again.
    EXPECT_FALSE(sound->IsBGMPlaying());
    EXPECT_FALSE(Settings().bgMusic());
    EXPECT_TRUE(Settings().shake());
}

}  // namespace
}  // namespace playtest
