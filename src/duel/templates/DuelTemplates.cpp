/*
 * Builds the node trees of the duel's windows in code and registers each builder under its
 * window's resource path, so a tree is made only when the registry is asked for it. A builder
 * makes the window root, adds the window component, then creates the parts and stores handles to
 * them in that component's fields; texts, clocks and hidden nodes start as placeholders that the
 * components change later. The main window puts together the own box, a second hidden box for the
 * computer opponent, the mirrored picture of the opponent's box and two clock bars. Parents come
 * before children, and what must lie on top is built last.
 */
#include "duel/templates/DuelTemplates.h"

#include "duel/templates/MatchTemplates.h"

#include <string>

#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "duel/Cloud_AICtr.h"
#include "duel/Combo_PM_OL.h"
#include "duel/MainGame_AI_PVP.h"
#include "duel/OnlineTimeBar.h"
#include "duel/Panel_Box.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OtherLeaveNotice.h"
#include "duel/Panel_PauseOnline.h"
#include "duel/PlumoraOnline.h"
#include "duel/Plumora_AI.h"
#include "duel/ShowBoxGroup.h"
#include "duel/ShowBoxView.h"
#include "duel/ShowGadgetOnline.h"
#include "duel/templates/ShowBoxTemplate.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/G_ScreenDragInput.h"
#include "play/GadgetButton.h"
#include "play/Img_loseCtr.h"
#include "play/MainGameBG.h"
#include "play/PlumorasReader.h"
#include "play/SimpleParticle.h"
#include "play/templates/PlayLayout.h"
#include "play/templates/PlayTemplates.h"
#include "ranking/Rank_DragModel.h"
#include "ui/GFloatingText.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/UISafeArea.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;
using ui::Place;

constexpr float kGadgetBarY = -855;
constexpr float kBarY = 880;  // the clock bars, near the top
constexpr float kBarWidth = 420;

// One side's clock: name and flag above a filled bar with "mm:ss" on it, the leader tag, the season badge.
OnlineTimeBar* ClockBar(eng::Node* parent, const char* name, float x, bool mine) {
    // The root is 520 wide and the two bars sit at x -270 and 270, so they span -530 to -10 and 10
    // to 530, which leaves 20 units between them.
    eng::Node* root = ui::Panel(parent, name, At({x, kBarY}, {520, 150}));
    const eng::Color bandHealthy = eng::Color::FromRgb(0x5BD16A), bandCareful = eng::Color::FromRgb(0xFFC23D),
                     bandWarning = eng::Color::FromRgb(0xFF5A5A);
    ui::Image(root, "img_BarBack", At({0, -20}, {kBarWidth + 16, 62}), {.color = {0, 0, 0, 0.35f}});
    // The backing above is 16 larger than the bar both ways (436 by 62 against 420 by 46), which
    // shows as a rim of 8 on each side. Change the sizes together.
    eng::Image* bar = ui::Image(root, "img_Bar", At({0, -20}, {kBarWidth, 46}), {.color = bandHealthy});
    bar->SetType(eng::Image::Type::Filled);
    bar->fillMethod = eng::Image::FillMethod::Horizontal;
    // The two bars fill from opposite ends, so they mirror each other across the middle of the
    // screen.
    bar->fillOrigin = mine ? 0 : 1;
    auto* clock = root->AddComponent<OnlineTimeBar>();
    clock->img_Bar = eng::Handle<eng::Image>(bar);
    (void)bandCareful;
    (void)bandWarning;
    // The "01:00" matches the default 60 base seconds of DuelRules and is only a placeholder until
    // the clock writes its own time.
    clock->txt_Time =
        eng::Handle<eng::Text>(ui::Text(root, "txt_Time", At({0, -20}, {kBarWidth, 56}), "01:00",
                                        {.size = 44, .color = ui::colors::kWhite, .bold = true, .outline = 4}));
    // Flips the layout for the opponent's bar. The flag lands at -190 on the own bar and 190 on
    // the other, so on screen at -460 and 460, the outer ends; the rank badge lands at 230 and
    // -230, so at -40 and 40, next to the middle.
    const float side = mine ? -1.f : 1.f;
    clock->img_Flag = eng::Handle<eng::Image>(ui::Image(root, "img_Flag", At({side * 190, 40}, {60, 42})));
    clock->txt_name = eng::Handle<eng::Text>(ui::Text(root, "txt_name", At({side * -20, 40}, {330, 50}), "",
                                                      {.size = 36, .color = ui::colors::kWhite, .outline = 3}));
    eng::Node* badges = ui::Panel(root, "tra_Rank", At({side * -230, 40}, {60, 60}));
    // The four badges fill the same 60 by 60 square and all start hidden, so whoever shows one has
    // to hide the one shown before. The rank number is a sibling built after them, so it stays
    // readable on top.
    auto badge = [&](const char* n, eng::Color c) {
        eng::Node* b = ui::Image(badges, n, ui::Stretch(), {.sprite = "Circle", .fallback = c})->GetNode();
        b->SetActive(false);
        return eng::Handle<eng::Node>(b);
    };
    clock->rank1 = badge("rank1", eng::Color::FromRgb(0xFFD700));
    clock->rank2 = badge("rank2", eng::Color::FromRgb(0xC0C0C0));
    clock->rank3 = badge("rank3", eng::Color::FromRgb(0xCD7F32));
    clock->rankOther = badge("rankOther", ui::colors::kBlue);
    clock->txt_rank = eng::Handle<eng::Text>(
        ui::Text(badges, "txt_rank", ui::Stretch(), "", {.size = 28, .color = ui::colors::kWhite}));
    // The leader tag rides on the bar's end, measured from its left edge.
    eng::RectTransform* tag =
        ui::Rect(bar->GetNode(), "winTag",
                 Place{.pos = {0, 40}, .size = {70, 40}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}});
    // The tag is a child of the bar and anchored at its left edge, so its x runs from 0 to
    // kBarWidth (420). Code that moves it must turn the filled share into that distance, and count
    // from the other end for the bar with the opposite fill origin.
    ui::Image(tag->GetNode(), "img_Crown", ui::Stretch(), {.sprite = "Icon_Star", .fallback = ui::colors::kYellow});
    tag->GetNode()->SetActive(false);
    clock->winTag = eng::Handle<eng::RectTransform>(tag);
    eng::RectTransform* add = ui::Rect(root, "tra_addTime", At({side * -150, -120}, {200, 70}));
    clock->tra_addTime = eng::Handle<eng::RectTransform>(add);
    clock->txt_addTime =
        eng::Handle<eng::Text>(ui::Text(add->GetNode(), "txt_addTime", ui::Stretch(), "+0s",
                                        {.size = 52, .color = ui::colors::kYellow, .bold = true, .outline = 5}));
    clock->txt_addTime->GetNode()->AddComponent<GFloatingText>();
    // This target and the add-score node below share one position on the bar's centre line, so
    // flights end where the effect appears. Move both or neither.
    clock->trans_ParticleTarget =
        eng::Handle<eng::Node>(ui::Panel(root, "trans_ParticleTarget", At({side * 150, -20}, {10, 10})));
    // The add-score effect: a short golden burst where the score flights land.
    clock->trans_Particle_AddScore =
        eng::Handle<eng::Node>(ui::Panel(root, "trans_Particle_AddScore", At({side * 150, -20}, {10, 10})));
    // This node gets its RectTransform by hand because it does not come from a ui helper. The
    // clock keeps the SimpleParticle on it, not the particle system itself.
    eng::Node* burst = eng::Node::Create("eff_bloodBarEff", root);
    burst->AddComponent<eng::RectTransform>()->SetSizeDelta({10, 10});
    eng::ParticleSettings s;
    s.duration = 0.1f;
    s.loop = false;
    s.playOnAwake = true;
    // One burst emits 18 sparks, so the cap of 24 holds a whole burst but not two full ones at the
    // same time.
    s.maxParticles = 24;
    s.startLifetime = {0.3f, 0.55f};
    s.startSpeed = {160, 420};
    s.startSize = {18, 38};
    s.startColor = eng::Color::FromRgb(0xFFD54A);
    s.startColorAlt = eng::Color::FromRgb(0xFFFFFF);
    s.colorOverLifetime = {{0, eng::Color::White()}, {1, eng::Color(1, 1, 1, 0)}};
    s.bursts = {{0, 18}};
    s.emitRadius = 12;
    // In world space, sparks already in the air stay on their own path if the bar moves under
    // them.
    s.simulationSpace = eng::ParticleSimulationSpace::World;
    s.sprite = SpTools::GetSprite("Sparkle", "Common");
    burst->AddComponent<eng::ParticleSystem>(s);
    clock->eff_bloodBarEff = eng::Handle<SimpleParticle>(burst->AddComponent<SimpleParticle>());
    return clock;
}

// The computer opponent's box: the own box's twin (same size and local frame, so its pieces report in the
// same wire frame), far to the side of the screen and drawn invisibly. Only the mirrored copy shows it.
constexpr float kAIBoxOffsetX = 6000;

// Makes the computer opponent's box from the same ClassicBox as the own one, then takes the human
// parts out of it and puts Cloud_AICtr in their place. The main window builds it each time,
// without looking at who the opponent is.
MainGame_AI_PVP* AIBox(eng::Node* root) {
    // Both offsets shift by the same amount, so the stretched panel moves 6000 units sideways and
    // keeps its size. A different value in one of them would resize the box, and it would no
    // longer be the own box's twin.
    eng::Node* ai = ui::Panel(root, "AI", ui::Stretch({kAIBoxOffsetX, 0}, {kAIBoxOffsetX, 0}));
    // Alpha hides the box while its node stays active, so its pieces can still fall and merge.
    // Deactivating the node instead would stop the opponent's game.
    ai->AddComponent<eng::CanvasGroup>()->alpha = 0;
    eng::Node* fg = ui::Panel(ai, "trans_FG");
    const ui::BoxRig rig = ui::ClassicBox(ai, fg);
    auto* box = ai->AddComponent<MainGame_AI_PVP>();
    // As in the own box, the reader is switched off so that no saved pieces turn up in a duel; a
    // rig may come without one.
    if (rig.reader) rig.reader->SetEnabled(false);
    // No finger plays this box.
    eng::Node* hand = rig.controller->GetNode();
    if (auto* input = hand->GetComponent<G_ScreenDragInput>()) input->SetEnabled(false);
    // The controller is disabled but not destroyed: the brain sits on the same node, and the left
    // and right limits are copied from it below.
    rig.controller->SetEnabled(false);
    // The search starts at this box's node, so the drag area of the player's own box, built from
    // the same parts, is not touched.
    if (eng::Node* drag = ai->DeepFind("tra_DragArea")) drag->SetActive(false);
    auto* brain = hand->AddComponent<Cloud_AICtr>();
    brain->cloud = eng::Handle<Cloud>(rig.cloud);
    brain->cloud_Left = rig.controller->cloud_Left;
    brain->cloud_Right = rig.controller->cloud_Right;
    // The brain's upper bound is the lose line's node and its lower bound the background anchor,
    // so both follow the box's own geometry rather than fixed numbers.
    brain->cloud_Top = eng::Handle<eng::Node>(rig.dead->obj_Dead());
    brain->cloud_Buttom = eng::Handle<eng::Node>(rig.trans_CusBGPos);
    box->cloud = eng::Handle<Cloud>(rig.cloud);
    box->cloud_Controller = eng::Handle<Cloud_AICtr>(brain);
    box->img_LoseCtr = eng::Handle<Img_loseCtr>(rig.dead);
    eng::Node* pieceHolder = ui::Panel(ai, "tra_AIPieceTemplate");
    // The holder is switched off before the template goes in, so the template is never active in
    // the scene. In the reverse order it would be live for a moment, as if it were a real piece.
    pieceHolder->SetActive(false);
    // PlumoraNode builds the body and lets the callback choose the component, which is how the
    // same piece serves Plumora_AI here and PlumoraOnline in the player's box. Sound and particles
    // are turned off because nobody sees this box directly.
    eng::Node* piece = ui::PlumoraNode(pieceHolder, [](eng::Node* n) {
        auto* pm = n->AddComponent<Plumora_AI>();
        pm->isAutoPlaySound = false;
        pm->isAutoPlayParticle = false;
        return pm;
    });
    box->plumora_AI = eng::Handle<Plumora_AI>(piece->GetComponent<Plumora_AI>());
    return box;
}

Combo_PM_OL* ComboDisplay(eng::Node* parent, const char* name, eng::Vec2 pos, float scale) {
    eng::Node* root = ui::Panel(parent, name, At(pos, {340, 130}));
    // Only the root is scaled; everything inside keeps its full-size coordinates. At 0.7 the
    // opponent's display measures 238 by 91, so it fits under the 250 wide card of its box: the
    // card ends at y 565 and the display, centred at 505, reaches up to 550.5.
    root->SetLocalScale(scale);
    auto* group = root->AddComponent<eng::CanvasGroup>();
    // The display starts transparent but active, so its component can run and fade it in; the
    // light behind it is switched off separately.
    group->alpha = 0;
    auto* combo = root->AddComponent<Combo_PM_OL>();
    combo->canvasGroup = eng::Handle<eng::CanvasGroup>(group);
    eng::Node* light = ui::Image(root, "comboLight", At({0, 0}, {340, 130}), {.color = {1, 1, 0.6f, 0.35f}})->GetNode();
    light->SetActive(false);
    combo->comboLight = eng::Handle<eng::Node>(light);
    ui::Text(root, "txt_Combo", At({-75, 0}, {190, 60}), "Combo",
             {.size = 40, .color = ui::colors::kYellow, .bold = true, .outline = 4, .wrap = false})
        ->GetNode()
        ->AddComponent<LocalizationText>()
        ->SetKeyString("Combo");
    eng::Node* digits = ui::Panel(root, "rect_ComboParent", At({95, 0}, {150, 110}));
    digits->AddComponent<eng::HorizontalLayoutGroup>();
    combo->rect_ComboParent = eng::Handle<eng::Node>(digits);
    // One digit picture serves as the template for the number and lives in the layout row itself.
    // Two digits of 70 make 140 and fit the row's 150 before any spacing.
    eng::Image* picture = ui::Image(digits, "ComboShowImg", At({0, 0}, {70, 100}), {.preserveAspect = true});
    auto* digit = picture->GetNode()->AddComponent<ComboShowImg>();
    digit->image = eng::Handle<eng::Image>(picture);
    combo->template_Combo = eng::Handle<ComboShowImg>(digit);
    // Sprites are added in digit order, so with all ten in the atlas sprites[7] is the picture of
    // 7. Keep that order if the loop changes.
    for (int d = 0; d <= 9; ++d)
        if (auto sprite = ui::FindSprite("Common", "Combo_" + std::to_string(d))) combo->sprites.push_back(sprite);
    return combo;
}

eng::Node* BuildPanel_MainGameOnline(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_MainGameOnline::kName);
    auto* window = root->AddComponent<Panel_MainGameOnline>();
    // The sky hangs on the window root, not in the safe area, so it also fills the strips beside a
    // notch. It takes no touches, and a plain light blue stands in when the texture does not load.
    auto* sky = ui::Panel(root, "img_Sky")->AddComponent<eng::RawImage>();
    sky->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    sky->raycastTarget = false;
    if (!sky->GetTexture()) sky->SetColor(eng::Color::FromRgb(0xB9E7FF));

    eng::RectTransform* safeArea = ui::Rect(root, "safeArea", ui::Stretch());
    eng::Node* safe = safeArea->GetNode();
    // The bars and the box stay clear of a notch or rounded corners.
    safe->AddComponent<UISafeArea>();
    window->safeArea = eng::Handle<eng::RectTransform>(safeArea);
    // The foreground node is made first because both the backdrop and the box take it as an
    // argument.
    eng::Node* fg = ui::Panel(safe, "trans_FG");
    window->MainGameBG = eng::Handle<MainGameBG>(ui::Backdrop(safe, "MainGameBG", fg));
    window->MainGameBG->coveredBackdrop = eng::Handle<eng::Node>(sky->GetNode());

    // The rig carries pointers to the parts ClassicBox made, and the lines below copy them into
    // the window's handles. A part added to the window later needs its handle set here too.
    const ui::BoxRig rig = ui::ClassicBox(safe, fg);
    window->tra_Box = eng::Handle<eng::Node>(rig.container);
    window->collider_Wall = eng::Handle<Collider_Wall>(rig.walls);
    window->trans_CusBGPos = eng::Handle<eng::Node>(rig.trans_CusBGPos);
    window->img_lose = eng::Handle<eng::Image>(rig.img_lose);
    window->coll_lose = eng::Handle<eng::BoxCollider2D>(rig.coll_lose);
    window->img_LoseCtr = eng::Handle<Img_loseCtr>(rig.dead);
    window->parent_Gadgets = eng::Handle<eng::Node>(rig.parent_Gadgets);
    window->cloudController = eng::Handle<CloudController>(rig.controller);
    window->cloud = eng::Handle<Cloud>(rig.cloud);
    // A duel does not restore saved boxes.
    if (rig.reader) rig.reader->SetEnabled(false);

    // The duel piece template, kept inactive inside the window.
    eng::Node* pieceHolder = ui::Panel(root, "tra_PieceTemplate");
    pieceHolder->SetActive(false);
    // The template sits under the root, beside the safe area. The window's handle points at the
    // component, which is read back from the node because PlumoraNode returns only the node.
    eng::Node* piece = ui::PlumoraNode(pieceHolder, [](eng::Node* n) { return n->AddComponent<PlumoraOnline>(); });
    window->plumora_Prb = eng::Handle<PlumoraOnline>(piece->GetComponent<PlumoraOnline>());
    MainGame_AI_PVP* bot = AIBox(root);
    window->AI = eng::Handle<eng::Node>(bot->GetNode());
    window->mainGame_AI_PVP = eng::Handle<MainGame_AI_PVP>(bot);

    // The opponent's box: its live copy under the opponent's name.
    eng::Node* other = ui::Card(safe, "tra_OtherBox", At({405, 690}, {250, 250}));
    window->txt_otherPlayerName = eng::Handle<eng::Text>(
        ui::Text(other, "txt_otherPlayerName", At({0, 95}, {230, 44}), "", {.size = 30, .bold = true, .fitMin = 14}));
    auto* picture = ui::Panel(other, "showRawImg", At({0, -25}, {230, 190}))->AddComponent<eng::RawImage>();
    picture->raycastTarget = false;
    window->showRawImg = eng::Handle<eng::RawImage>(picture);
    // The rig gets the node of the raw image to show the copy in, and the name text made above, so
    // both must exist before this call.
    ShowBoxGroup* group = BuildShowBoxRig(picture->GetNode(), window->txt_otherPlayerName.Get());
    window->showBoxGroup = eng::Handle<ShowBoxGroup>(group);
    // The camera is read from the direct parent of the group's node. If BuildShowBoxRig ever puts
    // another node between the two, this line has to follow.
    window->boxCamera = eng::Handle<eng::Camera>(group->GetNode()->GetParent()->GetComponent<eng::Camera>());
    // A group without any box yields an empty handle rather than a null dereference.
    window->showBoxView = group->First() ? group->First()->showBoxViews : eng::Handle<ShowBoxView>();

    window->ownBar = eng::Handle<OnlineTimeBar>(ClockBar(safe, "ownBar", -270, true));
    window->otherBar = eng::Handle<OnlineTimeBar>(ClockBar(safe, "otherBar", 270, false));
    window->combo_PM = eng::Handle<Combo_PM_OL>(ComboDisplay(safe, "combo_PM", {-300, 470}, 1));
    window->combo_Other = eng::Handle<Combo_PM_OL>(ComboDisplay(safe, "combo_Other", {405, 505}, 0.7f));

    // Score, next piece and the duel's pause button, in the band between the bars and the box.
    eng::Node* top = ui::Panel(safe, "tra_Top", At({0, 690}, {1040, 180}));
    // One line that shrinks for long scores: a wrapped score hangs down over the cloud.
    window->txt_score =
        eng::Handle<eng::Text>(ui::Text(top, "txt_score", At({-255, 0}, {290, 110}), "0",
                                        {.size = 84, .color = ui::colors::kWhite, .bold = true, .outline = 5,
                                         .fitMin = 40}));
    // Everything in this band shares one row: the pause button ends at x -410, the score spans
    // -400 to -110, this bubble 115 to 245, and the opponent's card starts at 280. Check these
    // limits before widening one of them.
    eng::Node* next = ui::Panel(top, "tra_randPM", At({180, 0}, {130, 130}));
    ui::Image(next, "img_Bubble", ui::Stretch(),
              {.sprite = "Circle", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}});
    eng::RectTransform* pmRect = ui::Rect(next, "img_pm1", At({0, 0}, {100, 100}));
    // No sprite is given here, since the next piece is known only during play. The image ignores
    // touches, so a finger on it is not caught by the preview.
    pmRect->GetNode()->AddComponent<eng::Image>()->raycastTarget = false;
    pmRect->GetNode()->AddComponent<GImage_SizeAdaptive>();
    window->tra_randPM = eng::Handle<eng::Node>(next);
    window->btn_pauseOnline = eng::Handle<eng::Node>(
        ui::ScaleButton(top, "btn_pauseOnline", At({-470, 0}, {120, 130}),
                        {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Pause"})
            ->GetNode());

    // The idle countdown, big over the box.
    eng::Text* idle = ui::Text(safe, "txt_TimeOutLose", At({0, 150}, {300, 260}), "3",
                               {.size = 220, .color = ui::colors::kRed, .bold = true, .outline = 10});
    // Hidden at the start; the "3" is a placeholder that sets how the text looks, not a running
    // count.
    idle->GetNode()->SetActive(false);
    window->txt_TimeOutLose = eng::Handle<eng::Text>(idle);
    eng::Text* fps =
        ui::Text(safe, "text_fps", At({-440, -930}, {200, 40}), "", {.size = 26, .color = ui::colors::kWhite});
    fps->GetNode()->SetActive(false);
    window->text_fps = eng::Handle<eng::Text>(fps);

    // The gadget bar: the button template and the empty-slot placeholder.
    eng::Node* gadgetButtons = ui::Rect(safe, "parent_GadgetButton", At({0, kGadgetBarY}, {1000, 170}))->GetNode();
    // The template and the empty slot are both children of the bar, so copies made next to them
    // share its position. The bar is 1000 wide, enough for six buttons of 150 before spacing.
    eng::Node* gadgetButton = ui::GadgetButtonView(gadgetButtons, "GadgetButton", At({0, 0}, {150, 150}));
    window->parent_GadgetButton = eng::Handle<eng::Node>(gadgetButtons);
    window->template_GadgetButton = eng::Handle<GadgetButton>(gadgetButton->GetComponent<GadgetButton>());
    window->template_NoGadgetButton = eng::Handle<eng::Node>(BuildEmptyGadgetSlot(gadgetButtons));

    // At alpha 0.001 the mask cannot be seen, but as a raycast target over the whole safe area it
    // catches touches meant for the nodes built before it. It therefore starts inactive; left on,
    // it would block play.
    eng::Node* mask =
        ui::Image(safe, "mask", ui::Stretch(), {.color = {0, 0, 0, 0.001f}, .raycastTarget = true})->GetNode();
    mask->SetActive(false);
    window->mask = eng::Handle<eng::Node>(mask);

    // The boards, over everything and closed at first; the trophy under the pause button opens them.
    ui::ScaleButton(top, "btn_Rank", At({-470, -150}, {120, 130}),
                    {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue, .icon = "Icon_Trophy"});
    // The board goes on the root after the safe area is complete, so it covers the box, the bars
    // and the mask. Its panel is closed only after the handles are taken. The trophy button has no
    // handle, so its name btn_Rank is what identifies it to other code.
    const ui::RankBoardRig board = ui::RankBoard(root);
    window->rank = eng::Handle<Rank_DragModel>(board.rank);
    window->RankPanel = eng::Handle<eng::Node>(board.panel);
    board.panel->SetActive(false);
    return root;
}

eng::Node* BuildPanel_PauseOnline(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_PauseOnline::kName);
    auto* window = root->AddComponent<Panel_PauseOnline>();
    // The dimmed background is itself a full-screen button, so a tap beside the card lands on
    // btn_GrayBack and not on the game below. It is built before the card and so lies under it.
    ui::Image(ui::Button(root, "btn_GrayBack", ui::Stretch(), {.sprite = "", .fallback = ui::colors::kDim})->GetNode(),
              "img_Dim", ui::Stretch(), {.color = ui::colors::kDim});
    // The classic pause card holds the switches; the duel swaps its buttons for continue and surrender.
    ui::PausePanel(root);
    // PausePanel has to provide a node named trans_Card: it becomes the parent of the two duel
    // buttons and the window's safearea.
    eng::Node* card = root->DeepFind("trans_Card");
    // Restart and main menu have no place in a duel against another side, so they are removed and
    // not just hidden. Either may be absent, hence the check.
    for (const char* n : {"btn_restart", "btn_main"})
        if (eng::Node* b = root->DeepFind(n)) eng::Node::Destroy(b);
    // This window already has its own dimmer, and the classic mask on top of it would darken the
    // screen twice.
    if (eng::Node* dim = root->DeepFind("img_Mask")) dim->SetActive(false);
    // The two buttons are 330 wide at x -180 and 180, which leaves 30 between them. Neither is
    // stored in a handle, so their names are what ties them to their actions; do not rename them
    // alone.
    ui::Button(card, "btn_con", At({-180, -320}, {330, 150}),
               {.sprite = "Btn_Green", .fallback = ui::colors::kGreen, .label = "Continue", .labelSize = 46});
    ui::Button(card, "btn_Home", At({180, -320}, {330, 150}),
               {.sprite = "Btn_Blue", .fallback = ui::colors::kBlue, .label = "Give up", .labelSize = 46});
    window->safearea = eng::Handle<eng::Node>(card);
    return root;
}

eng::Node* BuildPanel_OtherLeaveNotice(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_OtherLeaveNotice::kName);
    auto* window = root->AddComponent<Panel_OtherLeaveNotice>();
    eng::Node* card = ui::Card(root, "trans_Card", At({0, 0}, {860, 640}));
    ui::Ribbon(card, "Notice");
    eng::Image* ring =
        ui::Image(card, "img_time", At({0, 90}, {220, 220}), {.sprite = "Circle", .fallback = ui::colors::kBlue});
    // A filled radial image can show any share of the circle, so the window can run the countdown
    // by changing one fill amount. The number sits at the same centre, inside the ring.
    ring->SetType(eng::Image::Type::Filled);
    ring->fillMethod = eng::Image::FillMethod::Radial360;
    window->img_time = eng::Handle<eng::Image>(ring);
    window->txt_time =
        eng::Handle<eng::Text>(ui::Text(card, "txt_time", At({0, 90}, {200, 200}), "3",
                                        {.size = 120, .color = ui::colors::kWhite, .bold = true, .outline = 6}));
    // The message starts empty; whoever opens the notice supplies its text.
    window->txt_message =
        eng::Handle<eng::Text>(ui::Text(card, "txt_message", At({0, -150}, {760, 200}), "", {.size = 40}));
    return root;
}

eng::Node* BuildPanel_OnlineMergePM(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_OnlineMergePM::kName);
    auto* window = root->AddComponent<Panel_OnlineMergePM>();
    eng::Node* card = ui::Card(root, "safeArea", At({0, 0}, {860, 700}));
    window->safeArea = eng::Handle<eng::Node>(card);
    ui::Ribbon(card, "Top piece!");
    // The picture is fixed to piece 11, the same level as DuelRules::kTopLevel. If the top level
    // changes, this name must change with it.
    ui::Image(card, "img_Piece", At({0, 120}, {220, 220}),
              {.sprite = "Plumora_11_Preview", .fallback = ui::colors::kPink, .atlas = "Skin_Plumora_All"});
    window->txt_MTime =
        eng::Handle<eng::Text>(ui::Text(card, "txt_MTime", At({0, -60}, {700, 110}), "",
                                        {.size = 80, .color = ui::colors::kPink, .bold = true, .outline = 4}));
    // Anchor and pivot are both the card's top right corner, so the button keeps to that corner at
    // any card size; the offset of 10 lets it stick out a little on both sides.
    ui::Button(card, "btn_Hide",
               Place{.pos = {10, 10}, .size = {130, 130}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}},
               {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    ui::Button(card, "btn_Ensure", At({0, -230}, {330, 150}), {.label = "OK", .labelSize = 50});
    return root;
}

}  // namespace

// Has to run before any of these windows is opened, since the registry finds a builder only by its
// registered path. The gadget maker is a static hook, so it affects every gadget view made through
// it from here on.
void RegisterDuelTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    // The gadget templates belong to play; the duel gives them their mirrored-box replays.
    ShowGadgetBase::maker = &ShowGadgetOnline::Make;
    r.Register(Panel_MainGameOnline::kResPath, &BuildPanel_MainGameOnline);
    r.Register(Panel_PauseOnline::kResPath, &BuildPanel_PauseOnline);
    r.Register(Panel_OtherLeaveNotice::kResPath, &BuildPanel_OtherLeaveNotice);
    r.Register(Panel_OnlineMergePM::kResPath, &BuildPanel_OnlineMergePM);
    // The match windows are registered from here too, so one call sets up everything a duel needs
    // from both template files.
    RegisterMatchTemplates();
}
