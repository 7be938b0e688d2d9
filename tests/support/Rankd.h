#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace testsupport {

// A key pair and pass phrase made by rankd --make-keys into a temporary folder, once per test program.
struct RankdKeys {
    std::filesystem::path dir, privateKey, passFile, publicXmlFile;
    std::string pass, publicXml;
};
const RankdKeys& TestRankdKeys();

// A write body signed as the game signs it: the test pass phrase and key, a fresh request key for `user`,
// the current time, and `tail` (",s=900", ",i=1", empty for none) at the token's end.
std::string SignedBody(nlohmann::ordered_json body, const std::string& tail, const std::string& user = "test-user");

// A rankd started on a free loopback port with the test keys, its control path on and its data in a
// temporary folder; stopped (SIGTERM, then SIGKILL) when the object goes.
// A loopback TCP connection from `from` (an address of 127.0.0.0/8) to `port`; -1 when it cannot be made.
int ConnectFrom(const char* from, int port);

// One POST to the rank path on a connection of its own from `from`, the whole request written in one send as
// the game's client writes a post (`extraHeaders`: whole "Name: value\r\n" lines). The reply is read even when
// rankd cut the send short: the status line's code, 0 when none came within 20 s.
int PostInOneSend(const char* from, int port, const std::string& body, const std::string& extraHeaders = {});

class RankdProcess {
public:
    explicit RankdProcess(std::vector<std::string> extraArgs = {});
    ~RankdProcess();
    RankdProcess(const RankdProcess&) = delete;
    RankdProcess& operator=(const RankdProcess&) = delete;

    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    int Pid() const { return pid_; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Points ZelmorRankHelper at this service (plain HTTP on loopback, the test pass phrase, the test key).
    void ConfigureClient() const;
    void Stop();
    // SIGKILL: nothing is shut down in order.
    void Kill();
    // Starts it again on the same store (a new port); false when it does not come up.
    bool Restart();
    const std::filesystem::path& DataDir() const { return dir_.Path(); }

    // POST /_control/<what> with a JSON body; the reply as JSON (null on failure).
    nlohmann::json Control(const std::string& what, const nlohmann::json& body = nlohmann::json::object()) const;
    // The request log: {path, body (raw text, token left out), token {time, requestkey, vv, tail}, status}.
    std::vector<nlohmann::json> Requests() const;
    // One raw POST, for replays: status code (0 when no answer).
    int RawPost(const std::string& path, const std::string& body, std::string* reply = nullptr) const;

private:
    void Start();

    TempDir dir_;
    std::vector<std::string> extraArgs_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
