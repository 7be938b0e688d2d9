/*
 * Copies circles into a fixed set of slots and shows them in two places, the image's material
 * parameters and its ring children. With an image set, each call goes over all slots, so one that
 * is no longer used is zeroed in the material and its ring hidden.
 */
#include "play/CusPosCircleCtr.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

void CusPosCircleCtr::ResetPositions(const std::vector<Circle>& values) {
    // With 4 slots and 2 values, slots 2 and 3 become zero; an empty list clears them all, which
    // is how Stop works.
    for (size_t i = 0; i < arrayValues.size(); ++i) arrayValues[i] = i < values.size() ? values[i] : Circle{};
    ResetPositions();
}

void CusPosCircleCtr::ResetPositions() {
    eng::Image* image = img.Get();
    if (!image) return;
    // The material gets the slots as "_MyArray[i].x" .. ".w" and their count as "_ArraySize".
    auto& params = image->material.params;
    // Without this the entries appended below would pile up from call to call. It drops all the
    // material's parameters, not just the slots.
    params.clear();
    for (size_t i = 0; i < arrayValues.size(); ++i) {
        const Circle v = arrayValues[i];
        const std::string slot = eng::Format("_MyArray[{0}].", i);
        params.emplace_back(slot + "x", v.x);
        params.emplace_back(slot + "y", v.y);
        params.emplace_back(slot + "z", v.radius);
        params.emplace_back(slot + "w", v.weight);
    }
    params.emplace_back(kArraySize, static_cast<float>(arrayValues.size()));
    for (size_t i = 0; i < arrayValues.size(); ++i) {
        eng::Node* ring = image->node().FindChild(eng::Format("circle{0}", i));
        if (!ring) continue;
        const Circle v = arrayValues[i];
        ring->SetActive(v.weight > 0);
        if (v.weight <= 0) continue;
        ring->SetLocalPosition({v.x, v.y, 0});
        // The size is a full width and height, hence twice the radius: 50 gives 100 by 100.
        if (auto* rect = ring->GetComponent<eng::RectTransform>()) rect->SetSizeDelta({v.radius * 2, v.radius * 2});
    }
}

void CusPosCircleCtr::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
