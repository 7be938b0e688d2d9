#pragma once
#include "engine/core/Math.h"

class Plumora;
class ICloudDroper;

// Told of every drop by the dropper it is added to. `localPos` is the x and y of the dropped object's
// local position in the box container.
class IPMDropHandler {
public:
    virtual ~IPMDropHandler() = default;

    virtual void OnPMDrop(Plumora* pm, eng::Vec3 worldPos, eng::Vec2 localPos) = 0;
    virtual void OnCustomPMDrop(ICloudDroper* droper, eng::Vec3 worldPos, eng::Vec2 localPos) = 0;
};
