#include "play/templates/PlayLayout.h"

#include <cmath>
#include <numbers>

#include "config/cfg/Enums.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Format.h"
#include "play/MainGameBG.h"
#include "play/MainGame_NextCircle.h"
#include "play/NextCircleLoader.h"
#include "play/Tra_pause.h"
#include "ui/GSwitchButon.h"
#include "ui/LocalizationText.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

MainGameBG* Backdrop(eng::Node* parent, std::string name, eng::Node* trans_FG, const Place& place) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    // Built inactive so that the parts are wired before the first enable.
    root->SetActive(false);
    eng::Node* slot = Rect(root, "BGLoader", Stretch())->GetNode();
    auto* loader = slot->AddComponent<SkinLoader>();
    loader->skin_Type = cfg::SkinType::BG;
    loader->img_Show = eng::Handle<eng::Image>(Image(slot, "img_BG", Stretch(), {.color = colors::kCream}));
    auto* bg = root->AddComponent<MainGameBG>();
    bg->loader = eng::Handle<SkinLoader>(loader);
    bg->trans_FG = eng::Handle<eng::Node>(trans_FG);
    root->SetActive(true);
    return bg;
}

MainGame_NextCircle* LevelRing(eng::Node* parent, std::string name, const Place& place, float radius, float slotSize) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    root->SetActive(false);
    eng::Node* group = Rect(root, "group", Stretch())->GetNode();
    for (int level = 1; level <= MainGame_NextCircle::kSlotCount; ++level) {
        const float angle = 2 * std::numbers::pi_v<float> * (level - 1) / MainGame_NextCircle::kSlotCount;
        const eng::Vec2 pos{radius * std::sin(angle), radius * std::cos(angle)};
        eng::Node* slot = Rect(group, eng::Format("point_{0}", level), At(pos, {slotSize, slotSize}))->GetNode();
        slot->AddComponent<NextCircleLoader>()->skin_Type = static_cast<cfg::SkinType>(level - 1);
    }
    auto* ring = root->AddComponent<MainGame_NextCircle>();
    ring->group = eng::Handle<eng::Node>(group);
    root->SetActive(true);
    return ring;
}

namespace {

eng::Text* Label(eng::Node* parent, std::string name, const Place& place, std::string key) {
    eng::Text* text = Text(parent, std::move(name), place, key, {.size = 52, .align = eng::TextAnchor::MiddleLeft});
    text->GetNode()->AddComponent<LocalizationText>()->SetKeyString(key);
    return text;
}

// One row of the card: a label on the left, the switch on the right.
GSwitchButon* SwitchRow(eng::Node* card, const char* name, const char* key, float y) {
    eng::Node* row = Rect(card, std::string("row_") + key, At({0, y}, {640, 120}))->GetNode();
    Label(row, "txt_Label",
          Place{.pos = {40, 0}, .size = {380, 100}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}},
          key);
    return SwitchButton(
        row, name,
        Place{.pos = {-40, 0}, .size = {200, 96}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}});
}

}  // namespace

Tra_pause* PausePanel(eng::Node* parent) {
    eng::Node* root = Rect(parent, "tra_pause", Stretch())->GetNode();
    root->SetActive(false);
    // Catches the touches meant for the box below.
    Image(root, "img_Mask", Stretch(), {.color = colors::kDim, .raycastTarget = true});
    eng::Node* animation = Rect(root, "tra_animation", Stretch())->GetNode();
    animation->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(animation, "trans_Card", At({0, 0}, {820, 1000}));
    Ribbon(card, "Pause");
    auto* pause = root->AddComponent<Tra_pause>();
    pause->switcher_Music = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Music", "Music", 250));
    pause->switcher_Sound = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Sound", "Sound", 110));
    pause->switcher_Shake = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Shake", "Vibration", -30));
    Button(card, "btn_close",
           Place{.pos = {10, 10}, .size = {130, 130}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}},
           {.sprite = "Btn_Close", .fallback = colors::kRed});
    Button(card, "btn_restart", At({-180, -320}, {330, 150}),
           {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .label = "Restart", .labelSize = 46});
    Button(card, "btn_main", At({180, -320}, {330, 150}),
           {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Home", .labelSize = 46});
    root->SetActive(true);
    return pause;
}

}  // namespace ui
