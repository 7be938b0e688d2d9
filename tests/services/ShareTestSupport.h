#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "ui/BaseWindow.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"
#include "ui/templates/UITemplates.h"

namespace servicestest {

// A services test whose data folder is a temporary one, with the window framework's templates, URLs
// caught instead of opened, and the clock, screen and input given back afterwards.
class ShareFixture : public ServicesTest {
protected:
    ShareFixture() {
        eng::Paths::SetDataDir((dir / "data").string());
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        eng::Input::Reset();
        ui::RegisterUITemplates();
        eng::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~ShareFixture() override {
        eng::UrlOpener::SetHandler({});
        eng::Clock::SetOverride(std::nullopt);
        eng::Screen::ResetOverrides();
        eng::Input::Reset();
        eng::Paths::SetDataDir("");
    }

    std::filesystem::path DataDir() const { return dir / "data"; }

    // Files of a folder, sorted by name (none when it is missing).
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // A picture whose every pixel differs from its neighbours, alpha included.
    static std::shared_ptr<eng::Texture> Picture(int w, int h) {
        auto t = std::make_shared<eng::Texture>();
        t->name = "picture";
        t->width = w;
        t->height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->Pixels().insert(t->Pixels().end(),
                               {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50),
                                static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x * 10)});
        return t;
    }

    Panel_Messagebox* Box() {
        UIManager* m = UIManager::InstanceNotAutoCreate();
        return m ? m->GetWindow<Panel_Messagebox>() : nullptr;
    }

    // Presses a button the way a player does, after the window's first frames.
    void Press(eng::Button* b) {
        Frames(10);
        eng::Canvas::ForceUpdateCanvases();
        auto* rt = b->GetNode()->GetComponent<eng::RectTransform>();
        eng::Vec3 c = b->GetNode()->TransformPoint(eng::Vec3{rt->GetRect().center().x, rt->GetRect().center().y, 0});
        eng::Input::FeedPointerDown(0, {c.x, c.y});
        eng::Input::FeedPointerUp(0, {c.x, c.y});
        Frames(1);
    }

    std::vector<std::string> opened;
};

}  // namespace servicestest
