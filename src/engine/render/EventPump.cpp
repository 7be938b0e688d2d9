/*
 * Drains SDL's event queue and turns each event into engine input or a change of application
 * state. Pointer, key and text events go to the static Input feeds, with positions converted to
 * canvas units when there is a renderer. Window and quit events become pause messages to the
 * scene, sent only when the paused state changes. The mouse is pointer 0 and touches get ids from
 * 1 up, held in a map from finger down to finger up. A quit request also makes Pump return false.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Keys without an engine counterpart give nullopt, and the caller drops them. Android's back
// button counts as Escape. Keycodes ignore Shift, so t and T both map to Key::T.
std::optional<Key> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F1:
            return Key::F1;
        case SDLK_t:
            return Key::T;
        default:
            return std::nullopt;
    }
}
}  // namespace

// The queue is emptied even after a quit event, so events queued behind it still reach Input and
// the scene.
bool EventPump::Pump(Scene& scene) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, scene);
    return !quit_;
}

void EventPump::OnWindow(WindowChange change, Scene& scene) {
    switch (change) {
        case WindowChange::Minimized:
        case WindowChange::Hidden:
        case WindowChange::FocusLost:
            SetPaused(scene, true);
            break;
        case WindowChange::Shown:
        case WindowChange::Restored:
        case WindowChange::FocusGained:
            // Once quitting, a late focus or restore event must not wake the scene again.
            if (!quit_) SetPaused(scene, false);
            break;
        case WindowChange::Close:
            OnQuit(scene);
            break;
    }
}

void EventPump::OnQuit(Scene& scene) {
    // Closing the last window can bring both a close event and SDL_QUIT; the second call changes
    // nothing, as the scene is already paused.
    SetPaused(scene, true);
    quit_ = true;
}

void EventPump::SetPaused(Scene& scene, bool paused) {
    // Minimizing a window can raise several of these events in a row; the scene hears of the first
    // only.
    if (paused_ == paused) return;
    paused_ = paused;
    scene.SendApplicationPause(paused);
}

// Gives the small id of an SDL finger, or -1 for an unknown one unless create is set.
int EventPump::FingerId(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the lowest free id; 0 is the mouse
    // The map is not ordered by id, so each raise of id restarts the scan. With ids 2 and 1 met in
    // that order, 1 is taken, then 2, and the third pass settles on 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[sdlFinger] = id;
    return id;
}

void EventPump::Handle(const SDL_Event& e, Scene& scene) {
    // SDL gives the mouse in window coordinates but touches as fractions of the window, hence two
    // conversions.
    auto toCanvas = [&](float x, float y) { return renderer_ ? renderer_->WindowToCanvas({x, y}) : Vec2{x, y}; };
    auto normToCanvas = [&](float x, float y) {
        return renderer_ ? renderer_->NormalizedToCanvas({x, y}) : Vec2{x, y};
    };
    switch (e.type) {
        case SDL_QUIT:
            OnQuit(scene);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    OnWindow(WindowChange::Minimized, scene);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    OnWindow(WindowChange::Hidden, scene);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    OnWindow(WindowChange::FocusLost, scene);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    OnWindow(WindowChange::Shown, scene);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    OnWindow(WindowChange::Restored, scene);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    OnWindow(WindowChange::FocusGained, scene);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    OnWindow(WindowChange::Close, scene);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; letting them through would
            // feed one touch twice, as pointer 0 and as a finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            Input::FeedPointerDown(0, toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                   e.button.clicks);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was fed.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            Input::FeedPointerUp(0, toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedPointerMove(0, toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            Input::FeedPointerDown(FingerId(e.tfinger.fingerId, true), normToCanvas(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id > 0) Input::FeedPointerMove(id, normToCanvas(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id > 0) Input::FeedPointerUp(id, normToCanvas(e.tfinger.x, e.tfinger.y));
            // Erased after the lookup above, which needs the entry; the id is then free for the
            // next finger.
            fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            // A held key feeds one key down, however often it repeats.
            if (e.key.repeat) break;
            if (auto k = MapKey(e.key.keysym.sym)) Input::FeedKeyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = MapKey(e.key.keysym.sym)) Input::FeedKeyUp(*k);
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace eng
