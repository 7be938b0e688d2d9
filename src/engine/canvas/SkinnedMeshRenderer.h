#pragma once
#include <memory>

#include "engine/canvas/ICanvasDrawable.h"
#include "engine/scene/Component.h"

namespace eng {

struct Mesh;
struct Material;

// Draws a mesh on its canvas in the node's world transform, with the material's texture, its tint over the
// vertex colours and its blend mode. Nothing is drawn while either is missing. There are no bones: the
// mesh is drawn as it is stored, moved only with its node.
class SkinnedMeshRenderer final : public Component, public ICanvasDrawable {
    ENG_COMPONENT(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() = default;

    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Material> material;

    void DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const override;
};

}  // namespace eng
