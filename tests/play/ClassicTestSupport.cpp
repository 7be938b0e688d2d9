/*
 * Takes the game from start-up to an open classic window and lets tests steer it from there. The
 * launching methods differ in what they store or run beforehand; each ends in Open, which starts
 * the game through the home window. Game and Dropper look the window up afresh on every call, so
 * helpers built on them need a launch first. Waiting is done by stepping frames.
 */
#include "ClassicTestSupport.h"

#include "engine/scene/Node.h"
#include "home/Panel_Welcome.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Panel_MainGame.h"
#include "play/Plumora.h"
#include "ui/UIManager.h"

namespace classictest {

ClassicTest::ClassicTest() = default;
ClassicTest::~ClassicTest() = default;

void ClassicTest::Open() {
    EXPECT_TRUE(app->Finished()) << "start-up did not finish";
    auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
    // A failed assertion leaves Open only; the launching method still goes on and returns Game(),
    // which may then be null.
    ASSERT_NE(home, nullptr);
    home->StartClassicGame();
    Frames(2);
}

Panel_MainGame* ClassicTest::Launch() {
    store().SetString("UserName", "Tester");
    Build(true);  // debug: the game's log stays on for the tests to read
    RunStartup();
    Open();
    return Game();
}

Panel_MainGame* ClassicTest::Launch(const std::function<void()>& atHome) {
    store().SetString("UserName", "Tester");
    // Past the building guide, whose dim would take the taps at home.
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
    Build(true);
    RunStartup();
    Frames(2);
    atHome();
    Open();
    return Game();
}

Panel_MainGame* ClassicTest::Relaunch() {
    Restart();
    Build(true);
    RunStartup();
    Open();
    return Game();
}

Panel_MainGame* ClassicTest::Game() const { return UIManager::Instance()->GetWindow<Panel_MainGame>(); }

Cloud* ClassicTest::Dropper() const {
    Panel_MainGame* game = Game();
    return game ? game->cloud.Get() : nullptr;
}

int ClassicTest::FramesUntil(const std::function<bool()>& done, int limit) {
    // With a limit of 2 the condition is tested after 0, 1 and 2 frames; a third frame then runs
    // untested and 3 is returned.
    for (int i = 0; i <= limit; ++i) {
        if (done()) return i;
        Frames(1);
    }
    return limit + 1;
}

bool ClassicTest::DropAt(float canvasX) {
    Cloud* cloud = Dropper();
    if (!cloud) return false;
    // A result of 121 is the limit plus one, the sign that no piece became droppable.
    if (FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM() != nullptr; }, 120) > 120) return false;
    const int dropsBefore = static_cast<int>(cloud->GetAllPMs().size());
    (void)dropsBefore;
    bool dropped = false;
    // The flag is declared before the subscription whose callback writes to it, so it outlives it.
    eng::Subscription sub = cloud->onDropPlumora.Subscribe([&dropped](Plumora*) { dropped = true; });
    Game()->cloudController->VirtualClick({canvasX, 1500});
    FramesUntil([&dropped] { return dropped; }, 30);
    return dropped;
}

Plumora* ClassicTest::Spawn(int level, eng::Vec2 boxPos) {
    Cloud* cloud = Dropper();
    Plumora* pm = cloud->GetANewPM(cloud->tans_PlumoraParent.Get());
    pm->node().SetLocalPosition({boxPos.x, boxPos.y, 0});
    pm->SetPlumora(level, true);
    pm->EnablePlumora({0, 0});
    return pm;
}

std::vector<int> ClassicTest::BoxLevels() const {
    std::vector<int> out;
    for (Plumora* pm : Dropper()->GetAllPMs_InContainer()) out.push_back(pm->cur_level);
    return out;
}

void ClassicTest::Press(const std::string& name) { Tap(name, Game()->GetNode()); }

int ClassicTest::CountInterstitials(const std::string& placement) const {
    // The colon closes the name, so a placement that is only the beginning of a longer one is not
    // counted for it.
    return CountLogged("interstitial request " + placement + ":");
}

}  // namespace classictest
