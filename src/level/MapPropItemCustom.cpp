/*
 * Deactivates the prop before handing it back to its pool.
 */
#include "level/MapPropItemCustom.h"

#include "engine/scene/Node.h"
#include "level/MapPropLoadHelper.h"

void MapPropItemCustom::Recycle() {
    node().SetActive(false);
    MapPropLoadHelper::Instance()->RecycleObj(this);
}
