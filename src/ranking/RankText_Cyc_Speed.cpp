/*
 * Adds a clock picture to the place colouring done by RankText_Cyc::SetColor, binding it at the
 * first tint.
 */
#include "ranking/RankText_Cyc_Speed.h"

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"

void RankText_Cyc_Speed::RemapReferences(const eng::CloneMap& map) {
    // The base call is needed because Fields here lists img_Clock alone and hides the base's list.
    RankText_Cyc::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void RankText_Cyc_Speed::TintExtras(eng::Color text) {
    if (!img_Clock) img_Clock = Finder::Bind<eng::Image>(GetNode(), "img_Clock");
    if (eng::Image* clock = img_Clock.Get()) clock->SetColor(text);
}
