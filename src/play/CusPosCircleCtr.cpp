#include "play/CusPosCircleCtr.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"

void CusPosCircleCtr::ResetPositions(const std::vector<Circle>& values) {
    for (size_t i = 0; i < arrayValues.size(); ++i) arrayValues[i] = i < values.size() ? values[i] : Circle{};
    ResetPositions();
}

void CusPosCircleCtr::ResetPositions() {
    eng::Image* image = img.Get();
    if (!image) return;
    for (size_t i = 0; i < arrayValues.size(); ++i) {
        eng::Node* ring = image->node().FindChild(eng::Format("circle{0}", i));
        if (!ring) continue;
        const Circle v = arrayValues[i];
        ring->SetActive(v.weight > 0);
        if (v.weight <= 0) continue;
        ring->SetLocalPosition({v.x, v.y, 0});
        if (auto* rect = ring->GetComponent<eng::RectTransform>()) rect->SetSizeDelta({v.radius * 2, v.radius * 2});
    }
}

void CusPosCircleCtr::RemapReferences(const eng::CloneMap& map) { img = map.Remap(img); }
