#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class GSwitchButon;

// The pause panel's switches for music, sound effects and vibration. On its first frame each switch gets
// its actions and runs the current setting's once; every later enable only shows the settings.
class Tra_pause : public eng::Component {
    ENG_COMPONENT(Tra_pause)
public:
    static constexpr float kMusicVolume = 0.7f;

    Tra_pause() = default;
    Tra_pause(const Tra_pause&) = default;

    eng::Handle<GSwitchButon> switcher_Music;
    eng::Handle<GSwitchButon> switcher_Sound;
    eng::Handle<GSwitchButon> switcher_Shake;

    void Start() override;
    void OnEnable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.switcher_Music, s.switcher_Sound, s.switcher_Shake);
    }
};
