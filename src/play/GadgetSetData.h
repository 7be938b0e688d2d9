#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cfg {
class GadgetData;
}
class IPlumoraCreater;
class ICloudController;
class MainGameBG;

// What a host hands each of its gadgets: where the box, its walls, its dropper and its backdrop are.
// A plain record, copied into the gadget and into the overlays it opens. The two interfaces are owned by
// scene objects; their *Object handles tell whether those are still alive.
struct GadgetSetData {
    eng::Handle<eng::RectTransform> safearea;
    // The box container, parent of the pieces in the box.
    eng::Handle<eng::RectTransform> pmParent;
    const cfg::GadgetData* GadgetData = nullptr;
    // The play area for the overlays: x, y the world centre between the walls and between the dead height
    // and the bottom; width and height in the window's local space (canvas units).
    eng::Rect maskRect{};
    eng::Handle<eng::Node> buttonTrans;
    IPlumoraCreater* plumoraCreater = nullptr;
    eng::Handle<eng::Component> plumoraCreaterObject;
    ICloudController* cloudController = nullptr;
    eng::Handle<eng::Component> cloudControllerObject;
    eng::Handle<::MainGameBG> mainGameBG;
    // The transform that carries the box walls.
    eng::Handle<eng::Node> containerCollider;

    IPlumoraCreater* Creater() const { return plumoraCreaterObject ? plumoraCreater : nullptr; }
    ICloudController* Controller() const { return cloudControllerObject ? cloudController : nullptr; }
};
