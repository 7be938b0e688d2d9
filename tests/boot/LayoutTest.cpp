#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/LanguageName.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextShaper.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "home/Panel_Player.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Setting.h"
#include "home/Panel_Welcome.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MapCheckPoint.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_MonthCardUnlock.h"
#include "ranking/Panel_Rank.h"
#include "support/StartupTestSupport.h"
#include "support/WindowCatalog.h"
#include "ui/BaseWindow.h"
#include "ui/DeviceLanguage.h"
#include "ui/LocalizationMgr.h"
#include "ui/SystemLanguage.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClass.h"

namespace {

using eng::Rect;
using eng::Vec2;

// Every screen a player opens from home, in every language, at the reference screen and at a wider and a
// narrower one: no text leaves its box, no two tappable widgets of one window overlap, nothing tappable
// lies off the screen. A missing translation shows its key, which is checked the same way.
struct Language {
    LanguageName table;
    SystemLanguage device;
};

const Language kLanguages[] = {
    {LanguageName::c_english, SystemLanguage::English},
    {LanguageName::c_chs, SystemLanguage::ChineseSimplified},
    {LanguageName::c_cht, SystemLanguage::ChineseTraditional},
    {LanguageName::c_japanese, SystemLanguage::Japanese},
    {LanguageName::c_korean, SystemLanguage::Korean},
    {LanguageName::c_thai, SystemLanguage::Thai},
    {LanguageName::c_vietnamese, SystemLanguage::Vietnamese},
    {LanguageName::c_indonesia, SystemLanguage::Indonesian},
    {LanguageName::c_spanish, SystemLanguage::Spanish},
    {LanguageName::c_portuguese, SystemLanguage::Portuguese},
    {LanguageName::c_french, SystemLanguage::French},
    {LanguageName::c_russian, SystemLanguage::Russian},
    {LanguageName::c_german, SystemLanguage::German},
};

// Pixels: the reference phone, a tablet and a tall phone.
const Vec2 kScreens[] = {{1080, 1920}, {1536, 2048}, {1080, 2520}};

Rect WorldRect(const eng::RectTransform* rt) {
    const auto c = rt->GetWorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The part of a rectangle that the masks above it let through; nothing when they hide all of it.
std::optional<Rect> Visible(const eng::Node* node, Rect r) {
    for (const eng::Node* p = node->GetParent(); p; p = p->GetParent()) {
        if (!p->GetComponent<eng::RectMask2D>()) continue;
        const auto* rt = p->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        auto cut = Intersect(r, WorldRect(rt));
        if (!cut || cut->width < 2 || cut->height < 2) return std::nullopt;
        r = *cut;
    }
    return r;
}

std::string PathOf(const eng::Node* n, const eng::Node* root) {
    std::string path = n->GetName();
    for (const eng::Node* p = n->GetParent(); p && p != root; p = p->GetParent()) path = p->GetName() + "/" + path;
    return path;
}

bool IsAncestor(const eng::Node* a, const eng::Node* b) {
    for (const eng::Node* p = b->GetParent(); p; p = p->GetParent())
        if (p == a) return true;
    return false;
}

// What breaks the layout of the window under `root` on a screen of `screen` pixels.
std::vector<std::string> LayoutFaults(const eng::Node* rootNode, Vec2 screen) {
    auto* root = const_cast<eng::Node*>(rootNode);
    std::vector<std::string> faults;
    for (eng::Text* t : root->GetComponentsInChildren<eng::Text>(false)) {
        const std::string& text = t->GetText();
        if (text.empty() || t->GetColor().a <= 0 || !t->IsActiveAndEnabled()) continue;
        const auto* rt = t->GetRectTransform();
        if (!rt || !Visible(t->GetNode(), WorldRect(rt))) continue;
        const Rect box = rt->GetRect();
        const bool wraps = t->GetHorizontalOverflow() == eng::Text::HorizontalWrapMode::Wrap;
        const int size = t->ResolvedFontSize();
        const eng::TextMetrics m = eng::TextShaper::Measure(text, t->StyleFor(size, wraps ? box.width : 0, 0));
        if (!m.ok) continue;
        // A line's box is taller than its letters: a quarter of the size of slack above and below.
        const float slackX = 2 + 2.0f * t->GetOutlineWidth(), slackY = slackX + 0.25f * size;
        if (m.width > box.width + slackX || m.height > box.height + slackY) {
            std::ostringstream o;
            o << "text " << PathOf(t->GetNode(), root) << " \"" << text << "\" needs " << m.width << "x" << m.height
              << " in " << box.width << "x" << box.height;
            faults.push_back(o.str());
        }
    }
    struct Tappable {
        eng::Node* node;
        Rect rect;
    };
    std::vector<Tappable> taps;
    const Rect screenRect{0, 0, screen.x, screen.y};
    for (eng::Selectable* s : root->GetComponentsInChildren<eng::Selectable>(false)) {
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        const auto* rt = s->GetNode()->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        const Rect r = WorldRect(rt);
        if (r.width < 1 || r.height < 1) continue;
        // A backdrop that closes the window on a tap anywhere covers everything by design.
        if (r.width * r.height > 0.6f * screen.x * screen.y) continue;
        const auto seen = Visible(s->GetNode(), r);
        if (!seen) continue;
        const auto inside = Intersect(*seen, screenRect);
        if (!inside || inside->width < seen->width - 2 || inside->height < seen->height - 2) {
            std::ostringstream o;
            o << "button " << PathOf(s->GetNode(), root) << " at " << r.x << "," << r.y << " " << r.width << "x"
              << r.height << " leaves the " << screen.x << "x" << screen.y << " screen";
            faults.push_back(o.str());
        }
        taps.push_back({s->GetNode(), *seen});
    }
    for (std::size_t i = 0; i < taps.size(); ++i)
        for (std::size_t j = i + 1; j < taps.size(); ++j) {
            if (IsAncestor(taps[i].node, taps[j].node) || IsAncestor(taps[j].node, taps[i].node)) continue;
            const auto both = Intersect(taps[i].rect, taps[j].rect);
            if (!both || both->width <= 4 || both->height <= 4) continue;
            faults.push_back("buttons " + PathOf(taps[i].node, root) + " and " + PathOf(taps[j].node, root) +
                             " overlap");
        }
    return faults;
}

class LayoutTest : public startuptest::StartupTest, public ::testing::WithParamInterface<Language> {
protected:
    ~LayoutTest() override { DeviceLanguage::SetOverride(std::nullopt); }
    // The game started on a screen of `size` pixels, as --size starts it, and back at home.
    void Launch(Vec2 size) {
        SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Restart(kFirstSeed);
        DeviceLanguage::SetOverride(GetParam().device);
        StartNamedAtHome();
        ASSERT_EQ(LocalizationMgr::GetCurrentLanguageType(), GetParam().table);
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }
    void Open(const std::string& name) {
        eng::Node* node = Home()->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        Frames(12);
        ASSERT_TRUE(Tap(node)) << name;
        Frames(1);
    }
};

TEST_P(LayoutTest, EveryHomeScreenFitsInEveryLanguageAndShape) {
    struct Screen {
        const char* open;  // the home button that opens it; null: home itself
        std::function<BaseWindow*(UIManager*)> window;
    };
    const std::vector<Screen> screens = {
        {nullptr, [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_Welcome>(); }},
        {"btn_PlumoraAltasSetting", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_PlumoraAltasSetting>(); }},
        {"btn_setting", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_Setting>(); }},
        {"btn_Player", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_Player>(); }},
        {"btn_Daily", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_DailyCheckIn>(); }},
        {"btn_VIPshop", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_MonthCardUnlock>(); }},
        {"btn_rank", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_Rank>(); }},
        {"btn_lvl", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_MapCheckPoint>(); }},
        {"btn_LevelSelect", [](UIManager* m) -> BaseWindow* { return m->GetWindow<Panel_LevelSelect>(); }},
    };
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Launch(size);
        if (HasFatalFailure()) return;
        // The game keeps its shape on any screen (bars beside or above it), so the canvas is what must hold.
        const Vec2 canvas = eng::CanvasSystem::ScreenSize();
        for (const Screen& s : screens) {
            SCOPED_TRACE(s.open ? s.open : "home");
            if (s.open) {
                Open(s.open);
                Frames(40);
            }
            BaseWindow* w = s.window(ui());
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->IsShown());
            std::string all;
            for (const std::string& f : LayoutFaults(w->GetNode(), canvas)) all += "\n  " + f;
            EXPECT_TRUE(all.empty()) << all;
            if (s.open) {
                Back();
                Frames(40);
                if (ui()->GetCurrentTopWindow() != Home()) ui()->ShowWindow<Panel_Welcome>();
                Frames(10);
                ASSERT_EQ(ui()->GetCurrentTopWindow(), Home());
            }
        }
    }
}

// Every window the game registers, shown over home as the game shows it when nothing asks for more (a
// popup without its data shows its own template's texts). Each takes its turn alone; the canvas holds.
TEST_P(LayoutTest, EveryWindowFitsInEveryLanguageAndShape) {
    for (Vec2 size : kScreens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Launch(size);
        if (HasFatalFailure()) return;
        const Vec2 canvas = eng::CanvasSystem::ScreenSize();
        for (const testsupport::WindowEntry& win : testsupport::AllWindows()) {
            SCOPED_TRACE(win.name);
            BaseWindow* w = ui()->ShowWindow(*win.type);
            Frames(40);
            ASSERT_NE(w, nullptr);
            if (w->IsShown()) {
                std::string all;
                for (const std::string& f : LayoutFaults(w->GetNode(), canvas)) all += "\n  " + f;
                EXPECT_TRUE(all.empty()) << all;
            }
            ui()->HideAllWindow(false);
            Frames(30);
            if (ui()->GetCurrentTopWindow() != Home()) ui()->ShowWindow<Panel_Welcome>();
            Frames(10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LayoutTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(ToString(info.param.table));
                         });

}  // namespace
