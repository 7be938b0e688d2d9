#pragma once

namespace eng {

class Scene;

// Creates the systems every running scene has (tasks and posted closures, routines, tweens),
// so that their order and presence do not depend on which is used first.
void InstallCoreSystems(Scene& scene);

}  // namespace eng
