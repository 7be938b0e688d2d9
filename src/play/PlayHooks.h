#pragma once
#include <string>

namespace eng {
class Node;
}

// What merge play needs of the sound manager and the window manager. Sounds and vibrations go to the sound
// manager once the start-up has made it, else straight to the engine's audio (when the sound-effect setting
// is on) and the device; the UI root is the window manager's root canvas, or without one the scene's first
// root canvas. Main thread only.
struct PlayHooks {
    // SoundManager.PlaySound2D(name, volume, loop).
    static void PlaySound2D(const std::string& name, float volume = 1, bool loop = false);
    // SoundManager.StopSound(name, fade).
    static void StopSound(const std::string& name, bool fade = true);
    // SoundManager.PlayVibrate.
    static void PlayVibrate();
    // Null when there is no canvas at all.
    static eng::Node* UIRootCanvas();
};
