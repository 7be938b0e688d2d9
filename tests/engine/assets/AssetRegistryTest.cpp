/*
 * Checks how AssetRegistry turns a path and a requested type into an asset, using fixture files,
 * temporary folders and assets registered in memory. The first half covers path rules, root order,
 * caching, folder loads, async loads and tagged settings files. The second half writes PNG files
 * with ImageCodec, loads them as textures, sprites and atlases, and compares pixels with the
 * pattern that made them. Decoding may be put off until pixels are wanted, so some tests fix that
 * moment. Tests that count or provoke log lines swap the log sink for a while.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFolders.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Headless.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::AssetRegistry;

const fs::path kFixture = fs::path(PLUMORA_TEST_DATA) / "assets";

struct GameSettingConfig {
    static constexpr const char* kName = "GameSettingConfig";
    float gravityScale = 0.98f;
    float dropColdTime = 0.4f;
    int latestComboCount = 3;
};
// The WITH_DEFAULT form keeps a field's default when its key is absent from the JSON, which the
// latestComboCount check relies on. It has to stand in the struct's own namespace for the library
// to find the conversion.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameSettingConfig, gravityScale, dropColdTime, latestComboCount)

struct GameBaseConfig {
    static constexpr const char* kName = "GameBaseConfig";
    int gold_TodayADGold_RemainingTime = 5;
    int gold_ADGetGold_Today = 2;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameBaseConfig, gold_TodayADGold_RemainingTime, gold_ADGetGold_Today)

void WriteFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the content is written out
    // before the caller rescans or reads. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << content;
}

// 8x4 pixels, each a distinct colour with its own alpha, so a flipped or swizzled decode shows.
eng::Texture Pattern() {
    eng::Texture t;
    t.name = "pattern";
    t.width = 8;
    t.height = 4;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // The channels stay within a byte: the last pixel, x 7 and y 3, is 210, 180, 130, 100,
            // and that 100 is the lowest alpha in the picture.
            t.Pixels().push_back(static_cast<std::uint8_t>(x * 30));
            t.Pixels().push_back(static_cast<std::uint8_t>(y * 60));
            t.Pixels().push_back(static_cast<std::uint8_t>(200 - x * 10));
            t.Pixels().push_back(static_cast<std::uint8_t>(255 - (x + y * 8) * 5));
        }
    return t;
}

class AssetRegistryTest : public ::testing::Test {
protected:
    // A new registry for each test, so no cache entry or registration carries over.
    AssetRegistry assets{{kFixture}};
};

TEST_F(AssetRegistryTest, TextLookupFollowsThePathRules) {
    struct Case {
        const char* path;
        std::optional<std::string> content;  // none: nothing there
    };
    // In the first entry the letter p ends the \x02 escape; a letter from a to f in its place
    // would be swallowed into the number.
    const Case cases[] = {
        {"Config", "PLMC\x01\x02packed"},  // the file beside the folder of the same name
        {"Config/output_json/lb_itemconfig", "[{\"id\": 1, \"name\": \"gold\"}]\n"},
        {"Config/output_json/lb_itemconfig.json", "[{\"id\": 1, \"name\": \"gold\"}]\n"},
        {"Config/output_json/lb_itemconfig.txt", "[{\"id\": 1, \"name\": \"gold\"}]\n"},  // extension ignored
        {"Config/build_info_temp", "Config/output_json/lb_itemconfig.json|tables\n"},
        {"Texts/notes.v2", "two dots"},  // a dot inside the stem is no extension
        {"Texts/notes.v2.txt", "two dots"},
        {"config/output_json/lb_itemconfig", std::nullopt},  // case-sensitive
        {"Config/output_json/LB_ItemConfig", std::nullopt},
        {"Config/output_json", std::nullopt},  // a folder only
        {"Config/output_json/missing", std::nullopt},
        {"Config/", std::nullopt},
        {"/Config", std::nullopt},
        {"../data/assets/Config", std::nullopt},
        {".hidden", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = assets.Load<eng::TextAsset>(c.path);
        // A mismatch here ends the whole test, not just this case, and the trace names the path.
        // Past this line a loaded text implies an expected content, so *c.content may be read.
        ASSERT_EQ(text != nullptr, c.content.has_value());
        if (text) {
            EXPECT_EQ(std::string(text->Text()), *c.content);
        }
    }
}

TEST_F(AssetRegistryTest, WrongTypeGivesNoneWithoutAWarning) {
    std::vector<std::string> lines;
    // The sink refers to lines, so the previous one is put back before lines goes out of scope.
    // Only Message level and above is collected; quieter output does not fail the test.
    auto previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
        if (level >= eng::LogLevel::Message) lines.emplace_back(m);
    });
    EXPECT_EQ(assets.Load<eng::Sprite>("Config/output_json/lb_itemconfig"), nullptr);
    EXPECT_EQ(assets.Load<eng::Texture>("Config/output_json/lb_itemconfig.json"), nullptr);
    EXPECT_EQ(assets.Load<eng::AudioClip>("Config/output_json/lb_itemconfig"), nullptr);
    EXPECT_EQ(assets.Load<eng::SpriteAtlas>("Config/output_json/lb_itemconfig"), nullptr);  // JSON, not an atlas
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/output_json/lb_itemconfig"), nullptr);
    EXPECT_EQ(assets.Load<eng::TextAsset>("Sounds/drop"), nullptr);
    EXPECT_EQ(assets.Load<eng::TemplateAsset>("Config"), nullptr);
    // The same path serves each type its own file: a .txt beside the clips is text, not a clip.
    EXPECT_NE(assets.Load<eng::TextAsset>("Sounds/readme"), nullptr);
    EXPECT_EQ(assets.Load<eng::AudioClip>("Sounds/readme"), nullptr);
    EXPECT_EQ(assets.Load<eng::TextAsset>("Nothing/here"), nullptr);
    eng::Log::SetSink(previous);
    // front() is reached only when the check fails, and then lines holds at least one entry.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(AssetRegistryTest, ExistsKnowsFilesMemoryAssetsAndNotFolders) {
    assets.Register("Gen/hello", std::make_shared<eng::TextAsset>("hello", "hi"));
    const std::pair<const char*, bool> cases[] = {
        {"Config", true},
        {"Config.bytes", true},
        {"Config/output_json/lb_itemconfig", true},
        {"Config/output_json/lb_itemconfig.json", true},
        {"Config/output_json", false},
        {"config", false},
        {"Gen/hello", true},
        {"Gen", false},
        {"Nope", false},
        {"", false},
    };
    for (auto [path, expected] : cases) EXPECT_EQ(assets.Exists(path), expected) << path;
}

TEST_F(AssetRegistryTest, TextKeepsRawBytesAndDropsTheByteOrderMarkFromText) {
    auto text = assets.Load<eng::TextAsset>("Texts/bom");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), "bom");
    EXPECT_EQ(text->Text(), "hello");
    // Three bytes of UTF-8 byte order mark, EF BB BF, plus the five of "hello".
    ASSERT_EQ(text->Bytes().size(), 8u);
    EXPECT_EQ(text->Bytes()[0], 0xEF);
}

TEST_F(AssetRegistryTest, CachesByFileAndTypeUntilCleared) {
    auto a = assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig");
    auto b = assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig");
    auto withExt = assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, withExt);
    // Three loads under two spellings leave one entry: the cache goes by the file found, not by
    // the path as typed.
    EXPECT_EQ(assets.CachedCount(), 1u);

    assets.ClearCache();
    auto c = assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig");
    // a still holds the old object, so its address cannot be reused, and a different pointer
    // proves a fresh load.
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Text(), a->Text());
}

TEST(AssetRegistry, MissesAreNotCachedSoLaterFilesAndRegistrationsAreFound) {
    testsupport::TempDir dir;
    AssetRegistry assets({dir.Path()});
    // The miss comes first on purpose: if it were remembered, the load after Rescan would come
    // back empty too.
    EXPECT_EQ(assets.Load<eng::TextAsset>("Late/file"), nullptr);
    WriteFile(dir / "Late/file.txt", "now");
    assets.Rescan();
    auto text = assets.Load<eng::TextAsset>("Late/file");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "now");

    EXPECT_EQ(assets.Load<eng::TextAsset>("Late/mem"), nullptr);
    assets.Register("Late/mem", std::make_shared<eng::TextAsset>("mem", "m"));
    EXPECT_NE(assets.Load<eng::TextAsset>("Late/mem"), nullptr);
}

TEST(AssetRegistry, EarlierRootWinsAndLaterRootsAddFiles) {
    testsupport::TempDir first, second;
    WriteFile(first / "Config/shared.json", "first");
    WriteFile(second / "Config/shared.json", "second");
    WriteFile(second / "Config/only_second.json", "only");
    // The missing folder in the middle must neither stop the scan nor hide the root after it.
    AssetRegistry assets({first.Path(), first.Path() / "does-not-exist", second.Path()});
    EXPECT_EQ(assets.Load<eng::TextAsset>("Config/shared")->Text(), "first");
    EXPECT_EQ(assets.Load<eng::TextAsset>("Config/only_second")->Text(), "only");
    // Config/shared is in both roots but listed once; the list is sorted and gives full paths
    // without extensions.
    EXPECT_EQ(assets.List("Config"), (std::vector<std::string>{"Config/only_second", "Config/shared"}));
}

TEST(AssetRegistry, DefaultRootsAreTheSourceThenTheBuildAssets) {
    auto roots = AssetRegistry::DefaultRoots();
    ASSERT_EQ(roots.size(), 2u);
    // The order matters because the earlier root wins: a source asset hides a built one at the
    // same path.
    EXPECT_EQ(roots[0], fs::path(PLUMORA_SOURCE_ASSETS));
    EXPECT_EQ(roots[1], fs::path(PLUMORA_BUILD_ASSETS));
}

TEST_F(AssetRegistryTest, InMemoryAssetsComeFirstAndKeepTheirType) {
    auto mem = std::make_shared<eng::TextAsset>("lb_itemconfig", "[]");
    assets.Register("Config/output_json/lb_itemconfig", mem);
    EXPECT_EQ(assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig"), mem);
    // The asset was registered without an extension, yet a path with one finds it too, ahead of
    // the file on disk.
    EXPECT_EQ(assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig.json"), mem);

    auto clip = std::make_shared<eng::AudioClip>("beep");
    assets.Register("Sounds/beep", clip);
    EXPECT_EQ(assets.Load<eng::AudioClip>("Sounds/beep"), clip);
    EXPECT_EQ(assets.Load<eng::TextAsset>("Sounds/beep"), nullptr);

    // The answer tells whether something was removed, so the second call gives false. The file
    // behind the registration can then be loaded again.
    EXPECT_TRUE(assets.Unregister("Config/output_json/lb_itemconfig"));
    EXPECT_FALSE(assets.Unregister("Config/output_json/lb_itemconfig"));
    auto file = assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file, mem);
}

TEST_F(AssetRegistryTest, LoadAllTakesEveryAssetOfTheTypeUnderTheFolder) {
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (auto& a : list) out.push_back(a->GetName());
        return out;
    };
    // A clip held in memory under the folder has to appear among those from files, in its sorted
    // place.
    assets.Register("Sounds/generated", std::make_shared<eng::AudioClip>("generated"));
    const std::vector<std::string> clips{"drop", "generated", "merge", "click"};  // path order: "ui/click" last
    EXPECT_EQ(names(assets.LoadAll<eng::AudioClip>("Sounds")), clips);
    EXPECT_EQ(names(assets.LoadAll<eng::AudioClip>("Sounds/")), clips);
    EXPECT_TRUE(assets.LoadAll<eng::AudioClip>("Sound").empty());  // a prefix of a folder name is no folder
    EXPECT_TRUE(assets.LoadAll<eng::AudioClip>("Missing").empty());
    EXPECT_EQ(names(assets.LoadAll<eng::TextAsset>("Sounds")), std::vector<std::string>{"readme"});

    // "Config.bytes" is the folder's namesake, not inside it.
    EXPECT_EQ(names(assets.LoadAll<eng::TextAsset>("Config")),
              (std::vector<std::string>{"BadFields", "GameBaseConfig", "GameSettingConfig", "Truncated", "Untagged",
                                        "build_info_temp", "lb_itemconfig"}));
    // Items of one load-all are the same objects as single loads.
    auto drop = assets.Load<eng::AudioClip>("Sounds/drop");
    EXPECT_EQ(assets.LoadAll<eng::AudioClip>("Sounds").front(), drop);
    EXPECT_EQ(drop->FilePath(), kFixture / "Sounds/drop.wav");
    // FileOf goes by type as well: readme is a file but no clip, so the next line gets none.
    EXPECT_EQ(assets.FileOf<eng::AudioClip>("Sounds/ui/click"), kFixture / "Sounds/ui/click.wav");
    EXPECT_EQ(assets.FileOf<eng::AudioClip>("Sounds/readme"), std::nullopt);
}

TEST_F(AssetRegistryTest, AsyncLoadResolvesInALaterFrame) {
    eng::testing::HeadlessScene scene;
    auto task = assets.LoadAsync<eng::TextAsset>("Config/output_json/lb_itemconfig");
    auto missing = assets.LoadAsync<eng::TextAsset>("Config/none");
    // Even a miss is not settled within the call. One frame resolves both, the miss with null
    // rather than a fault.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(missing.IsCompleted());
    eng::testing::Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(task.GetResult(), assets.Load<eng::TextAsset>("Config/output_json/lb_itemconfig"));
    EXPECT_EQ(missing.GetResult(), nullptr);
}

TEST_F(AssetRegistryTest, AsyncLoadCanBeAwaitedAndCancelled) {
    eng::testing::HeadlessScene scene;
    std::shared_ptr<eng::TextAsset> got;
    // The coroutine takes its references as parameters and captures nothing, since captures would
    // live in the lambda object and not in the coroutine's frame. The registry and the output
    // pointer have to outlive the task.
    auto awaitLoad = [](AssetRegistry& reg, std::shared_ptr<eng::TextAsset>& out) -> eng::Task<void> {
        out = co_await reg.LoadAsync<eng::TextAsset>("Config");
    };
    auto user = awaitLoad(assets, got);
    eng::CancellationTokenSource cts;
    auto cancelled = assets.LoadAsync<eng::TextAsset>("Config", cts.Token());
    // Cancelled after the load was asked for but before a frame runs. The task then counts as
    // faulted and reading its result throws, while the other load of the same path still succeeds.
    cts.Cancel();
    eng::testing::Frames(2);
    ASSERT_TRUE(user.IsCompleted());
    EXPECT_NE(got, nullptr);
    ASSERT_TRUE(cancelled.IsFaulted());
    EXPECT_THROW(cancelled.GetResult(), eng::TaskCanceledException);
}

TEST_F(AssetRegistryTest, SettingsAssetIsReadOnlyWhenTheClassTagMatches) {
    auto settings = assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/GameSettingConfig");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ClassName(), "GameSettingConfig");
    EXPECT_EQ(settings->GetName(), "GameSettingConfig");
    EXPECT_FLOAT_EQ((*settings)->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ((*settings)->dropColdTime, 0.25f);
    EXPECT_EQ((*settings)->latestComboCount, 3);  // not in the file: the class default
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/GameSettingConfig"), settings);

    auto base = assets.Load<eng::SettingsAsset<GameBaseConfig>>("Config/GameBaseConfig");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ((*base)->gold_ADGetGold_Today, 7);
    EXPECT_EQ((*base)->gold_TodayADGold_RemainingTime, 5);

    // Another class's file, no tag, fields of the wrong kind, broken JSON: none of them is a GameSettingConfig.
    std::vector<std::string> warnings;
    auto previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
        if (level >= eng::LogLevel::Warning) warnings.emplace_back(m);
    });
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/GameBaseConfig"), nullptr);
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameBaseConfig>>("Config/GameSettingConfig"), nullptr);
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/Untagged"), nullptr);
    // Checked before the next two loads, which do warn. A wrong or absent tag is silent, while bad
    // fields and broken JSON give one warning each, hence two at the end.
    EXPECT_TRUE(warnings.empty()) << "a class mismatch is a plain miss";
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/BadFields"), nullptr);
    EXPECT_EQ(assets.Load<eng::SettingsAsset<GameSettingConfig>>("Config/Truncated"), nullptr);
    eng::Log::SetSink(previous);
    EXPECT_EQ(warnings.size(), 2u);

    // The same file is still plain text to whoever asks for text.
    EXPECT_NE(assets.Load<eng::TextAsset>("Config/GameSettingConfig"), nullptr);
}

class ImageAssetTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can count on both
    // images being there.
    void SetUp() override {
        fs::create_directories(generated / "Art");
        fs::create_directories(generated / "Atlas");
        ASSERT_TRUE(eng::ImageCodec::WritePng(Pattern(), generated / "Art/ball.png"));
        // The atlas description is a fixture; its image comes from the generated root, as built art does.
        ASSERT_TRUE(eng::ImageCodec::WritePng(Pattern(), generated / "Atlas/Item.png"));
        // Added once the images are written. Tests that put further files in this folder and load
        // them through assets call Rescan first.
        assets.AddRoot(generated.Path());
    }
    // Declared before assets and so destroyed after it: the folder object outlives the registry
    // that reads from it.
    testsupport::TempDir generated;
    AssetRegistry assets{{kFixture}};
};

TEST_F(ImageAssetTest, PngDecodesToTheSameRgbaPixels) {
    auto tex = assets.Load<eng::Texture>("Art/ball");
    ASSERT_NE(tex, nullptr);
    eng::Texture expected = Pattern();
    EXPECT_EQ(tex->name, "ball");
    EXPECT_EQ(tex->width, 8);
    EXPECT_EQ(tex->height, 4);
    EXPECT_EQ(tex->Pixels(), expected.Pixels());
    EXPECT_EQ(assets.Load<eng::Texture>("Art/ball.png"), tex);

    std::ifstream in(generated / "Art/ball.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromMemory = eng::ImageCodec::DecodeMemory(bytes, "ball");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->Pixels(), expected.Pixels());
    EXPECT_EQ(assets.Load<eng::TextAsset>("Art/ball"), nullptr);
}

TEST_F(ImageAssetTest, SpriteCoversTheWholeImageAndSharesItsTexture) {
    auto sprite = assets.Load<eng::Sprite>("Art/ball");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "ball");
    EXPECT_EQ(sprite->rect, (eng::Rect{0, 0, 8, 4}));
    EXPECT_EQ(sprite->texture, assets.Load<eng::Texture>("Art/ball"));
}

TEST_F(ImageAssetTest, PrefetchedImagesLoadAsTheirPixelsSharedByTexturesAndSprites) {
    eng::Texture other = Pattern();
    // One byte, 7 in place of 0, tells this picture from ball, so a mix-up of prefetched pixels
    // would show in the comparison below.
    other.Pixels()[0] = 7;
    ASSERT_TRUE(eng::ImageCodec::WritePng(other, generated / "Art/other.png"));
    WriteFile(generated / "Art/broken.png", "not a png");
    assets.Rescan();
    // Loaded before its folder is prefetched, and the prefetch must not replace this object.
    auto early = assets.Load<eng::Texture>("Art/other");
    ASSERT_NE(early, nullptr);

    auto previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    // The folder also holds the broken file. Its failure must not spoil the others, and loading it
    // still answers none.
    assets.PrefetchTextures("Art");
    auto ball = assets.Load<eng::Texture>("Art/ball");
    EXPECT_EQ(assets.Load<eng::Texture>("Art/broken"), nullptr);
    eng::Log::SetSink(previous);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name, "ball");
    EXPECT_EQ(ball->width, 8);
    EXPECT_EQ(ball->Pixels(), Pattern().Pixels());
    EXPECT_EQ(assets.Load<eng::Texture>("Art/ball.png"), ball);
    EXPECT_EQ(assets.Load<eng::Sprite>("Art/ball")->texture, ball);
    // What was loaded before stays the one object.
    EXPECT_EQ(assets.Load<eng::Texture>("Art/other"), early);
}

TEST_F(ImageAssetTest, ClearingTheCacheDropsPrefetchedImages) {
    assets.PrefetchTextures("Art");
    assets.ClearCache();
    eng::Texture changed = Pattern();
    // Byte 4 is the red of the second pixel, 30 in the pattern. A prefetched image that outlived
    // ClearCache would still show 30.
    changed.Pixels()[4] = 99;
    // The registry already knows this path, so overwriting the file needs no Rescan, only the
    // cleared cache.
    ASSERT_TRUE(eng::ImageCodec::WritePng(changed, generated / "Art/ball.png"));
    auto ball = assets.Load<eng::Texture>("Art/ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Pixels(), changed.Pixels());
}

TEST_F(ImageAssetTest, UnreadableImageIsNone) {
    WriteFile(generated / "Art/broken.png", "not a png");
    assets.Rescan();
    auto previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    EXPECT_EQ(assets.Load<eng::Texture>("Art/broken"), nullptr);
    EXPECT_EQ(assets.Load<eng::Sprite>("Art/broken"), nullptr);
    eng::Log::SetSink(previous);
    // A default-made texture is refused, and the caller learns it from the return value.
    EXPECT_FALSE(eng::ImageCodec::WritePng(eng::Texture{}, generated / "empty.png"));
}

// An opaque picture of distinct colours: drawn one texel to a pixel it comes back exactly.
eng::Texture OpaquePattern() {
    eng::Texture t = Pattern();
    std::vector<std::uint8_t>& px = t.Pixels();
    // Starts at the first alpha byte and steps one pixel at a time, so the colours stay those of
    // Pattern.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return t;
}

// The picture drawn one texel to a pixel on a transparent target.
std::vector<std::uint8_t> Drawn(const std::shared_ptr<eng::Texture>& tex) {
    auto renderer = eng::Renderer::CreateHeadless(tex->width, tex->height);
    // Without a renderer the result is empty, which the callers' comparisons report as a failure.
    if (!renderer) return {};
    eng::DrawList list;
    list.canvasSize = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
    list.clearColor = eng::Color::Clear();
    const float w = list.canvasSize.x, h = list.canvasSize.y;
    const eng::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // v runs against the canvas's y: corner (0, 0) takes v 1 and (0, h) takes v 0. With this
    // pairing the frame's rows match the texture's rows; swapping it would return the picture
    // upside down.
    const eng::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(tex, corners, uvs, eng::Color::White());
    auto frame = renderer->RenderToTexture(list, tex->width, tex->height);
    return frame ? frame->Pixels() : std::vector<std::uint8_t>{};
}

// A loaded picture has its size at once; whoever first wants its pixels (a read, a draw, a copy) gets the
// file's, whether no worker, a worker queued before the load or one queued after it decodes them.
TEST_F(ImageAssetTest, APictureLoadedBeforeItsDecodeShowsItsPixelsWhenFirstReadDrawnOrCopied) {
    const eng::Texture expected = OpaquePattern();
    enum class Queue { Never, BeforeLoad, AfterLoad };
    enum class Want { Read, Draw, Copy };
    for (Queue queue : {Queue::Never, Queue::BeforeLoad, Queue::AfterLoad})
        for (Want want : {Want::Read, Want::Draw, Want::Copy}) {
            SCOPED_TRACE(testing::Message() << "queue " << static_cast<int>(queue) << ", want " << static_cast<int>(want));
            // A new registry for each of the nine combinations, so no decode from an earlier one
            // is reused.
            AssetRegistry registry{{generated.Path()}};
            ASSERT_TRUE(eng::ImageCodec::WritePng(expected, generated / "Art/opaque.png"));
            if (queue == Queue::BeforeLoad) registry.PrefetchTextures("Art/opaque");
            auto sprite = registry.Load<eng::Sprite>("Art/opaque");
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->rect, (eng::Rect{0, 0, 8, 4}));
            std::shared_ptr<eng::Texture> tex = sprite->texture;
            ASSERT_EQ(tex, registry.Load<eng::Texture>("Art/opaque"));
            EXPECT_EQ(tex->width, 8);
            EXPECT_EQ(tex->height, 4);
            // tex is already in use here, and prefetching its folder must not change what it later
            // shows.
            if (queue == Queue::AfterLoad) registry.PrefetchTextures("Art");
            switch (want) {
                case Want::Read: EXPECT_EQ(tex->Pixels(), expected.Pixels()); break;
                // Nothing in the test has read the pixels yet, so the draw itself has to bring
                // them in.
                case Want::Draw: EXPECT_EQ(Drawn(tex), expected.Pixels()); break;
                case Want::Copy: {
                    // Copied while the pixels may still be outstanding; copy and original must
                    // each end up with the full set.
                    eng::Texture copy = *tex;
                    EXPECT_EQ(copy.Pixels(), expected.Pixels());
                    EXPECT_EQ(tex->Pixels(), expected.Pixels()) << "the copy left the original its pixels";
                    break;
                }
            }
            // Holds after each of the three uses. In the copy case the check above has already
            // read the original.
            EXPECT_FALSE(tex->PixelsPending());
        }
}

// A file that states its size but whose picture data is damaged loads at that size; the first draw or read
// gives the decoder's warning, no pixels, and draws nothing.
TEST_F(ImageAssetTest, APictureDamagedPastItsHeaderWarnsWhenFirstWantedAndDrawsNothing) {
    ASSERT_TRUE(eng::ImageCodec::WritePng(OpaquePattern(), generated / "Art/damaged.png"));
    std::string bytes;
    {
        // The inner block closes the reader before the same file is overwritten.
        std::ifstream in(generated / "Art/damaged.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // In a PNG the letters IDAT are followed by compressed data. Offset 6 skips the four letters
    // and the two zlib header bytes, then the eight bytes at 6 to 13 are inverted, which changes
    // each of them. The picture's size sits in an earlier chunk and stays readable.
    for (std::size_t i = idat + 6; i < idat + 14 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    WriteFile(generated / "Art/damaged.png", bytes);
    for (bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "drawn" : "read");
        // A new registry for each pass, so the second one also starts with nothing decoded and no
        // warning given.
        AssetRegistry registry{{generated.Path()}};
        std::vector<std::string> warnings;
        auto previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
            if (level >= eng::LogLevel::Warning) warnings.emplace_back(m);
        });
        auto tex = registry.Load<eng::Texture>("Art/damaged");
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width, 8);
        EXPECT_TRUE(warnings.empty()) << "nothing decoded yet";
        if (draw) {
            std::vector<std::uint8_t> frame = Drawn(tex);
            // The full 8 * 4 * 4 = 128 bytes rule out the empty vector that Drawn gives without a
            // renderer, which all_of would accept as blank.
            ASSERT_EQ(frame.size(), 8u * 4 * 4);
            EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](std::uint8_t b) { return b == 0; }));
        }
        EXPECT_TRUE(tex->Pixels().empty());
        eng::Log::SetSink(previous);
        // Beside the decoder's line a draw may add the renderer's own about the skipped picture.
        std::erase_if(warnings, [](const std::string& w) { return w.starts_with("Renderer:"); });
        // By now the drawn pass has both drawn and read the texture, and still one decoder line is
        // expected: the failure is not reported again on later use.
        EXPECT_EQ(warnings, std::vector<std::string>{"ImageCodec: cannot decode " +
                                                     (generated / "Art/damaged.png").string() + ": damaged PNG data"});
    }
}

TEST(ImageCodecTest, PngRoundTripKeepsPixels) {
    testsupport::TempDir dir;
    eng::Texture t;
    t.width = 3;
    t.height = 2;
    // Six pixels of four bytes. The third has full blue under alpha 0, and the last three have
    // small alphas, so a codec that premultiplied or dropped hidden colour would lose values.
    t.Pixels() = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(eng::ImageCodec::WritePng(t, dir / "t.png"));
    auto back = eng::ImageCodec::DecodeFile(dir / "t.png");
    ASSERT_NE(back, nullptr);
    // t was never given a name, so this one comes from the file's stem.
    EXPECT_EQ(back->name, "t");
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->Pixels(), t.Pixels());
    auto previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    EXPECT_EQ(eng::ImageCodec::DecodeFile(dir / "missing.png"), nullptr);
    eng::Log::SetSink(previous);
}

TEST_F(ImageAssetTest, AtlasFindsNamedSpritesAndAnswersNoneForOthers) {
    std::vector<std::string> warnings;
    // Takes lines of every level, so the count of three below also fails on an extra message.
    auto previous = eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { warnings.emplace_back(m); });
    auto atlas = assets.Load<eng::SpriteAtlas>("Atlas/Item");
    eng::Log::SetSink(previous);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetName(), "Item");
    EXPECT_EQ(atlas->GetTexture(), assets.Load<eng::Texture>("Atlas/Item"));
    // The duplicate, the one outside the image and the one without a size are left out, each with a line.
    EXPECT_EQ(atlas->SpriteCount(), 2);
    EXPECT_EQ(warnings.size(), 3u);

    auto star = atlas->GetSprite("星星");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect, (eng::Rect{0, 0, 4, 2}));
    EXPECT_EQ(star->pivot.x, 0);
    EXPECT_EQ(star->pivot.y, 1);
    EXPECT_EQ(star->border[0], 1);
    EXPECT_EQ(star->border[2], 1);
    EXPECT_EQ(star->pixelsPerUnit, 200);
    EXPECT_EQ(star->texture, atlas->GetTexture());

    auto stamina = atlas->GetSprite("体力");
    ASSERT_NE(stamina, nullptr);
    // This reaches the far corner of the 8x4 image, 4 + 4 = 8 and 2 + 2 = 4, so a sprite flush
    // with the edges counts as inside.
    EXPECT_EQ(stamina->rect, (eng::Rect{4, 2, 4, 2}));  // the first of the two entries
    EXPECT_EQ(stamina->pixelsPerUnit, 50);
    EXPECT_EQ(stamina->pivot.x, 0.5f);

    // The name ends in 体力, which does exist, so a lookup that matched parts of names would wrongly
    // answer here.
    EXPECT_EQ(atlas->GetSprite("无限体力"), nullptr);
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);
    EXPECT_EQ(atlas->GetSprite(""), nullptr);
    // The atlas's image alone is a sprite too.
    EXPECT_NE(assets.Load<eng::Sprite>("Atlas/Item"), nullptr);
}

TEST_F(ImageAssetTest, AtlasWithoutItsImageIsNone) {
    // There is no texture key and no Lonely.png beside the description, so no image can be found
    // for it.
    WriteFile(generated / "Atlas/Lonely.json", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1}]})");
    WriteFile(generated / "Atlas/Other.json", R"({"$type": "Something", "sprites": []})");
    // The texture key is taken relative to the description's own folder: Item means Atlas/Item,
    // the image SetUp wrote.
    WriteFile(generated / "Atlas/Named.json",
              R"({"texture": "Item", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1}]})");
    assets.Rescan();
    auto previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    EXPECT_EQ(assets.Load<eng::SpriteAtlas>("Atlas/Lonely"), nullptr);
    eng::Log::SetSink(previous);
    EXPECT_EQ(assets.Load<eng::SpriteAtlas>("Atlas/Other"), nullptr);
    auto named = assets.Load<eng::SpriteAtlas>("Atlas/Named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetTexture(), assets.Load<eng::Texture>("Atlas/Item"));
}

}  // namespace
