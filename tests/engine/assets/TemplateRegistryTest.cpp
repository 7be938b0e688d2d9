/*
 * Exercises the template registry: a builder registered under a path is run on first load, its
 * result is kept as an inactive prototype in the current scene, and instances are cloned from it.
 * Probe components write their Awake and Update calls to one shared log, which shows whether a
 * prototype ever came to life. Builders count their runs, which shows when a prototype is reused
 * and when it is built again. A HeadlessScene has to exist before a template can be loaded, and
 * frames are advanced by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"

namespace {

using eng::Node;
using eng::TemplateRegistry;

// Awake and Update calls in the order they happened, shared by all probes. The fixture empties it
// before each test, and a test clears it again when it wants to look at later calls alone.
std::vector<std::string> gAwoken;

// Asks for updates in its constructor, so a probe on a prototype would show up in the log if
// frames reached it.
struct Probe : eng::Component {
    ENG_COMPONENT(Probe)
public:
    Probe() { WantUpdate(); }
    void Awake() override { gAwoken.push_back(GetName() + ".Awake"); }
    void Update() override { gAwoken.push_back(GetName() + ".Update"); }
};

// The registry is one shared instance, so a template left behind would be visible to later tests.
// Registering through the fixture records the path for TearDown to remove; a path registered twice
// is simply unregistered twice.
class TemplateRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { gAwoken.clear(); }
    void TearDown() override {
        for (auto& p : registered) TemplateRegistry::Instance().Unregister(p);
    }
    void Register(const std::string& path, eng::TemplateBuilder build) {
        registered.push_back(path);
        TemplateRegistry::RegisterTemplate(path, std::move(build));
    }
    // "Panel_Notice" with a probe, and a child "txt_title" with a probe.
    eng::TemplateBuilder NoticeBuilder(int* builds) {
        // Holds a pointer to the caller's counter, which must therefore outlive any build. It
        // counts runs of the builder, not clones.
        return [builds](Node* parent) {
            ++*builds;
            Node* root = Node::Create("Panel_Notice", parent);
            root->AddComponent<Probe>();
            Node::Create("txt_title", root)->AddComponent<Probe>();
            return root;
        };
    }
    std::vector<std::string> registered;
};

TEST_F(TemplateRegistryTest, BuildsOnceIntoAnInactivePrototypeAndClonesAwake) {
    eng::testing::HeadlessScene scene;
    int builds = 0;
    const std::string path = "Tests/Panel_Notice/Panel_Notice";
    Register(path, NoticeBuilder(&builds));
    eng::AssetRegistry assets;

    auto asset = assets.Load<eng::TemplateAsset>(path);
    ASSERT_NE(asset, nullptr);
    // The registry, the asset registry and the path with ".prefab" added all lead to the same
    // asset, so the builder has run once after three loads.
    EXPECT_EQ(TemplateRegistry::Instance().Load(path), asset);
    EXPECT_EQ(assets.Load<eng::TemplateAsset>(path + ".prefab"), asset);
    EXPECT_TRUE(assets.Exists(path));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(asset->GetName(), "Panel_Notice");
    EXPECT_EQ(asset->GetPath(), path);

    Node* proto = asset->Prototype();
    ASSERT_NE(proto, nullptr);
    // The prototype sits below the scene's prototype root but reports no parent and is not found
    // by name, so ordinary scene code does not come across it.
    EXPECT_FALSE(proto->ActiveInHierarchy());
    EXPECT_TRUE(proto->IsChildOf(&scene.scene().PrototypeRoot()));
    EXPECT_EQ(proto->GetParent(), nullptr);
    EXPECT_EQ(Node::Find("Panel_Notice", true), nullptr);
    EXPECT_TRUE(gAwoken.empty());

    Node* clone = asset->Instantiate();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "Panel_Notice(Clone)");
    EXPECT_TRUE(clone->ActiveInHierarchy());
    ASSERT_NE(clone->FindChild("txt_title"), nullptr);
    // The root wakes before its child, and the "(Clone)" suffix goes to the root alone.
    EXPECT_EQ(gAwoken, (std::vector<std::string>{"Panel_Notice(Clone).Awake", "txt_title.Awake"}));

    Node* second = TemplateRegistry::Instance().Instantiate(path, clone);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetParent(), clone);
    EXPECT_EQ(builds, 1);

    // Frames update the clones only, and a destroyed clone leaves the prototype alone.
    gAwoken.clear();
    eng::testing::Frames(1);
    // Two clones with two probes each give four updates. The prototype's own two probes would have
    // made it six.
    EXPECT_EQ(gAwoken.size(), 4u);
    Node::Destroy(clone);
    eng::testing::Frames(1);
    EXPECT_TRUE(asset->IsAlive());
    EXPECT_EQ(asset->Prototype(), proto);
    EXPECT_EQ(proto->ChildCount(), 1);
    EXPECT_EQ(builds, 1);
}

TEST_F(TemplateRegistryTest, EachSceneBuildsItsOwnPrototype) {
    int builds = 0;
    const std::string path = "Tests/PerScene/Panel_Notice";
    Register(path, NoticeBuilder(&builds));
    // Declared outside the block so that the asset handle outlives its scene. It then reports
    // itself dead and gives null instead of a clone.
    std::shared_ptr<eng::TemplateAsset> first;
    {
        eng::testing::HeadlessScene scene;
        first = TemplateRegistry::Instance().Load(path);
        ASSERT_NE(first, nullptr);
    }
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(first->Instantiate(), nullptr);
    EXPECT_EQ(TemplateRegistry::Instance().Load(path), nullptr);  // no scene

    eng::testing::HeadlessScene scene;
    auto second = TemplateRegistry::Instance().Load(path);
    ASSERT_NE(second, nullptr);
    // Comparing pointers is meaningful because `first` still holds the old asset, so the new one
    // cannot have been given the same address.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsAlive());
    // One build for each scene; the load made between them, with no scene, did not run the
    // builder.
    EXPECT_EQ(builds, 2);
}

TEST_F(TemplateRegistryTest, FailedBuildsGiveNoneLeaveNothingAndAreRetried) {
    eng::testing::HeadlessScene scene;
    struct Case {
        const char* path;
        std::function<Node*(Node*)> build;
    };
    int calls = 0;
    const Case cases[] = {
        {"Tests/Fail/Null",
         [&](Node* parent) -> Node* {
             // Leaves a node under the prototype root before failing, so the child count at the
             // end shows that partial work is removed.
             ++calls;
             Node::Create("half built", parent)->AddComponent<Probe>();
             return nullptr;
         }},
        {"Tests/Fail/Outside",
         [&](Node*) -> Node* {
             // Returns a node that is not below the parent it was given, which counts as a failed
             // build.
             ++calls;
             return Node::Create("in the scene");
         }},
        {"Tests/Fail/Throws",
         [&](Node* parent) -> Node* {
             // The exception must not leave Load: the caller gets null, and the node made before
             // the throw is removed.
             ++calls;
             Node::Create("before the throw", parent);
             throw std::runtime_error("bad template");
         }},
        {"Tests/Fail/Self",
         [&](Node* parent) -> Node* {
             // The inner load of a template still being built gives null, so this builder fails
             // too. Two calls for two outer loads show that the nested load did not run the
             // builder again.
             ++calls;
             Node* root = Node::Create("Self", parent);
             auto inner = TemplateRegistry::Instance().Load("Tests/Fail/Self");
             return inner ? root : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Register(c.path, c.build);
        calls = 0;
        // A fresh capture for each case, so each kind of failure has to log an error of its own.
        testsupport::LogCapture errors;
        EXPECT_EQ(TemplateRegistry::Instance().Load(c.path), nullptr);
        EXPECT_EQ(TemplateRegistry::Instance().Load(c.path), nullptr);
        EXPECT_EQ(calls, 2) << "a failed build is not kept";
        EXPECT_FALSE(errors.Texts(eng::LogLevel::Error).empty());
    }
    // A frame runs before the count, so that leftovers waiting to be removed do not matter, and so
    // that a surviving probe would have had the chance to log.
    eng::testing::Frames(1);
    EXPECT_EQ(scene.scene().PrototypeRoot().ChildCount(), 0);
    EXPECT_TRUE(gAwoken.empty());
}

TEST_F(TemplateRegistryTest, ReRegisteringReplacesTheBuilderAndItsPrototype) {
    eng::testing::HeadlessScene scene;
    const std::string path = "Tests/Replace/Icon";
    Register(path, [](Node* parent) { return Node::Create("Old", parent); });
    auto old = TemplateRegistry::Instance().Load(path);
    ASSERT_NE(old, nullptr);
    Register(path, [](Node* parent) { return Node::Create("New", parent); });
    auto now = TemplateRegistry::Instance().Load(path);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetName(), "New");
    // Replacing the builder also ends the asset made by the old one, even though `old` still holds
    // a reference to it.
    EXPECT_FALSE(old->IsAlive());
    eng::testing::Frames(1);
    EXPECT_EQ(scene.scene().PrototypeRoot().ChildCount(), 1);
}

TEST_F(TemplateRegistryTest, TemplatesMayBeBuiltFromOtherTemplates) {
    eng::testing::HeadlessScene scene;
    int cellBuilds = 0;
    Register("Tests/Nested/Cell", [&](Node* parent) {
        ++cellBuilds;
        Node* cell = Node::Create("Cell", parent);
        cell->AddComponent<Probe>();
        return cell;
    });
    Register("Tests/Nested/List", [](Node* parent) {
        Node* list = Node::Create("List", parent);
        auto cell = TemplateRegistry::Instance().Load("Tests/Nested/Cell");
        // Cloning into a prototype under construction must not wake the cells, since their parent
        // is inactive. They wake when the finished list is cloned into the scene.
        cell->Instantiate(list);
        cell->Instantiate(list);
        return list;
    });
    auto list = TemplateRegistry::Instance().Load("Tests/Nested/List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Prototype()->ChildCount(), 2);
    EXPECT_TRUE(gAwoken.empty());
    Node* clone = list->Instantiate();
    // The nested cells got their suffix when the list was built; cloning the list does not add a
    // second one.
    EXPECT_EQ(clone->GetChild(1)->GetName(), "Cell(Clone)");
    EXPECT_EQ(gAwoken, (std::vector<std::string>{"Cell(Clone).Awake", "Cell(Clone).Awake"}));
    EXPECT_EQ(cellBuilds, 1);
}

// The path has to match the one in TemplateStaticRegistration.cpp, and that file must be linked
// into the test program. The template is not registered through the fixture, so TearDown leaves it
// in place.
TEST_F(TemplateRegistryTest, StaticRegistrationInAnotherFileIsSeen) {
    eng::testing::HeadlessScene scene;
    const std::string path = "Tests/Static/Item_Img_Static";
    EXPECT_TRUE(TemplateRegistry::Instance().Has(path));
    auto paths = TemplateRegistry::Instance().Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end());
    Node* icon = TemplateRegistry::Instance().Instantiate(path);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetName(), "Item_Img_Static(Clone)");
    EXPECT_NE(icon->FindChild("img_icon"), nullptr);
}

// An unknown path and an empty one both give null rather than an exception, whichever registry is
// asked.
TEST_F(TemplateRegistryTest, UnknownTemplateIsNone) {
    eng::testing::HeadlessScene scene;
    eng::AssetRegistry assets;
    EXPECT_EQ(assets.Load<eng::TemplateAsset>("Tests/Unknown/Panel"), nullptr);
    EXPECT_EQ(assets.Load<eng::TemplateAsset>(""), nullptr);
    EXPECT_EQ(TemplateRegistry::Instance().Instantiate("Tests/Unknown/Panel"), nullptr);
    EXPECT_FALSE(assets.Exists("Tests/Unknown/Panel"));
}

}  // namespace
