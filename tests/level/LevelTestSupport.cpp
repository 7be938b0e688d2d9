/*
 * Builds a box in which level files can be played: the constructor registers templates, fills the
 * buff pools and assembles a dropper with its prop layers, and StartLevel then picks a fixture and
 * starts a game on it. Level text is requested through PMLevelDataManager::textSource, which finds
 * the fixture name in `files` by the level number in the path. The dropper's events are collected
 * in `added`, `dropped` and `credits` for the tests to compare.
 */
#include "LevelTestSupport.h"
#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ResourceManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Time.h"
#include "level/BuffLoadHelper.h"
#include "level/BuffManager.h"
#include "level/Damage.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/templates/LevelTemplates.h"
#include "play/LevelManger.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"

namespace leveltest {

// A missing file is reported as a failure, but the function goes on and returns an empty text.
std::string LevelFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(PLUMORA_TEST_DATA) / "level" / (name + ".json"), std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each hit adds its game time, while just the latest force is kept; the initial -1 means no hit so
// far.
void HurtProbe::Hurt(const Damage& damage) {
    hurts.push_back(eng::Time::time());
    lastForce = damage.impactForce;
}

HurtProbe* Probe(eng::Node* parent, eng::Vec2 at, float radius, const char* name) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetPosition({at.x, at.y, 0});
    n->AddComponent<eng::CircleCollider2D>(radius)->SetTrigger(true);
    return n->AddComponent<HurtProbe>();
}

// The counters are static and outlive a test, so the box constructor calls this; otherwise counts
// would add up from one test to the next.
void TestMergeBuff::ResetCounts() {
    inits = runs = finishes = updates = 0;
    fired.clear();
}

void TestMergeBuff::OnRun() {
    ++runs;
    // The callback holds a handle instead of `this`, so an event that arrives after the buff is
    // gone finds null and does nothing.
    eng::Handle<TestMergeBuff> self(this);
    onMerge_ = owner_->afterMerge_Level().Subscribe([self](Plumora_Level* me, Plumora_Level* other) {
        if (TestMergeBuff* b = self.Get()) {
            fired.emplace_back(me, other);
            // Comes last because finishing releases the subscription this callback belongs to.
            b->Finish();
        }
    });
}

void TestMergeBuff::OnFinish() {
    ++finishes;
    onMerge_.Release();
}

// Must run before the buff pools load, so that the table's rows find these templates under the
// expected names.
void RegisterTestBuffTemplates() {
    for (const char* name : {"Buff_CircleBomb", "Buff_CrossBomb", "Buff_Copter", "Buff_AllSame", "Buff_Frozen"}) {
        // `name` is captured by value because the factory runs after the loop has moved on.
        eng::TemplateRegistry::RegisterTemplate(std::string(BuffLoadHelper::kTemplateFolder) + name,
                                                [name](eng::Node* p) {
                                                    eng::Node* root = eng::Node::Create(name, p);
                                                    root->AddComponent<eng::RectTransform>();
                                                    root->AddComponent<TestMergeBuff>();
                                                    return root;
                                                });
    }
}

// The order matters: templates are registered before the pools load, and the dropper's fields are
// filled before its InitSet.
LevelBoxTest::LevelBoxTest() {
    RegisterLevelTemplates();
    RegisterTestBuffTemplates();
    TestMergeBuff::ResetCounts();
    PMLevelDataManager::textSource = [this](const std::string& path) -> std::optional<std::string> {
        // Parsing starts after the last slash and stops at the first character that is not a
        // digit, so a path ending in "/12.json" gives 12. Without a slash, rfind gives npos, and
        // adding 1 wraps to 0, so the whole path is parsed.
        const int level = std::stoi(path.substr(path.rfind('/') + 1));
        auto it = files.find(level);
        // A level that no test has entered is answered with no text, like a level without a file.
        if (it == files.end()) return std::nullopt;
        return LevelFixture(it->second);
    };
    eng::Task<void> pools = BuffLoadHelper::InitData();
    // Filling the pools takes frames, so up to 60 are stepped. If that is too few, the expectation
    // below reports it.
    for (int i = 0; i < 60 && !pools.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(pools.IsCompleted());
    BuffManager::Instance();
    LevelManger::Instance();

    cloudNode = eng::Node::Create("Cloud_Level", container);
    cloudNode->AddComponent<eng::RectTransform>()->SetSizeDelta({1.6f, 1});
    cloudNode->SetLocalPosition({0, kCloudY, 0});
    generatePoint = eng::Node::Create("generatePoint", cloudNode);
    generatePoint->AddComponent<eng::RectTransform>()->SetAnchoredPosition({0, kGenerateY});
    handAnchor = eng::Node::Create("skin_Cloud_Level_HandTrans", cloudNode);
    // The anchor lies 0.1 above the generate point, at y -0.6 + 0.1 = -0.5, and 0.25 to the side.
    handAnchor->AddComponent<eng::RectTransform>()->SetAnchoredPosition({0.25f, kGenerateY + 0.1f});
    eng::Node* slotNode = eng::Node::Create("cloudSkinLoader", cloudNode);
    slotNode->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* slot = slotNode->AddComponent<SkinLoader>();
    slot->trans_LoadParent = slotNode;
    slot->isOffsetScaleByParent = true;

    auto layer = [this](const char* name) {
        eng::Node* n = eng::Node::Create(name, canvasNode);
        n->AddComponent<eng::RectTransform>()->StretchToParent();
        return n;
    };
    propBack = layer("trans_MapPropBack");
    // Taking over the container's sibling index puts this layer behind the box; the layers made
    // after it stay in front.
    propBack->SetSiblingIndex(container->GetSiblingIndex());
    propFront = layer("trans_MapPropFront");
    propFront2 = layer("trans_MapPropFront2");
    animParent = layer("tranAnimParent");

    cloud = cloudNode->AddComponent<Cloud_Level>();
    cloud->trans_MapPropBack = propBack;
    cloud->trans_MapPropFront = propFront;
    cloud->trans_MapPropFront2 = propFront2;
    cloud->tranAnimParent = animParent;
    cloud->generatePoint = generatePoint;
    cloud->tans_PlumoraParent = container;
    cloud->cloudSkinLoader = slot;
    cloud->skin_Cloud_Level_HandTrans = handAnchor;
    // The fixture acts as the game for the dropper, so canPlay and gameIndex answer its questions
    // and expendStepCount records its steps.
    cloud->owner = this;
    auto asset = ResourceManager::Instance()->Load<eng::TemplateAsset>(Plumora_Level::kTemplatePath);
    // A missing asset, prototype or component ends in null alike, which the expectation below
    // reports.
    auto* templatePm = asset && asset->Prototype() ? asset->Prototype()->GetComponent<Plumora_Level>() : nullptr;
    EXPECT_NE(templatePm, nullptr);
    cloud->InitSet(templatePm);
    subscriptions.push_back(
        cloud->onAddNewPlumora.Subscribe([this](int now, int next) { added.emplace_back(now, next); }));
    subscriptions.push_back(cloud->onDropPlumora.Subscribe([this](Plumora* pm) { dropped.push_back(pm); }));
    subscriptions.push_back(
        cloud->onCheckPlumoraTarget.Subscribe([this](int level, int buff) { credits.emplace_back(level, buff); }));
}

// The subscriptions go first, since their callbacks write into this fixture. The hooks are static
// and would outlast it, and textSource captures `this`, so a later test would otherwise call into
// a destroyed object.
LevelBoxTest::~LevelBoxTest() {
    subscriptions.clear();
    Cloud::pickDraw = nullptr;
    PMLevelDataManager::textSource = nullptr;
}

::testing::AssertionResult EveryItemPoolFull() {
    // Asks without creating, so that a run that made no pools fails here instead of passing on new
    // ones.
    LevelModeItemLoadHelper* pools = LevelModeItemLoadHelper::InstanceNotAutoCreate();
    if (!pools) return ::testing::AssertionFailure() << "no item pools";
    for (const auto& [id, pool] : pools->dic_Pool_LevelModeItems) {
        for (const auto& h : pool->poplist)
            if (h) return ::testing::AssertionFailure() << "row " << id << " has an item out";
        // A pool may hold more idle items than were made ahead; fewer means that an item did not
        // come back.
        if (pool->IdleCount() < LevelModeItemLoadHelper::kCopiesAhead)
            return ::testing::AssertionFailure() << "row " << id << " holds " << pool->IdleCount();
    }
    if (!pools->IsAllBeRecycle()) return ::testing::AssertionFailure() << "IsAllBeRecycle is false";
    return ::testing::AssertionSuccess();
}

// The fixture is entered in `files` before the data is requested, because the text source looks
// there. Raising gameIndex makes restartGameIndex report a new game, and Refresh comes last so
// that it sees the new level and index.
void LevelBoxTest::StartLevel(const std::string& fixture, int level) {
    files[level] = fixture;
    PMLevelDataManager::Instance()->GetLevelData(level);
    ++gameIndex;
    expendStepCount = 0;
    cloud->Refresh();
}

// The piece is placed, scaled and given its level before it is enabled, so it enters play at the
// right spot and size.
Plumora_Level* LevelBoxTest::LevelSpawn(int level, eng::Vec2 pos) {
    auto* pm = dynamic_cast<Plumora_Level*>(cloud->GetANewPM(container));
    pm->node().SetLocalPosition({pos.x, pos.y, 0});
    // A pooled piece may have gone back mid pop-in, at its small start scale.
    pm->node().SetLocalScale(1);
    pm->SetPlumora(level, true);
    pm->EnablePlumora({0, 0});
    return pm;
}

// Leaves out the piece still waiting at the dropper and pieces that hang under a parent other than
// the box container.
std::vector<Plumora_Level*> LevelBoxTest::LevelPieces() {
    std::vector<Plumora_Level*> out;
    Plumora* waiting = cloud->GetNowPM();
    for (Plumora* pm : cloud->GetAllPMs())
        if (pm != waiting && pm->node().GetParent() == container) out.push_back(dynamic_cast<Plumora_Level*>(pm));
    return out;
}

// Sorted so that a test can compare with a fixed list whatever the order in the box: pieces of
// levels 3, 1 and 3 give {1, 3, 3}.
std::vector<int> LevelBoxTest::LevelsInBox() {
    std::vector<int> out;
    for (Plumora_Level* pm : LevelPieces()) out.push_back(pm->cur_level);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace leveltest
