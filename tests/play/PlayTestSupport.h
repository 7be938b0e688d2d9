#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/Vibration.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "play/Cloud.h"
#include "play/Collider_Wall.h"
#include "play/IPlumoraCreater.h"
#include "play/Plumora.h"
#include "support/GameTest.h"

namespace playtest {

// A test-only piece skin drawn as a sprite (level 3), beside the authored skins.
inline constexpr int kSpriteFaceSkinId = 1099;
// Two test-only background skins made from templates.
inline constexpr int kBGTemplateSkinA = 1097;
inline constexpr int kBGTemplateSkinB = 1098;
// Two more for the backdrop: one with its two layers, one without the background component.
inline constexpr int kBGLayeredSkin = 1095;
inline constexpr int kBGPlainSkin = 1096;
// A dropper pack that also holds a background skin of the ocean pack, beside the authored packs.
inline constexpr int kOddCloudPackId = 199;

// The authored tables with the test rows above (loaded again only after another fixture loaded others).
void LoadTablesOnce();
// The designer settings assets, loaded once per process.
void LoadSettingsOnce();

// What every play test needs: the game test's store and log, a fresh scene with the play templates, a
// silent audio output with the generated clips (whose books are the sounds played), and the game state back
// at `playing`.
class PlayTest : public testsupport::GameTest {
protected:
    PlayTest();
    ~PlayTest() override;

    int SoundCount(const std::string& clip) const;
    // Vibrations of the device since the test began.
    static int Vibrations() { return eng::Vibration::Count(); }
    static void Frames(int n) { eng::testing::Frames(n); }
    // Frames until `done` holds, at most `limit`; the frames taken (limit + 1 when it never held).
    static int FramesUntil(const std::function<bool()>& done, int limit = 600);

    eng::SilentAudio* audio;
    // The effects started, in order (the audio's books; a test may clear them).
    std::vector<std::string>& sounds;
    std::unique_ptr<eng::testing::HeadlessScene> scene;

private:
    std::string previousHost_;
};

// A creator over a pool of the piece template, as a dropper would be, without the dropping.
class TestCreater : public IPlumoraCreater {
public:
    TestCreater(eng::Node* container, int ready);

    Plumora* GetANewPM(eng::Node* parent) override;
    std::vector<Plumora*> GetAllPMs() override;
    std::vector<Plumora*> GetAllPMs_InContainer() override;
    void Reload(ICloudDroper*) override {}
    void UnloadCustom(ICloudDroper*) override {}
    ICloudDroper* GetCustomLoaded() override { return nullptr; }
    void RecyclePM(Plumora* pm, bool) override { RecyclePM(pm); }
    Plumora* GetNowPM() override { return nullptr; }
    void RecyclePM(Plumora* pm) override;
    void RecycleAll() { pool_->RecycleOutlist(); }

    // Wired into every piece handed out.
    std::function<void(int, eng::Vec3)> onMerge;
    std::function<void(Plumora*)> afterMergeCreatePM;
    int taken = 0;

private:
    eng::Handle<eng::Node> container_;
    std::unique_ptr<GObjPool_WithPopList<Plumora>> pool_;
};

// A box on a 1080x1920 root canvas: a container scaled kBoxScale canvas units per box unit, closed by the
// walls (kBoxHalfWidth to each side, the bottom at kBottomY), with a creator of pieces.
class BoxTest : public PlayTest {
protected:
    static constexpr float kBoxScale = 150;
    static constexpr float kBoxHalfWidth = 3;
    static constexpr float kBottomY = -3.5f;
    static constexpr float kWallThickness = 0.5f;

    BoxTest();
    ~BoxTest() override;

    // A piece of `level` at local `pos`, released at rest (collider on, the settings' gravity scale).
    Plumora* Spawn(int level, eng::Vec2 pos, eng::Vec2 velocity = {0, 0});
    // The diameter of a level in box units.
    static float Size(int level);
    // Resting on the bottom at x.
    eng::Vec2 OnBottom(int level, float x) const { return {x, kBottomY + Size(level) / 2}; }
    std::vector<Plumora*> Pieces() { return creater->GetAllPMs(); }
    std::vector<Plumora*> PiecesOfLevel(int level);
    // Starts the effect pools and runs the frames their loading takes.
    void InitParticles();

    eng::Node* canvasNode = nullptr;
    eng::Node* container = nullptr;
    Collider_Wall* walls = nullptr;
    std::unique_ptr<TestCreater> creater;
    std::vector<std::pair<int, eng::Vec3>> merges;  // onMerge calls
    std::vector<Plumora*> created;                  // afterMergeCreatePM calls
};

// A dropper above the BoxTest box, built as a window lays it out: a node with Cloud inside the box
// container (kCloudY), its generatePoint and line_Start below it, the aim line image hidden, and the
// container as tans_PlumoraParent. InitSet has run; no game has started (call Refresh). Records what the
// dropper reports.
class CloudTest : public BoxTest {
protected:
    static constexpr float kCloudY = 3.5f;
    static constexpr float kGenerateY = -0.6f;  // below the dropper node
    static constexpr float kLineStartY = -1.0f;

    CloudTest();
    ~CloudTest() override;

    // A piece of the dropper's pool at local `pos` in the box, released at rest.
    Plumora* CloudSpawn(int level, eng::Vec2 pos);
    // Frames until the cool-down is over; the frames taken.
    int WaitReady(int limit = 120) {
        return FramesUntil([this] { return cloud->isReady; }, limit);
    }

    eng::Node* cloudNode = nullptr;
    Cloud* cloud = nullptr;
    eng::Node* generatePoint = nullptr;
    eng::Node* lineStart = nullptr;
    eng::Image* line = nullptr;
    std::vector<std::pair<int, int>> added;  // onAddNewPlumora(now, next)
    std::vector<Plumora*> dropped;           // onDropPlumora
    std::vector<std::pair<int, eng::Vec3>> cloudMerges;
    std::vector<eng::Subscription> subscriptions;
};

}  // namespace playtest
