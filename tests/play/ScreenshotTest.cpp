/*
 * Composes a canvas scene around the box fixture, lets a pile of pieces settle, forces one merge
 * and checks what would be drawn. The constructor places the scenery, Draw() turns the canvas into
 * a draw list, and Save() replays such a list through a headless renderer into a PNG. The final
 * counts are taken from the same list that is saved, so the numbers and the picture describe one
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PlayTestSupport.h"
#include "app/ResourceManager.h"
#include "app/SpTools.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Renderer.h"
#include "play/ParticleManager.h"
#include "play/SkinLoader.h"

namespace playtest {
namespace {

// A game in progress, drawn off-screen: a pile of pieces of every level with their faces, the dropper's
// skin, and a merge burst. The picture goes to $PLUMORA_SCREENSHOT_DIR (else the test's temporary folder).
class ScreenshotTest : public BoxTest {
protected:
    ScreenshotTest() {
        auto* backdrop = eng::Node::Create("Backdrop", canvasNode);
        // Sibling order decides what covers what: index 0 here and 1 for the box keep both behind
        // the nodes that come after them on the canvas.
        backdrop->SetSiblingIndex(0);
        auto* bgRect = backdrop->AddComponent<eng::RectTransform>();
        bgRect->StretchToParent();
        if (auto tex = ResourceManager::Instance()->Load<eng::Texture>("Textures/Backdrop"))
            backdrop->AddComponent<eng::RawImage>()->SetTexture(tex);

        auto* box = eng::Node::Create("Box", canvasNode);
        box->SetSiblingIndex(1);
        auto* boxRect = box->AddComponent<eng::RectTransform>();
        boxRect->SetSizeDelta({2 * kBoxHalfWidth * kBoxScale + 40, 1180});
        // 590 is half of the 1180 height, so with a centred pivot the lower edge ends 60 below
        // -200 + kBottomY * kBoxScale.
        boxRect->SetAnchoredPosition({0, -200 + kBottomY * kBoxScale - 60 + 590});
        auto* boxImage = box->AddComponent<eng::Image>();
        boxImage->SetSprite(SpTools::GetSprite("Box", "Common"));
        boxImage->SetType(eng::Image::Type::Sliced);

        auto* cloud = eng::Node::Create("Cloud", canvasNode);
        auto* cloudRect = cloud->AddComponent<eng::RectTransform>();
        cloudRect->SetSizeDelta({300, 200});
        cloudRect->SetAnchoredPosition({-120, 560});
        cloud->AddComponent<SkinLoader>()->SetData(cfg::SkinType::Cloud);
    }

    eng::DrawList Draw() {
        eng::DrawList list;
        scene->scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
        return list;
    }
    // Returns false when no headless renderer can be created or when no file exists afterwards, so
    // the caller decides whether that fails the test.
    bool Save(const eng::DrawList& list, const std::string& name) {
        auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
        if (!renderer) return false;
        renderer->Draw(list);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        std::filesystem::path out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        return renderer->SaveScreenshot(out.string()) && std::filesystem::exists(out);
    }
};

TEST_F(ScreenshotTest, MidGameShowsFacesSkinsAndAMergeBurst) {
    InitParticles();
    // A pile: every level once, dropped from above in a few columns.
    const float xs[] = {-2.0f, 1.6f, -0.2f, 2.1f, -1.6f, 0.9f, -2.3f, 0.2f, 2.2f, -1.0f, 1.2f};
    const int levels[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int i = 0; i < 11; ++i) {
        Spawn(levels[i], {xs[i], 1.5f + 0.4f * static_cast<float>(i % 3)});
        Frames(20);
    }
    Frames(120);
    if (std::getenv("PLUMORA_SCREENSHOT_DIR")) Save(Draw(), "play_pile.png");
    // A piece of its level onto the top of the pile: its burst is on screen shortly after.
    Plumora* top = nullptr;
    // Compares upper edges, not centres, because a large piece with a lower centre can still reach
    // higher: y 1 with size 3 reaches 2.5, while y 2 with size 0.8 reaches 2.4.
    for (Plumora* pm : Pieces())
        if (!top || pm->node().GetLocalPosition().y + Size(pm->cur_level) / 2 >
                        top->node().GetLocalPosition().y + Size(top->cur_level) / 2)
            top = pm;
    ASSERT_NE(top, nullptr);
    const int level = top->cur_level;
    const eng::Vec3 at = top->node().GetLocalPosition();
    // Emptied so that the wait below can only be ended by a merge recorded after this point.
    merges.clear();
    // Two centres one Size apart just touch, so the extra 0.1 leaves a small gap to fall through.
    Spawn(level, {at.x, at.y + Size(level) + 0.1f});
    ASSERT_LT(FramesUntil([&] { return !merges.empty(); }, 90), 90);
    // Held by reference, so the wait sees bursts added in later frames.
    auto& bursts = ParticleManager::Instance()->UIPlumoraParticle->dic.at(level)->poplist;
    ASSERT_LT(FramesUntil([&] { return !bursts.empty(); }, 30), 30);
    Frames(9);

    const eng::DrawList list = Draw();
    int pieceQuads = 0;
    std::size_t particleVertices = 0;
    auto atlas = SpTools::GetSkinSprite("Plumora_1");
    auto sparkle = SpTools::GetSprite("Sparkle", "Common");
    ASSERT_TRUE(atlas && sparkle) << "the generated art is built";
    for (const auto& c : list.commands) {
        if (c.texture == atlas->texture) ++pieceQuads;
        if (c.texture == sparkle->texture) particleVertices += c.vertices.size();
    }
    EXPECT_GE(pieceQuads, 2 * 11) << "every piece draws its body and its face";
    // At four vertices for a quad, more than 40 vertices means more than ten particles.
    EXPECT_GT(particleVertices, 4u * 10) << "the burst is drawn";

    EXPECT_TRUE(Save(list, "play_midgame.png"));
}

}  // namespace
}  // namespace playtest
