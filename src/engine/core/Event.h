#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Identity of a handler, for remove-by-identity: the target object and which of its handlers.
struct HandlerKey {
    const void* target = nullptr;
    std::uintptr_t id = 0;
    friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

template <class C, class M>
HandlerKey KeyOf(const C* target, M C::*method) {
    std::uintptr_t id = 0;
    // Member pointers are not hashable; their first bytes tell apart the methods of one class.
    std::memcpy(&id, &method, sizeof(id) < sizeof(method) ? sizeof(id) : sizeof(method));
    return {target, id};
}

// Removes its handler when destroyed. Move-only; belongs to the subscriber.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    Subscription(Subscription&& o) noexcept : release_(std::exchange(o.release_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Release();
            release_ = std::exchange(o.release_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }

    void Release() {
        if (release_) std::exchange(release_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

// Multicast callback. Handlers run in add order over a snapshot: a handler added during an invoke
// waits for the next one, a handler removed during an invoke is not called if it was not reached yet.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& e : state_->entries) e->removed = true;
        state_->entries.clear();
    }

    // Anonymous handler, released by the returned token.
    [[nodiscard]] Subscription Subscribe(Handler fn) {
        auto entry = Push({}, std::move(fn));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, entry] {
            if (auto s = weak.lock()) Erase(*s, entry);
        });
    }

    // Handler with an identity; adding the same key again adds a second call, as with C# delegates.
    void Add(HandlerKey key, Handler fn) { Push(key, std::move(fn)); }
    template <class C, class M>
    void Add(C* target, M C::*method) {
        Add(KeyOf(target, method), [target, method](Args... a) { (target->*method)(a...); });
    }

    // Removes the last handler added under the key.
    void Remove(HandlerKey key) {
        auto& v = state_->entries;
        for (auto it = v.rbegin(); it != v.rend(); ++it) {
            if (!(*it)->removed && (*it)->key == key && key.target != nullptr) {
                auto entry = *it;
                Erase(*state_, entry);
                return;
            }
        }
    }
    template <class C, class M>
    void Remove(C* target, M C::*method) {
        Remove(KeyOf(target, method));
    }

    void Clear() {
        for (auto& e : state_->entries) e->removed = true;
        if (state_->invoking > 0)
            state_->erasePending = true;
        else
            state_->entries.clear();
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : state_->entries) n += !e->removed;
        return n;
    }

    // Walks the handlers in place rather than over a copy (an event fired every frame allocates nothing):
    // removals during an invoke only mark their entry, and entries added during it lie past the end it took.
    void Invoke(Args... args) const {
        if (state_->entries.empty()) return;
        std::shared_ptr<State> keepAlive = state_;
        State& s = *keepAlive;
        const std::size_t end = s.entries.size();
        struct Depth {
            State& s;
            explicit Depth(State& state) : s(state) { ++s.invoking; }
            ~Depth() {
                if (--s.invoking == 0 && s.erasePending) {
                    s.erasePending = false;
                    std::erase_if(s.entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
                }
            }
        } depth(s);
        for (std::size_t i = 0; i < end && i < s.entries.size(); ++i) {
            std::shared_ptr<Entry> e = s.entries[i];
            if (!e->removed) e->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        HandlerKey key;
        Handler fn;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int invoking = 0;           // nested invokes under way
        bool erasePending = false;  // removed entries left in place until the outermost invoke ends
    };

    std::shared_ptr<Entry> Push(HandlerKey key, Handler fn) {
        auto e = std::make_shared<Entry>(Entry{key, std::move(fn)});
        state_->entries.push_back(e);
        return e;
    }
    static void Erase(State& s, const std::shared_ptr<Entry>& entry) {
        entry->removed = true;
        if (s.invoking > 0)
            s.erasePending = true;
        else
            std::erase(s.entries, entry);
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
