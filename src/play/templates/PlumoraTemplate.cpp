#include <functional>

#include "engine/canvas/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "play/Plumora.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"

namespace ui {

eng::Node* PlumoraNode(eng::Node* parent, const std::function<Plumora*(eng::Node*)>& addPiece) {
    eng::Node* root = eng::Node::Create("Plumora", parent);
    root->SetTag(Plumora::kTag);
    root->SetLayer(kLayerPMCollider);
    auto* rect = root->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({1, 1});
    auto* body = root->AddComponent<eng::Rigidbody2D>();
    auto* collider = root->AddComponent<eng::CircleCollider2D>(1 / Plumora::kRadiusDivisor);
    collider->SetEnabled(false);

    eng::Node* slotNode = eng::Node::Create("SkinLoader", root);
    slotNode->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* slot = slotNode->AddComponent<SkinLoader>();
    slot->trans_LoadParent = slotNode;

    Plumora* pm = addPiece(root);
    pm->rigibody = body;
    pm->_collider = collider;
    pm->rectTransform = rect;
    pm->skinLoader = slot;
    pm->layerMask_Collider = eng::LayerBit(kLayerPMCollider);
    pm->layerMask_PM = eng::LayerBit(kLayerPM);
    // Super-remove hit: a swell and a squeeze of the skin, with the outline blinking twice.
    pm->curve_Scale = std::make_shared<eng::AnimationCurve>(
        eng::AnimationCurve{{0, 1, 0, 0}, {0.3f, 1.25f, 0, 0}, {0.65f, 0.85f, 0, 0}, {1, 1, 0, 0}});
    pm->curve_MatBlink = std::make_shared<eng::AnimationCurve>(
        eng::AnimationCurve{{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.5f, 0.2f, 0, 0}, {0.75f, 1, 0, 0}, {1, 0, 0, 0}});
    return root;
}

}  // namespace ui

namespace play_templates {

// The piece: a rectangle of the level's size (set per level), a body, a circle collider and the skin slot.
eng::Node* BuildPlumora(eng::Node* parent) {
    return ui::PlumoraNode(parent, [](eng::Node* n) { return n->AddComponent<Plumora>(); });
}

}  // namespace play_templates
