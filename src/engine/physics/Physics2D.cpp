/*
 * Looks up the current scene's physics system anew on each call.
 */
#include "engine/physics/Physics2D.h"

#include "engine/scene/Scene.h"

namespace eng {

PhysicsSystem& Physics2D::System() { return Scene::Current().GetSystem<PhysicsSystem>(); }

}  // namespace eng
