#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/EnetRoomLink.h"
#include "engine/net/EnetRoomServer.h"
#include "engine/net/LoopbackRoomHub.h"
#include "engine/net/RoomClient.h"

namespace roomtest {

// Short enough for quick kill tests, long enough for a loaded machine's stalls.
inline constexpr int kTimeoutMs = 3000;
inline constexpr const char* kVersion = "1.0";

inline eng::RoomServerCore::Options ServerOptions() {
    eng::RoomServerCore::Options o;
    o.disconnectTimeoutMs = kTimeoutMs;
    o.appVersion = kVersion;
    o.maxRooms = 50;
    return o;
}

inline eng::RoomServiceSettings ClientSettings(std::string version = kVersion) {
    eng::RoomServiceSettings s;
    s.appVersion = std::move(version);
    s.connectTimeoutMs = 3000;
    s.disconnectTimeoutMs = kTimeoutMs;
    s.operationTimeoutMs = 3000;
    return s;
}

// A room service to test against: the in-process hub on a manual clock, or roomd's server over ENet on
// 127.0.0.1 serviced on a thread of its own.
class Bed {
public:
    virtual ~Bed() = default;
    virtual eng::RoomLinkFactory Links() = 0;
    // One step of time: 10 ms of the hub's clock, or a short real wait.
    virtual void Step() = 0;
    // Milliseconds one Step stands for, to turn time limits into step counts.
    virtual int StepMs() const = 0;
    // The bed's clock: the hub's, or real time.
    virtual int64_t NowMs() = 0;
    virtual void Kill(eng::RoomClient& client) = 0;
    virtual void KillServer() = 0;
};

class LoopbackBed final : public Bed {
public:
    LoopbackBed() : hub_(ServerOptions(), true) { hub_.SetConditions({20, 0, 0.0}); }
    eng::RoomLinkFactory Links() override { return hub_.LinkFactory(); }
    void Step() override { hub_.AdvanceTime(10); }
    int StepMs() const override { return 10; }
    int64_t NowMs() override { return hub_.NowMs(); }
    void Kill(eng::RoomClient& c) override { hub_.Sever(c.CurrentLink()); }
    void KillServer() override { hub_.SetServerDown(true); }
    eng::LoopbackRoomHub& Hub() { return hub_; }

private:
    eng::LoopbackRoomHub hub_;
};

class EnetBed final : public Bed {
public:
    EnetBed() {
        eng::EnetRoomServer::Options o;
        o.core = ServerOptions();
        server_ = eng::EnetRoomServer::Start(o);
        port_ = server_ ? server_->Port() : 0;
        thread_ = std::thread([this] {
            while (!stop_) server_->Service(1);
        });
    }
    ~EnetBed() override { KillServer(); }
    bool Ok() const { return port_ != 0; }
    eng::RoomLinkFactory Links() override { return eng::EnetRoomLink::Factory("127.0.0.1", port_, kTimeoutMs); }
    void Step() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
    int StepMs() const override { return 2; }
    int64_t NowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Kill(eng::RoomClient& c) override {
        if (auto* l = dynamic_cast<eng::EnetRoomLink*>(c.CurrentLink())) l->Abandon();
    }
    void KillServer() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }

private:
    std::unique_ptr<eng::EnetRoomServer> server_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace roomtest
