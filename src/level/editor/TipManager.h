#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "level/editor/EditorSettingData.h"
#include "level/editor/SceneObjectsPool.h"

// Rising tip lines of the level editor: a line starts at tipInitPos and moves up to (0, 100) under the
// manager, then goes back to the pool. The same text twice while the first is still up shows once.
class TipManager : public eng::Component {
    ENG_COMPONENT(TipManager)
public:
    static constexpr float kSecondsPerCharacter = 0.1f;
    static constexpr int kLongTip = 10;
    static constexpr float kLongTipSeconds = 1.2f;

    TipManager() = default;
    TipManager(const TipManager& other);

    eng::Handle<eng::Node> tipItem;
    eng::Handle<eng::Node> tipInitPos;
    std::shared_ptr<SceneObjectsPool> objectsPool;
    std::string currentShowTxt;
    eng::Handle<eng::Node> currentStayItme;
    bool isShowStayTxt = false;

    // How long a tip rises: 0.1 s a character under ten characters, else 1.2 s.
    static float RiseSeconds(const std::string& content);
    // The text as shown: yellow for warnings, red for errors, plain otherwise.
    static std::string Decorated(const std::string& content, EditorLogType type);

    void ShowTip(const std::string& content, EditorLogType type = EditorLogType::Normal);
    void ShowWarningTip(const std::string& content) { ShowTip(content, EditorLogType::Warning); }
    void ShowErrorTip(const std::string& content) { ShowTip(content, EditorLogType::Error); }
    void ShowCustomTip(const std::string& content) { ShowTip(content, EditorLogType::Custom); }
    void ShowStayTip(const std::string& content, bool isHide);

protected:
    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.tipItem, s.tipInitPos, s.isShowStayTxt);
    }

private:
    eng::Node* NewLine(const std::string& text);
};
