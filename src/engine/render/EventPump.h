#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace eng {

class Renderer;
class Scene;

// Turns SDL events into the frame's raw input (canvas units, y up) and the scene's pause notices.
// Mouse = finger 0, touch fingers = 1, 2, ...; Escape (and the Android back key) is Key::Escape.
// Minimise and focus loss pause the application, restore and focus gain resume it, a quit request
// pauses it before the loop ends. Each change is sent once.
class EventPump {
public:
    explicit EventPump(const Renderer* renderer) : renderer_(renderer) {}

    // Drains SDL's queue. False once quitting was asked for (the scene has been paused).
    bool Pump(Scene& scene);
    // One event (Pump's step).
    void Handle(const SDL_Event& event, Scene& scene);

    // What window events come down to.
    enum class WindowChange { Minimized, Hidden, FocusLost, Shown, Restored, FocusGained, Close };
    void OnWindow(WindowChange change, Scene& scene);
    void OnQuit(Scene& scene);

    bool QuitRequested() const { return quit_; }
    bool Paused() const { return paused_; }

private:
    void SetPaused(Scene& scene, bool paused);
    int FingerId(std::int64_t sdlFinger, bool create);

    const Renderer* renderer_;
    bool quit_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace eng
