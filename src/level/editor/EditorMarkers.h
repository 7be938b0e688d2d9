#pragma once
#include "engine/scene/Component.h"

// Components the level editor's templates carry to mark their parts; they do nothing in this build, so that
// templates and scenes holding them still load.
class MapDataSetPanelBase : public eng::Component {
    ENG_COMPONENT(MapDataSetPanelBase)
public:
    MapDataSetPanelBase() = default;
    MapDataSetPanelBase(const MapDataSetPanelBase& other) = default;
};

class MapDataSetPanelLockRope : public MapDataSetPanelBase {
    ENG_COMPONENT(MapDataSetPanelLockRope)
public:
    MapDataSetPanelLockRope() = default;
    MapDataSetPanelLockRope(const MapDataSetPanelLockRope& other) = default;
};

class MapPropScrollviewLevel1Item : public eng::Component {
    ENG_COMPONENT(MapPropScrollviewLevel1Item)
public:
    MapPropScrollviewLevel1Item() = default;
    MapPropScrollviewLevel1Item(const MapPropScrollviewLevel1Item& other) = default;
};

class UIPropItem : public eng::Component {
    ENG_COMPONENT(UIPropItem)
public:
    UIPropItem() = default;
    UIPropItem(const UIPropItem& other) = default;
};

class PMSkinEditorComponent : public eng::Component {
    ENG_COMPONENT(PMSkinEditorComponent)
public:
    PMSkinEditorComponent() = default;
    PMSkinEditorComponent(const PMSkinEditorComponent& other) = default;
};
