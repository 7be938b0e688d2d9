/*
 * Exercises resource loading from the caller's side: built-in files, asset packs laid over them,
 * sprite lookup by atlas, and plain file access. The fixture points the static hooks of the
 * managers at a temporary copy of the test data, and a test then loads by path and compares the
 * text that comes back. Pack files and built-in files hold different text under the same path, so
 * the string shows which source answered. Packs come into play after LoadAllPacks has run its
 * routine over several frames; before that the same paths resolve to the built-in files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestPaths.h"
#include "app/AssetConfigTools.h"
#include "app/AssetPackManager.h"
#include "app/FileHelper.h"
#include "app/ResourceDefine.h"
#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "app/TKEncodingTool.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;

namespace fs = std::filesystem;
using eng::TextAsset;
using eng::testing::Frames;

// PLUMORA_TEST_DATA comes from the build as a string, so the fixtures are found whatever the
// working directory is.
const fs::path kData = fs::path(PLUMORA_TEST_DATA) / "app";

// The hooks set here are static and outlive a test, so the constructor sets them anew and the
// destructor takes back those that point into the fixture or at a test's own function.
class ResourceTest : public ::testing::Test {
protected:
    ResourceTest() {
        // A private copy of the fixture resources, so that files can be changed under the registry.
        fs::copy(kData / "resources", temp.Path() / "resources", fs::copy_options::recursive);
        registry.SetRoots({temp.Path() / "resources"});
        // The manager is handed the address of a fixture member, so this pointer must not be used
        // after the fixture is gone; the destructor resets it.
        ResourceManager::SetBuiltInResources(&registry);
        ResourceDefine::SetPackageDataPath((kData / "StreamingAssets").generic_string());
        SpTools::ClearAtlasCache();
    }
    // Runs before the members are destroyed, so the manager lets go of the registry while it still
    // exists. Clearing the atlas cache keeps one test's in-memory atlases from answering the next
    // test's lookups, and the gold table goes back to the unset state that the sprite test expects
    // at first.
    ~ResourceTest() override {
        ResourceManager::SetBuiltInResources(nullptr);
        SpTools::ClearAtlasCache();
        SpTools::SetGoldSpriteTable(nullptr);
    }

    std::string TextOf(const std::shared_ptr<TextAsset>& t) { return t ? std::string(t->Text()) : "<none>"; }

    // Loading is a routine that advances with the frames, so starting it is not enough. The ten
    // frames are an upper bound that the fixture packs must fit in; a longer load would need more
    // frames here.
    void LoadAllPacks() {
        AssetPackManager* packs = AssetPackManager::Instance();
        packs->StartRoutine(packs->LoadAllAssetPacks());
        Frames(10);
    }

    // Members are destroyed in reverse order: the registry first, then the directory it reads
    // from, and the scene that hosts the manager nodes last.
    eng::testing::HeadlessScene headless;
    testsupport::TempDir temp;
    eng::AssetRegistry registry;
};

TEST_F(ResourceTest, LoadCachesByThePathAsGiven) {
    ResourceManager* rm = ResourceManager::Instance();
    EXPECT_EQ(rm->GetNode()->GetName(), "[ResourceManager]");
    auto first = rm->Load<TextAsset>("Texts/hello");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "built-in hello");

    // The file goes away, and the registry forgets it: a second load is still served from the cache.
    fs::remove(temp.Path() / "resources/Texts/hello.txt");
    // Both calls are needed: Rescan drops the deleted file from the known paths, ClearCache drops
    // the loaded asset. With either left in, the registry itself might answer and the check would
    // say nothing about the manager's cache.
    registry.Rescan();
    registry.ClearCache();
    EXPECT_EQ(rm->Load<TextAsset>("Texts/hello"), first);

    EXPECT_EQ(rm->Load<TextAsset>(""), nullptr);
    EXPECT_EQ(rm->Load<TextAsset>("Texts/none"), nullptr);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Rescan looks for it.
    std::ofstream(temp.Path() / "resources/Texts/none.txt") << "late";
    registry.Rescan();
    EXPECT_EQ(TextOf(rm->Load<TextAsset>("Texts/none")), "late") << "a miss is not cached";
}

// The key is the path as written, extension included. The second load must return the same object
// and leave the count alone, which shows that it neither reloads nor adds a second entry.
TEST_F(ResourceTest, APathWithAnExtensionIsCachedUnderThatPath) {
    ResourceManager* rm = ResourceManager::Instance();
    auto cycle = rm->Load<TextAsset>("Texts/cycle.txt");
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->Text(), "built-in cycle");
    std::size_t cached = rm->CachedCount();
    EXPECT_EQ(rm->Load<TextAsset>("Texts/cycle.txt"), cycle);
    EXPECT_EQ(rm->CachedCount(), cached);
}

TEST_F(ResourceTest, AnotherTypeThanTheCachedOneGivesNone) {
    ResourceManager* rm = ResourceManager::Instance();
    auto text = rm->Load<TextAsset>("Texts/hello");
    ASSERT_NE(text, nullptr);
    // The cached object is a text, so the request for an atlas yields null. It must not evict or
    // replace the entry, which the next load checks by pointer.
    EXPECT_EQ(rm->Load<eng::SpriteAtlas>("Texts/hello"), nullptr);
    EXPECT_EQ(rm->Load<TextAsset>("Texts/hello"), text) << "the cache is unchanged";
}

eng::Node* BuildFlash(eng::Node* parent) { return eng::Node::Create("Flash", parent); }

// A cached template can lose its node behind the manager's back, so a cache hit counts only while
// the template is alive. The first repeat load returns the same object; after its prototype is
// destroyed the next load must build a new one and cache that instead.
TEST_F(ResourceTest, ADestroyedCachedTemplateIsLoadedAgain) {
    eng::TemplateRegistry::RegisterTemplate("Effects/Flash", &BuildFlash);
    ResourceManager* rm = ResourceManager::Instance();
    auto first = rm->Load<eng::TemplateAsset>("Effects/Flash");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rm->Load<eng::TemplateAsset>("Effects/Flash"), first);
    eng::Node::Destroy(first->Prototype());
    // Node destruction is deferred, so one frame has to pass before the prototype is really gone.
    Frames(1);
    auto second = rm->Load<eng::TemplateAsset>("Effects/Flash");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(rm->Load<eng::TemplateAsset>("Effects/Flash"), second) << "re-cached";
    // The template registry is shared through Instance and is not part of the fixture, so the
    // entry has to be taken out by hand.
    eng::TemplateRegistry::Instance().Unregister("Effects/Flash");
}

// Checks the path-to-pack mapping without loading a pack: knowing a pack's name and having the
// pack in memory are separate states.
TEST_F(ResourceTest, PackListMapsExtensionlessPathsToPacks) {
    auto list = AssetConfigTools::LoadAssetPackConfig();
    ASSERT_TRUE(list.has_value());
    // An assertion rather than an expectation, because the indexing below reads up to element 3.
    ASSERT_EQ(list->size(), 4u) << "blank and one-piece lines are skipped";
    EXPECT_EQ((*list)[1].pathInResources, "Texts/hello.txt");
    EXPECT_EQ((*list)[1].bundleName, "pack2");
    EXPECT_EQ((*list)[3].pathInResources, "Texts/cycle.txt");
    EXPECT_EQ((*list)[3].bundleName, "pack3");
    EXPECT_FALSE(AssetConfigTools::ParseConfig("").has_value());

    AssetPackManager* packs = AssetPackManager::Instance();
    std::string name;
    // A listed path is found both in full and without its extension. The query's own extension is
    // not simply cut off, though: "a/b" and "a/b.png" match while "a/b.txt" does not.
    EXPECT_TRUE(packs->TryGetAssetPackName("a/b", name));
    EXPECT_EQ(name, "pack1");
    EXPECT_TRUE(packs->TryGetAssetPackName("a/b.png", name));
    EXPECT_EQ(name, "pack1");
    EXPECT_TRUE(packs->TryGetAssetPackName("Texts/hello", name));
    EXPECT_EQ(name, "pack2") << "a path listed twice: the first line";
    EXPECT_FALSE(packs->TryGetAssetPackName("a/B", name)) << "case-sensitive";
    EXPECT_FALSE(packs->TryGetAssetPackName("a/b.txt", name));
    EXPECT_FALSE(packs->TryGetAssetPackName("", name));

    // Listed, but the pack is not loaded: the built-in asset is served.
    EXPECT_EQ(TextOf(ResourceManager::Instance()->Load<TextAsset>("a/b")), "built-in b");
    EXPECT_EQ(packs->GetAssetPack("pack1"), nullptr);
    EXPECT_EQ(packs->GetAssetPack(""), nullptr);
}

// The counterpart of the test above: "a/b" gave "built-in b" there and gives "pack1 b" once the
// packs are loaded.
TEST_F(ResourceTest, LoadedPacksArePreferred) {
    LogCapture log;
    LoadAllPacks();
    EXPECT_TRUE(log.Has("初始化 AssetPack 的依赖"));
    EXPECT_TRUE(log.Has("开始加载 AssetPack, count = 3"));
    EXPECT_TRUE(log.Has("AssetPack 加载完毕, count = 3"));
    AssetPackManager* packs = AssetPackManager::Instance();
    EXPECT_EQ(packs->GetAllBundleNames(), (std::vector<std::string>{"pack1", "pack2", "pack3"}));
    ASSERT_NE(packs->GetDependencies("pack2"), nullptr);
    // Direct dependencies only; pack3 in turn depends on pack2, which the cycle test below
    // follows.
    EXPECT_EQ(*packs->GetDependencies("pack2"), (std::vector<std::string>{"pack3"}));
    ASSERT_NE(packs->GetAssetPack("pack1"), nullptr);

    ResourceManager* rm = ResourceManager::Instance();
    EXPECT_EQ(TextOf(rm->Load<TextAsset>("a/b")), "pack1 b");
    EXPECT_EQ(TextOf(rm->Load<TextAsset>("Texts/hello")), "pack2 hello");
    EXPECT_EQ(TextOf(rm->Load<TextAsset>("Texts/cycle.txt")), "pack3 cycle");
    EXPECT_EQ(TextOf(rm->Load<TextAsset>("Config/build_info_temp")),
              TextOf(registry.Load<TextAsset>("Config/build_info_temp")))
        << "an unlisted path comes from the built-in resources";
}

// pack2 and pack3 depend on each other, so a walk without a visited check would not end. The
// result starts with the requested pack itself, which is why pack1, having no dependencies, yields
// a list of one.
TEST_F(ResourceTest, DependencyCyclesAreWalkedOnce) {
    LoadAllPacks();
    AssetPackManager* packs = AssetPackManager::Instance();
    std::vector<std::string> deps;
    packs->GetAllDependenciesDeep("pack2", deps);
    EXPECT_EQ(deps, (std::vector<std::string>{"pack2", "pack3"}));
    deps.clear();
    packs->GetAllDependenciesDeep("pack1", deps);
    EXPECT_EQ(deps, (std::vector<std::string>{"pack1"}));
}

// The data path is redirected to a directory that does not exist. It need not be restored here,
// since the fixture constructor sets it before each test. The load must stop at the manifest,
// before the line that announces the packs.
TEST_F(ResourceTest, AMissingManifestEndsTheLoadWithItsLine) {
    ResourceDefine::SetPackageDataPath((temp.Path() / "nowhere").generic_string());
    LogCapture log;
    LoadAllPacks();
    EXPECT_TRUE(log.Has("AssetPackManifest 获取失败"));
    EXPECT_FALSE(log.Has("开始加载"));
    EXPECT_TRUE(AssetPackManager::Instance()->GetAllBundleNames().empty());
}

// Callbacks must not run inside LoadAsync, even for a fast load; callers may rely on their own
// code after the call running first. The lambdas capture locals by reference, so the loads have to
// finish or be aborted before the test returns.
TEST_F(ResourceTest, AsyncLoadsHandOverInALaterFrame) {
    ResourceManager* rm = ResourceManager::Instance();
    std::shared_ptr<TextAsset> got;
    int calls = 0;
    std::vector<float> progress;
    rm->LoadAsync<TextAsset>(
        "Texts/hello",
        [&](std::shared_ptr<TextAsset> t) {
            got = t;
            ++calls;
        },
        [&](float p) { progress.push_back(p); });
    // Joins the load already in flight for this path: one load is counted, yet both callbacks run,
    // giving two calls.
    rm->LoadAsync<TextAsset>("Texts/hello", [&](std::shared_ptr<TextAsset>) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rm->LoadingCount(), 1u) << "one load per path";
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TextOf(got), "built-in hello");
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(rm->LoadingCount(), 0u);
    EXPECT_EQ(rm->Load<TextAsset>("Texts/hello"), got) << "cached by the first requester";

    bool all = false;
    // The callbacks per item may be null; the last argument runs when the whole batch is done.
    // "Texts/hello" is already cached at this point and "Texts/cycle" is not, so the batch mixes
    // both cases.
    rm->LoadMultiAsync<TextAsset>({{"Texts/hello", nullptr}, {"Texts/cycle", nullptr}}, [&] { all = true; });
    Frames(3);
    EXPECT_TRUE(all);

    bool aborted = false;
    rm->LoadAsync<TextAsset>("a/b", [&](std::shared_ptr<TextAsset>) { aborted = true; });
    // Called before a frame has passed, so the load of "a/b" is still pending. Clear drops its
    // callback as well as the cached assets.
    rm->Clear();
    Frames(3);
    EXPECT_FALSE(aborted) << "Clear aborts loads in flight";
    EXPECT_EQ(rm->CachedCount(), 0u);
}

// Builds an atlas in memory with an empty texture, since the lookups tested here go by sprite name
// and need no pixels.
std::shared_ptr<eng::SpriteAtlas> MakeAtlas(const std::string& name, std::vector<std::string> sprites) {
    auto atlas = std::make_shared<eng::SpriteAtlas>(name, std::make_shared<eng::Texture>());
    for (auto& s : sprites) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = s;
        atlas->AddSprite(sprite);
    }
    return atlas;
}

// The atlases are registered directly under the paths that SpTools asks for. Flags differ from
// other sprites on a miss: an unknown language falls back to the "Unknown" sprite, while the item
// and avatar lookups give null.
TEST_F(ResourceTest, SpritesByAtlasAndNameWithTheNeutralFlagFallback) {
    registry.Register<eng::SpriteAtlas>("Atlas/Flag", MakeAtlas("Flag", {"English", "France", "Unknown"}));
    registry.Register<eng::SpriteAtlas>(
        "Atlas/Item", MakeAtlas("Item", {"星星", "体力", "无限体力", "gold_1", "gold_100", "gold_1000"}));
    EXPECT_EQ(SpTools::GetLanguageSprite("France")->name, "France");
    EXPECT_EQ(SpTools::GetLanguageSprite("English")->name, "English");
    for (const char* unknown : {"Atlantis", "", "Unknown"})
        EXPECT_EQ(SpTools::GetLanguageSprite(unknown)->name, "Unknown") << "\"" << unknown << "\" has no flag";
    EXPECT_EQ(SpTools::GetStarSprite()->name, "星星");
    EXPECT_EQ(SpTools::GetStaminaSprite()->name, "体力");
    EXPECT_EQ(SpTools::GetInfiniteStamina()->name, "无限体力");
    EXPECT_EQ(SpTools::GetSprite("", "Item"), nullptr);
    EXPECT_EQ(SpTools::GetSprite("星星", ""), nullptr);
    EXPECT_EQ(SpTools::GetItemSprite("nothing"), nullptr);
    EXPECT_EQ(SpTools::GetAvatarSprite("face"), nullptr) << "a missing atlas";

    // The atlas is loaded once per name.
    registry.Unregister("Atlas/Flag");
    EXPECT_EQ(SpTools::GetLanguageSprite("France")->name, "France");

    EXPECT_EQ(SpTools::GetGoldSprite(5), nullptr) << "no gold table yet";
    // The name comes from the tables' rule the start-up hands in; the sprite from the item atlas.
    SpTools::SetGoldSpriteTable([](int amount) { return amount >= 100 ? "gold_100" : amount > 0 ? "gold_1" : ""; });
    EXPECT_EQ(SpTools::GetGoldSprite(99)->name, "gold_1");
    EXPECT_EQ(SpTools::GetGoldSprite(150)->name, "gold_100");
    EXPECT_EQ(SpTools::GetGoldSprite(0), nullptr) << "no name: no sprite";

    // A local type with just the two fields the lookup reads; GetUnlockSprite accepts it because
    // it goes by member names, not by a fixed type.
    struct Currency {
        int CurrencyType;
        int Need;
    };
    EXPECT_EQ(SpTools::GetUnlockSprite(Currency{0, 150}, 9999)->name, "gold_100") << "gold uses its own amount";
    // The currency type picks the sprite: 0 is gold, 1 the star, 3 infinite stamina. A type
    // without a sprite, such as 4, gives null.
    EXPECT_EQ(SpTools::GetUnlockSprite(Currency{1, 0}, 0)->name, "星星");
    EXPECT_EQ(SpTools::GetUnlockSprite(Currency{3, 0}, 0)->name, "无限体力");
    EXPECT_EQ(SpTools::GetUnlockSprite(Currency{4, 0}, 0), nullptr);
}

// Failures are reported as an empty optional or false, never as an exception, and the read and
// write failures on real paths also leave one warning each.
TEST_F(ResourceTest, FileHelperReadsResourcesAndFiles) {
    EXPECT_EQ(FileHelper::ReadText("Texts/hello", FileHelper::LoadType::Resource), "built-in hello");
    EXPECT_EQ(FileHelper::ReadBytes("Texts/hello.txt", FileHelper::LoadType::Resource), "built-in hello");
    EXPECT_FALSE(FileHelper::ReadText("Texts/none", FileHelper::LoadType::Resource).has_value());
    EXPECT_FALSE(FileHelper::ReadText("", FileHelper::LoadType::IO).has_value());

    std::string file = (temp.Path() / "out.txt").string();
    EXPECT_FALSE(FileHelper::WriteText("", file));
    EXPECT_FALSE(fs::exists(file)) << "an empty text writes nothing";
    EXPECT_TRUE(FileHelper::WriteText("first", file));
    // The second text is shorter on purpose: without truncation the file would read "2ndst".
    EXPECT_TRUE(FileHelper::WriteText("2nd", file));
    EXPECT_EQ(FileHelper::ReadText(file, FileHelper::LoadType::IO), "2nd") << "replaced, not appended";

    // Capturing starts after the failing calls above, so the count of three covers just the calls
    // that follow.
    LogCapture log;
    std::string missing = (temp.Path() / "missing.txt").string();
    EXPECT_FALSE(FileHelper::ReadBytes(missing, FileHelper::LoadType::IO).has_value());
    EXPECT_FALSE(FileHelper::ReadText(missing, FileHelper::LoadType::IO).has_value());
    // WriteText does not create missing parent directories; it fails and logs.
    EXPECT_FALSE(FileHelper::WriteText("x", (temp.Path() / "no/such/dir.txt").string()));
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "FileLoader : ReadBytes() failed! filePath = " + missing + ", loadType = IO");
    EXPECT_EQ(log.Lines()[1].text, "FileLoader : ReadText() failed! filePath = " + missing + ", loadType = IO");
    EXPECT_EQ(log.Lines()[2].text,
              "FileLoader : WriteText() failed! filePath = " + (temp.Path() / "no/such/dir.txt").string());
    for (auto& l : log.Lines()) EXPECT_EQ(l.level, eng::LogLevel::Warning);
}

TEST_F(ResourceTest, TextFilesAreUtf8WithoutAMarkAndAMarkIsDroppedOnRead) {
    const std::string file = (temp.Path() / "marked.json").string();
    {
        // The inner block closes the stream, so the content is flushed before it is read back.
        // Binary mode keeps the bytes exactly as written.
        std::ofstream out(file, std::ios::binary);
        out << "\xEF\xBB\xBF{\"name\":\"\xC3\xA9t\xC3\xA9\"}";
    }
    EXPECT_EQ(FileHelper::ReadText(file, FileHelper::LoadType::IO), "{\"name\":\"\xC3\xA9t\xC3\xA9\"}")
        << "an editor's mark does not reach the JSON reader";
    // 3 bytes of mark plus 16 of JSON make 19; each accented letter takes two bytes. ReadText
    // removes the mark, ReadBytes must not.
    EXPECT_EQ(FileHelper::ReadBytes(file, FileHelper::LoadType::IO)->size(), 19u) << "bytes stay as they are";

    ASSERT_TRUE(FileHelper::WriteText("\xC3\xA9t\xC3\xA9", file));
    EXPECT_EQ(FileHelper::ReadBytes(file, FileHelper::LoadType::IO), "\xC3\xA9t\xC3\xA9") << "no mark written";
    EXPECT_TRUE(TKEncodingTool::UTF8().Preamble().empty());
}

}  // namespace
