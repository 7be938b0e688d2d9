/*
 * Builds the play fixtures in layers: PlayTest prepares tables, settings, silent audio and a
 * scene, BoxTest adds a walled container with a pool of pieces, and CloudTest hangs a dropper in
 * that container. Base constructors run first, so each layer can use the nodes of the one below,
 * and destructors run in reverse, so pools and subscriptions are released while the scene still
 * exists. Pieces report through callbacks into the fixtures' vectors, which the tests read after
 * stepping frames.
 */
#include "PlayTestSupport.h"

#include <nlohmann/json.hpp>

#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "config/ConfigController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/task/MainThread.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"

namespace playtest {

namespace {

// The test rows beside the authored skins and packs.
std::optional<std::string> WithTestRows(const std::string& file, std::optional<std::string> text) {
    // A table that was not found stays not found; the text may be dereferenced only after this
    // check.
    if (!text) return text;
    if (file == "tabrel_plumoraskinconfig") {
        auto j = nlohmann::json::parse(*text);
        auto row = [](int id, int type, int shop, int method, const char* name) {
            return nlohmann::json{
                {"skinID", id},       {"skinType", type},    {"SkinType_Shop", shop}, {"Skin_LoadMethod", method},
                {"name", name},       {"language", ""},      {"isFree", false},       {"isDefault", false},
                {"isBlocked", false}, {"isReadPoint", false}};
        };
        j.push_back(row(kSpriteFaceSkinId, 2, 0, 0, "sprite_face_03"));
        j.push_back(row(kBGTemplateSkinA, 11, 1, 1, "bg_test_a"));
        j.push_back(row(kBGTemplateSkinB, 11, 1, 1, "bg_test_b"));
        j.push_back(row(kBGLayeredSkin, 11, 1, 1, "bg_test_layered"));
        j.push_back(row(kBGPlainSkin, 11, 1, 1, "bg_test_plain"));
        return j.dump();
    }
    if (file == "lb_skinpackconfig") {
        auto j = nlohmann::json::parse(*text);
        // Copying the last authored pack fills the columns not overwritten below. It needs at
        // least one pack in the table, since back() on an empty array is undefined.
        auto odd = j.back();
        odd["id"] = kOddCloudPackId;
        odd["name"] = "Pack_CloudOdd";
        odd["SkinPackType"] = 1;
        // Two plain numbers in braces become a JSON array, not a key and value pair.
        odd["skinGains"] = {9003, 3012};
        j.push_back(odd);
        return j.dump();
    }
    return text;
}

}  // namespace

void LoadTablesOnce() { testsupport::UseTables("play test rows", testsupport::EditedTables(WithTestRows)); }

// The flag is set only at the very end, so a load that fails is tried again by the next test. A
// failed ASSERT leaves this function only; the calling constructor carries on.
void LoadSettingsOnce() {
    static bool loaded = false;
    if (loaded) return;
    // Loading needs frames, and this runs before the fixture has its own scene. The temporary one
    // ends on return, so the two never overlap.
    eng::testing::HeadlessScene temp;
    eng::Task<void> load = ConfigController::Instance()->Load();
    for (int i = 0; i < 100 && !load.IsCompleted(); ++i) eng::testing::Frames(1);
    ASSERT_TRUE(load.IsCompleted());
    load.GetResult();
    loaded = true;
}

namespace {
eng::SilentAudio* InstallSilentAudio() {
    auto silent = std::make_unique<eng::SilentAudio>();
    // The raw pointer is taken before the move, which empties the unique_ptr. The engine owns the
    // output from then on.
    eng::SilentAudio* audio = silent.get();
    eng::AudioEngine::Install(std::move(silent));
    audio->LoadClipsFrom(eng::Paths::GeneratedAssetsDir() + "/Sounds");
    return audio;
}
}  // namespace

// The header declares audio before sounds, so the pointer is set by the time its list is bound. As
// sounds is a reference into that output, it must not be read once another output is installed.
PlayTest::PlayTest() : audio(InstallSilentAudio()), sounds(audio->StartedEffects()) {
    LoadTablesOnce();
    LoadSettingsOnce();
    eng::Vibration::ResetCount();
    // The global settings the pieces read look the country up; nothing reaches a network.
    previousHost_ = GlobalDataManager::countryLookupHost;
    GlobalDataManager::countryLookupHost.clear();
    scene = std::make_unique<eng::testing::HeadlessScene>();
    // As the start-up does, in a running scene whose table controller holds the tables.
    RegisterPlayTemplates();
    SpTools::ClearAtlasCache();
    GameMediation::m_GameState(GameState::playing);
}

// The scene goes first, while the audio output is still installed, and the main-thread queue is
// drained after it, so work queued during the teardown does not wait for the next test. The event
// is cleared before the state is reset because every set raises it, and a leftover subscriber
// would otherwise be called.
PlayTest::~PlayTest() {
    scene.reset();
    eng::MainThread::Drain();
    SpTools::ClearAtlasCache();
    GameMediation::GameStateChange.Clear();
    GameMediation::m_GameState(GameState::playing);
    eng::AudioEngine::Install(nullptr);
    GlobalDataManager::countryLookupHost = previousHost_;
}

int PlayTest::SoundCount(const std::string& clip) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
}

// The condition is checked before each frame, so one that already holds gives 0. With a limit of
// 3, success after the third frame gives 3 and failure gives 4; a test asserting a result below
// the limit therefore also rejects success on the last frame.
int PlayTest::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return i;
        eng::testing::Frames(1);
    }
    return done() ? limit : limit + 1;
}

TestCreater::TestCreater(eng::Node* container, int ready) : container_(container) {
    auto asset = ResourceManager::Instance()->Load<eng::TemplateAsset>(kPlumoraTemplatePath);
    Plumora* templatePm = asset && asset->Prototype() ? asset->Prototype()->GetComponent<Plumora>() : nullptr;
    EXPECT_NE(templatePm, nullptr);
    pool_ = std::make_unique<GObjPool_WithPopList<Plumora>>(container, templatePm, ready);
}

Plumora* TestCreater::GetANewPM(eng::Node* parent) {
    Plumora* pm = pool_->GetObj();
    if (!pm) return nullptr;
    // Counts only pieces really handed out, so tests can compare it before and after a merge to
    // see whether a new piece was made.
    ++taken;
    pm->node().SetParent(parent ? parent : container_.Get(), false);
    pm->RefreshPM(this);
    // This wrapper looks up the creator's onMerge at the moment of the merge, so a handler set
    // later still reaches pieces already out. afterMergeCreatePM is assigned as it stands now. The
    // captured this requires the creator to outlive such calls.
    pm->onMerge = [this](int level, eng::Vec3 pos) {
        if (onMerge) onMerge(level, pos);
    };
    pm->afterMergeCreatePM = afterMergeCreatePM;
    return pm;
}

std::vector<Plumora*> TestCreater::GetAllPMs() {
    std::vector<Plumora*> out;
    for (auto& h : pool_->poplist)
        if (h) out.push_back(h.Get());
    return out;
}

std::vector<Plumora*> TestCreater::GetAllPMs_InContainer() {
    std::vector<Plumora*> out;
    // Only direct children count; a piece taken for another parent is left out.
    for (Plumora* pm : GetAllPMs())
        if (pm->node().GetParent() == container_.Get()) out.push_back(pm);
    return out;
}

void TestCreater::RecyclePM(Plumora* pm) { pool_->RecycleObj(pm); }

namespace {
eng::BoxCollider2D* Wall(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLayer(kLayerWall);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n->AddComponent<eng::BoxCollider2D>(size);
}
}  // namespace

BoxTest::BoxTest() {
    eng::CanvasSystem::SetScreenSize({1080, 1920});
    canvasNode = eng::Node::Create("UIRoot");
    canvasNode->AddComponent<eng::Canvas>();
    container = eng::Node::Create("PMContainer", canvasNode);
    auto* rect = container->AddComponent<eng::RectTransform>();
    // At 6 by 8 box units and a scale of 150, the container covers 900 by 1200 canvas units of the
    // 1080 by 1920 screen.
    rect->SetSizeDelta({2 * kBoxHalfWidth, 8});
    rect->SetAnchoredPosition({0, -200});
    container->SetLocalScale(kBoxScale);
    eng::Node* wallNode = eng::Node::Create("Collider_Wall", container);
    walls = wallNode->AddComponent<Collider_Wall>();
    const float t = kWallThickness;
    // Centres are shifted by half the thickness so that the inner faces lie on the box's limits:
    // the left wall at -3.25 with width 0.5 ends at -3, and the floor at -3.75 has its top at
    // -3.5. The floor is 7 wide, reaching under both side walls, so the corners have no gap.
    walls->SetColliders(
        Wall(wallNode, "coll_left", {-kBoxHalfWidth - t / 2, 1}, {t, 12}),
        Wall(wallNode, "coll_Right", {kBoxHalfWidth + t / 2, 1}, {t, 12}),
        Wall(wallNode, Collider_Wall::kBottomName, {0, kBottomY - t / 2}, {2 * kBoxHalfWidth + 2 * t, t}));
    creater = std::make_unique<TestCreater>(container, 4);
    creater->onMerge = [this](int level, eng::Vec3 pos) { merges.emplace_back(level, pos); };
    creater->afterMergeCreatePM = [this](Plumora* pm) { created.push_back(pm); };
    Frames(1);
}

// Releases the pool before the vectors its callbacks write to. Left to member order, created and
// merges would be destroyed first, as they are declared later.
BoxTest::~BoxTest() { creater.reset(); }

float BoxTest::Size(int level) {
    const PlumoraSizeData* d = ConfigController::Instance()->GetPlumoraSizeConfig()->Find(level);
    // A level without a size entry counts as 1 box unit across.
    return d ? d->size : 1;
}

// Enabling comes last, so the piece already has its place and its level's size when it can first
// touch something.
Plumora* BoxTest::Spawn(int level, eng::Vec2 pos, eng::Vec2 velocity) {
    Plumora* pm = creater->GetANewPM(container);
    pm->node().SetLocalPosition({pos.x, pos.y, 0});
    pm->SetPlumora(level, true);
    pm->EnablePlumora(velocity);
    return pm;
}

std::vector<Plumora*> BoxTest::PiecesOfLevel(int level) {
    std::vector<Plumora*> out;
    for (Plumora* pm : Pieces())
        if (pm->cur_level == level) out.push_back(pm);
    return out;
}

void BoxTest::InitParticles() {
    eng::Task<void> init = ParticleManager::Instance()->InitData();
    for (int i = 0; i < 120 && !init.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(init.IsCompleted());
    init.GetResult();
}

CloudTest::CloudTest() {
    cloudNode = eng::Node::Create("Cloud", container);
    cloudNode->AddComponent<eng::RectTransform>()->SetSizeDelta({1, 1});
    cloudNode->SetLocalPosition({0, kCloudY, 0});
    generatePoint = eng::Node::Create("generatePoint", cloudNode);
    generatePoint->AddComponent<eng::RectTransform>()->SetAnchoredPosition({0, kGenerateY});
    lineStart = eng::Node::Create("line_Start", cloudNode);
    lineStart->AddComponent<eng::RectTransform>()->SetAnchoredPosition({0, kLineStartY});
    eng::Node* lineNode = eng::Node::Create("img_Line", cloudNode);
    auto* lineRect = lineNode->AddComponent<eng::RectTransform>();
    lineRect->SetSizeDelta({0.05f, 1});
    // With the pivot at the top centre, a longer line grows downwards from its start.
    lineRect->SetPivot({0.5f, 1});
    line = lineNode->AddComponent<eng::Image>();
    lineNode->SetActive(false);

    cloud = cloudNode->AddComponent<Cloud>();
    cloud->generatePoint = generatePoint;
    cloud->line_Start = lineStart;
    cloud->img_Line = line;
    cloud->tans_PlumoraParent = container;
    // A piece that has not landed yet is in kLayerPMCollider, which this mask leaves out.
    cloud->lineLayerMask(eng::LayerBit(kLayerPM) | eng::LayerBit(kLayerWall));
    auto asset = ResourceManager::Instance()->Load<eng::TemplateAsset>(kPlumoraTemplatePath);
    Plumora* templatePm = asset && asset->Prototype() ? asset->Prototype()->GetComponent<Plumora>() : nullptr;
    EXPECT_NE(templatePm, nullptr);
    // The references and the mask above are assigned before InitSet runs. The subscriptions follow
    // it, so the vectors hold only what is raised afterwards.
    cloud->InitSet(templatePm);
    subscriptions.push_back(
        cloud->onAddNewPlumora.Subscribe([this](int now, int next) { added.emplace_back(now, next); }));
    subscriptions.push_back(cloud->onDropPlumora.Subscribe([this](Plumora* pm) { dropped.push_back(pm); }));
    subscriptions.push_back(
        cloud->onMerge.Subscribe([this](int level, eng::Vec3 pos) { cloudMerges.emplace_back(level, pos); }));
}

// Unsubscribes while the dropper and the recording vectors still exist. pickDraw is static, so a
// draw set by one test would otherwise carry over into the next.
CloudTest::~CloudTest() {
    subscriptions.clear();
    Cloud::pickDraw = nullptr;
}

// Differs from Spawn in its source: the piece comes from the dropper, not from creater, so its
// merges do not appear in merges.
Plumora* CloudTest::CloudSpawn(int level, eng::Vec2 pos) {
    Plumora* pm = cloud->GetANewPM(container);
    pm->node().SetLocalPosition({pos.x, pos.y, 0});
    pm->SetPlumora(level, true);
    pm->EnablePlumora({0, 0});
    return pm;
}

}  // namespace playtest
