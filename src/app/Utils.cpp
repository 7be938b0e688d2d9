/*
 * Helpers that answer from their arguments and keep no data of their own between calls. Random
 * draws outside the distinct-elements pick advance the engine's shared sequence, so adding,
 * dropping or reordering a draw changes the results that follow it. Size fitting first works out a
 * scale and then applies it to a rectangle. Resource loading copies the asset before handing it to
 * a component, and picture helpers build a new texture rather than change their source. Bad input
 * mostly ends in a fallback value, a null or an empty optional, in places with an error in the
 * log.
 */
#include "app/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/JsonHelper.h"
#include "app/MainCamera.h"
#include "app/ResourceManager.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SkinnedMeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

int Utils::GetRandom(int max) { return eng::Random::Range(0, max); }
float Utils::GetRandom(float max) { return eng::Random::Range(0.0f, max); }
int Utils::GetRandom(int min, int max) { return eng::Random::Range(min, max); }
float Utils::GetRandom(float min, float max) { return eng::Random::Range(min, max); }

eng::Vec2 Utils::GetRandom(eng::Vec2 min, eng::Vec2 max) {
    float x = eng::Random::Range(min.x, max.x);
    float y = eng::Random::Range(min.y, max.y);
    return {x, y};
}

// The draw is one of 1..100, so 30 wins on 1..30, exactly 30 per cent. Certain outcomes return
// before the draw and leave the shared sequence where it was.
bool Utils::LuckDraw(int probability) {
    if (probability >= 100) return true;
    if (probability <= 0) return false;
    return probability >= eng::Random::Range(1, 101);
}

bool Utils::LuckDraw(float probability) {
    if (probability >= 1) return true;
    // Needed because the comparison below is inclusive: a draw of exactly 0 would let a
    // probability of 0 win.
    if (probability <= 0) return false;
    return probability >= eng::Random::Range(0.0f, 1.0f);
}

bool Utils::LuckDraw(int numerator, int denominator) {
    if (numerator >= denominator) return true;
    if (numerator <= 0) return false;
    // Past both guards 0 < numerator < denominator holds, so the range is never empty. The upper
    // bound is exclusive, hence the + 1: 3 of 10 draws 1..10 and wins on 1, 2 and 3.
    return numerator >= eng::Random::Range(1, denominator + 1);
}

// Unlike LuckDraw, this takes a draw on every call, even for a certain result. The strict
// comparison keeps a numerator of 0 from winning when the draw is exactly 0.
bool Utils::DrawACard(float numerator, float denominator) { return eng::Random::Range(0.0f, denominator) < numerator; }

std::optional<std::vector<std::string>> Utils::GetRandomDistinctElements(const std::vector<std::string>& list,
                                                                         int count) {
    // Fewer different texts than asked would never finish the draw.
    std::set<std::string_view> distinct(list.begin(), list.end());
    // Length alone is not enough: {a, a, b} with count 3 passes the length test but holds only two
    // different texts.
    if (count <= 0 || count > static_cast<int>(list.size()) || static_cast<int>(distinct.size()) < count) {
        ZelmorDebug::LogError("输入参数无效");
        return std::nullopt;
    }
    // The number of draws below depends on how many repeats come up; a separate generator keeps
    // that from shifting the shared sequence.
    eng::RandomGenerator rng = eng::Random::Independent();
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(count));
    // Picks already taken are drawn again until count different ones are found. A text listed
    // several times has more indices and so tends to be picked earlier.
    while (static_cast<int>(result.size()) < count) {
        const std::string& pick = list[static_cast<std::size_t>(rng.Range(0, static_cast<int>(list.size())))];
        if (std::find(result.begin(), result.end(), pick) == result.end()) result.push_back(pick);
    }
    return result;
}

int Utils::SumArithmeticSeries(int n) {
    if (n <= 0) return 0;
    // The product is formed in 64 bits because it outgrows int before the halved result does: for
    // n = 65535 it is 4294901760, while the sum 2147450880 still fits. That is the largest n whose
    // sum fits an int.
    return static_cast<int>(static_cast<std::int64_t>(n) * (n + 1) / 2);
}

std::vector<int> Utils::SplitNumber(int n) {
    std::vector<int> digits;
    if (n <= 0) return digits;
    // Digits come off the low end first: 305 gives 5, 0, 3, and the reversal below turns that into
    // 3, 0, 5.
    for (; n > 0; n /= 10) digits.push_back(n % 10);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Euclid's remainder steps: (12, 18) becomes (6, 12), then (0, 6), and returns 6. With m = 0 the
// loop is skipped and n comes back unchanged, so no remainder by zero is taken.
int Utils::Gcd(int m, int n) {
    while (m != 0) {
        int r = n % m;
        n = m;
        m = r;
    }
    return n;
}

int Utils::LayerMaskToLayer(std::uint32_t layerMask) {
    // Scanning upwards makes the lowest bit win: binary 101000 gives 3. The unsigned 1u keeps the
    // shift to bit 31 well defined.
    for (int i = 0; i < 32; ++i)
        if (layerMask & (1u << i)) return i;
    return -1;
}

// For size 100x50 and box 200x200 the side ratios are 2 and 4: the larger, 4, covers the box with
// 400x200, and the smaller, 2, fits inside it with 200x100. Both functions divide by the size, so
// neither of its sides may be 0.
float Utils::MaxTiled(eng::Vec2 size, eng::Vec2 box) { return std::max(box.x / size.x, box.y / size.y); }
float Utils::MinTiled(eng::Vec2 size, eng::Vec2 box) { return std::min(box.x / size.x, box.y / size.y); }

namespace {
void SetSizeAlongAnchors(eng::RectTransform& rect, eng::Vec2 size) {
    rect.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
}
}  // namespace

void Utils::MaxTiled(eng::RectTransform& rect, eng::Vec2 size, eng::Vec2 box) {
    SetSizeAlongAnchors(rect, size * MaxTiled(size, box));
}
void Utils::MinTiled(eng::RectTransform& rect, eng::Vec2 size, eng::Vec2 box) {
    SetSizeAlongAnchors(rect, size * MinTiled(size, box));
}

// One factor is used for both sides, which keeps the proportions: 400x100 in a 200x200 box has
// factors 0.5 and 1 and becomes 200x50. A side within its box keeps factor 1 and is never divided
// by, so a zero side is harmless for a non-negative box.
eng::Vec2 Utils::WHSizelimit(eng::Vec2 size, eng::Vec2 box) {
    float sx = size.x > box.x ? box.x / size.x : 1.0f;
    float sy = size.y > box.y ? box.y / size.y : 1.0f;
    return size * std::min(sx, sy);
}

float Utils::AdapatImgToTargetImg(eng::RectTransform& own, const eng::RectTransform& target, bool isLimiteAdapat,
                                  bool isAdaptWith) {
    const eng::Vec2 ownSize = own.GetSize();
    const eng::Vec2 targetSize = target.GetSize();
    const float ownSide = isAdaptWith ? ownSize.x : ownSize.y;
    // An empty picture has nothing to scale; a zero scale would hide it for good.
    if (ownSide == 0) return 0;
    // Only the chosen side counts: own width 100 against target width 250 gives 2.5, whatever the
    // heights are. The ratio is returned even when the node is not scaled.
    const float ratio = (isAdaptWith ? targetSize.x : targetSize.y) / ownSide;
    if (isLimiteAdapat) own.GetNode()->SetLocalScale(ratio);
    return ratio;
}

// Without a transform, local and world space are taken as the same and the point passes through;
// the inverse below follows the same rule.
eng::Vec3 Utils::ConvertLocalToWorld(eng::Vec3 localPosition, const eng::Node* transform) {
    return transform ? transform->TransformPoint(localPosition) : localPosition;
}

eng::Vec3 Utils::ConvertWorldToLocal(eng::Vec3 worldPosition, const eng::Node* transform) {
    return transform ? transform->InverseTransformPoint(worldPosition) : worldPosition;
}

// Despite its name, percent is a fraction: 0.25 between x = 0 and x = 8 gives 2. It is not
// clamped, so values below 0 or above 1 land outside the segment.
eng::Vec3 Utils::GetBetweenPointInPercentage(eng::Vec3 start, eng::Vec3 end, float percent) {
    if (eng::Vec3::Distance(start, end) < 0.00001f) return start;
    return start + (end - start) * percent;
}

eng::Vec3 Utils::GetBetweenPointInLength(eng::Vec3 start, eng::Vec3 end, float distance) {
    float length = eng::Vec3::Distance(start, end);
    // Coinciding points have no direction, and the division below would be by nearly zero.
    // Otherwise distance is measured from start and not limited to the segment, so a longer one
    // runs past end.
    if (length < 0.00001f) return start;
    return start + (end - start) / length * distance;
}

// Counts the edges crossed by a ray from the point towards +x; an odd count means inside. For the
// square (0,0), (4,0), (4,4), (0,4) and the point (1,2), the right edge is crossed at x = 4 and
// counts, the left one at x = 0 does not, so the point is inside.
bool Utils::IsPointInPolygon(eng::Vec2 point, const std::vector<eng::Vec2>& vertices) {
    bool inside = false;
    std::size_t n = vertices.size();
    // j trails i by one vertex and starts at the last, which closes the polygon. For an empty list
    // n - 1 wraps around, but the body never runs and the result is false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vec2& a = vertices[i];
        const eng::Vec2& b = vertices[j];
        // True only when the edge's ends lie on different sides of the point's height. This skips
        // horizontal edges, so the division below never has a zero divisor, and a vertex exactly
        // at that height is not counted twice when the outline passes through it.
        if ((a.y < point.y) != (b.y < point.y)) {
            float crossX = (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x;
            if (point.x < crossX) inside = !inside;
        }
    }
    return inside;
}

bool Utils::RectOverlaps(const eng::Rect& a, const eng::Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::shared_ptr<eng::Texture> Utils::CropRenderTexture(const eng::Texture& source, const eng::Rect& rect) {
    return eng::Renderer::CropToTexture(source, rect);
}

std::shared_ptr<eng::Texture> Utils::RenderTexture2Texture2D(const eng::Texture& renderTarget) {
    auto picture = std::make_shared<eng::Texture>();
    picture->name = renderTarget.name;
    picture->width = renderTarget.width;
    picture->height = renderTarget.height;
    picture->Pixels() = renderTarget.Pixels();
    std::vector<std::uint8_t>& px = picture->Pixels();
    // Alpha is the last byte of each group of four, so the walk starts at 3. It changes the copy
    // made above and leaves the source's pixels alone.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return picture;
}

std::shared_ptr<eng::Texture> Utils::GetBlitRenderTexture(const std::shared_ptr<eng::Texture>& texture,
                                                          const eng::DrawMaterial& material, int accuracy) {
    if (!texture) {
        ZelmorDebug::LogError("GetBlitRenderTexture: no texture");
        return nullptr;
    }
    // The size is divided by it: 0 has no meaning and a negative one no picture.
    if (accuracy < 1) {
        ZelmorDebug::LogError("GetBlitRenderTexture: accuracy " + std::to_string(accuracy) + " is below 1");
        return nullptr;
    }
    // Integer division drops the remainder: 101 / 2 gives 50, and 3 / 4 gives 0, which is refused
    // below.
    const int w = texture->width / accuracy;
    const int h = texture->height / accuracy;
    if (w < 1 || h < 1) {
        ZelmorDebug::LogError("GetBlitRenderTexture: " + std::to_string(texture->width) + "x" +
                              std::to_string(texture->height) + " / " + std::to_string(accuracy) +
                              " is under a pixel");
        return nullptr;
    }
    eng::DrawList list;
    list.canvasSize = {static_cast<float>(w), static_cast<float>(h)};
    list.clearColor = {0, 0, 0, 0};
    // Corners and uvs are paired by index, so reordering one array requires the same change in the
    // other.
    const eng::Vec2 corners[4] = {{0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)},
                                  {0, static_cast<float>(h)}};
    // Texture rows run top down, the list's y up.
    const eng::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad(texture, corners, uvs, eng::Color::White(), material);
    return eng::RenderSystem::RenderToTextureInCurrentScene(list, w, h);
}

namespace {
// A copy of the resource at the path, so that changing it leaves what others load alone; null with the
// reason in `why` when there is none.
template <class T>
std::shared_ptr<T> UtilsLoadedCopy(std::string_view path, std::string& why) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) {
        why = "no resource manager";
        return nullptr;
    }
    std::shared_ptr<T> asset = resources->Load<T>(path, &why);
    return asset ? std::make_shared<T>(*asset) : nullptr;
}
}  // namespace

void Utils::LoadImage(eng::Image& image, std::string_view path) {
    std::string why;
    if (auto sprite = UtilsLoadedCopy<eng::Sprite>(path, why))
        image.SetSprite(std::move(sprite));
    else
        ZelmorDebug::LogError("加载图片失败:" + std::string(path) + " / " + why);
}

void Utils::LoadMesh(eng::SkinnedMeshRenderer& renderer, std::string_view path) {
    std::string why;
    if (auto mesh = UtilsLoadedCopy<eng::Mesh>(path, why))
        renderer.sharedMesh = std::move(mesh);
    else
        ZelmorDebug::LogError("加载Mesh失败" + why);
}

void Utils::LoadMaterial(eng::SkinnedMeshRenderer& renderer, std::string_view path) {
    std::string why;
    if (auto material = UtilsLoadedCopy<eng::Material>(path, why))
        renderer.material = std::move(material);
    else
        ZelmorDebug::LogError("加载Material失败" + why);
}

namespace {
struct UtilsSeenBox {
    eng::Vec2 centre, size;
};
// A rectangle's centre and size as the camera's picture has them (pixels; canvas units without a camera).
UtilsSeenBox SeenBoxOf(const eng::RectTransform& r, const eng::Camera* camera) {
    const eng::Vec3 p = r.GetNode()->GetPosition();
    const eng::Vec2 size = r.GetSize();
    if (!camera) return {{p.x, p.y}, size};
    // Example: with view.x = -5, view.width = 10 and 100 pixels per unit, a node at x = 1 lands at
    // (1 + 5 - 5) * 100 = 100 pixels right of the picture's centre.
    const eng::Rect view = camera->ViewRect();
    // A scale of 0 would collapse every box to an empty one at the centre, and nothing would
    // overlap.
    const float ppu = camera->pixelsPerUnit > 0 ? camera->pixelsPerUnit : 1;
    // Centred on the picture: the position minus half the picture's pixel size.
    return {{(p.x - view.x - view.width / 2) * ppu, (p.y - view.y - view.height / 2) * ppu}, size * ppu};
}
}  // namespace

bool Utils::RectOverlaps(const eng::RectTransform& a, const eng::RectTransform& b, const eng::Camera* camera) {
    const UtilsSeenBox ra = SeenBoxOf(a, camera);
    const UtilsSeenBox rb = SeenBoxOf(b, camera);
    // Widths 100 and 60 overlap across while the centres are less than 80 apart; at exactly 80
    // they only touch, which does not count.
    return std::fabs(ra.centre.x - rb.centre.x) < (ra.size.x + rb.size.x) / 2 &&
           std::fabs(ra.centre.y - rb.centre.y) < (ra.size.y + rb.size.y) / 2;
}

eng::Vec3 Utils::PointVec2ToVec3(eng::Vec2 screenPoint, float z) {
    const MainCamera* camera = MainCamera::main();
    if (!camera) return {screenPoint.x, screenPoint.y, z};
    // Viewport coordinates run from 0 to 1 over the screen: x = 960 on a width of 1920 becomes
    // 0.5.
    const float w = static_cast<float>(eng::Screen::Width());
    const float h = static_cast<float>(eng::Screen::Height());
    return camera->ViewportToWorldPoint({screenPoint.x / w, screenPoint.y / h, z});
}

// A point strictly inside the box is returned as it is; others are pulled towards the centre until
// they meet the border. For a 200x100 box and the point (300, 150), the offset from the centre is
// (200, 100), both factors are 0.5, and the result is the corner (200, 100).
eng::Vec2 Utils::CalculateIntersectionBetter(float x, float y, float width, float height) {
    if (x > 0 && x < width && y > 0 && y < height) return {x, y};
    // From the box's centre towards the point, to where that line leaves the box.
    float cx = width / 2, cy = height / 2;
    float dx = x - cx, dy = y - cy;
    if (dx == 0 && dy == 0) return {cx, cy};
    // Each factor is the share of the offset at which that axis reaches its side. An axis without
    // offset gets infinity, so the minimum picks the other one; the smaller factor marks the side
    // met first.
    float tx = dx != 0 ? cx / std::fabs(dx) : INFINITY;
    float ty = dy != 0 ? cy / std::fabs(dy) : INFINITY;
    float t = std::min(tx, ty);
    return {cx + dx * t, cy + dy * t};
}

// A unit vector, counter-clockwise from +x with y up: 0 gives (1, 0) and 90 gives about (0, 1).
eng::Vec2 Utils::RotationOfVectors(float degrees) {
    float r = degrees * eng::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

float Utils::CheckTargetDirForMe(const eng::Node* target, const eng::Node* me) {
    if (!target || !me) return 0;
    // Nodes turn only about z, so their forward axis is always +z.
    const eng::Vec3 forward{0, 0, 1};
    eng::Vec3 d = target->GetPosition() - me->GetPosition();
    // Height is dropped before the length is taken, so a target straight above or below counts as
    // having no direction.
    d.y = 0;
    float len = d.Length();
    if (len < 0.00001f) return 90.0f;  // a zero direction: the angle to a zero vector
    d = d / len;
    // Rounding can push the dot product slightly past 1, where acos yields NaN. The angle runs
    // from 0 (towards +z) to 180 and has no sign, so left and right give the same value.
    float dot = std::clamp(forward.x * d.x + forward.y * d.y + forward.z * d.z, -1.0f, 1.0f);
    float angle = std::acos(dot) * eng::kRad2Deg;
    return std::isnan(angle) ? 0.0f : angle;
}

eng::Node* Utils::CreateNewSceneObject(eng::Node* parent, std::string name) {
    eng::Node* node = eng::Node::Create(std::move(name), parent);
    node->SetLocalPosition({0, 0, 0});
    return node;
}

void Utils::DestroyAllChildren(eng::Node* transform, int ReserveNum) {
    if (!transform) return;
    // Going backwards keeps the remaining indices valid even if a destroyed child leaves the list
    // at once. A negative ReserveNum counts as 0; with 5 children and ReserveNum 2, indices 4, 3
    // and 2 go.
    for (int i = transform->ChildCount() - 1; i >= std::max(ReserveNum, 0); --i)
        eng::Node::Destroy(transform->GetChild(i));
}

void Utils::HideAllChildren(eng::Node* transform) {
    if (!transform) return;
    for (int i = 0; i < transform->ChildCount(); ++i) transform->GetChild(i)->SetActive(false);
}

// The parent's own name is not tested. Past the direct children the search is depth-first: a match
// deep under the first child is returned before a shallower one under the second.
eng::Node* Utils::FindChildInTransform(eng::Node* parent, std::string_view childName) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i)->GetName() == childName) return parent->GetChild(i);
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (eng::Node* found = FindChildInTransform(parent->GetChild(i), childName)) return found;
    return nullptr;
}

void Utils::SwapParent(eng::Node* A, eng::Node* B, eng::Node* PA, eng::Node* PB) {
    if (!A || !B) return;
    // Both destinations depend on parents that the moves change. A's old parent is saved here, and
    // B's is read before B moves; reading A's parent after its move would send B back to its own.
    eng::Node* formerA = A->GetParent();
    eng::Node* toA = PB ? PB : B->GetParent();
    A->SetParent(toA);
    // The moved node takes its new parent's world position, not the other node's former one;
    // without a parent it goes to the world origin.
    A->SetPosition(toA ? toA->GetPosition() : eng::Vec3{});
    eng::Node* toB = PA ? PA : formerA;
    B->SetParent(toB);
    B->SetPosition(toB ? toB->GetPosition() : eng::Vec3{});
}

std::optional<std::string> Utils::GetBytesFromPath(const std::string& filePath) {
    // Binary mode keeps line ends and zero bytes exactly as stored.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file inserts nothing and yields an empty string, which callers can tell from the
    // empty optional of a file that did not open.
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<nlohmann::json> Utils::ReadJsonData(const std::string& filePath) {
    auto text = GetBytesFromPath(filePath);
    if (!text) return std::nullopt;
    return JsonHelper::ToObject<nlohmann::json>(*text);
}

std::int64_t Utils::GetCurrentTimestamp() { return eng::Clock::ToUnixSeconds(eng::Clock::UtcNow()); }

std::int64_t Utils::GetTimestampFromDateTime(const eng::CivilTime& localDateTime) {
    // The true UTC instant of a local wall time: the zone's offset at that moment (not the 1970 one),
    // found in two steps so that a daylight-saving change between the guess and the answer is caught.
    eng::Clock::TimePoint asIfUtc = eng::Clock::FromCivil(localDateTime);
    eng::Clock::TimePoint guess = asIfUtc - eng::Clock::UtcOffsetAt(asIfUtc);
    // Example: a zone moves from +1 to +2 hours at 01:00 UTC, and the local time is 01:30 that
    // day. Read as UTC, it gets offset +2 and the guess is 23:30 the day before; the offset there
    // is +1, giving the right 00:30 UTC. The guess alone would be an hour early.
    eng::Clock::TimePoint utc = asIfUtc - eng::Clock::UtcOffsetAt(guess);
    return std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count();
}

eng::CivilTime Utils::ConvertLongtoDataTime(std::int64_t seconds) {
    return eng::Clock::ToCivil(eng::Clock::TimePoint(std::chrono::seconds(seconds)));
}

std::string Utils::ConvertMinuteToHour(int minutes) {
    // Negative values also take this branch and stay in minutes. From 60 on, a zero remainder is
    // left out and minutes are not padded: 120 gives "2h", 125 gives "2h5min".
    if (minutes < 60) return std::to_string(minutes) + "min";
    std::string text = std::to_string(minutes / 60) + "h";
    if (minutes % 60 != 0) text += std::to_string(minutes % 60) + "min";
    return text;
}
