#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace eng {

// One client's link to the room service, as RoomClient drives it from the main thread. Channel 0 is
// reliable and ordered, channel 1 unreliable and sequenced.
class RoomLink {
public:
    struct Incoming {
        enum class Kind { Connected, Data, Closed };
        Kind kind = Kind::Data;
        int channel = 0;
        std::vector<uint8_t> data;
        bool timedOut = false;
    };

    virtual ~RoomLink() = default;
    // Starts connecting; false when refused at once (nothing follows then).
    virtual bool Open() = 0;
    virtual void Send(int channel, std::span<const uint8_t> bytes) = 0;
    // Everything that arrived since the last poll, in order.
    virtual void Poll(std::vector<Incoming>& out) = 0;
    // Ends the link after what was sent; no Closed follows.
    virtual void Close() = 0;
    // The link's monotonic milliseconds, for timeouts and the clock estimate.
    virtual int64_t NowMs() = 0;
    // The server's time read directly, where client and server share a process (loopback).
    virtual std::optional<int32_t> SharedServerTime() { return std::nullopt; }
};

using RoomLinkFactory = std::function<std::unique_ptr<RoomLink>()>;

}  // namespace eng
