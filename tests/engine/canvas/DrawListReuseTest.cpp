/*
 * Checks that a DrawList can be cleared and filled again each frame, keeping its buffers but no
 * trace of the earlier content. The first two tests work on a bare list and compare the addresses
 * of its buffers before and after a rebuild. The last one draws a real canvas tree into one
 * long-lived list and into a new list at each check, and expects the same commands from both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/render/DrawList.h"

namespace uitest {
namespace {

std::shared_ptr<Texture> SolidTexture() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 2;
    t->Pixels().assign(16, 255);
    return t;
}

TEST(DrawList, ClearedCommandsComeBackEmptyWithTheirStorageAndWithoutTheirTexture) {
    DrawList list;
    list.canvasSize = {540, 960};
    auto texture = SolidTexture();
    std::weak_ptr<Texture> watch = texture;
    Vec2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    DrawMaterial outline{"outline", {{"_ColShake_Strength", 2}}};
    list.AddQuad(texture, corners, uvs, Color::White(), outline);
    list.NewCommand(DrawCommand::Kind::PushClip).clip = {1, 2, 3, 4};
    const DrawVertex* firstVertices = list.commands[0].vertices.data();
    // Leaves the list's command as the only owner, so watch can expire only if Clear lets go of
    // the texture.
    texture.reset();

    list.Clear();
    EXPECT_TRUE(list.commands.empty());
    EXPECT_EQ(list.canvasSize, (Vec2{1080, 1920}));
    EXPECT_TRUE(watch.expired()) << "a spare command keeps its texture alive";

    // Handed out again in the old order, with nothing of the old content.
    DrawCommand& a = list.NewCommand(DrawCommand::Kind::PopClip);
    DrawCommand& b = list.NewCommand();
    for (const DrawCommand* c : {&list.commands[0], &list.commands[1]}) {
        EXPECT_EQ(c->texture, nullptr);
        EXPECT_TRUE(c->vertices.empty());
        EXPECT_TRUE(c->indices.empty());
        EXPECT_TRUE(c->material.name.empty());
        EXPECT_TRUE(c->material.params.empty());
        EXPECT_EQ(c->clip, Rect{});
    }
    EXPECT_EQ(a.kind, DrawCommand::Kind::PopClip);
    EXPECT_EQ(b.kind, DrawCommand::Kind::Triangles);
    // One vertex fits in the room the quad's four left behind, so the push must not move the
    // buffer.
    list.commands[0].vertices.push_back({});
    EXPECT_EQ(list.commands[0].vertices.data(), firstVertices);
}

// Meshes of a steady frame that come in another order (a piece added before the others, a nine-slice where a
// quad was) or a mesh that grows a little each frame: the storage the list already holds serves them,
// instead of each command growing its own again.
TEST(DrawList, MeshesThatChangeOrderOrGrowReuseTheStorageTheListHolds) {
    // Three indices for every two vertices, as in quads: 4 vertices give 6 indices, 36 give 54.
    // NewCommand gets both sizes up front, so the list can choose a fitting buffer before the
    // resizes.
    auto build = [](DrawList& list, const std::vector<std::size_t>& sizes) {
        list.Clear();
        for (std::size_t n : sizes) {
            DrawCommand& c = list.NewCommand(DrawCommand::Kind::Triangles, n, n * 3 / 2);
            c.vertices.resize(n);
            c.indices.resize(n * 3 / 2);
        }
    };
    // Sorted because only the set of buffers matters, not which command has which, and
    // std::includes needs sorted ranges.
    auto storage = [](const DrawList& list) {
        std::vector<const void*> at;
        for (const DrawCommand& c : list.commands) at.push_back(c.vertices.data()), at.push_back(c.indices.data());
        std::sort(at.begin(), at.end());
        return at;
    };
    DrawList list;
    const std::vector<std::size_t> sizes = {4, 36, 4, 400, 16, 4};
    build(list, sizes);
    const std::vector<const void*> held = storage(list);
    // Turns 1 to 5 are the rotations that differ from the first build; turn 1 is 36, 4, 400, 16,
    // 4, 4.
    for (int turn = 1; turn < 6; ++turn) {
        std::vector<std::size_t> turned = sizes;
        std::rotate(turned.begin(), turned.begin() + turn, turned.end());
        turned.push_back(0);  // a clip command's worth
        build(list, turned);
        std::vector<const void*> now = storage(list);
        // An empty command may own no buffer and report null, which is not among the held
        // addresses.
        now.erase(std::remove(now.begin(), now.end(), nullptr), now.end());
        EXPECT_TRUE(std::includes(held.begin(), held.end(), now.begin(), now.end())) << "turn " << turn;
    }

    DrawList growing;
    std::vector<const void*> seen;
    // A hundred sizes, with seen growing when the buffer's address changes. Doubling from 4 passes
    // 400 with the eighth allocation, so 14 allows slower growth but not a new buffer per frame.
    for (std::size_t n = 4; n <= 400; n += 4) {
        build(growing, {n});
        if (seen.empty() || seen.back() != growing.commands[0].vertices.data())
            seen.push_back(growing.commands[0].vertices.data());
    }
    EXPECT_LE(seen.size(), 14u) << "a mesh growing by one quad a frame reallocates every time";
}

// A list rebuilt into reused storage, frame after frame, says exactly what a fresh list says, while
// graphics come and go, change material and move under a mask.
TEST_F(UiTest, ARebuiltDrawListMatchesAFreshOne) {
    Image* back = Box("back", root, {0, 0}, {600, 600}, Color{0.2f, 0.3f, 0.4f, 1});
    RectTransform* clip = Rect("clip", root, {0, 0}, {300, 300});
    clip->GetNode()->AddComponent<RectMask2D>();
    Image* inside = Box("inside", clip->GetNode(), {50, 0}, {100, 100}, Color::White());
    Image* sliced = Box("sliced", root, {0, 400}, {200, 80});
    auto texture = SolidTexture();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 2, 2};
    sprite->border[0] = sprite->border[2] = 1;
    sliced->SetSprite(sprite);
    sliced->SetType(Image::Type::Sliced);

    auto same = [](const DrawList& x, const DrawList& y) {
        if (x.commands.size() != y.commands.size()) return ::testing::AssertionFailure() << "command counts differ";
        for (std::size_t i = 0; i < x.commands.size(); ++i) {
            const DrawCommand& a = x.commands[i];
            const DrawCommand& b = y.commands[i];
            // The size check comes first so that the loop cannot index past the shorter mesh.
            bool vertsSame = a.vertices.size() == b.vertices.size();
            for (std::size_t v = 0; vertsSame && v < a.vertices.size(); ++v)
                vertsSame = a.vertices[v].pos == b.vertices[v].pos && a.vertices[v].uv == b.vertices[v].uv &&
                            a.vertices[v].color == b.vertices[v].color;
            if (a.kind != b.kind || a.texture != b.texture || !vertsSame || a.indices != b.indices ||
                a.clip != b.clip || a.material.name != b.material.name || a.material.params != b.material.params)
                return ::testing::AssertionFailure() << "command " << i << " differs";
        }
        return ::testing::AssertionSuccess();
    };

    // Lives across the checks, so each one starts from the buffers the previous scene state left.
    DrawList reused;
    auto check = [&](const char* when) {
        Frame();
        reused.Clear();
        canvases().BuildDrawList(reused);
        DrawList fresh;
        canvases().BuildDrawList(fresh);
        EXPECT_TRUE(same(reused, fresh)) << when;
    };
    check("first frame");
    inside->material = DrawMaterial{"grey", {{"_Amount", 1}}};
    // With the first graphic gone, the later commands move to slots that held other content
    // before.
    back->GetNode()->SetActive(false);
    check("a graphic hidden, another greyed");
    inside->material = {};
    back->GetNode()->SetActive(true);
    clip->SetAnchoredPosition({100, -50});
    check("shown again, mask moved");
    // Takes the clip pair and the masked image out together, so the sliced image lands in a slot
    // that held something else.
    clip->GetNode()->SetActive(false);
    check("the masked subtree hidden");
}

}  // namespace
}  // namespace uitest
