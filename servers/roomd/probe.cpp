// roomd_probe: one scripted duel client, printing what it sees one line at a time, for tests across processes.
// It replays a duel's use of the room service: match at random, load, the master's start stamp, play traffic,
// the end claim and the master's verdict; then it leaves (--then leave) or stays until the link ends.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/net/EnetRoomLink.h"
#include "engine/net/RoomClient.h"

namespace {

int64_t MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class Probe;

// One box view per network object, as the game binds one component to each.
class BoxView final : public eng::NetObjectObserver {
public:
    explicit BoxView(Probe& probe) : probe_(probe) {}
    void OnSerialize(eng::SerializeStream& s, const eng::RoomMessageInfo& info) override;
    void OnRemoteCall(const std::string& method, const std::vector<eng::RoomValue>& args,
                      const eng::RoomMessageInfo& info) override;

private:
    Probe& probe_;
};

class Probe final : public eng::RoomCallbacks {
public:
    Probe(eng::RoomClient& client, int calls) : client_(client), calls_(calls) {}

    void OnConnectedToMaster() override {
        Say("CONNECTED");
        if (!matched_) client_.FindOrCreateRandomRoom();
    }
    void OnDisconnected(eng::DisconnectCause cause) override {
        Say(std::string("DISCONNECTED ") + eng::DisconnectCauseName(cause));
        done_ = true;
    }
    void OnJoinedRoom() override {
        Say("JOINED players=" + std::to_string(client_.CurrentRoom()->PlayerCount()) +
            " master=" + (client_.IsMasterClient() ? "yes" : "no"));
        if (client_.CurrentRoom()->PlayerCount() == 2) Matched();
    }
    void OnPlayerEnteredRoom(const eng::RoomPlayer& p) override {
        const eng::RoomValue* rate = p.properties.Get("matchCount");
        Say("ENTERED " + p.nickname + " matchCount=" + (rate && rate->Int() ? std::to_string(*rate->Int()) : "?"));
        client_.SetRoomOpen(false);
        Matched();
    }
    void OnPlayerLeftRoom(const eng::RoomPlayer& p) override { Say("PLAYER_LEFT " + p.nickname); }
    void OnMasterClientSwitched(const eng::RoomPlayer&) override { Say("MASTER_SWITCHED"); }
    void OnEvent(uint8_t code, const eng::RoomValue& content, int32_t sender) override {
        if (code == 1 && !otherLoaded_) {
            otherLoaded_ = true;
            if (client_.IsMasterClient()) {
                start_ = client_.ServerTimestamp() + 2000;
                client_.RaiseEvent(2, eng::RoomMap{{"onlineStartTime", eng::RoomValue(start_)}});
            }
        } else if (code == 2 && content.Map() && sender == client_.CurrentRoom()->masterActor) {
            if (const eng::RoomValue* v = content.Map()->Get("onlineStartTime"); v && v->Int()) start_ = *v->Int();
        }
    }
    void OnNetObjectCreated(eng::NetObject& o) override {
        if (!o.IsMine()) Say("OTHER_OBJECT " + o.TemplateName());
        views_.push_back(std::make_unique<BoxView>(*this));
        o.Bind(views_.back().get());
        if (o.IsMine()) own_ = &o;
    }
    void OnNetObjectDestroyed(eng::NetObject& o) override {
        if (&o == own_) own_ = nullptr;
    }
    void Serialize(eng::SerializeStream& s) {
        if (s.IsWriting())
            s.Send(eng::RoomValue(std::vector<uint8_t>{0x01, 0x07, 0x0A, 0x14, 0x05, 0x00}));
        else
            ++snapshots_;
    }
    void RemoteCall(const std::string& method, const std::vector<eng::RoomValue>& args,
                    const eng::RoomMessageInfo& info) {
        const int32_t master = client_.CurrentRoom() ? client_.CurrentRoom()->masterActor : 0;
        if (method == "OnPlumoraMerge" && args.size() == 3 && args[2].Int()) {
            if (*args[2].Int() != merges_) Say("OUT_OF_ORDER");
            ++merges_;
        } else if (method == "MakeGameOverJudge" && client_.IsMasterClient() && !judged_ && own_) {
            judged_ = true;
            own_->Call("OnGameOverJudgeResult", eng::CallTarget::AllThroughServer,
                       {eng::RoomValue(true), eng::RoomValue(int32_t{1})});
        } else if (method == "OnGameOverJudgeResult" && info.sender == master) {
            Say("VERDICT merges=" + std::to_string(merges_) + " snapshots=" + std::to_string(snapshots_));
            verdict_ = true;
        }
    }

    void Frame() {
        if (!own_ || start_ == 0 || gaming_) return;
        if (client_.ServerTimestamp() - start_ > 0) {
            gaming_ = true;
            Say("GAMING offset=" + std::to_string(static_cast<int64_t>(client_.ServerTimestamp()) - MonotonicMs()));
            client_.SetSerializationRate(3);
            for (int i = 0; i < calls_; ++i) {
                own_->Call("OnPlumoraMerge", eng::CallTarget::Others,
                           {eng::RoomValue("2"), eng::RoomValue("3"), eng::RoomValue(int32_t(i))});
            }
            playStarted_ = MonotonicMs();
        }
    }
    void Late() {
        // After a second and a half of play the non-master claims, so that snapshots have flowed.
        if (own_ && gaming_ && !claimed_ && !client_.IsMasterClient() && MonotonicMs() - playStarted_ > 1500) {
            claimed_ = true;
            own_->Call("MakeGameOverJudge", eng::CallTarget::Others,
                       {eng::RoomValue(false), eng::RoomValue(int32_t{1})});
        }
    }

    bool done_ = false;
    bool verdict_ = false;

private:
    void Matched() {
        if (matched_) return;
        matched_ = true;
        Say("MATCHED");
        client_.Instantiate("ShowBoxModel");
        client_.RaiseEvent(1, eng::RoomValue());
    }

    eng::RoomClient& client_;
    int calls_;
    bool matched_ = false, otherLoaded_ = false, gaming_ = false, claimed_ = false, judged_ = false;
    int32_t start_ = 0;
    int merges_ = 0, snapshots_ = 0;
    int64_t playStarted_ = 0;
    eng::NetObject* own_ = nullptr;
    std::vector<std::unique_ptr<BoxView>> views_;
};

void BoxView::OnSerialize(eng::SerializeStream& s, const eng::RoomMessageInfo&) { probe_.Serialize(s); }
void BoxView::OnRemoteCall(const std::string& method, const std::vector<eng::RoomValue>& args,
                           const eng::RoomMessageInfo& info) {
    probe_.RemoteCall(method, args, info);
}

// One forged ENet connect datagram (header with a sent time, then the connect command) that asks roomd for a
// new peer and never answers its reply; `connectId` makes each a new peer to ENet.
std::vector<uint8_t> ForgedConnect(uint32_t connectId) {
    std::vector<uint8_t> d;
    auto u8 = [&](uint32_t v) { d.push_back(static_cast<uint8_t>(v)); };
    auto u16 = [&](uint32_t v) { u8(v >> 8), u8(v); };
    auto u32 = [&](uint32_t v) { u16(v >> 16), u16(v); };
    u16(0x8000 | 0x0FFF);  // no peer yet, a sent time follows
    u16(0);
    u8(0x82);  // connect, acknowledge it
    u8(0xFF);
    u16(1);
    u16(0);  // outgoing peer id
    u8(0xFF), u8(0xFF);
    for (uint32_t v : {1392u, 32768u, 2u, 0u, 0u, 5000u, 2u, 2u, connectId, 0u}) u32(v);
    return d;
}

// Sends `count` forged connects from `from` to roomd, spread over `ms`; bounded in count and time.
int Flood(const std::string& from, const std::string& host, int port, int count, int ms) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    if (fd < 0 || inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
        inet_pton(AF_INET, host.c_str(), &remote.sin_addr) != 1 ||
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        Say("FLOOD_SOCKET_FAILED");
        if (fd >= 0) close(fd);
        return 2;
    }
    std::mt19937 ids(12345);
    const int64_t start = MonotonicMs();
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        // Paced so that the flood lasts `ms`: the datagram i leaves at start + ms * i / count.
        const int64_t due = start + static_cast<int64_t>(ms) * i / std::max(1, count);
        if (const int64_t now = MonotonicMs(); due > now)
            std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
        const std::vector<uint8_t> d = ForgedConnect(ids());
        if (sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&remote), sizeof remote) > 0) ++sent;
        if (i == 0) Say("FLOODING");
    }
    close(fd);
    Say("FLOODED sent=" + std::to_string(sent) + " ms=" + std::to_string(MonotonicMs() - start));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"roomd_probe: a scripted duel client of roomd"};
    eng::RoomServiceSettings settings;
    std::string then = "leave";
    std::string name = "probe";
    int seconds = 30;
    int calls = 100;
    app.add_option("--port", settings.port, "roomd's UDP port on the host")->required();
    app.add_option("--host", settings.host, "roomd's address")->capture_default_str();
    app.add_option("--name", name, "the nickname")->capture_default_str();
    app.add_option("--app-version", settings.appVersion)->capture_default_str();
    app.add_option("--timeout-ms", settings.disconnectTimeoutMs, "silence before the server counts as gone")
        ->capture_default_str();
    app.add_option("--calls", calls, "remote calls sent once playing")
        ->capture_default_str()
        ->check(CLI::Range(0, 100000));
    app.add_option("--then", then, "after the verdict: leave, or stay until the link ends")
        ->check(CLI::IsMember({"leave", "stay"}));
    app.add_option("--max-seconds", seconds, "give up after this long")
        ->capture_default_str()
        ->check(CLI::Range(1, 600));
    std::string bind;
    int floodCount = 0, floodMs = 1000;
    app.add_option("--bind", bind, "local IP address to send from (default: any)");
    app.add_option("--flood-connects", floodCount, "instead of playing: forged connect datagrams to send")
        ->check(CLI::Range(1, 200000));
    app.add_option("--flood-ms", floodMs, "how long the flood lasts")
        ->capture_default_str()
        ->check(CLI::Range(1, 60000));
    CLI11_PARSE(app, argc, argv);
    eng::Log::SetEnabled(false);
    if (floodCount > 0)
        return Flood(bind.empty() ? "127.0.0.1" : bind, settings.host, settings.port, floodCount, floodMs);

    eng::RoomClient client(settings, eng::EnetRoomLink::Factory(settings.host, static_cast<uint16_t>(settings.port),
                                                                settings.disconnectTimeoutMs, bind));
    Probe probe(client, calls);
    client.AddCallbackTarget(probe);
    client.SetNickname(name);
    client.SetCustomProperties(
        eng::RoomMap{{"matchCount", eng::RoomValue(int32_t{7})}, {"matchRate", eng::RoomValue(0.5f)}});
    if (!client.Connect()) {
        Say("CONNECT_REFUSED");
        return 2;
    }
    const int64_t deadline = MonotonicMs() + seconds * 1000;
    bool left = false;
    while (!probe.done_ && MonotonicMs() < deadline) {
        client.Service();
        probe.Frame();
        probe.Late();
        if (probe.verdict_ && then == "leave" && !left) {
            left = true;
            client.Disconnect();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!probe.done_) Say("GAVE_UP");
    return probe.done_ ? 0 : 3;
}
