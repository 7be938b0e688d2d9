#pragma once
#include <functional>
#include <string>

namespace eng {
class Node;
}

// What merge play needs of the sound manager and the window manager. By default sounds and vibrations go to
// the sound manager once the start-up has made it, else straight to the engine's audio (when the sound-effect
// setting is on) and the device; the UI root is the window manager's root canvas, or without one the
// scene's first root canvas.
// Tests replace them to watch the calls. Main thread only.
struct PlayHooks {
    // SoundManager.PlaySound2D(name, volume, loop).
    static inline std::function<void(const std::string& name, float volume, bool loop)> playSound2D;
    // SoundManager.StopSound(name, fade).
    static inline std::function<void(const std::string& name, bool fade)> stopSound;
    // SoundManager.PlayVibrate.
    static inline std::function<void()> playVibrate;
    // The window manager's root canvas (where UI effects live).
    static inline std::function<eng::Node*()> uiRootCanvas;

    static void PlaySound2D(const std::string& name, float volume = 1, bool loop = false);
    static void StopSound(const std::string& name, bool fade = true);
    static void PlayVibrate();
    // Null when there is no canvas at all.
    static eng::Node* UIRootCanvas();
    static void Reset();
};
