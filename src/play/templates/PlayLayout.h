#pragma once
#include <string>

#include "ui/templates/UIBuilder.h"

class MainGameBG;
class Rank_DragModel;
class MainGame_NextCircle;
class Tra_pause;

// Builders of the play windows' shared parts, in the style of the UI builder.
namespace ui {

// A backdrop named `name` covering `place`: a MainGameBG whose SkinLoader slot "BGLoader" shows a sprite
// background in its image "img_BG" and parents a background template under itself. The front layer of
// a loaded background goes under `trans_FG` (e.g. a node drawn above the box).
MainGameBG* Backdrop(eng::Node* parent, std::string name, eng::Node* trans_FG, const Place& place = Stretch());

// The level ring: a node `name` with a "group" holding eleven NextCircleLoader slots "point_1" ..
// "point_11" (skin types Plumora_1 .. Plumora_11), `slotSize` wide, clockwise from the top on a circle
// of `radius`.
MainGame_NextCircle* LevelRing(eng::Node* parent, std::string name, const Place& place, float radius, float slotSize);

// The pause panel "tra_pause" covering `parent`: a dimming mask, and "tra_animation" (with a CanvasGroup)
// holding the card: title, the labelled switches "switcher_Music", "switcher_Sound", "switcher_Shake",
// the close button "btn_close" and the buttons "btn_restart" and "btn_main". The window wires the buttons.
Tra_pause* PausePanel(eng::Node* parent);

// The leaderboard panel "RankPanel" over a game: a card with the page title, ten leaderboard lines, the
// arrows and page dots, and the player's last score, closed by "closeRankBtn"; the window opens and closes it.
struct RankBoardRig {
    Rank_DragModel* rank = nullptr;
    eng::Node* panel = nullptr;
    eng::Node* closeButton = nullptr;
};
RankBoardRig RankBoard(eng::Node* root);

}  // namespace ui
