#pragma once
#include "engine/core/Math.h"

// Level and world position of one piece; the field names are the keys of each piece of a saved box.
struct FruitData {
    int fruitLevel = 1;
    float posx = 0;
    float posy = 0;

    void SetData(int level, eng::Vec3 pos) {
        fruitLevel = level;
        posx = pos.x;
        posy = pos.y;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("fruitLevel", s.fruitLevel);
        v("posx", s.posx);
        v("posy", s.posy);
    }
};
