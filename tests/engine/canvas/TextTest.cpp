#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/FontSet.h"
#include "engine/canvas/RichText.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/TemplateRegistry.h"
#include "support/TempDir.h"

namespace uitest {
namespace {

class TextTest : public UiTest {
protected:
    TextTest() {
        FontSet::SetFontFolder("/usr/share/fonts/truetype");
        FontSet::SetPrimaryScript(FontScript::Latin);
        label = Rect("Label", root, {0, 0}, {600, 200})->GetNode()->AddComponent<Text>();
        label->SetFontSize(40);
    }
    ~TextTest() override {
        FontSet::SetFontFolder("/usr/share/fonts/truetype");
        FontSet::SetPrimaryScript(FontScript::Latin);
    }
    Text* label;
};

// Pixels of a rendered text that are more than half covered.
int InkPixels(const Texture& t) {
    int n = 0;
    for (std::size_t i = 3; i < t.Pixels().size(); i += 4) n += t.Pixels()[i] > 128;
    return n;
}

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndIgnoresTags) {
    label->SetText("Play");
    float w4 = label->PreferredWidth();
    label->SetText("Play again");
    float w10 = label->PreferredWidth();
    EXPECT_GT(w4, 40);
    EXPECT_GT(w10, w4 * 2);
    label->SetText("Play <color=#FF0000>again</color>");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), w10);
    label->SetRichText(false);
    EXPECT_GT(label->PreferredWidth(), w10);
    label->SetRichText(true);
    label->SetFontStyle(Text::FontStyle::Bold);
    EXPECT_GT(label->PreferredWidth(), w10);
    label->SetFontStyle(Text::FontStyle::Normal);
    label->SetFontSize(80);
    EXPECT_NEAR(label->PreferredWidth(), 2 * w10, w10 * 0.1f);

    // A toast strip sized to its text: preferred width + 40, at least 311.
    label->SetText("OK");
    label->SetFontSize(40);
    auto* rt = label->GetRectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, std::max(label->PreferredWidth() + 40, 311.0f));
    EXPECT_FLOAT_EQ(rt->GetWidth(), 311);
}

TEST_F(TextTest, WrappingAddsLinesAndAFitterFollows) {
    label->SetText("the quick brown fox jumps over the lazy dog");
    label->GetRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 2000);
    float oneLine = label->PreferredHeight();
    label->GetRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    float wrapped = label->PreferredHeight();
    EXPECT_GT(wrapped, oneLine * 2.5f);
    label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), oneLine);
    label->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    label->SetLineSpacing(2);
    EXPECT_GT(label->PreferredHeight(), wrapped * 1.5f);
    label->SetLineSpacing(1);

    label->GetNode()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    EXPECT_FLOAT_EQ(label->GetRectTransform()->GetHeight(), wrapped);
    label->SetText("short");
    Frame();
    EXPECT_FLOAT_EQ(label->GetRectTransform()->GetHeight(), oneLine);
}

TEST_F(TextTest, BestFitShrinksLongTextIntoItsRectangle) {
    label->GetRectTransform()->SetSizeDelta({300, 60});
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(10);
    label->SetResizeTextMaxSize(50);
    label->SetText("Hi");
    EXPECT_EQ(label->ResolvedFontSize(), 50);
    label->SetText("A much longer line of text than fits");
    int size = label->ResolvedFontSize();
    EXPECT_LT(size, 50);
    EXPECT_GE(size, 10);
    TextMetrics m = TextShaper::Measure(label->GetText(), label->StyleFor(size, 300, 0));
    EXPECT_LE(m.height, 60.5f);
}

TEST_F(TextTest, RenderedTextBakesColoursAndIsCached) {
    label->SetText("<color=#00FF00>Go</color>Go");
    label->SetColor({1, 0, 0, 0.5f});
    auto tex = label->CurrentTexture();
    ASSERT_TRUE(tex);
    EXPECT_GT(InkPixels(*tex), 50);
    // Left half green, right half red.
    int greens = 0, reds = 0;
    for (int y = 0; y < tex->height; ++y)
        for (int x = 0; x < tex->width; ++x) {
            const std::uint8_t* p = &tex->Pixels()[(y * tex->width + x) * 4];
            if (p[3] < 200) continue;
            (x < tex->width / 2 ? greens : reds) +=
                (x < tex->width / 2) ? (p[1] > 200 && p[0] < 50) : (p[0] > 200 && p[1] < 50);
        }
    EXPECT_GT(greens, 20);
    EXPECT_GT(reds, 20);
    // A fade reuses the picture; a colour change does not.
    label->SetAlpha(0.1f);
    EXPECT_EQ(label->CurrentTexture(), tex);
    label->SetColor({0, 0, 1, 1});
    EXPECT_NE(label->CurrentTexture(), tex);

    // Drawn as one quad carrying the alpha, aligned in the rectangle.
    label->SetAlignment(TextAnchor::MiddleCenter);
    DrawList list;
    canvases().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& q = list.commands[0];
    EXPECT_EQ(q.texture, label->CurrentTexture());
    EXPECT_FLOAT_EQ(q.vertices[0].color.a, 1);
    float cx = (q.vertices[0].pos.x + q.vertices[2].pos.x) / 2, cy = (q.vertices[0].pos.y + q.vertices[2].pos.y) / 2;
    EXPECT_NEAR(cx, 540, 1);
    EXPECT_NEAR(cy, 960, 1);
    EXPECT_FLOAT_EQ(q.vertices[2].pos.x - q.vertices[0].pos.x, static_cast<float>(q.texture->width));
}

// A text drawn again as it was keeps its picture; anything that changes what it shows draws a new one.
TEST_F(TextTest, APictureIsKeptUntilWhatTheTextShowsChanges) {
    label->SetText("Score 1234 and a long tail");
    auto first = label->CurrentTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(label->CurrentTexture(), first);
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { label->SetText("Score 1235 and a long tail"); }},
        {"font size", [&] { label->SetFontSize(30); }},
        {"bold", [&] { label->SetFontStyle(Text::FontStyle::Bold); }},
        {"outline", [&] { label->SetOutlineWidth(2); }},
        {"colour",
         [&] {
             label->SetColor({0, 1, 0, 1});
         }},
        {"wrap width",
         [&] {
             label->GetRectTransform()->SetSizeDelta({200, 200});
         }},
        {"language fonts", [&] { FontSet::SetPrimaryScript(FontScript::Cjk); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        auto before = label->CurrentTexture();
        c.apply();
        auto after = label->CurrentTexture();
        ASSERT_TRUE(after);
        EXPECT_NE(after, before);
        EXPECT_EQ(label->CurrentTexture(), after);
    }
    // Back to an earlier text: the shaper's cache hands out that text's picture again.
    auto now = label->CurrentTexture();
    label->SetText("Elsewhere");
    EXPECT_NE(label->CurrentTexture(), now);
    label->SetText("Score 1235 and a long tail");
    EXPECT_EQ(label->CurrentTexture(), now);
    // Emptied, it draws nothing; given its text again, it draws it.
    label->SetText("");
    EXPECT_EQ(label->CurrentTexture(), nullptr);
    label->SetText("Score 1235 and a long tail");
    EXPECT_EQ(label->CurrentTexture(), now);
}

// A score counting up leaves a picture behind per value: the cache keeps about a megabyte of pictures no
// text shows, never one that a text still shows.
TEST_F(TextTest, PicturesNoTextShowsAreKeptWithinABudgetAndShownOnesStay) {
    TextShaper::ClearCache();
    TextStyle big;
    big.fontSize = 120;
    auto held = TextShaper::Render("held", big);
    ASSERT_TRUE(held);
    const std::size_t onePicture = held->Pixels().size();
    ASSERT_GT(onePicture, 50'000u) << "big enough for the budget to matter";
    for (int score = 0; score < 200; ++score) TextShaper::Render(std::to_string(100000 + score), big);
    EXPECT_LE(TextShaper::CacheSize() * onePicture, (1u << 20) + 2 * onePicture) << "about a megabyte kept";
    EXPECT_GE(TextShaper::CacheSize(), 3u) << "the latest still at hand";
    EXPECT_EQ(TextShaper::Render("held", big), held) << "shown: never dropped";
    auto latest = TextShaper::Render("100199", big);
    EXPECT_EQ(TextShaper::Render("100199", big), latest);
}

// Pictures the cache lets go are made into the next new texts: such a picture holds the new text's pixels
// and nothing of the old, and carries a version no renderer has drawn.
TEST_F(TextTest, APictureMadeFromALetGoOneHoldsOnlyTheNewText) {
    TextShaper::ClearCache();
    TextStyle big;
    big.fontSize = 120;
    std::vector<std::weak_ptr<Texture>> made;
    made.push_back(TextShaper::Render("WWWWWWWWWW", big));
    for (int score = 0; score < 60; ++score) made.push_back(TextShaper::Render(std::to_string(100000 + score), big));
    auto reused = TextShaper::Render("999999", big);
    ASSERT_TRUE(reused);
    ASSERT_TRUE(std::any_of(made.begin(), made.end(), [&](const std::weak_ptr<Texture>& w) {
        return w.lock() == reused;
    })) << "no let-go picture was reused";
    EXPECT_GT(reused->version, 1u);
    const Texture seen = *reused;
    TextShaper::ClearCache();
    auto fresh = TextShaper::Render("999999", big);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(seen.width, fresh->width);
    EXPECT_EQ(seen.height, fresh->height);
    EXPECT_TRUE(seen.Pixels() == fresh->Pixels()) << "pixels differ from a picture made new";
}

// Spares are let go from idle pictures early: a picture a text still shows is never one of them.
TEST_F(TextTest, APictureStillShownIsNeverTakenForANewTextAndOneLetGoDrawsAgainAlike) {
    TextShaper::ClearCache();
    TextStyle style;
    style.fontSize = 60;
    auto held = TextShaper::Render("Held", style);
    ASSERT_TRUE(held);
    const std::vector<std::uint8_t> heldPixels = held->Pixels();
    const std::uint32_t heldVersion = held->version;
    const std::vector<std::uint8_t> goneBefore = TextShaper::Render("Gone", style)->Pixels();
    for (int score = 0; score < 40; ++score) {
        auto shown = TextShaper::Render(std::to_string(score * 7), style);
        ASSERT_TRUE(shown);
        ASSERT_NE(shown, held) << "a shown picture was taken at score " << score;
    }
    EXPECT_EQ(held->version, heldVersion);
    EXPECT_TRUE(held->Pixels() == heldPixels) << "a shown picture was drawn over";
    EXPECT_EQ(TextShaper::Render("Held", style), held) << "a shown picture left the cache";
    auto gone = TextShaper::Render("Gone", style);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->Pixels() == goneBefore) << "a text let go draws differently when it comes back";
}

// With nothing to spare, a text that changes draws its new value into the picture it lets go, unless anyone
// else still holds that picture (a draw list not yet drawn, another text showing the same).
TEST_F(TextTest, AChangedTextDrawsIntoThePictureItLetsGoOnlyWhenNobodyElseHoldsIt) {
    auto freshPixels = [](const std::string& text, const TextStyle& style) {
        TextShaper::ClearCache();
        return TextShaper::Render(text, style)->Pixels();
    };
    const TextStyle style = label->StyleFor(40, 600, 0);
    const std::vector<std::uint8_t> fresh1235 = freshPixels("1235", style), fresh1236 = freshPixels("1236", style);
    const char* longer = "10000 and then a much longer tail of words that wraps onto more lines";
    const std::vector<std::uint8_t> freshLonger = freshPixels(longer, style);

    TextShaper::ClearCache();  // no spares, nothing idle
    label->SetText("1234");
    const Texture* shown = label->CurrentTexture().get();  // not held here: that would keep it from reuse
    ASSERT_TRUE(shown);
    const std::uint32_t version = shown->version;
    label->SetText("1235");
    auto next = label->CurrentTexture();
    EXPECT_EQ(next.get(), shown) << "the let-go picture was not reused";
    EXPECT_GT(next->version, version) << "a renderer would keep showing the old value";
    EXPECT_TRUE(next->Pixels() == fresh1235);
    next.reset();

    struct Holder {
        const char* name;
        std::function<std::shared_ptr<void>()> hold;
    } holders[] = {
        {"a draw list",
         [&] {
             auto list = std::make_shared<DrawList>();
             canvases().BuildDrawList(*list);
             return std::shared_ptr<void>(list);
         }},
        {"another text",
         [&] {
             auto* twin = Rect("Twin", root, {0, 300}, {600, 200})->GetNode()->AddComponent<Text>();
             twin->SetFontSize(40);
             twin->SetText(label->GetText());
             EXPECT_EQ(twin->CurrentTexture(), label->CurrentTexture());
             return std::shared_ptr<void>(twin->CurrentTexture());
         }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        TextShaper::ClearCache();
        label->SetText("1235");
        auto held = label->CurrentTexture();
        auto keep = h.hold();
        const std::vector<std::uint8_t> heldPixels = held->Pixels();
        const std::uint32_t heldVersion = held->version;
        label->SetText("1236");
        auto drawn = label->CurrentTexture();
        ASSERT_TRUE(drawn);
        EXPECT_NE(drawn, held) << "a picture still held was drawn over";
        EXPECT_EQ(held->version, heldVersion);
        EXPECT_TRUE(held->Pixels() == heldPixels);
        EXPECT_TRUE(drawn->Pixels() == fresh1236);
    }

    // A text that needs more room than the picture had still draws whole.
    label->SetText(longer);
    auto bigger = label->CurrentTexture();
    ASSERT_TRUE(bigger);
    EXPECT_TRUE(bigger->Pixels() == freshLonger);
}

// Faces asked for ahead are opened once, on a worker, and texts then use them; one asked for by a text
// before the worker got to it is opened there and never a second time.
TEST_F(TextTest, FacesOpenedAheadAreOpenedOnceAndUsedByTexts) {
    std::vector<TextStyle> styles;
    for (int size = 101; size <= 108; ++size) {
        TextStyle st;
        st.fontSize = size;
        st.outlineWidth = size % 2 ? 0 : 3;  // outlined texts draw with a second face
        styles.push_back(st);
    }
    const std::size_t faces = 8 + 4;
    const std::size_t before = TextShaper::FacesOpened();
    TextShaper::OpenFacesAhead(styles);
    // Asked for at once: the worker may or may not have it yet.
    const TextMetrics early = TextShaper::Measure("Ahead", styles.back());
    EXPECT_TRUE(early.ok);
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before + faces);
    TextShaper::ClearCache();
    for (const TextStyle& st : styles) {
        SCOPED_TRACE(st.fontSize);
        ASSERT_TRUE(TextShaper::Render("Ahead", st));
    }
    EXPECT_EQ(TextShaper::FacesOpened(), before + faces) << "a face opened ahead was opened again";
    const TextMetrics late = TextShaper::Measure("Ahead", styles.back());
    EXPECT_EQ(late.width, early.width);
    EXPECT_EQ(late.height, early.height);
    // Asking again for what is open opens nothing.
    TextShaper::OpenFacesAhead(styles);
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before + faces);
}

// Held faces wait for the hold's end; one a text needed meanwhile was opened there and is not opened again.
TEST_F(TextTest, FacesAskedForAheadWhileHeldOpenWhenTheHoldEnds) {
    std::vector<TextStyle> styles;
    for (int size = 111; size <= 114; ++size) {
        TextStyle st;
        st.fontSize = size;
        styles.push_back(st);
    }
    const std::size_t before = TextShaper::FacesOpened();
    TextShaper::HoldFacesAhead(true);
    TextShaper::OpenFacesAhead(styles);
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before) << "a held face was opened ahead";
    ASSERT_TRUE(TextShaper::Render("Held", styles.front()));
    EXPECT_EQ(TextShaper::FacesOpened(), before + 1);
    TextShaper::HoldFacesAhead(false);
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before + styles.size());
    for (const TextStyle& st : styles) ASSERT_TRUE(TextShaper::Render("Held", st));
    EXPECT_EQ(TextShaper::FacesOpened(), before + styles.size()) << "a face was opened twice";
}

// A template's texts have their faces opened from its first clone on, before that clone draws.
TEST_F(TextTest, ATemplatesFacesAreOpenedAtItsFirstClone) {
    const char* path = "Tests/TextFacesAhead";
    TemplateRegistry::RegisterTemplate(path, [](Node* parent) {
        Node* n = Node::Create("Window", parent);
        n->AddComponent<RectTransform>()->SetSizeDelta({600, 200});
        auto* t = n->AddComponent<Text>();
        t->SetFontSize(97);
        t->SetFontStyle(Text::FontStyle::Bold);
        t->SetText("Ready");
        return n;
    });
    const std::size_t before = TextShaper::FacesOpened();
    ASSERT_TRUE(TemplateRegistry::Instance().Load(path));
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before) << "a template only built opened its faces";
    Node* window = TemplateRegistry::Instance().Instantiate(path, root);
    ASSERT_TRUE(window);
    TextShaper::FinishOpeningAhead();
    EXPECT_EQ(TextShaper::FacesOpened(), before + 1);
    ASSERT_TRUE(window->GetComponent<Text>()->CurrentTexture());
    ASSERT_TRUE(TemplateRegistry::Instance().Instantiate(path, root)->GetComponent<Text>()->CurrentTexture());
    EXPECT_EQ(TextShaper::FacesOpened(), before + 1) << "drawing the clones opened a face";
    TemplateRegistry::Instance().Unregister(path);
}

TEST_F(TextTest, BestFitFollowsTheTextAndTheRectangle) {
    label->GetRectTransform()->SetSizeDelta({300, 60});
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(10);
    label->SetResizeTextMaxSize(50);
    label->SetText("A much longer line of text than fits");
    const int narrow = label->ResolvedFontSize();
    label->GetRectTransform()->SetSizeDelta({900, 60});
    const int wide = label->ResolvedFontSize();
    EXPECT_GT(wide, narrow);
    label->SetText("A much longer line of text than fits, and then some more words");
    EXPECT_LT(label->ResolvedFontSize(), wide);
    label->GetRectTransform()->SetSizeDelta({300, 60});
    label->SetText("A much longer line of text than fits");
    EXPECT_EQ(label->ResolvedFontSize(), narrow);
}

TEST_F(TextTest, OutlineWidensThePictureAndTruncationDropsLines) {
    label->SetText("Score");
    auto plain = label->CurrentTexture();
    label->SetOutlineWidth(3);
    label->SetOutlineColor({0, 0, 0, 1});
    auto outlined = label->CurrentTexture();
    ASSERT_TRUE(plain && outlined);
    EXPECT_EQ(outlined->width, plain->width + 6);
    EXPECT_GT(InkPixels(*outlined), InkPixels(*plain));
    label->SetOutlineWidth(0);

    label->SetText("one\ntwo\nthree");
    float lines3 = label->PreferredHeight();
    label->GetRectTransform()->SetSizeDelta({600, lines3 * 0.7f});
    EXPECT_NEAR(label->CurrentTexture()->height, lines3, 1);  // overflowing by default
    label->SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
    auto cut = label->CurrentTexture();
    ASSERT_TRUE(cut);
    EXPECT_LT(cut->height, lines3 * 0.7f + 1);
    EXPECT_GT(cut->height, lines3 * 0.5f);  // two of three lines
}

TEST_F(TextTest, OtherScriptsFallBackToTheirFontsAndWrapBetweenCharacters) {
    label->SetText("你好世界");
    float w = label->PreferredWidth();
    EXPECT_GT(w, 4 * 30);
    auto tex = label->CurrentTexture();
    ASSERT_TRUE(tex);
    EXPECT_GT(InkPixels(*tex), 200);
    // No spaces, yet it wraps.
    label->GetRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w * 0.6f);
    EXPECT_EQ(TextShaper::Measure(label->GetText(), label->StyleFor(40, w * 0.6f, 0)).lines, 2);
    // Thai through the Thai font.
    label->SetText("สวัสดี");
    EXPECT_GT(label->PreferredWidth(), 40);
    FontSet::SetLanguage("Thai");
    EXPECT_EQ(FontSet::PrimaryScript(), FontScript::Thai);
    EXPECT_GT(label->PreferredWidth(), 40);
    EXPECT_EQ(FontSet::ScriptForLanguage("ChineseTraditional"), FontScript::Cjk);
    EXPECT_EQ(FontSet::ScriptForLanguage("Vietnamese"), FontScript::Latin);
}

// The fallback fonts open when a glyph first needs them: whichever script comes first in a text, each glyph
// is shaped in the first font of the fallback order that has it, and the line takes the height of the fonts used.
TEST_F(TextTest, EachScriptOfAMixedTextIsShapedInItsOwnFontWhicheverComesFirst) {
    auto measure = [&](const std::string& text) { return TextShaper::Measure(text, label->StyleFor(40, 0, 0)); };
    const TextMetrics latin = measure("Abc"), cjk = measure("你好"), thai = measure("สวัสดี");
    ASSERT_GT(latin.width, 0);
    ASSERT_GT(cjk.width, 0);
    ASSERT_GT(thai.width, 0);
    struct Case {
        std::string text;
        float width, height;
    };
    for (const Case& c : {Case{"สวัสดี你好", thai.width + cjk.width, std::max(thai.height, cjk.height)},
                          Case{"你好Abc", cjk.width + latin.width, std::max(cjk.height, latin.height)},
                          Case{"Abcสวัสดี", latin.width + thai.width, std::max(latin.height, thai.height)}}) {
        const TextMetrics m = measure(c.text);
        EXPECT_NEAR(m.width, c.width, 1) << c.text;
        EXPECT_NEAR(m.height, c.height, 1) << c.text;
    }
    // A Latin text keeps its own line height after others have opened the taller fonts at its size.
    EXPECT_EQ(measure("Abc").height, latin.height);
}

TEST_F(TextTest, LongPathsWrapAtTheirSeparators) {
    const std::string path = "/tmp/plumora-test-Ab12Cd/shared/20240315-142233-Image.png";
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    TextStyle style = label->StyleFor(40, 0, 0);
    auto widthOf = [&](const std::string& t) { return TextShaper::Measure(t, style).width; };
    const Case cases[] = {
        // The path starts after the words and goes on at a slash, never inside the number.
        {"Shared locally to " + path,
         widthOf("Shared locally to /tmp/plumora-test-Ab12Cd/") + 4,
         {"Shared locally to /tmp/plumora-test-Ab12Cd/", "shared/20240315-142233-Image.png"}},
        {path,
         widthOf("/tmp/plumora-test-Ab12Cd/shared/") + 4,
         {"/tmp/plumora-test-Ab12Cd/shared/", "20240315-142233-Image.png"}},
        // A file name alone wider than the line goes on after a dash.
        {"20240315-142233-Image.png", widthOf("20240315-142233-") + 4, {"20240315-142233-", "Image.png"}},
        // Plain words still wrap at spaces, not at a slash inside a short word.
        {"either and/or both", widthOf("either and/or") + 4, {"either and/or", "both"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.wrapWidth = c.width;
        EXPECT_EQ(TextShaper::LineTexts(c.text, style), c.lines);
    }
}

// A font file that is missing, empty or not a font: one error naming it, and the text draws nothing.
TEST_F(TextTest, AnUnusableFontFileLogsAndDrawsNothing) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"words", "not a font, only words"}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        if (c.content) {
            std::FILE* f = std::fopen((folder.Path() / "DejaVuSans.ttf").c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs(c.content, f);
            std::fclose(f);
        }
        std::vector<std::string> errors;
        auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
        FontSet::SetFontFolder(folder.Path().string());
        label->SetText("Hello");
        EXPECT_EQ(label->PreferredWidth(), 0);
        EXPECT_EQ(label->CurrentTexture(), nullptr);
        DrawList list;
        canvases().BuildDrawList(list);
        Frame();
        Log::SetSink(old);
        EXPECT_TRUE(list.commands.empty());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("DejaVuSans.ttf"), std::string::npos) << errors[0];
    }
}

TEST(RichTextTest, ColourTagsSplitRunsAndUnknownTagsStay) {
    auto runs = RichText::Parse("a<color=#FF000080>b<color=green>c</color></color>d<x>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].colored);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_NEAR(runs[1].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].color, Color::FromRgb(0x008000));
    EXPECT_EQ(runs[3].text, "d<x>");
    EXPECT_EQ(RichText::Strip("<b>x</b><color=#12345>y</color>"), "x<color=#12345>y</color>");
}

}  // namespace
}  // namespace uitest
