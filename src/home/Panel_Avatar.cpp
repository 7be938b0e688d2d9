/*
 * Lets the player edit a name and avatar parts, with a live preview, and confirms them together.
 * The head part supplies the typed name, and the grids supply the choices and feed the preview.
 * OnClickBtn_Ensure decides whether there is something valid to send, and SaveTask then posts it
 * and writes the local record after the service has accepted. m_saving joins the two: it is set
 * before the post and blocks a second confirm and the back key until the answer is in.
 */
#include "home/Panel_Avatar.h"

#include <map>
#include <utility>
#include <vector>

#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "home/Part_Avatar_Grids.h"
#include "home/Part_Avatar_Head.h"
#include "player/AvatarLoader.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"
#include "ui/WaitingHelper.h"

namespace {

// Also the key given to LocalizationMgr, so rewording it changes which entry is looked up.
constexpr const char* kNameRuleText = "The name cannot be empty or exceed 20 characters.";

// Tells whether white space begins at byte at, which must lie inside s, and gives its length in
// bytes: 1 for the ASCII kinds, 3 for the ideographic space. width is left alone when the answer
// is no.
bool IsTrimmed(std::string_view s, std::size_t at, std::size_t& width) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return width = 1, true;
    if (s.substr(at, 3) == "\xE3\x80\x80") return width = 3, true;  // ideographic space
    return false;
}

// The part that a confirm applies for a kind: the choice when the player owns it or gets it free, else
// the saved part.
const cfg::AvatarsData* Applied(const cfg::AvatarsData* chosen) {
    if (!chosen) return nullptr;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    if (chosen->IsFree || record->HaveAvatar(*chosen)) return chosen;
    // A choice the player may not use falls back to the saved part: with row 12 locked and id 3
    // saved, the row of 3 is returned. With nothing saved for that kind the result is null, and
    // the caller leaves the kind out.
    const NorAvatarSaveData* saved = record->GetChooseAvatar(chosen->AvatarType);
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    return saved && table ? table->GetOrDefault(saved->id) : nullptr;
}

}  // namespace

// Trims first and tests afterwards, so white space around a name neither counts towards its length
// nor trips the control character test. A tab inside the name still refuses it.
std::optional<std::string> Panel_Avatar::StoredName(std::string_view typed) {
    std::size_t width = 0;
    while (!typed.empty() && IsTrimmed(typed, 0, width)) typed.remove_prefix(width);
    // The last byte of an ideographic space says nothing by itself, so the end is also tested
    // three bytes back. The width must then be 3: in "x ab" the byte three from the end is a plain
    // space, and cutting three bytes there would take "ab" along.
    while (!typed.empty()) {
        if (IsTrimmed(typed, typed.size() - 1, width))
            typed.remove_suffix(1);
        else if (typed.size() >= 3 && IsTrimmed(typed, typed.size() - 3, width) && width == 3)
            typed.remove_suffix(3);
        else
            break;
    }
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        // In UTF-8 the bytes C2 80 to C2 9F encode the control characters U+0080 to U+009F. C2 A0
        // and above are ordinary characters and pass.
        if (c == 0xC2 && i + 1 < typed.size() && static_cast<unsigned char>(typed[i + 1]) <= 0x9F) return std::nullopt;
    }
    if (!GlobalDataManager::IsNameRight(typed).first) return std::nullopt;
    return std::string(typed);
}

void Panel_Avatar::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Avatar::OnInit() {
    eng::Node* root = GetNode();
    safearea = Finder::Bind<eng::Node>(root, "Panel");
    // The component is added when the node does not carry it yet, so the layout need not hold it.
    part_Avatar_Head = eng::Handle<PanelAvatar::Part_Avatar_Head>(
        Finder::Bind<eng::Node>(root, "part_Avatar_Head")->GetOrAddComponent<PanelAvatar::Part_Avatar_Head>());
    part_Avatar_Grids = eng::Handle<Part_Avatar_Grids>(
        Finder::Bind<eng::Node>(root, "part_Avatar_Grids")->GetOrAddComponent<Part_Avatar_Grids>());
    avatar_Loader = Finder::Bind<AvatarLoader>(root, "btn_Head");
    btn_Ensure = Finder::Bind<eng::Button>(root, "btn_Ensure");

    eng::Handle<Panel_Avatar> self(this);
    if (PanelAvatar::Part_Avatar_Head* head = part_Avatar_Head.Get()) {
        head->Init();
        head->onClickHead = [] {};
        // The name cannot be confirmed while its input is open.
        head->onStartChange = [self] {
            if (Panel_Avatar* w = self.Get(); w && w->btn_Ensure) w->btn_Ensure->SetInteractable(false);
        };
        head->onEndChange = [self] {
            if (Panel_Avatar* w = self.Get(); w && w->btn_Ensure) w->btn_Ensure->SetInteractable(true);
        };
    }
    if (Part_Avatar_Grids* grids = part_Avatar_Grids.Get()) {
        // Set before Init below, so a choice reported during Init would already reach the preview.
        grids->onChangeAvatar = [self](const Part_Avatar_Grids::Choice& choice) {
            if (Panel_Avatar* w = self.Get(); w && w->avatar_Loader) w->avatar_Loader->SetCustomData(choice);
        };
        grids->Init();
    }
}

void Panel_Avatar::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (PanelAvatar::Part_Avatar_Head* head = part_Avatar_Head.Get()) {
        // The input is closed before the stored name is put in, so each show starts from the saved
        // name and not from text left over from the last visit.
        head->HideInput();
        head->SetName(GlobalDataManager::Instance()->UserName().value_or(""));
    }
    // The name input turns this button off while it is open, so it is turned on again here in case
    // the window was left in that state.
    if (eng::Button* b = btn_Ensure.Get()) b->SetInteractable(true);
    if (Part_Avatar_Grids* grids = part_Avatar_Grids.Get()) grids->Refresh();
    if (AvatarLoader* preview = avatar_Loader.Get()) preview->Refresh();
    if (eng::Node* panel = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(panel, nullptr, kShowAnimationTime, kOpenScale, 1);
}

// Clicks arrive here by node name, which means a button's own interactable state has to be tested
// by the handler, as OnClickBtn_Ensure does.
void Panel_Avatar::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Close" || name == "btn_Close2")
        Close();
    else if (name == "btn_Ensure")
        OnClickBtn_Ensure();
}

void Panel_Avatar::Close() {
    eng::Handle<Panel_Avatar> self(this);
    // The window is hidden when the closing animation has ended, or at once when there is no panel
    // to animate.
    auto hide = [self] {
        if (Panel_Avatar* w = self.Get()) w->Hide(false);
    };
    if (eng::Node* panel = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Hide(panel, hide, kShowAnimationTime, 1, kCloseScale);
    else
        hide();
}

// Checks in order: no post under way, button on, something changed, name valid. The change test
// comes before the name test, so confirming an untouched window says "No changes" and not the name
// rule.
void Panel_Avatar::OnClickBtn_Ensure() {
    if (m_saving) return;
    if (eng::Button* b = btn_Ensure.Get(); b && !b->IsInteractable()) return;
    const std::string typed = part_Avatar_Head ? part_Avatar_Head->GetTempName() : std::string();
    // The raw text is compared, before trimming: "Ann " against a stored "Ann" counts as a change.
    const bool nameChanged = typed != GlobalDataManager::Instance()->UserName().value_or("");
    bool partsChanged = false;
    if (Part_Avatar_Grids* grids = part_Avatar_Grids.Get())
        for (const auto& [kind, row] : grids->GetAvatarTempChooseDic()) {
            const NorAvatarSaveData* saved = PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(kind);
            // A kind without a chosen row is no change, while a choice for a kind that has nothing
            // saved is one. Ownership is not looked at here; SaveTask settles that through
            // Applied.
            if (row && (!saved || saved->id != row->Id)) partsChanged = true;
        }
    if (!nameChanged && !partsChanged) {
        MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("No changes"), nullptr, true);
        return;
    }
    std::optional<std::string> name = StoredName(typed);
    if (!name) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kNameRuleText), true, 3);
        return;
    }
    SaveTask(eng::Handle<Panel_Avatar>(this), std::move(*name)).Forget();
}

// The name is taken by value because the coroutine still needs it after the caller has returned.
eng::Task<void> Panel_Avatar::SaveTask(eng::Handle<Panel_Avatar> self, std::string name) {
    Panel_Avatar* w = self.Get();
    if (!w) co_return;
    w->m_saving = true;
    WaitingHelper::Show();
    // The parts are fixed before the wait, so what is saved later is exactly what was posted, even
    // if the player picks something else in the grids meanwhile.
    std::vector<const cfg::AvatarsData*> applied;
    std::map<std::string, std::string> photoid;
    if (Part_Avatar_Grids* grids = w->part_Avatar_Grids.Get())
        for (const auto& [kind, row] : grids->GetAvatarTempChooseDic())
            if (const cfg::AvatarsData* part = Applied(row)) {
                applied.push_back(part);
                photoid.emplace(cfg::EnumName(kind), std::to_string(part->Id));
            }
    GlobalDataManager* prefs = GlobalDataManager::Instance();
    const bool accepted = co_await ZelmorRankHelper::PostPlayerInfoChange(prefs->UserID(), std::move(photoid), name,
                                                                          GlobalDataManager::CountryLanguage());
    // Lifted before the answer is looked at, so success and failure both free the screen.
    WaitingHelper::Hide();
    // The window may have been destroyed during the post, so it is looked up again and tested
    // before each use from here on.
    w = self.Get();
    if (w) w->m_saving = false;
    if (!accepted) {
        MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("Player information update failed"), nullptr,
                                                true);
        ZelmorDebug::LogError("玩家信息修改失败");
        // A refused post leaves the local record as it was, and the window stays open with the
        // player's input.
        co_return;
    }
    // From here the service has accepted the data, so the record is written even when the window
    // is gone. Parts and name are set first and one Save follows.
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    for (const cfg::AvatarsData* part : applied) record->ChooseAvatar(*part, false);
    prefs->UserName(name);
    record->Save();
    ZelmorDebug::Log("进行chooseavatar保存");
    MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("Player information updated successfully"),
                                            nullptr, true);
    PlumoraEvent::Per_Infor_Edit();
    if (w) w->Close();
}

void Panel_Avatar::OnAndroidBackDown() {
    // The back key is ignored while a post is out, so the window stays until the answer is known.
    if (!m_saving) Close();
}
