#pragma once
#include "app/SceneSingleton.h"
#include "engine/net/RoomCallbacksComponent.h"

// The scene singleton that also receives the room client's callbacks (the duel manager): the callbacks
// come first, then Awake, OnDestroy and OnInit. It behaves as SceneSingleton except that Instance does not
// check whether the game is running.
template <class T>
class RumonetSingleton : public SceneSingleton<T, eng::RoomCallbacksComponent> {
    using Base = SceneSingleton<T, eng::RoomCallbacksComponent>;

public:
    static T* Instance() { return Base::Create(false); }

protected:
    RumonetSingleton() = default;
    RumonetSingleton(const RumonetSingleton& other) : Base(other) {}
};
