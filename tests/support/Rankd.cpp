/*
 * Runs the real rankd as a child process and talks to it over loopback. The key files are made
 * once, by the first call to TestRankdKeys, and shared by every RankdProcess and by SignedBody.
 * Start learns the port from the line rankd prints, and the requests, the client configuration and
 * Running all depend on that port. ConnectFrom and PostInOneSend work on bare sockets, for tests
 * that need a chosen source address or control over how the bytes are sent.
 */
#include "TestPaths.h"
#include "support/Rankd.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Guid.h"
#include "engine/net/RsaPublicKey.h"
#include "ranking/RankServiceConfig.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"

extern char** environ;

namespace testsupport {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts args[0] as a path, without a PATH search, and returns the process id or -1. A negative
// stdoutFd leaves the child on the test's own stdout. The argv pointers borrow from args, which
// must live through the call.
int Spawn(const std::vector<std::string>& args, int stdoutFd) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

const RankdKeys& TestRankdKeys() {
    // Declared before the keys, so it is destroyed after them and the key files last as long as
    // the program's use of them.
    static TempDir dir;
    static RankdKeys keys = [] {
        RankdKeys k;
        k.dir = dir.Path();
        int pid = Spawn({PLUMORA_RANKD, "--make-keys", k.dir.string()}, -1);
        int status = 0;
        // The files exist only once rankd has ended, so the wait must come before they are read.
        if (pid > 0) waitpid(pid, &status, 0);
        k.privateKey = k.dir / "private_key.pem";
        k.passFile = k.dir / "pass_phrase.txt";
        k.publicXmlFile = k.dir / "public_key.xml";
        // Trailing newlines of the file are not part of the pass phrase and are stripped before it
        // goes into tokens.
        k.pass = ReadAll(k.passFile);
        while (!k.pass.empty() && k.pass.back() == '\n') k.pass.pop_back();
        k.publicXml = ReadAll(k.publicXmlFile);
        return k;
    }();
    return keys;
}

RankdProcess::RankdProcess(std::vector<std::string> extraArgs) : extraArgs_(std::move(extraArgs)) { Start(); }

// Leaves port_ at 0 when no listening line arrives, which is what Running reports as not started;
// pid_ may still be set then, and Stop goes by pid_.
void RankdProcess::Start() {
    const RankdKeys& keys = TestRankdKeys();
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args{PLUMORA_RANKD,
                                  "--port",
                                  "0",
                                  "--db",
                                  (dir_ / "rank.db").string(),
                                  "--key",
                                  keys.privateKey.string(),
                                  "--pass-file",
                                  keys.passFile.string(),
                                  "--control",
                                  "--idle-exit",
                                  "600"};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    pid_ = Spawn(args, fds[1]);
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // pipe when rankd dies early.
    close(fds[1]);
    // "rankd listening on 127.0.0.1:PORT (http)"; the wait only ends early on a hang.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // select changes both the set and the timeout, so they are built anew each round. The 100
        // ms slices let the loop check its deadline.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fds[0], &set);
        timeval tv{0, 100000};
        if (select(fds[0] + 1, &set, nullptr, nullptr, &tv) <= 0) continue;
        char buffer[256];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    auto colon = line.find("127.0.0.1:");
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 10);
}

RankdProcess::~RankdProcess() { Stop(); }

// Asks with SIGTERM and polls 50 times, 20 ms apart, so about one second passes before SIGKILL.
// Either way the child is reaped, and a second call does nothing because pid_ is -1.
void RankdProcess::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            port_ = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    port_ = 0;
}

void RankdProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    port_ = 0;
}

// dir_ stays, so the new process opens the same rank.db. The port is chosen anew, so a client set
// up by ConfigureClient must be configured again.
bool RankdProcess::Restart() {
    Stop();
    Start();
    return Running();
}

// The GUID and the running count keep request keys apart even for one user within one second. To
// replay a request, send the same returned body again; another call signs a new one.
std::string SignedBody(nlohmann::ordered_json body, const std::string& tail, const std::string& user) {
    static std::atomic<int> count{0};
    static const std::optional<eng::RsaPublicKey> key = eng::RsaPublicKey::FromXml(TestRankdKeys().publicXml);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string token = "key=" + TestRankdKeys().pass + ",time=" + std::to_string(now) + ",requestkey=" + user +
                              "_" + std::to_string(now) + "_" + eng::NewGuid() + "_" + std::to_string(++count) +
                              ",vv=1.0.0" + tail;
    // When the key cannot be read or the encryption fails, image2 is sent as an empty string.
    body["inputs"] = {{"image2", key ? key->EncryptOaepSha1Base64(token).value_or("") : ""}};
    return body.dump();
}

void RankdProcess::ConfigureClient() const {
    RankServiceConfig config;
    config.host = Host();
    config.plainHttp = true;
    config.passPhrase = TestRankdKeys().pass;
    ZelmorRankHelper::Configure(config);
    ZelmorRSAHelper::SetKeyOverride(TestRankdKeys().publicXml);
}

nlohmann::json RankdProcess::Control(const std::string& what, const nlohmann::json& body) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(10);
    client.set_read_timeout(60);
    auto res = client.Post(("/_control/" + what).c_str(), body.dump(), "application/json");
    // No answer or a status other than 200 gives null, while a 200 whose text is not JSON gives a
    // discarded value. Requests tests for an object, which covers both.
    if (!res || res->status != 200) return nullptr;
    return nlohmann::json::parse(res->body, nullptr, false);
}

std::vector<nlohmann::json> RankdProcess::Requests() const {
    std::vector<nlohmann::json> out;
    nlohmann::json log = Control("log");
    if (log.is_object() && log.contains("requests"))
        for (const auto& r : log["requests"]) out.push_back(r);
    return out;
}

// When no answer comes, reply is left untouched.
int RankdProcess::RawPost(const std::string& path, const std::string& body, std::string* reply) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(10);
    client.set_read_timeout(60);
    auto res = client.Post(path.c_str(), body, "application/json;charset=utf-8");
    if (!res) return 0;
    if (reply) *reply = res->body;
    return res->status;
}

// The source port stays 0, so the system picks a free one. The returned descriptor belongs to the
// caller, who must close it.
int ConnectFrom(const char* from, int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int PostInOneSend(const char* from, int port, const std::string& body, const std::string& extraHeaders) {
    const int fd = ConnectFrom(from, port);
    if (fd < 0) return 0;
    // "Connection: close" asks rankd to end the connection after its answer, which is what ends
    // the read loop below before its deadline.
    const std::string request = std::string("POST ") + ZelmorRankHelper::kRankPath +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" +
                                body;
    // A refusal may close the connection before the whole request is in: what rankd answered first is still
    // waiting to be read.
    (void)send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (!reply.starts_with("HTTP/1.1 ")) return 0;
    // The prefix checked above is 9 characters long, so "HTTP/1.1 429 ..." is read from the 4 and
    // gives 429.
    return std::atoi(reply.c_str() + 9);
}

}  // namespace testsupport
