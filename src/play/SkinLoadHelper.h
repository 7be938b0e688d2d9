#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the skin template pools until it is built: the start-up sequence initialises it and relies on nothing else.
class SkinLoadHelper : public SceneSingleton<SkinLoadHelper> {
    ENG_COMPONENT(SkinLoadHelper)
public:
    SkinLoadHelper() = default;
    SkinLoadHelper(const SkinLoadHelper& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
