#include "engine/input/Input.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {
// A few fingers at most: sorted flat lists that keep their storage from frame to frame.
template <class V>
struct ByFinger {
    std::vector<std::pair<int, V>> items;
    V* Find(int id) {
        auto it = std::lower_bound(items.begin(), items.end(), id, [](const auto& p, int k) { return p.first < k; });
        return it != items.end() && it->first == id ? &it->second : nullptr;
    }
    V& operator[](int id) {
        auto it = std::lower_bound(items.begin(), items.end(), id, [](const auto& p, int k) { return p.first < k; });
        if (it == items.end() || it->first != id) it = items.insert(it, {id, V{}});
        return it->second;
    }
    void Erase(int id) {
        std::erase_if(items, [id](const auto& p) { return p.first == id; });
    }
};

struct Fingers {
    std::vector<int> ids;
    bool Has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    void Add(int id) {
        if (!Has(id)) ids.push_back(id);
    }
};

struct State {
    std::vector<Input::PointerEvent> fed, frame;
    std::vector<Touch> touches;
    ByFinger<Vec2> down;                          // finger -> last position
    ByFinger<Touch> now;                          // BeginFrame's touches by finger
    Fingers began, ended, deferred;               // BeginFrame's fingers by what they did this frame
    std::vector<Input::PointerEvent> touchCarry;  // events the touch list shows a frame later
    std::vector<Input::PointerEvent> events;      // BeginFrame's working list
    std::set<Key> held, keyDownFed, keyUpFed, keyDownFrame;
    std::string textFed, textFrame;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::FeedPointerDown(int id, Vec2 p, int taps) { S().fed.push_back({PointerEvent::Type::Down, id, p, taps}); }
void Input::FeedPointerMove(int id, Vec2 p) { S().fed.push_back({PointerEvent::Type::Move, id, p, 1}); }
void Input::FeedPointerUp(int id, Vec2 p) { S().fed.push_back({PointerEvent::Type::Up, id, p, 1}); }
void Input::FeedKeyDown(Key k) { S().keyDownFed.insert(k); }
void Input::FeedKeyUp(Key k) { S().keyUpFed.insert(k); }
void Input::FeedText(const std::string& utf8) { S().textFed += utf8; }

const std::vector<Touch>& Input::Touches() { return S().touches; }
bool Input::GetKeyDown(Key k) { return S().keyDownFrame.count(k) > 0; }
bool Input::GetKey(Key k) { return S().held.count(k) > 0; }
const std::string& Input::TextThisFrame() { return S().textFrame; }
const std::vector<Input::PointerEvent>& Input::PointerEventsThisFrame() { return S().frame; }

void Input::BeginFrame() {
    State& s = S();
    // Swapped, not moved: each buffer keeps its storage for the next frame's input.
    s.frame.swap(s.fed);
    s.fed.clear();
    s.textFrame.swap(s.textFed);
    s.textFed.clear();
    s.keyDownFrame = std::move(s.keyDownFed);
    s.keyDownFed.clear();
    for (Key k : s.keyDownFrame) s.held.insert(k);
    for (Key k : s.keyUpFed) s.held.erase(k);
    s.keyUpFed.clear();

    // Touches: one entry per finger that was down during the frame, with its last phase.
    auto& now = s.now;
    now.items.clear();
    for (auto& [id, pos] : s.down.items) now[id] = Touch{id, TouchPhase::Stationary, pos, {0, 0}, 1};
    // A finger changes phase at most once a frame in the touch list: a quick click that presses and lifts
    // within one frame shows its press now and its lift in the next frame, so per-frame readers see a tap.
    std::vector<PointerEvent>& events = s.events;
    events.clear();
    events.swap(s.touchCarry);
    events.insert(events.end(), s.frame.begin(), s.frame.end());
    Fingers& began = s.began;
    Fingers& ended = s.ended;
    Fingers& deferred = s.deferred;
    began.ids.clear();
    ended.ids.clear();
    deferred.ids.clear();
    for (auto& e : events) {
        const int id = e.fingerId;
        const bool late = deferred.Has(id) || (e.type == PointerEvent::Type::Up && began.Has(id)) ||
                          (e.type == PointerEvent::Type::Down && ended.Has(id));
        if (late) {
            deferred.Add(id);
            s.touchCarry.push_back(e);
            continue;
        }
        if (e.type == PointerEvent::Type::Move && ended.Has(id)) continue;
        Touch& t = now[e.fingerId];
        t.fingerId = e.fingerId;
        switch (e.type) {
            case PointerEvent::Type::Down:
                t = Touch{e.fingerId, TouchPhase::Began, e.position, {0, 0}, e.tapCount};
                s.down[e.fingerId] = e.position;
                began.Add(id);
                break;
            case PointerEvent::Type::Move:
                if (!s.down.Find(e.fingerId)) {
                    now.Erase(e.fingerId);
                    break;
                }
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                s.down[e.fingerId] = e.position;
                break;
            case PointerEvent::Type::Up:
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                t.phase = TouchPhase::Ended;
                s.down.Erase(e.fingerId);
                ended.Add(id);
                break;
        }
    }
    s.touches.clear();
    for (auto& [id, t] : now.items) s.touches.push_back(t);
}

void Input::Reset() { S() = State{}; }

}  // namespace eng
