/*
 * Keeps one handle to a map prop between a set and a later get, which gives null until a prop has
 * been set.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include "level/MapPropItemBase.h"

// Remembers the map prop an editor ray hit.
class LevelEditorRayCheckMapItem : public eng::Component {
    ENG_COMPONENT(LevelEditorRayCheckMapItem)
public:
    LevelEditorRayCheckMapItem() = default;
    // The handle is copied as it stands, so a copy refers to the same prop as its source.
    LevelEditorRayCheckMapItem(const LevelEditorRayCheckMapItem& other)
        : Component(other), mapPropItemBase_(other.mapPropItemBase_) {}

    void SetMapPropItemBase(MapPropItemBase* prop) { mapPropItemBase_ = eng::Handle<MapPropItemBase>(prop); }
    MapPropItemBase* GetMapPropItemBase() const { return mapPropItemBase_.Get(); }

private:
    eng::Handle<MapPropItemBase> mapPropItemBase_;
};
