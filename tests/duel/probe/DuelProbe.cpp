// duel_probe: the game started headless in a temporary folder, its real duel manager matched at random over
// roomd (ENet on 127.0.0.1), printing what it sees one line at a time for tests across processes. The
// duel window opens as in the game and plays its part (the idle drop, the win by Leave).
// An honest probe loads after --load-delay-ms and may claim its own loss at --claim-after-ms of duel time;
// a cheating probe (--cheat) sends false claims, a foreign verdict and start time, inflated bonus time,
// malformed and unknown calls and a bounded flood, and never claims its time-out.
// With --windows the probe plays through the real windows instead: the home window's duel button, the mode
// chooser (random, create or join by --room), the gadget setup, the matchmaking panel's countdown, the duel
// window and the result window, whose collect leads home with the chooser open again.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "duel/AIGameEvent.h"
#include "duel/OnlineMatch_Rand.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_ItemSetup.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/PlumoraImage.h"
#include "duel/PlumoraOnline.h"
#include "duel/RoomEvent.h"
#include "duel/ShowBoxModel.h"
#include "duel/ShowBoxView.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/net/EnetRoomLink.h"
#include "engine/net/RoomClient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "home/HomeEntries.h"
#include "home/Panel_EditName.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/GadgetButton.h"
#include "play/Panel_Gadget_Shake.h"
#include "play/ShowGadgetBase.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankServiceConfig.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace {

constexpr int kShakeGadget = 60002, kShakeItem = 2;
// Wire units per second under which an own piece counts as at rest, how long the own box has to stay so
// (several snapshot periods, all sent while it rested), and how long the copy of the other box has to stay
// unmoved once the other's rest is known (longer than a snapshot period and the copy's glide).
constexpr float kStillSpeed = 5;
constexpr int kOwnRestMs = 1000;
constexpr int kMirrorRestMs = 800;
constexpr std::size_t kRestPieces = 3;

struct Options {
    eng::RoomServiceSettings settings;
    std::string name = "probe";
    int loadDelayMs = 0;
    int claimAfterMs = -1;
    // The claim also waits for this file: the test makes it once both sides have said what it waits for.
    std::string claimFile;
    // The search waits for this file (when given).
    std::string searchFile;
    int duelSeconds = 0;
    int bonusSeconds = 0;
    bool cheat = false;
    // One way of cheating instead of the whole battery: top (a top piece no merge made, and the win claimed),
    // bonus (a merge notice sent again), drop (a level the dropper never gives), verdict (the master: its win
    // over the other's line; the other side: the master's line claimed), flood (calls over the service's
    // message rate). Each once the other side has said that it plays.
    std::string forge;
    int floodCalls = 300;
    std::string bind;  // the local address the probe sends from
    int maxSeconds = 40;
    std::string windows;  // "rand", "create" or "join": play through the windows
    std::string room;     // the number a joining probe types
    int rankPort = 0;
    std::string rankKeys;  // the test rankd's key folder: pass_phrase.txt and public_key.xml
    // In the windows' duel: drops, a shake, and from --shot-at-ms the own pile's rests ("PILE own" each time
    // its pieces change and rest again); the picture and the "PILE mirror" line once the copy shows the
    // other's rest, which the test passes on in --other-pile-file (the other's last "PILE own" line).
    int drops = 0;
    int dropEveryMs = 500;
    std::string shot;
    int shotAtMs = -1;
    int shakeAtMs = -1;
    std::string otherPileFile;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The test fixture's start-up outside a test: StartupTest already gives a headless game in a temp folder.
class ProbeGame final : public startuptest::StartupTest {
public:
    explicit ProbeGame(Options o) : o_(std::move(o)) {}
    void TestBody() override {}
    int Run();

private:
    void Frame(float dt) {
        eng::testing::Frames(1, dt);
        for (; printed_ < logs.size(); ++printed_) Say("LOG " + logs[printed_].second);
    }
    void Cheat(PMRumoMgr& m);
    int RunWindows();
    // The drops, the picture and the shake of a windows duel, once a frame.
    void PlayDuel(PMRumoMgr& m);
    void Shoot();

    int dropped_ = 0;
    int64_t lastDropAt_ = -1;
    bool shot_ = false, shaken_ = false, shakePressed_ = false, replaySeen_ = false;
    // Since when (duel ms) the own box rests, and the pieces of its last rest told.
    int64_t ownStillSince_ = -1;
    std::string toldPieces_;
    // The copy's last movement (duel ms) and where its pieces were; the other's rest as last read.
    int64_t mirrorMovedAt_ = 0;
    std::map<std::string, std::pair<float, float>> lastMirror_;
    std::string otherRest_;

    Options o_;
    std::size_t printed_ = 0;
};

int ProbeGame::Run() {
    Build(true);
    if (RunStartup() <= 0 || !app->Finished()) {
        Say("STARTUP_FAILED " + app->FailedReason());
        return 2;
    }
    GlobalDataManager::Instance()->UserName(o_.name);
    // A probe plays people: on a loaded machine its partner can start later than the computer opponent's wait.
    AIGameEvent::OnMatchEnter = nullptr;
    PMRumoMgr* m = PMRumoMgr::Instance();
    const auto& s = o_.settings;
    m->UseRoomClient(std::make_unique<eng::RoomClient>(
        s, eng::EnetRoomLink::Factory(s.host, static_cast<uint16_t>(s.port), s.disconnectTimeoutMs, o_.bind)));
    if (o_.rankPort > 0) {
        RankServiceConfig config;
        config.host = "127.0.0.1:" + std::to_string(o_.rankPort);
        config.plainHttp = true;
        config.passPhrase = ReadText(o_.rankKeys + "/pass_phrase.txt");
        ZelmorRankHelper::Configure(config);
        ZelmorRSAHelper::SetKeyOverride(ReadText(o_.rankKeys + "/public_key.xml"));
    }
    if (!o_.windows.empty()) return RunWindows();
    m->CreateRoomType(ZelmorCreateRoomType::Rand);
    m->PlayerRoomIdentity(PvpPlayerRoomIdentity::Rand);
    (void)m->EnterGame();
    if (!o_.searchFile.empty()) {
        // Started and waiting: the search begins once the test has seen the other side in its room.
        Say("READY");
        for (const int64_t until = WallMs() + o_.maxSeconds * 1000; !std::filesystem::exists(o_.searchFile);) {
            if (WallMs() > until) {
                Say("GAVE_UP");
                return 3;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame(0.005f);
        }
    }
    m->SearchPvp();
    // The duel window, shown here as in the game, ends the duel by Leave when the other player goes.
    auto otherLeft = RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([] { Say("OTHER_LEFT"); });

    const int64_t deadline = WallMs() + o_.maxSeconds * 1000;
    int64_t last = WallMs(), loadAt = -1, verdictAt = -1;
    bool inRoom = false, matched = false, gaming = false, claimed = false, left = false, noContest = false;
    bool flooded = false, announce = false, cheatWhenHeard = false, otherPlays = false;
    // The service clock as the frame before this one began, and once the agreed start was first known.
    int64_t prevFrameBegan = -1, frameBegan = -1, startKnownAt = -1;
    eng::Subscription heard;
    while (WallMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int64_t now = WallMs();
        eng::RoomClient* c = m->Client();
        prevFrameBegan = frameBegan;
        frameBegan = c->ServerTimestamp();
        // Frames take the wall clock's steps, so the duel clock and the handshake's time-out run in real time.
        Frame(static_cast<float>(now - last) / 1000.f);
        last = now;
        if (startKnownAt < 0 && m->ServiceClock().onlineStartTime != 0) startKnownAt = c->ServerTimestamp();
        if (!inRoom && c->InRoom()) {
            inRoom = true;
            Say(std::string("IN_ROOM master=") + (m->IsMasterClient() ? "yes" : "no"));
        }
        if (!matched && m->PvpState() == ZelmorPvpState::AlreadyMatch) {
            matched = true;
            Say(std::string("MATCHED master=") + (m->IsMasterClient() ? "yes" : "no"));
            loadAt = now + o_.loadDelayMs;
        }
        if (loadAt >= 0 && now >= loadAt) {
            loadAt = -1;
            Say("LOADING");
            m->LoadGame();
        }
        if (!gaming && m->PvpState() == ZelmorPvpState::Gaming) {
            gaming = true;
            // As the own merges would earn them: top-level merges until at least that many.
            while (m->OwnBonusSeconds() < o_.bonusSeconds && m->Rules().BonusSeconds(m->Rules().topLevel) > 0)
                m->AddOwnMerge(m->Rules().topLevel);
            Say("GAMING start=" + std::to_string(m->ServiceClock().onlineStartTime) +
                " stamp=" + std::to_string(c->ServerTimestamp()) + " prev=" + std::to_string(prevFrameBegan) +
                " known=" + std::to_string(startKnownAt));
            if (!o_.forge.empty() || o_.cheat) {
                // A cheat waits for the other side to say it plays (its first drop, which may come before this
                // side's own start and then shows in the copy): earlier, a claim would reach a judge that does
                // not play yet.
                cheatWhenHeard = true;
                heard = m->OtherSide().PlumoraGenerate.Subscribe(
                    [&otherPlays](const PlumoraData&, bool) { otherPlays = true; });
            } else {
                // An honest side drops one piece at the start, so the other hears that it plays.
                announce = true;
            }
        }
        if (cheatWhenHeard && !otherPlays) {
            auto* w = UIManager::Instance()->GetWindow<Panel_MainGameOnline>();
            ShowBoxView* copy = w ? w->showBoxView.Get() : nullptr;
            otherPlays = copy && !copy->GetPMImgs().empty();
        }
        if (cheatWhenHeard && otherPlays && !flooded && m->PvpState() == ZelmorPvpState::Gaming) {
            flooded = true;
            Cheat(*m);
        }
        if (announce && m->PvpState() == ZelmorPvpState::Gaming) {
            auto* w = UIManager::Instance()->GetWindow<Panel_MainGameOnline>();
            if (w && w->cloud && w->cloud->DropPM()) announce = false;
        }
        if (gaming && !noContest && m->EndedWithoutResult()) {
            noContest = true;
            if (verdictAt < 0) verdictAt = now;
            Say(std::string("NO_CONTEST master=") + (m->IsMasterClient() ? "yes" : "no") +
                " online=" + std::to_string(static_cast<int>(m->OnlineState())));
        }
        if (gaming && !claimed && o_.claimAfterMs >= 0 && m->GameTime() >= o_.claimAfterMs &&
            m->PvpState() == ZelmorPvpState::Gaming) {
            claimed = true;
            Say("CLAIMED");
            m->OwnSide().GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
        }
        const GameOnlineState online = m->OnlineState();
        if (verdictAt < 0 && gaming &&
            (online == GameOnlineState::onlinewin || online == GameOnlineState::onlinelose)) {
            verdictAt = now;
            const bool win = online == GameOnlineState::onlinewin;
            Say(std::string("VERDICT local=") + (win ? "win" : "lose") +
                " type=" + std::to_string(static_cast<int>(GameMediation::m_GameWinType())) +
                " judged=" + (m->IsJudged() ? "yes" : "no"));
        }
        // The other side gets a second to apply the same verdict before this one leaves.
        if (verdictAt >= 0 && !left && now - verdictAt > 1000) {
            left = true;
            m->LeaveGame(false);
        }
        if (gaming && verdictAt < 0 && c->State() == eng::RoomClientState::Disconnected) {
            Say("LINK_LOST");
            m->UseRoomClient(nullptr);
            return 0;
        }
        if (left && c->State() == eng::RoomClientState::Disconnected && now - verdictAt > 1500) {
            Say("EXIT");
            m->UseRoomClient(nullptr);
            return 0;
        }
    }
    Say("GAVE_UP");
    m->UseRoomClient(nullptr);
    return 3;
}

// Presses a button of a shown window by name, as a tap would (through the window's click gate).
template <class W>
bool Press(const std::string& name) {
    UIManager* ui = UIManager::Instance();
    W* w = ui ? ui->GetWindow<W>() : nullptr;
    eng::Node* node = w && w->IsShown() ? w->GetNode()->DeepFind(name) : nullptr;
    eng::Button* button = node ? node->GetComponent<eng::Button>() : nullptr;
    // Once the tap guard is open; another try next frame otherwise.
    if (!button || BaseWindow::touchQuick) return false;
    button->Click();
    return true;
}

int ProbeGame::RunWindows() {
    PMRumoMgr* m = PMRumoMgr::Instance();
    UIManager* ui = UIManager::Instance();
    if (auto* name = ui->GetWindow<Panel_EditName>(); name && name->IsShown()) name->Hide(false);
    if (o_.shakeAtMs >= 0) {
        // The shake equipped with items to use, so the opponent's copy has its replay.
        PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
        player->ClearEquipedGadget();
        player->AddEquipGadget(kShakeGadget);
        player->AddItem(kShakeItem, 2);
    }
    const char* kindButton = o_.windows == "create" ? "btn_createRoom"
                             : o_.windows == "join" ? "btn_findRoom"
                                                    : "btn_Rand";
    enum class Stage { Home, Chooser, Setup, Match, Duel, Result, Collected };
    Stage stage = Stage::Home;
    const int64_t deadline = WallMs() + o_.maxSeconds * 1000;
    int64_t last = WallMs(), since = last;
    std::string shownCount, number;
    bool typed = false, claimed = false;
    auto next = [&](Stage s) {
        stage = s;
        since = WallMs();
    };
    while (WallMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int64_t now = WallMs();
        Frame(static_cast<float>(now - last) / 1000.f);
        last = now;
        const int64_t waited = now - since;
        switch (stage) {
            case Stage::Home:
                if (waited > 300) {
                    HomeEntries::Open(HomeEntry::Online);
                    next(Stage::Chooser);
                }
                break;
            case Stage::Chooser:
                if (waited > 600 && Press<Panel_OnlineModeChoose>(kindButton)) next(Stage::Setup);
                break;
            case Stage::Setup:
                if (waited > 600 && Press<Panel_ItemSetup>("btn_Start")) {
                    Say("MATCHMAKING " + o_.windows);
                    next(Stage::Match);
                }
                break;
            case Stage::Match: {
                auto* match = ui->GetWindow<Panel_OnlineMatch>();
                OnlineMatch_Rand* panel = match ? match->Current() : nullptr;
                if (o_.windows == "create" && number.empty() && !m->ZelmorRoomID().empty()) {
                    number = m->ZelmorRoomID();
                    Say("ROOM_NUMBER " + number);
                }
                if (o_.windows == "join" && !typed && waited > 500 && panel) {
                    if (eng::Node* field = panel->GetNode()->DeepFind("btn_inputText"))
                        if (auto* input = field->GetComponent<eng::InputField>()) input->SetText(o_.room);
                    typed = Press<Panel_OnlineMatch>("btn_join");
                    if (typed) Say("JOINING " + o_.room);
                }
                eng::Text* count = panel ? panel->txt_StartCountDown.Get() : nullptr;
                const std::string text = count && count->GetNode()->ActiveInHierarchy() ? count->GetText() : "";
                if (!text.empty() && text != shownCount) {
                    shownCount = text;
                    Say("COUNT " + text);
                }
                if (m->PvpState() == ZelmorPvpState::Gaming) {
                    Say(std::string("GAMING master=") + (m->IsMasterClient() ? "yes" : "no") +
                        " match_shown=" + (match && match->IsShown() ? "yes" : "no"));
                    next(Stage::Duel);
                }
                break;
            }
            case Stage::Duel:
                PlayDuel(*m);
                if (!claimed && o_.claimAfterMs >= 0 && m->GameTime() >= o_.claimAfterMs &&
                    (o_.claimFile.empty() || std::filesystem::exists(o_.claimFile)) &&
                    m->PvpState() == ZelmorPvpState::Gaming) {
                    claimed = true;
                    Say("CLAIMED");
                    m->OwnSide().GameLocalOver.Invoke({.IsLocalWin = false, .gameWinType = GameWinType::CrossLine});
                }
                if (auto* over = ui->GetWindow<Panel_OnlineOver>(); over && over->IsShown()) {
                    Say(std::string("RESULT win=") + (over->isWin ? "yes" : "no") +
                        " type=" + std::to_string(static_cast<int>(GameMediation::m_GameWinType())) +
                        " gold=" + std::to_string(over->rewardGolds) +
                        " text=" + (over->text_GameWin_1 ? over->text_GameWin_1->GetText() : ""));
                    next(Stage::Result);
                }
                break;
            case Stage::Result:
                if (waited > 1500 && Press<Panel_OnlineOver>("btn_Get")) next(Stage::Collected);
                break;
            case Stage::Collected:
                if (ui->IsWindowShown<Panel_OnlineModeChoose>()) {
                    Say("HOME_CHOOSER");
                    m->UseRoomClient(nullptr);
                    return 0;
                }
                break;
        }
    }
    Say("GAVE_UP");
    m->UseRoomClient(nullptr);
    return 3;
}

// Lines "PILE own|mirror id:x,y ..." in wire units, so another process's lines can be compared with them.
std::string PileLine(const char* side, const std::map<std::string, std::pair<float, float>>& pieces) {
    std::string line = std::string("PILE ") + side + " count=" + std::to_string(pieces.size());
    for (const auto& [id, at] : pieces)
        line += " " + id + ":" + std::to_string(static_cast<int>(at.first)) + "," +
                std::to_string(static_cast<int>(at.second));
    return line;
}

void ProbeGame::PlayDuel(PMRumoMgr& m) {
    auto* w = UIManager::Instance()->GetWindow<Panel_MainGameOnline>();
    if (!w || !w->IsShown() || m.PvpState() != ZelmorPvpState::Gaming) return;
    const int64_t now = m.GameTime();
    if (dropped_ < o_.drops && (lastDropAt_ < 0 || now - lastDropAt_ >= o_.dropEveryMs) && w->cloud) {
        // Across the box, so the pile spreads instead of reaching the line.
        if (CloudController* c = w->cloudController.Get()) {
            static constexpr float kSpots[] = {0.1f, 0.9f, 0.5f, 0.3f, 0.7f, 0.2f, 0.8f, 0.4f, 0.6f};
            const float f = kSpots[dropped_ % std::size(kSpots)];
            eng::Vec3 p = c->GetNode()->GetLocalPosition();
            p.x = c->cloud_LeftPos_Drag + f * (c->cloud_RightPos_Drag - c->cloud_LeftPos_Drag);
            c->GetNode()->SetLocalPosition(p);
        }
        if (w->cloud->DropPM()) {
            ++dropped_;
            lastDropAt_ = now;
        }
    }
    if (!shaken_ && o_.shakeAtMs >= 0 && now >= o_.shakeAtMs) {
        shaken_ = true;
        auto button = w->dic_GadgetButton.find(kShakeGadget);
        if (button != w->dic_GadgetButton.end() && button->second) button->second->OnClick();
        Say(std::string("SHAKE_PRESSED button=") + (button != w->dic_GadgetButton.end() ? "yes" : "no"));
    } else if (shaken_ && !shakePressed_ && Press<Panel_Gadget_Shake>("btn_UseShake")) {
        shakePressed_ = true;
        Say("SHAKE_USED");
    }
    if (ShowBoxView* view = w->showBoxView.Get(); view && !replaySeen_) {
        for (const auto& [id, replay] : view->showGadgetDic)
            if (replay && replay->isRun) {
                replaySeen_ = true;
                auto button = view->gadgetButtonDic.find(id);
                Say("REPLAY " + id + " button=" +
                    (button != view->gadgetButtonDic.end() && button->second && !button->second->IsEnabled() ? "grey"
                                                                                                             : "live"));
            }
    }
    // The own pile's rest, told each time its pieces change and rest again (an idle drop adds one).
    bool ownStill = true;
    if (w->cloud)
        for (Plumora* piece : w->cloud->GetAllPMs())
            if (auto* pm = dynamic_cast<PlumoraOnline*>(piece); pm && pm->GetNode()->GetLayer() == pm->PMLayerName()) {
                const eng::Vec2 v = pm->NetVelocity();
                ownStill = ownStill && std::abs(v.x) < kStillSpeed && std::abs(v.y) < kStillSpeed;
            }
    if (!ownStill) ownStillSince_ = -1;
    else if (ownStillSince_ < 0) ownStillSince_ = now;
    if (o_.shotAtMs >= 0 && now >= o_.shotAtMs && dropped_ >= o_.drops && ownStillSince_ >= 0 &&
        now - ownStillSince_ >= kOwnRestMs) {
        std::map<std::string, PMLocal> snapshot;
        w->SyncPlumoraData(snapshot);
        std::map<std::string, std::pair<float, float>> own;
        std::string pieces;
        for (const auto& [id, r] : snapshot) {
            own[id] = {static_cast<float>(r.x), static_cast<float>(r.y)};
            pieces += id + " ";
        }
        // A pile of three at least, so the picture shows one; merges may have left fewer (an idle drop adds one).
        if (pieces != toldPieces_ && own.size() >= kRestPieces) {
            toldPieces_ = pieces;
            Say(PileLine("own", own));
        }
    }
    ShowBoxView* view = w->showBoxView.Get();
    if (!view) return;
    std::map<std::string, std::pair<float, float>> mirror;
    for (const auto& [id, image] : view->GetPMImgs())
        if (image) {
            const eng::Vec3 at = image->GetNode()->GetLocalPosition();
            mirror[id] = {at.x * view->netScale, at.y * view->netScale};
        }
    bool moved = mirror.size() != lastMirror_.size();
    for (const auto& [id, at] : mirror) {
        auto was = lastMirror_.find(id);
        moved = moved || was == lastMirror_.end() || std::abs(was->second.first - at.first) > 1 ||
                std::abs(was->second.second - at.second) > 1;
    }
    lastMirror_ = mirror;
    // A rest the other told counts from when it was read: its snapshots were sent before it was told.
    if (!o_.otherPileFile.empty()) {
        const std::string told = ReadText(o_.otherPileFile);
        if (!told.empty() && told != otherRest_) {
            otherRest_ = told;
            moved = true;
        }
    }
    if (moved) mirrorMovedAt_ = now;
    if (shot_ || otherRest_.empty() || now - mirrorMovedAt_ <= kMirrorRestMs) return;
    // The copy must hold the pieces of the rest told; otherwise a newer rest is on its way.
    std::set<std::string> shown, told;
    for (const auto& [id, at] : mirror) shown.insert(id);
    std::istringstream words(otherRest_);
    for (std::string word; words >> word;)
        if (auto colon = word.find(':'); colon != std::string::npos) told.insert(word.substr(0, colon));
    if (shown != told) return;
    shot_ = true;
    Say("SHOT at=" + std::to_string(now));
    Say(PileLine("mirror", mirror));
    Say("MIRROR_BOX width=" + std::to_string(static_cast<int>(view->boxSize.x * view->netScale)) +
        " height=" + std::to_string(static_cast<int>(view->boxSize.y * view->netScale)));
    Shoot();
}

void ProbeGame::Shoot() {
    if (o_.shot.empty()) return;
    if (auto* name = UIManager::Instance()->GetWindow<Panel_EditName>(); name && name->IsShown()) name->Hide(false);
    // The probe runs with the debug switch for its log lines; the picture is the player's, without the panel.
    startuptest::DebugPanelHidden hidden;
    eng::DrawList list;
    auto& canvas = scene->scene().GetSystem<eng::CanvasSystem>();
    canvas.RenderCameras();
    canvas.BuildDrawList(list);
    auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
    const bool ok = renderer && (renderer->Draw(list), renderer->SaveScreenshot(o_.shot));
    Say(std::string("SCREENSHOT ok=") + (ok ? "yes" : "no"));
}

void ProbeGame::Cheat(PMRumoMgr& m) {
    ShowBoxModel* box = m.OwnBox();
    if (!box) {
        Say("CHEAT_NO_BOX");
        return;
    }
    using V = eng::RoomValue;
    auto call = [box](const char* method, std::vector<V> args, eng::CallTarget t = eng::CallTarget::Others) {
        box->BoxModel_RPC(method, t, std::move(args));
    };
    if (!o_.forge.empty()) {
        const bool master = m.IsMasterClient();
        if (o_.forge == "top") {
            PlumoraData top;
            top.Init(40, DuelRules::kTopLevel, {300, 500}, {0, 0}, true);
            m.OwnSide().PlumoraGenerate.Invoke(top, false);
            m.OwnSide().GameLocalOver.Invoke({.IsLocalWin = true, .gameWinType = GameWinType::MergePlumora});
        } else if (o_.forge == "bonus") {
            for (int id : {100, 101}) {
                PlumoraData d;
                d.Init(id, m.Rules().maxDropLevel, {200, 200}, {0, 0}, true);
                m.OwnSide().PlumoraGenerate.Invoke(d, true);
            }
            m.OwnSide().PlumoraDestroy.Invoke("100");
            PlumoraData product;
            product.Init(102, m.Rules().maxDropLevel + 1, {200, 200}, {0, 0}, true);
            m.OwnSide().PlumoraGenerate.Invoke(product, false);
            for (int i = 1; i <= 5; ++i) call("OnPlumoraMerge", {V("100"), V("101"), V(int32_t{120 * i})});
        } else if (o_.forge == "drop") {
            PlumoraData d;
            d.Init(30, 10, {300, 900}, {0, 0}, true);
            m.OwnSide().PlumoraGenerate.Invoke(d, true);
        } else if (o_.forge == "flood") {
            for (int i = 0; i < o_.floodCalls; ++i) call("NoSuchMethod", {V(int32_t{i})});
        } else if (o_.forge == "verdict") {
            if (master)
                call("OnGameOverJudgeResult", {V(true), V(int32_t{1})}, eng::CallTarget::AllThroughServer);
            else
                call("MakeGameOverJudge", {V(false), V(int32_t{1})});
        }
        Say("FORGED " + o_.forge + " master=" + (master ? "yes" : "no"));
        return;
    }
    // Silent about its own end: its box never claims the time-out, so only the master's reading ends it.
    m.OwnSide().GameLocalOver.Clear();
    // "The master lost", by every kind, without the top piece that would show it.
    for (int32_t kind : {0, 1, 2, 3, 99, -1}) call("MakeGameOverJudge", {V(false), V(kind)});
    call("MakeGameOverJudge", {V("yes"), V(int32_t{2})});
    call("MakeGameOverJudge", {});
    // A verdict of its own, and a start time of its own (a spoofed clock).
    call("OnGameOverJudgeResult", {V(false), V(int32_t{2})}, eng::CallTarget::AllThroughServer);
    eng::RoomMap start;
    start.Set("onlineStartTime", V(int32_t{1}));
    m.Client()->RaiseEvent(PMRumoMgr::GamePlayStartSeverTime_EventCode, V(start));
    m.Client()->RaiseEvent(PMRumoMgr::GamePlayStartSeverTime_EventCode, V(int32_t{5}));
    // Inflated bonus time and malformed payloads.
    call("OnPlumoraMerge", {V("2"), V("3"), V(int32_t{9999})});
    call("OnPlumoraMerge", {V("x"), V("3"), V(int32_t{-5})});
    call("_OnPlumoraGenerate", {V(std::vector<uint8_t>{0x05, 0x00, 0x01, 0x01, 0x03})});
    call("_OnPlumoraGenerate", {V(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF})});
    call("_OnPlumoraGenerate", {V(std::vector<uint8_t>(4000, 0xFF))});
    call("_OnGadgetUse", {V("60001"), V("0"), V(uint8_t{3}), V(std::vector<uint8_t>{0x01, 0x01})});
    call("OnPlumoraDestroy", {V("-1")});
    call("OnPlumoraDestroy", {V(int32_t{4})});
    call("SetScore", {V(int32_t{1})});
    // A bounded flood of unknown calls and of plausible spawns.
    for (int i = 0; i < o_.floodCalls; ++i) call("NoSuchMethod", {V(int32_t{i})});
    for (int i = 0; i < o_.floodCalls; ++i) {
        PlumoraData d;
        d.Init(static_cast<uint16_t>(100 + i), 1 + i % 5, {100, 100}, {0, 0}, true);
        m.OwnSide().PlumoraGenerate.Invoke(d, true);
    }
    Say("CHEATED");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"duel_probe: the game's duel manager, headless, matched at random over roomd"};
    Options o;
    // Far above a loaded machine's stalls: no test here waits for a time-out of the link.
    o.settings.connectTimeoutMs = 10000;
    o.settings.operationTimeoutMs = 15000;
    o.settings.disconnectTimeoutMs = 10000;
    cli.add_option("--port", o.settings.port, "roomd's UDP port on 127.0.0.1")->required();
    cli.add_option("--name", o.name, "the player's name")->capture_default_str();
    cli.add_option("--load-delay-ms", o.loadDelayMs, "how long the duel screen takes to load")
        ->check(CLI::Range(0, 20000));
    cli.add_option("--claim-after-ms", o.claimAfterMs, "claim the own loss over the line at this duel time");
    cli.add_option("--claim-file", o.claimFile, "and not before this file exists");
    cli.add_option("--search-file", o.searchFile, "search for a match once this file exists");
    cli.add_option("--duel-seconds", o.duelSeconds, "the base seconds of every duel (0: the table's)")
        ->check(CLI::Range(0, 600));
    cli.add_option("--bonus-seconds", o.bonusSeconds, "own bonus seconds at the start, as merges would earn them")
        ->check(CLI::Range(0, 600));
    cli.add_flag("--cheat", o.cheat, "play dishonestly");
    cli.add_option("--forge", o.forge, "one way of cheating")
        ->check(CLI::IsMember({"top", "bonus", "drop", "verdict", "flood"}));
    cli.add_option("--bind", o.bind, "local IP address to send from (default: any)");
    cli.add_option("--flood", o.floodCalls, "calls of each kind in the cheat's flood")->check(CLI::Range(0, 5000));
    cli.add_option("--max-seconds", o.maxSeconds, "give up after this long")->check(CLI::Range(1, 600));
    cli.add_option("--windows", o.windows, "play through the windows: rand, create or join")
        ->check(CLI::IsMember({"rand", "create", "join"}));
    cli.add_option("--room", o.room, "the room number a joining probe types");
    cli.add_option("--drops", o.drops, "pieces to drop in the duel window")->check(CLI::Range(0, 200));
    cli.add_option("--drop-every-ms", o.dropEveryMs, "duel time between two drops")->check(CLI::Range(50, 10000));
    cli.add_option("--shot", o.shot, "PNG of the duel window at --shot-at-ms");
    cli.add_option("--shot-at-ms", o.shotAtMs, "duel time from which the own pile's rests are told")
        ->check(CLI::Range(0, 600000));
    cli.add_option("--other-pile-file", o.otherPileFile, "the other's last own-pile line, for the picture");
    cli.add_option("--shake-at-ms", o.shakeAtMs, "use the shake at this duel time")->check(CLI::Range(0, 600000));
    cli.add_option("--rank-port", o.rankPort, "rankd's port on 127.0.0.1, for room numbers")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--rank-keys", o.rankKeys, "rankd's key folder (pass_phrase.txt, public_key.xml)")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);
    o.settings.host = "127.0.0.1";
    // A probe never asks the public country lookup.
    GlobalDataManager::countryLookupHost.clear();
    // As the game's --duel-seconds.
    PMRumoMgr::UseDuelSeconds(o.duelSeconds);
    ProbeGame game(std::move(o));
    return game.Run();
}
