/*
 * Puts one material on the images under a loaded skin and takes it off again. The caller keeps the
 * handle list between calls, and Show must run first because it fills that list.
 */
#include "play/SkinOutline.h"

#include "engine/scene/Node.h"
#include "play/SkinLoader.h"

namespace SkinOutline {

void Show(SkinLoader* slot, const eng::DrawMaterial& material, std::vector<eng::Handle<eng::Image>>& images) {
    images.clear();
    if (slot)
        for (eng::Image* img : slot->node().GetComponentsInChildren<eng::Image>(true)) images.emplace_back(img);
    // An image destroyed after it was collected leaves an empty handle, which is skipped.
    for (auto& img : images)
        if (img) img->material = material;
}

void SetStrength(float strength, eng::DrawMaterial& material, std::vector<eng::Handle<eng::Image>>& images) {
    // Changes the caller's material in place; without a kStrength parameter it is handed on
    // unchanged.
    for (auto& [key, value] : material.params)
        if (key == kStrength) value = strength;
    for (auto& img : images)
        if (img) img->material = material;
}

void Hide(std::vector<eng::Handle<eng::Image>>& images) {
    for (auto& img : images)
        if (img) img->material = eng::DrawMaterial{};
}

}  // namespace SkinOutline
