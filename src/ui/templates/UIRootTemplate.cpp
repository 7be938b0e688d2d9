#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "ui/UIAdaptor.h"
#include "ui/templates/UITemplates.h"

namespace ui {

// "UI Root": the UI camera object and the root canvas (the first child with a canvas), scaled from the
// 1080x1920 reference. Layer roots are added under the canvas by the window manager.
eng::Node* BuildUIRoot(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("UI Root", parent);
    eng::Node::Create("UICamera", root);
    eng::Node* canvasNode = eng::Node::Create("Canvas", root);
    canvasNode->AddComponent<eng::RectTransform>();
    canvasNode->AddComponent<eng::Canvas>();
    auto* scaler = canvasNode->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    // Narrower screens than the reference fit the width, wider ones the height, so nothing falls off.
    canvasNode->AddComponent<UIAdaptor>();
    canvasNode->AddComponent<eng::GraphicRaycaster>();
    return root;
}

}  // namespace ui
