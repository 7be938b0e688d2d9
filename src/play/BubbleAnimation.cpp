#include "play/BubbleAnimation.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/canvas/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void BubbleAnimation::Start() {
    eng::Canvas::ForceUpdateCanvases();
    oriPosition = GetNode()->GetLocalPosition();
    // Its own stream: a bubble on a popup must not move the game's seeded draws (the dropper's picks).
    std::minstd_rand dice(static_cast<std::uint32_t>(GetNode()->GetInstanceID()) * 2654435761u + 1u);
    auto draw = [&dice](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(dice); };
    speed += draw(-random, random);
    scale += draw(-0.1f * random, 0.1f * random);
}

void BubbleAnimation::Update() {
    const double t = eng::Time::realtimeSinceStartup();
    const float y = oriPosition.y + scale * static_cast<float>(std::sin(t * speed + offset));
    GetNode()->SetLocalPosition({oriPosition.x, y, oriPosition.z});
}
