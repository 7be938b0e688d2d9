#include "ranking/RankText_Cyc_Speed.h"

#include "engine/scene/Node.h"
#include "ui/Finder.h"

void RankText_Cyc_Speed::RemapReferences(const eng::CloneMap& map) {
    RankText_Cyc::RemapReferences(map);
    img_Clock = map.Remap(img_Clock);
}

void RankText_Cyc_Speed::TintExtras(eng::Color text) {
    if (!img_Clock) img_Clock = Finder::Bind<eng::Image>(GetNode(), "img_Clock");
    if (eng::Image* clock = img_Clock.Get()) clock->SetColor(text);
}
