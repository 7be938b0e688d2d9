#include "play/BubbleAnimation.h"

#include <cmath>

#include "app/Utils.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void BubbleAnimation::Start() {
    eng::Canvas::ForceUpdateCanvases();
    oriPosition = GetNode()->GetLocalPosition();
    speed += Utils::GetRandom(-random, random);
    scale += Utils::GetRandom(-0.1f * random, 0.1f * random);
}

void BubbleAnimation::Update() {
    const double t = eng::Time::realtimeSinceStartup();
    const float y = oriPosition.y + scale * static_cast<float>(std::sin(t * speed + offset));
    GetNode()->SetLocalPosition({oriPosition.x, y, oriPosition.z});
}
