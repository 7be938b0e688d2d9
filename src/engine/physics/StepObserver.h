#pragma once

class b2Body;
class b2World;

namespace eng {

// Sees every Box2D world of the process around each of its steps, and its bodies as they are made and
// destroyed: a benchmark replays a game's physics in bare Box2D from what it sees. The game never sets
// one. Main thread; one observer at a time, not owned; null stops it.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void BodyCreated(b2World& world, b2Body& body) = 0;
    virtual void BodyDestroyed(b2World& world, b2Body& body) = 0;
    // Before Box2D steps: the world holds what the game made of it since the last step.
    virtual void BeforeStep(b2World& world, float dt) = 0;
    virtual void AfterStep(b2World& world) = 0;
    virtual void WorldDestroyed(b2World& world) = 0;

    static void Set(StepObserver* observer);
    static StepObserver* Current();
};

}  // namespace eng
