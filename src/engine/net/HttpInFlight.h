#pragma once
#include <chrono>

namespace eng {

// The HTTP exchanges a transport has taken on and not yet posted the reply of to the main thread,
// process-wide. A headless run holds its next frame on this, so what it sees depends on what the other
// side said, never on how fast it said it. Any thread.
class HttpInFlight {
public:
    static int Count();
    // Blocks until none is out or `bound` has passed; true when none is out.
    static bool WaitUntilNone(std::chrono::steady_clock::duration bound);

    // One exchange out, from Begin until Release (after its reply is posted) or destruction, whichever
    // comes first, so a dropped transfer cannot leave the count behind. A default one holds nothing.
    class Ticket {
    public:
        Ticket() = default;
        ~Ticket() { Release(); }
        Ticket(Ticket&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        void Release();

    private:
        friend class HttpInFlight;
        bool held_ = false;
    };
    // The transport takes on an exchange.
    static Ticket Begin();
};

}  // namespace eng
