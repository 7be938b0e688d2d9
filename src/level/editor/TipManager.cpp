/*
 * Shows editor messages as text lines taken from one pool. ShowTip sends a line upward and gives
 * it back when the tween completes, while ShowStayTip holds a single line and rewrites its text
 * until told to hide it.
 */
#include "level/editor/TipManager.h"

#include "engine/canvas/Text.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

TipManager::TipManager(const TipManager& other) : Component(other) { eng::CopyFields(*this, other); }

void TipManager::RemapReferences(const eng::CloneMap& map) {
    Component::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void TipManager::Start() {
    // The check lets NewLine call this early, before the engine has, without replacing a pool in
    // use.
    if (!objectsPool) objectsPool = std::make_shared<SceneObjectsPool>(tipItem.Get(), GetNode());
}

float TipManager::RiseSeconds(const std::string& content) {
    int characters = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so skipping them counts
    // a three-byte character once.
    for (unsigned char c : content)
        if ((c & 0xC0) != 0x80) ++characters;
    // Nine characters rise for 0.9 s and ten jump to 1.2 s.
    return characters < kLongTip ? kSecondsPerCharacter * static_cast<float>(characters) : kLongTipSeconds;
}

std::string TipManager::Decorated(const std::string& content, EditorLogType type) {
    switch (type) {
        case EditorLogType::Warning:
            return "<color=yellow>" + content + "</color>";
        case EditorLogType::Error:
            return "<color=red>" + content + "</color>";
        default:
            return content;
    }
}

eng::Node* TipManager::NewLine(const std::string& text) {
    if (!objectsPool) Start();
    eng::Node* line = objectsPool ? objectsPool->Pop() : nullptr;
    if (!line) return nullptr;
    // A fresh copy is born beside the prototype, so it is moved under the manager before being
    // placed.
    line->SetParent(GetNode(), false);
    if (eng::Node* at = tipInitPos.Get()) line->SetPosition(at->GetPosition());
    if (auto* t = line->GetComponent<eng::Text>()) {
        t->SetRichText(true);
        t->SetText(text);
    }
    line->SetActive(true);
    return line;
}

void TipManager::ShowTip(const std::string& content, EditorLogType type) {
    // The undecorated text is compared, so the same words sent as an error are skipped too.
    if (content == currentShowTxt) return;
    currentShowTxt = content;
    eng::Node* line = NewLine(Decorated(content, type));
    if (!line) return;
    eng::Handle<TipManager> self(this);
    eng::Handle<eng::Node> handle(line);
    // Timing uses the plain content, so colour tags don't lengthen the rise.
    eng::tween::LocalMove(handle, eng::Vec3{0, 100, 0}, RiseSeconds(content)).OnComplete([self, handle] {
        TipManager* me = self.Get();
        if (!me) return;
        if (eng::Node* l = handle.Get(); l && me->objectsPool) me->objectsPool->Push(l);
        me->currentShowTxt.clear();
    });
}

void TipManager::ShowStayTip(const std::string& content, bool isHide) {
    eng::Node* stay = currentStayItme.Get();
    if (!stay) {
        stay = NewLine(content);
        currentStayItme = eng::Handle<eng::Node>(stay);
    } else if (auto* t = stay->GetComponent<eng::Text>()) {
        t->SetText(content);
    }
    if (isHide && stay && objectsPool) {
        objectsPool->Push(stay);
        currentStayItme = {};
    }
}
