#include "boot/AppTemplates.h"

#include <string>

#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/templates/DuelTemplates.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "app/ResourceManager.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Welcome.h"
#include "home/templates/HomeTemplates.h"
#include "level/Panel_MainGame_Level.h"
#include "level/templates/LevelTemplates.h"
#include "play/Panel_Alive.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/templates/PlayTemplates.h"
#include "player/templates/EconomyTemplates.h"
#include "ranking/templates/RankTemplates.h"
#include "ui/Panel_Loading.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"

namespace {

enum class Look { Screen, Popup, Game, Home };

// A window root with the component and a look that says which window it stands for.
template <class T>
eng::Node* BuildPlaceholder(eng::Node* parent, Look look, const std::string& title) {
    eng::Node* root = ui::WindowRoot(parent, T::kName);
    root->AddComponent<T>();
    switch (look) {
        case Look::Screen: {
            ui::Image(root, "img_BG", ui::Stretch(), {.color = ui::colors::kCream, .raycastTarget = true});
            eng::Node* card = ui::Card(root, "trans_Card", ui::At({0, 0}, {900, 520}));
            ui::Ribbon(card, title);
            break;
        }
        case Look::Popup: {
            eng::Node* card = ui::Card(root, "trans_Card", ui::At({0, 0}, {860, 600}));
            ui::Ribbon(card, title);
            ui::Button(card, "btn_close", ui::At({0, -170}, {360, 150}), {.label = "OK"});
            break;
        }
        case Look::Game: {
            ui::Image(root, "img_Box", ui::At({0, -140}, {940, 1180}), {.sprite = "Box", .fallback = ui::colors::kCard});
            eng::Node* top = ui::Panel(root, "trans_Top", ui::Place{.pos = {0, -170}, .size = {1000, 10},
                                                                    .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
            ui::Ribbon(top, title);
            ui::Image(root, "img_Cloud", ui::At({0, 560}, {300, 200}),
                      {.sprite = "Cloud", .fallback = ui::colors::kWhite, .atlas = "Skin_Plumora_All"});
            break;
        }
        case Look::Home: {
            eng::Node* top = ui::Panel(root, "trans_Top", ui::Place{.pos = {0, -260}, .size = {1000, 10},
                                                                    .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
            ui::Ribbon(top, title)->SetFontSize(80);
            top->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, -330});
            ui::Image(root, "img_Piece", ui::At({0, 120}, {420, 420}),
                      {.sprite = "Plumora_9_Preview", .fallback = ui::colors::kPink, .atlas = "Skin_Plumora_All"});
            ui::Button(root, "btn_Start", ui::At({0, -360}, {520, 190}), {.label = "Play", .labelSize = 72});
            // The balance counters along the top, until the home window has its own bar.
            eng::Node* bar = ui::Panel(root, "trans_Currency", ui::Place{.pos = {0, -110}, .size = {1040, 120},
                                                                         .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
            ui::StaminaCounter(bar, "StaminaShower", ui::At({-350, 0}, {320, 100}));
            ui::GoldCounter(bar, "goldShowerBigTirggerArea", ui::At({0, 0}, {320, 100}));
            ui::StarCounter(bar, "starShower", ui::At({350, 0}, {320, 100}));
            break;
        }
    }
    return root;
}

template <class T>
void Placeholder(Look look, std::string title) {
    auto& registry = eng::TemplateRegistry::Instance();
    if (registry.Has(T::kResPath)) return;
    registry.Register(T::kResPath, [look, title](eng::Node* parent) { return BuildPlaceholder<T>(parent, look, title); });
}

}  // namespace

void AppTemplates::Register() {
    ui::RegisterUITemplates();
    Panel_Loading::RegisterTemplate();
    RegisterClassicWindowTemplates();
    RegisterGoldCoinTemplate();
    RegisterEconomyTemplates();
    Panel_Alive::RegisterTemplate();
    RegisterDuelTemplates();
    HomeTemplates::Register();
    RegisterRankTemplates();
    RegisterLevelWindowTemplates();
    RegisterLevelEndTemplates();
    RegisterLevelMapTemplates();
    RegisterPlaceholders();
}

void AppTemplates::RegisterPlaceholders() {
}
