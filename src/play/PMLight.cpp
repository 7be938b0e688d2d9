/*
 * Copies mStrength into the graphic's material on each update, finding the parameter by name.
 */
#include "play/PMLight.h"

#include "engine/canvas/Graphic.h"

void PMLight::SetFloat(eng::Graphic& graphic, const char* key, float value) {
    for (auto& [k, v] : graphic.material.params)
        if (k == key) {
            v = value;
            return;
        }
    // Reached only when no entry matched, so a key is not added twice.
    graphic.material.params.emplace_back(key, value);
}

void PMLight::Awake() {
    if (eng::Graphic* g = mLightMat.Get()) SetFloat(*g, kStrength, 0);
}

void PMLight::Update() {
    if (eng::Graphic* g = mLightMat.Get()) SetFloat(*g, kStrength, mStrength);
}
