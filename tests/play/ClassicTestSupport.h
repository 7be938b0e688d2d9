#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "support/StartupTestSupport.h"

class Panel_MainGame;
class Cloud;
class Plumora;

namespace classictest {

// The game launched headless for a named player (home window first), then a classic game opened from the
// home window's start button, as a player would. The drops follow the launch's seed.
class ClassicTest : public startuptest::StartupTest {
protected:
    ClassicTest();
    ~ClassicTest() override;

    // Start-up, then the start button; the classic window after its first frame.
    Panel_MainGame* Launch();
    // The same, running `atHome` on the home window before the start button.
    Panel_MainGame* Launch(const std::function<void()>& atHome);
    // The program closed and started again over the same preference file, then the start button again.
    Panel_MainGame* Relaunch();
    Panel_MainGame* Game() const;
    Cloud* Dropper() const;

    // Frames until `done` holds, at most `limit`; the frames taken (limit + 1 when it never held).
    int FramesUntil(const std::function<bool()>& done, int limit = 600);
    // Waits for a droppable piece, then taps at canvas x (the dropper slides there and drops). False when
    // no drop could be made within the wait.
    bool DropAt(float canvasX);
    // A piece of `level` put into the box at a local position of the box, at rest.
    Plumora* Spawn(int level, eng::Vec2 boxPos);
    // The box's live pieces, by level.
    std::vector<int> BoxLevels() const;
    // Taps a button of the window by name, as a player does.
    void Press(const std::string& name);
    int CountInterstitials(const std::string& placement) const;

    // Canvas x of the box's centre, and the box's floor in its own units.
    static constexpr float kCentreX = 540;
    static constexpr float kFloorY = -3.5f;

private:
    void Open();
};

}  // namespace classictest
