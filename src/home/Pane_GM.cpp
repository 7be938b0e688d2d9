/*
 * Binds the debug panel's inputs and buttons by name and turns the buttons into entries of
 * m_actions, which clicks and Press both run. An action that needs a value reads it through
 * InputText and checks it with ReadWhole or ReadNumber before it changes a record, the building
 * model or the running game. Analytics events take a second path, from GameResponse through
 * AddTextEvent to pooled lines that LogLine takes back. InitUIEvent must run first, since it fills
 * the maps and handles the other methods use. Callbacks and coroutines hold a handle to the window
 * and do nothing once it is gone.
 */
#include "home/Pane_GM.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/platform/ProcessRestart.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "home/BuildAreaManager.h"
#include "home/BuildResLoadHelper.h"
#include "home/BuildingTorvelItem.h"
#include "home/Panel_BuildAreaBG.h"
#include "level/Cloud_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "play/Cloud.h"
#include "play/Img_loseCtr.h"
#include "play/Panel_MainGame.h"
#include "play/Plumora.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/UIEventListener.h"
#include "ui/UIManager.h"

namespace {

// Strips blanks and tabs only; a line break stays and makes the number readers refuse the text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Null unless the window exists and is active in the hierarchy, so the actions built on it leave a
// hidden game alone. It asks for the manager without creating one.
Panel_MainGame* ClassicWindow() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_MainGame* game = ui ? ui->GetWindow<Panel_MainGame>() : nullptr;
    return game && game->GetNode()->ActiveInHierarchy() ? game : nullptr;
}

}  // namespace

std::optional<int> Pane_GM::ReadWhole(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is taken off here: " +42 " becomes
    // "42" and reads as 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Reading has to end exactly at the end of the text: "12a" stops at the a and gives none. A
    // number outside the int range sets ec and gives none too.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> Pane_GM::ReadNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent, so "1e3" stops at the e and is refused by the end test
    // below.
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also accepts words such as "inf" and "nan", which the finite test turns away.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

void Pane_GM::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    // A developer tool stays above every game window, popups included.
    if (eng::Canvas* canvas = GetNode()->GetComponent<eng::Canvas>()) canvas->sortingLayerName = "pop";
    InitUIEvent();
}

void Pane_GM::OnBeforeShow(const UIWindowContextDataPtr&) {
    // Each show starts with the panel folded away, whatever state it was left in.
    if (eng::Node* panel = GMPanelNode.Get()) panel->SetActive(false);
}

// An unknown name or a vanished field gives an empty text, which both readers refuse, so the
// action behind it sees no value.
std::string Pane_GM::InputText(std::string_view name) const {
    auto it = m_inputs.find(name);
    eng::InputField* field = it != m_inputs.end() ? it->second.Get() : nullptr;
    return field ? field->GetText() : std::string();
}

void Pane_GM::SetInput(std::string_view inputName, const std::string& text) {
    auto it = m_inputs.find(inputName);
    if (eng::InputField* field = it != m_inputs.end() ? it->second.Get() : nullptr) field->SetTextWithoutNotify(text);
}

// Runs whatever is stored under the name at that moment; an unknown name does nothing.
void Pane_GM::Press(std::string_view buttonName) {
    auto it = m_actions.find(buttonName);
    if (it != m_actions.end() && it->second) it->second();
}

bool Pane_GM::IsPanelShown() const { return GMPanelNode.Get() && GMPanelNode->ActiveSelf(); }

void Pane_GM::TogglePanel() {
    eng::Node* panel = GMPanelNode.Get();
    if (!panel) return;
    panel->SetActive(!panel->ActiveSelf());
    // The label names what the next tap will do: "close GM" while the panel is open, "open GM"
    // while it is shut.
    if (eng::Text* label = GMTxt.Get()) label->SetText(panel->ActiveSelf() ? "关闭GM" : "打开GM");
}

// Binds the controls, then fills m_actions, then adds the click listeners. The order matters,
// because the listener loop walks the map and gives a listener to the names already in it.
void Pane_GM::InitUIEvent() {
    eng::Node* root = GetNode();
    GMBtn = Finder::Bind<eng::Button>(root, "GMBtn");
    GMTxt = Finder::Bind<eng::Text>(root, "GMTxt");
    GMPanel = Finder::Bind<eng::Button>(root, "GMPanel");
    GMPanelNode = eng::Handle<eng::Node>(GMPanel.Get() ? GMPanel->GetNode() : nullptr);
    tipPanel = Finder::Bind<eng::RectTransform>(root, "tipPanel");
    tipTxt = Finder::Bind<eng::Text>(root, "tipTxt");
    template_Txt_Event = Finder::Bind<eng::Node>(root, "template_Txt_Event");
    content_Template_Txt_Event = Finder::Bind<eng::Node>(root, "content_Template_Txt_Event");
    for (const char* name : {"GetStarInput", "GetGoldInput", "JumpBuildProcessInput", "JumpBuildIdInput",
                             "ChangeGameSpeedInput", "AddScoreInput", "ChangePMInput", "AddPMBuff", "LevelChangeInput"})
        m_inputs[name] = Finder::Bind<eng::InputField>(root, name);

    eng::Handle<Pane_GM> self(this);
    // Wraps a member function in a closure that looks the window up again when it runs, so a
    // closure that outlives the window does nothing.
    auto act = [self](void (Pane_GM::*method)()) {
        return [self, method] {
            if (Pane_GM* gm = self.Get()) (gm->*method)();
        };
    };
    // Builds an action from an input name and a function of one int. The text is read when the
    // action runs, not when it is wired, and apply is skipped without any tip when it is not a
    // whole number.
    auto whole = [self](const char* input, std::function<void(int)> apply) {
        return [self, input, apply] {
            Pane_GM* gm = self.Get();
            if (!gm) return;
            if (std::optional<int> n = ReadWhole(gm->InputText(input))) apply(*n);
        };
    };
    m_actions["GMBtn"] = act(&Pane_GM::TogglePanel);
    m_actions["GMPanel"] = act(&Pane_GM::TogglePanel);
    m_actions["ClearDataBtn"] = act(&Pane_GM::ClearData);
    m_actions["ClearGuideBuildBtn"] = [] {
        PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
        record->currentGuidBuildStep(0);
        record->isGuideBuild(true);
    };
    m_actions["GetPingJiaBtn"] = [] {
        GlobalDataManager::Instance()->isNeedRating(1);
        ZelmorDebug::LogWarning("评分");
    };
    // Star and gold hand the typed number itself to the record, unlike the score below, which adds
    // it to the present value.
    m_actions["GetStarBtn"] = whole("GetStarInput", [](int n) { PlayerSave_PlayerDataManager::Instance()->star(n); });
    m_actions["GetGoldBtn"] = whole("GetGoldInput", [](int n) { PlayerSave_PlayerDataManager::Instance()->gold(n); });
    m_actions["JumpBuildProcessBtn"] = act(&Pane_GM::JumpBuildProcess);
    m_actions["JumpBuildIdBtn"] = act(&Pane_GM::JumpBuildId);
    m_actions["ChangeGameSpeedBtn"] = act(&Pane_GM::ChangeGameSpeed);
    m_actions["DeadBtn"] = [] {
        Panel_MainGame* game = ClassicWindow();
        Cloud* cloud = game ? game->cloud.Get() : nullptr;
        if (!cloud) return;
        // Lifts the pieces in the classic container by 100 along y, leaving the other axes as they
        // are; empty slots are passed over.
        for (Plumora* piece : cloud->GetAllPMs_InContainer()) {
            if (!piece) continue;
            eng::Vec3 p = piece->GetNode()->GetPosition();
            p.y += 100;
            piece->GetNode()->SetPosition(p);
        }
    };
    m_actions["AddScoreBtn"] = whole("AddScoreInput", [](int n) {
        GlobalDataManager* g = GlobalDataManager::Instance();
        // The input is an amount to add: 20 typed at a score of 50 gives 70, and a negative number
        // lowers the score.
        g->score(g->score() + n);
    });
    m_actions["ChangePMBtn"] = [] {};
    m_actions["AddPMBuffBtn"] = whole("AddPMBuff", [](int id) {
        UIManager* ui = UIManager::InstanceNotAutoCreate();
        Panel_MainGame_Level* level = ui ? ui->GetWindow<Panel_MainGame_Level>() : nullptr;
        // The window can exist without being on screen; the buff is given only while the level is
        // shown.
        if (!level || !level->IsShown()) return;
        Finder::Bind<Cloud_Level>(level->GetNode(), "Cloud")->AddBuff_NowPM(id, false);
    });
    m_actions["LevelChangeBtn"] =
        whole("LevelChangeInput", [](int n) { GlobalDataManager::Instance()->curCheckPoint = n; });
    m_actions["CleanDailyBtn"] = [] {
        PlayerSave_ActivityManager* activity = PlayerSave_ActivityManager::Instance();
        activity->dailyCheckInNum(0);
        activity->dailyCheckIn_IsGetToday(false);
        activity->dailyCheckIn_IsPentaGetToday(false);
    };
    m_actions["btn_Hide"] = [self] {
        if (Pane_GM* gm = self.Get()) gm->GetNode()->SetActive(false);
    };
    m_actions["btn_HideLoseLine"] = act(&Pane_GM::ToggleLoseLine);
    for (auto& [name, action] : m_actions) {
        // The drop control must not get a click listener, as a drag starts it; its own entry is
        // written after this loop.
        if (name == "GetDropPMBtn") continue;
        std::string key = name;
        // The listener goes through Press instead of holding the action, so a tap and a call of
        // Press run the same code.
        Finder::Bind<eng::Button>(root, name)->onClick.AddListener([self, key] {
            if (Pane_GM* gm = self.Get()) gm->Press(key);
        });
    }
    // Not a click: every drag that starts on it lets the classic dropper drop.
    m_actions["GetDropPMBtn"] = act(&Pane_GM::DropPiece);
    if (UIEventListener* drag = UIEventListener::Get(Finder::Bind<eng::Node>(root, "GetDropPMBtn").Get()))
        drag->onBeginDrag = [self](eng::Node*, eng::PointerEventData&) {
            if (Pane_GM* gm = self.Get()) gm->DropPiece();
        };

    // Without a Text on the template no pool is made, and AddTextEvent then drops its lines.
    if (auto* line = template_Txt_Event.Get() ? template_Txt_Event->GetComponent<eng::Text>() : nullptr)
        pool_Txt_Event =
            std::make_unique<GObjPool_WithPopList<eng::Text>>(content_Template_Txt_Event.Get(), line, true, 10);
    m_eventToken =
        GameResponse::OnEventSent.Subscribe([self](const std::string& name, const nlohmann::ordered_json& parameters) {
            if (Pane_GM* gm = self.Get()) gm->AddTextEvent(name, parameters);
        });
}

// Does nothing when the classic window is not active or has no cloud.
void Pane_GM::DropPiece() {
    if (Panel_MainGame* game = ClassicWindow())
        if (Cloud* cloud = game->cloud.Get()) cloud->DropPM();
}

void Pane_GM::ClearData() {
    // The records must be gone before the restart below, which is what makes the app read them
    // anew.
    eng::PrefStore::Current().DeleteAll();
    ZelmorDebug::LogWarning("GM: every saved record was deleted; the game starts again");
    // The records in memory would otherwise be written back by their next save: the app starts again, so
    // every record is read anew.
    eng::ProcessRestart::Restart();
}

void Pane_GM::JumpBuildProcess() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model ? model->currentbuildingItem : nullptr;
    if (!building) return;
    std::optional<int> stage = ReadWhole(InputText("JumpBuildProcessInput"));
    // Stages count from 0, so a building with a MaxProcess of 5 takes 0 to 4. The tip names the
    // same limits, and a refused value leaves the model untouched.
    if (!stage || *stage < 0 || *stage > building->MaxProcess - 1) {
        SetTip("请输入【0~" + std::to_string(building->MaxProcess - 1) + "】之间的进度值");
        return;
    }
    model->JumpProcess(*stage);
    // The model already holds the new stage here, so the parts are recycled and the view is
    // started again from it. Saving comes last.
    if (BuildResLoadHelper* res = BuildResLoadHelper::Instance()) res->RecycleOutPartList();
    if (BaseUIManagerCore* ui = Manager())
        if (Panel_BuildAreaBG* bg = ui->GetWindow<Panel_BuildAreaBG>())
            if (BuildingTorvelItem* view = bg->buildingTorvelItem.Get()) view->InitBuildStartAnim().Forget();
    model->SaveBuildingData();
}

void Pane_GM::JumpBuildId() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::LB_BuildingItemConfig* table = model ? model->lb_BuildingItemConfig : nullptr;
    if (!table) return;
    std::optional<int> id = ReadWhole(InputText("JumpBuildIdInput"));
    // The table lookup decides, not a range: an id between the two numbers of the tip is still
    // refused when it has no row.
    if (!id || !table->GetOrDefault(*id)) {
        // The highest id is searched for only to word the tip, so the upper number follows the
        // table while the lower one is fixed text.
        int highest = 0;
        for (const cfg::BuildingItem& row : table->DataList()) highest = std::max(highest, row.Id);
        SetTip("请输入【1001~" + std::to_string(highest) + "】之间的id值");
        return;
    }
    // Progress is set to 0 before the id changes, and InitBuildInfo follows the id so that it runs
    // with the new building chosen. The background refresh and the save come after that.
    model->JumpProcess(0);
    model->currentBuildingID(*id);
    model->InitBuildInfo();
    BuildResLoadHelper::RefreshBuildingBG().Forget();
    model->SaveBuildingData();
}

void Pane_GM::ChangeGameSpeed() {
    std::optional<double> speed = ReadNumber(InputText("ChangeGameSpeedInput"));
    // Zero and negative speeds are refused. The upper limit keeps the cast below defined, since a
    // double beyond the float range may not be converted to float.
    if (!speed || *speed <= 0 || *speed > std::numeric_limits<float>::max()) {
        SetTip("请输入大于0的浮点值");
        return;
    }
    eng::Time::SetTimeScale(static_cast<float>(*speed));
}

void Pane_GM::ToggleLoseLine() {
    // The classic window's lose line, found through the window (it may be hidden, which Find would miss).
    BaseUIManagerCore* ui = Manager();
    Panel_MainGame* game = ui ? ui->GetWindow<Panel_MainGame>() : nullptr;
    Img_loseCtr* line = game ? game->img_LoseCtr.Get() : nullptr;
    if (eng::Node* n = line ? line->GetNode() : nullptr) n->SetActive(!n->ActiveSelf());
}

bool Pane_GM::IsTipShown() const { return tipPanel.Get() && tipPanel->GetNode()->ActiveSelf(); }

std::string Pane_GM::TipText() const { return tipTxt.Get() ? tipTxt->GetText() : std::string(); }

// Shows a message in the tip panel. While a tip is still up only its text changes: the running
// TipRoutine goes on, so the new text gets just the time that is left and no second routine moves
// the same panel.
void Pane_GM::SetTip(const std::string& tip) {
    if (eng::Text* t = tipTxt.Get()) t->SetText(tip);
    eng::RectTransform* rect = tipPanel.Get();
    if (!rect || rect->GetNode()->ActiveSelf()) return;
    rect->GetNode()->SetActive(true);
    // The resting height is taken before the panel moves, so that the routine can put it back
    // there.
    TipRoutine(eng::Handle<Pane_GM>(this), rect->GetAnchoredPosition().y).Forget();
}

// Lowers the tip by kTipDrop over kTipSeconds, then hides it and restores its height. It is static
// and takes a handle because the window may go away between frames.
eng::Task<void> Pane_GM::TipRoutine(eng::Handle<Pane_GM> self, float startY) {
    float elapsed = 0;
    while (elapsed < kTipSeconds) {
        co_await eng::NextFrame();
        // Looked up again after each wait; a raw pointer kept across co_await could point at a
        // destroyed window.
        Pane_GM* gm = self.Get();
        eng::RectTransform* rect = gm ? gm->tipPanel.Get() : nullptr;
        if (!rect) co_return;
        elapsed += eng::Time::deltaTime();
        eng::Vec2 p = rect->GetAnchoredPosition();
        // The height is worked out from startY each frame, not added up: from 200, half a second
        // in, it is 200 - 100 * 0.5 = 150. The min stops a long last frame from overshooting the
        // full drop.
        p.y = startY - kTipDrop * std::min(1.0f, elapsed / kTipSeconds);
        rect->SetAnchoredPosition(p);
    }
    Pane_GM* gm = self.Get();
    if (eng::RectTransform* rect = gm ? gm->tipPanel.Get() : nullptr) {
        rect->GetNode()->SetActive(false);
        eng::Vec2 p = rect->GetAnchoredPosition();
        // Back to the resting height while hidden, so the next tip starts from the same place and
        // tips do not creep downwards.
        p.y = startY;
        rect->SetAnchoredPosition(p);
    }
}

// Turns an event into one line, with the name in red and then key:value pairs that are each closed
// by a blue "||". Nothing is logged while the panel's node is off, as after btn_Hide, or when the
// name is empty or the parameters are null.
void Pane_GM::AddTextEvent(const std::string& eventName, const nlohmann::ordered_json& parameters) {
    if (!GetNode()->ActiveSelf() || eventName.empty() || parameters.is_null()) return;
    std::string line = "<color=red>" + eventName + "</color>";
    // Parameters that are not an object add nothing, so the line then holds the name alone.
    // Strings are taken as they are, because dump would put quotes around them; other values are
    // written as JSON.
    if (parameters.is_object())
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            line += it.key() + ":" + (it.value().is_string() ? it.value().get<std::string>() : it.value().dump()) +
                    "<color=blue>||</color>";
    AddTextEvent(line);
}

void Pane_GM::AddTextEvent(const std::string& line) {
    if (!pool_Txt_Event) return;
    eng::Text* text = pool_Txt_Event->GetObj();
    if (!text) return;
    text->SetText(line);
    // A line from the pool may still sit in an earlier place among its siblings, so it is moved to
    // the end to keep the log in order of arrival.
    text->GetNode()->SetAsLastSibling();
    LogLine(eng::Handle<Pane_GM>(this), eng::Handle<eng::Text>(text)).Forget();
}

// Gives the line back to the pool after kLogSeconds. Window, pool and line are all checked again
// after the wait, since any of them may be gone by then.
eng::Task<void> Pane_GM::LogLine(eng::Handle<Pane_GM> self, eng::Handle<eng::Text> line) {
    co_await eng::DelaySeconds(kLogSeconds);
    Pane_GM* gm = self.Get();
    if (gm && gm->pool_Txt_Event && line.Get()) gm->pool_Txt_Event->RecycleObj(line.Get());
}

// Counts the lines now taken from the pool; without a pool the log is empty.
int Pane_GM::LogLineCount() const { return pool_Txt_Event ? static_cast<int>(pool_Txt_Event->poplist.size()) : 0; }
