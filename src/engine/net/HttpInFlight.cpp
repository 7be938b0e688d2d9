/*
 * Keeps one process-wide count of held tickets behind a mutex. Begin raises it, releasing a ticket
 * lowers it, and WaitUntilNone sleeps until it reaches zero.
 */
#include "engine/net/HttpInFlight.h"

#include <condition_variable>
#include <mutex>

namespace eng {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};

// Never destroyed: the default client's worker releases its tickets during static destruction.
State& Shared() {
    static State* state = new State;
    return *state;
}

}  // namespace

int HttpInFlight::Count() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.count;
}

bool HttpInFlight::WaitUntilNone(std::chrono::steady_clock::duration bound) {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    // The condition is tested before sleeping, so a count of zero returns at once; on a timeout
    // the result is the condition's last value.
    return s.none.wait_for(lock, bound, [&] { return s.count == 0; });
}

HttpInFlight::Ticket HttpInFlight::Begin() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    ++s.count;
    Ticket ticket;
    ticket.held_ = true;
    return ticket;
}

// Gives up its own ticket first, then takes over the other's without touching the count: assigning
// one held ticket over another takes it from 2 to 1.
HttpInFlight::Ticket& HttpInFlight::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        Release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

void HttpInFlight::Ticket::Release() {
    if (!held_) return;
    // Cleared first, so the destructor after an explicit Release does not count down twice.
    held_ = false;
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (--s.count == 0) s.none.notify_all();
}

}  // namespace eng
