#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/LanguageName.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/Panel_PauseOnline.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/Panel_Setting.h"
#include "home/Panel_Welcome.h"
#include "ranking/Panel_Rank.h"
#include "support/StartupTestSupport.h"
#include "ui/GRadioButton.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"
#include "ui/UIManager.h"

namespace startuptest {
namespace {

constexpr std::string_view kMissLine = " 当前语言没有配置";

// The keys a localized label under `root` shows (hidden ones too).
void CollectLabelKeys(eng::Node& root, std::set<std::string>& keys) {
    for (LocalizationText* label : root.GetComponentsInChildren<LocalizationText>(true))
        if (!label->keyString().empty()) keys.insert(label->keyString());
}

// The keys the game asked for and found no text for: each miss logs "<key> 当前语言没有配置".
std::set<std::string> MissedKeys(const std::vector<std::pair<eng::LogLevel, std::string>>& logs) {
    std::set<std::string> keys;
    for (const auto& [level, line] : logs) {
        std::size_t at = line.find(kMissLine);
        if (at == std::string::npos) continue;
        std::size_t start = line.find('>');  // past the colour tag
        start = start == std::string::npos || start > at ? 0 : start + 1;
        keys.insert(line.substr(start, at - start));
    }
    return keys;
}

class TextCoverageTest : public StartupTest {
protected:
    ~TextCoverageTest() override { eng::Device::SetLanguageOverride(std::nullopt); }
    UIManager* ui() { return UIManager::Instance(); }
};

// A player in any language but English sees no English: every key a template or a shown window puts on a
// localized label, and every key the game looked up on the way, has a text in all thirteen languages.
TEST_F(TextCoverageTest, EveryKeyATemplateOrWindowShowsHasATextInEveryLanguage) {
    eng::Device::SetLanguageOverride(eng::Language::French);
    store().SetString("UserName", "Tester");
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    ASSERT_EQ(LocalizationMgr::GetCurrentLanguageType(), LanguageName::c_french);
    eng::Log::SetEnabled(true);  // the start-up silences the game's log outside debug runs; misses are read there
    Frames(2);

    std::set<std::string> keys;
    // Every registered template, built into a holder that stays inactive (nothing of it wakes).
    eng::Node* holder = eng::Node::Create("TemplateHolder", &eng::Scene::Current().Root());
    holder->SetActive(false);
    for (const std::string& path : eng::TemplateRegistry::Instance().Paths()) {
        SCOPED_TRACE(path);
        if (eng::Node* built = eng::TemplateRegistry::Instance().Instantiate(path, holder))
            CollectLabelKeys(*built, keys);
    }
    eng::Node::Destroy(holder);

    // The windows a player reaches first, shown as the game shows them.
    auto show = [&](auto* window) {
        if (!window) return;
        Frames(30);
        CollectLabelKeys(*window->GetNode(), keys);
    };
    show(ui()->ShowWindow<Panel_Welcome>());
    if (Panel_Welcome* home = ui()->GetWindow<Panel_Welcome>(); home && home->radioBtn_Shop.Get()) {
        home->radioBtn_Shop->Click();
        show(home);
        home->radioBtn_Build->Click();
        show(home);
        home->radioBtn_Welcome->Click();
    }
    show(ui()->ShowWindow<Panel_Rank>());
    show(ui()->ShowWindow<Panel_OnlineModeChoose>());
    show(ui()->ShowWindow<Panel_OnlineMatch>());
    show(ui()->ShowWindow<Panel_PauseOnline>());
    show(ui()->ShowWindow<Panel_Setting>());
    CollectLabelKeys(eng::Scene::Current().Root(), keys);

    std::set<std::string> missed = MissedKeys(logs);
    for (const std::string& key : missed) ADD_FAILURE() << "looked up without a text: \"" << key << "\"";
    keys.insert(missed.begin(), missed.end());
    ASSERT_GT(keys.size(), 100u) << "the walk reached the game's labels";
    for (LanguageName language : kAllLanguageNames) {
        const LocalizationMgr::LanguageTable* table = LocalizationMgr::FindTable(ToString(language));
        ASSERT_NE(table, nullptr) << ToString(language);
        for (const std::string& key : keys)
            if (!missed.contains(key) && !table->contains(key))
                ADD_FAILURE() << ToString(language) << " has no text for \"" << key << "\"";
    }
}

}  // namespace
}  // namespace startuptest
