#pragma once
#include <functional>
#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "ui/templates/UIBuilder.h"

namespace cfg {
class Tabrel_PlumoraSkinConfig;
}

// Physics layers of a box: pieces not landed yet, landed pieces, and the walls.
inline constexpr int kLayerPMCollider = 8;
inline constexpr int kLayerPM = 9;
inline constexpr int kLayerWall = 10;
// Links of chains and ropes in the level box: they touch pieces and props but pass through the walls.
inline constexpr int kLayerChainLink = 11;

// The drawn box (the "Box" sprite): the inner faces of its walls and floor lie this far inside the picture,
// and its inner bottom corners are rounded with this radius (canvas units, the sprite's native pixels).
inline constexpr float kBoxArtWallInset = 54;
inline constexpr float kBoxArtFloorInset = 56;
inline constexpr float kBoxArtCornerRadius = 66;

inline constexpr const char* kPlumoraTemplatePath = "UITemplates/Common/Plumora";

// Registers the piece template, the effect templates ("Art/eff/...") and, once the skin table is loaded,
// the skin templates of its rows. Call at start-up after the tables; calling again is harmless.
void RegisterPlayTemplates();

// One template per template-loaded row of the skin table: piece faces ("SkinTemplate/Plumora_N/<name>")
// drawn from the generated atlas sprites "Plumora_N", "Plumora_N_Stay" and "Plumora_N_Collision", and
// droppers ("SkinTemplate/Cloud/<name>") from "Cloud", and layered backgrounds ("SkinTemplate/BG/<name>").
void RegisterSkinTemplates(const cfg::Tabrel_PlumoraSkinConfig& skins);

// The classic game window and its game-over window.
void RegisterClassicWindowTemplates();

// The flying coin of the gold payout ("UITemplates/MainGame/GoldCoinAnim").
void RegisterGoldCoinTemplate();
// A flying coin (a GoldCoinAnim) whose graphic spins while it plays "animation"; the level's coin shower
// builds its own from the map props' coin picture.
struct GoldCoinLook {
    static constexpr const char* kSpinAnimation = "animation";
    const char* atlas = "Item";
    const char* sprite = "Item_Img_Gold";
    float size = 120;
};
eng::Node* BuildGoldCoin(eng::Node* parent, const GoldCoinLook& look);

// The gadget templates ("UITemplates/MainGame/Gadget/GadgetBase/...") and their opponent-box replays.
void RegisterGadgetTemplates();
// The purchase window and the four gadget overlays.
void RegisterGadgetWindowTemplates();

class Cloud;
class CloudController;
class Collider_Wall;
class Img_loseCtr;
class PlumorasReader;
class Plumora;
namespace eng {
class BoxCollider2D;
class Image;
}  // namespace eng

namespace ui {
// The parts of a box made by ClassicBox.
struct BoxRig {
    eng::Node* container = nullptr;  // box units, scaled to canvas units; parent of the pieces
    Collider_Wall* walls = nullptr;
    PlumorasReader* reader = nullptr;
    eng::Node* trans_CusBGPos = nullptr;
    eng::Image* img_lose = nullptr;
    eng::BoxCollider2D* coll_lose = nullptr;
    Img_loseCtr* dead = nullptr;
    eng::Node* parent_Gadgets = nullptr;
    CloudController* controller = nullptr;
    Cloud* cloud = nullptr;
};
// The classic game's box under `safe` (a full-screen safe area): picture, walls with rounded floor corners,
// lose and dead lines, the gadgets' layer, the dropper with its input and aim line. The front layer `fg`
// of the backdrop is lifted above the box. The box container sits at y -210 and the gadget bar belongs
// at y -855 (canvas units in the safe area).
BoxRig ClassicBox(eng::Node* safe, eng::Node* fg);

// A piece node (rectangle, body, collider, skin slot) whose piece component `addPiece` adds: Plumora or
// a mode's subclass.
eng::Node* PlumoraNode(eng::Node* parent, const std::function<Plumora*(eng::Node*)>& addPiece);

// A gadget button: round, the item's icon and the owned count (GadgetButton, GImage_SizeAdaptive,
// ItemNumLoader).
eng::Node* GadgetButtonView(eng::Node* parent, std::string name, const Place& place);

// The super remove's effects under root: "parent_GadgetSR_LIne" with its line template, the ball and the
// magic stick, both hidden.
void SuperRemoveEffects(eng::Node* root);
// The all-purpose piece's picture in box units (glow and rainbow fruit); returns its node.
eng::Node* AllPurposeArt(eng::Node* root);
}  // namespace ui
