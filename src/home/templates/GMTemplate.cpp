/*
 * Builds the developers' tool window and registers it under its resource path. The controls come
 * from a table of rows, laid out in two columns on a card, with an input field beside the buttons
 * that need a value. The nodes are linked to the component by name only.
 */
#include "home/templates/GMTemplate.h"

#include <string>

#include "engine/canvas/InputField.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/Pane_GM.h"
#include "ui/templates/UIBuilder.h"

namespace {

using namespace ui;

constexpr eng::Color kFieldBack{1, 1, 1, 0.95f};

// Adds an input field with two texts over each other: the typed one, and a grey "0" that stands in
// while nothing is typed. Both must exist before the input component can be given them.
void Field(eng::Node* parent, const char* name, eng::Vec2 pos) {
    eng::Node* field =
        Image(parent, name, At(pos, {200, 80}),
              {.sprite = "Panel_Inner", .color = kFieldBack, .fallback = kFieldBack, .raycastTarget = true})
            ->GetNode();
    eng::Text* typed = Text(field, "Text", Stretch({14, 0}, {-14, 0}), "",
                            {.size = 34, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    eng::Text* hint = Text(field, "Placeholder", Stretch({14, 0}, {-14, 0}), "0",
                           {.size = 30, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    auto* input = field->AddComponent<eng::InputField>();
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
}

eng::Node* BuildGM(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Pane_GM::kName);
    root->AddComponent<Pane_GM>();
    // Anchor and pivot are both the top left corner, so the log starts 20 to the right of it and
    // 420 below.
    eng::Node* log =
        Panel(root, "content_Template_Txt_Event",
              Place{.pos = {20, -420}, .size = {700, 600}, .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}});
    auto* column = log->AddComponent<eng::VerticalLayoutGroup>();
    // Lines keep their own height and are not stretched to fill the column.
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(false);
    Text(log, "template_Txt_Event", At({0, 0}, {700, 40}), "",
         {.size = 26, .color = colors::kWhite, .align = eng::TextAnchor::MiddleLeft, .outline = 2, .wrap = false});

    // The card is a child of this full-screen button, so hiding this one node hides all the
    // controls, while the log, the tip and GMBtn remain.
    auto* panelButton = Button(root, "GMPanel", Stretch(), {.sprite = "White", .fallback = colors::kDim});
    if (auto* img = panelButton->GetNode()->GetComponent<eng::Image>()) img->SetColor(colors::kDim);
    eng::Node* card = Card(panelButton->GetNode(), "trans_Controls", At({0, 0}, {1000, 1500}));
    // A null input marks a row that is a button alone.
    struct Row {
        const char* button;
        const char* label;
        const char* input;
    };
    // The order here sets the position on the card, and the first and third strings become node
    // names.
    static constexpr Row kRows[] = {
        {"ClearDataBtn", "Clear data", nullptr},
        {"ClearGuideBuildBtn", "Guide again", nullptr},
        {"GetPingJiaBtn", "Ask rating", nullptr},
        {"GetDropPMBtn", "Drop (drag)", nullptr},
        {"GetStarBtn", "Stars =", "GetStarInput"},
        {"GetGoldBtn", "Gold =", "GetGoldInput"},
        {"JumpBuildProcessBtn", "Stage =", "JumpBuildProcessInput"},
        {"JumpBuildIdBtn", "Building =", "JumpBuildIdInput"},
        {"ChangeGameSpeedBtn", "Speed =", "ChangeGameSpeedInput"},
        {"DeadBtn", "Lift pieces", nullptr},
        {"AddScoreBtn", "Score +", "AddScoreInput"},
        {"ChangePMBtn", "Piece", "ChangePMInput"},
        {"AddPMBuffBtn", "Buff", "AddPMBuff"},
        {"LevelChangeBtn", "Level =", "LevelChangeInput"},
        {"CleanDailyBtn", "Check-in reset", nullptr},
        {"btn_HideLoseLine", "Lose line", nullptr},
        {"btn_Hide", "Hide GM", nullptr},
    };
    int i = 0;
    for (const Row& row : kRows) {
        // Even entries go left and odd ones right, with a new line every two: entry 9 lands at x
        // 240, y 640 - 150 * 4 = 40.
        const float x = i % 2 == 0 ? -240.0f : 240.0f;
        const float y = 640.0f - 150.0f * static_cast<float>(i / 2);
        // With an input, the button covers x - 230 to x + 10 and the field x + 20 to x + 220;
        // alone, the button covers x - 220 to x + 220.
        auto* button = Button(card, row.button, At({row.input ? x - 110 : x, y}, {row.input ? 240.0f : 440.0f, 110}),
                              {.sprite = "Btn_Blue", .fallback = colors::kBlue});
        // The developers' tools keep the developers' words: a plain label, not a localized one.
        Text(button->GetNode(), "Text", Stretch({24, 16}, {-24, -8}), row.label,
             {.size = 32, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false});
        if (row.input) Field(card, row.input, {x + 120, y});
        ++i;
    }
    eng::RectTransform* tip = Rect(root, "tipPanel", At({0, 500}, {800, 120}));
    Image(tip->GetNode(), "img_Back", Stretch(),
          {.sprite = "White_Rounded", .color = colors::kToast, .fallback = colors::kToast});
    Text(tip->GetNode(), "tipTxt", Stretch({20, 0}, {-20, 0}), "", {.size = 34, .color = colors::kWhite});
    // Hidden until there is a message to show.
    tip->GetNode()->SetActive(false);

    // Created after the full-screen panel, so it stays above it and can still be pressed.
    auto* gm =
        Button(root, "GMBtn", Place{.pos = {-90, 330}, .size = {160, 80}, .anchorMin = {1, 0}, .anchorMax = {1, 0}},
               {.sprite = "Btn_Purple", .fallback = colors::kPink});
    Text(gm->GetNode(), "GMTxt", At({0, 4}, {150, 60}), "打开GM",
         {.size = 30, .color = colors::kWhite, .bold = true, .wrap = false});
    return root;
}

}  // namespace

void GMTemplate::Register() { eng::TemplateRegistry::Instance().Register(Pane_GM::kResPath, &BuildGM); }
