/*
 * Forwards to whichever scene is current at the moment of the call, so Time keeps no state of its
 * own. The fixed step is the exception: it is a constant and needs no current scene.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Scene.h"

namespace eng {

float Time::deltaTime() { return Scene::Current().deltaTime; }
float Time::unscaledDeltaTime() { return Scene::Current().unscaledDeltaTime; }
float Time::time() { return Scene::Current().time; }
float Time::unscaledTime() { return Scene::Current().unscaledTime; }
double Time::realtimeSinceStartup() { return Scene::Current().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return Scene::kFixedDeltaTime; }
float Time::timeScale() { return Scene::Current().timeScale; }
// Negative scales are stored as 0, so -0.5 stops game time instead of reversing it.
void Time::SetTimeScale(float scale) { Scene::Current().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Scene::Current().frameCount; }
int Time::targetFrameRate() { return Scene::Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Scene::Current().targetFrameRate = fps; }
bool Time::inFixedStep() { return Scene::Current().inFixedStep; }

}  // namespace eng
