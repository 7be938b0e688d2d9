#pragma once
#include <functional>

#include "home/HomeEntries.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_MainGame_Level.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace leveltest {

// The level game through the real start-up and windows, for a named player.
class LevelWindowTest : public startuptest::StartupTest {
protected:
    ~LevelWindowTest() override {
        PMLevelDataManager::textSource = nullptr;
        HomeEntries::Clear();
    }
    void Launch() {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_MainGame_Level* Game() { return ui()->GetWindow<Panel_MainGame_Level>(false, false); }
    // Frames until done (checked before each), at most limit; the frames it took, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
};

}  // namespace leveltest
