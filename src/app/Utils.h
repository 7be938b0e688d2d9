#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/EnumValue.h"
#include "app/JsonHelper.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"

namespace eng {
struct DrawMaterial;
class Camera;
class Image;
class Node;
class RectTransform;
class SkinnedMeshRenderer;
class Texture;
}  // namespace eng

// Small static helpers: random draws from the engine's shared sequence, arithmetic, fitting sizes,
// positions, scene objects, time stamps, enumeration parsing and copies.
class Utils {
public:
    // Reusable routine waits (co_yield Utils::Routines::waiteSecond1).
    struct Routines {
        static inline const eng::WaitForSeconds waiteSecond1{1};
        static inline const eng::WaitForSeconds waiteSecond2{2};
        static inline const eng::WaitForSeconds waiteSecond3{3};
    };

    static int GetRandom(int max);                             // [0, max)
    static float GetRandom(float max);                         // [0, max]
    static int GetRandom(int min, int max);                    // [min, max)
    static float GetRandom(float min, float max);              // [min, max]
    static eng::Vec2 GetRandom(eng::Vec2 min, eng::Vec2 max);  // x drawn first, then y

    static bool LuckDraw(int probability);    // per cent
    static bool LuckDraw(float probability);  // 0..1
    static bool LuckDraw(int numerator, int denominator);
    static bool DrawACard(float numerator, float denominator);

    // `count` different texts of the list in random order, from a generator of its own. None (with the
    // error "输入参数无效") for count <= 0, count above the length, or fewer different texts than count.
    static std::optional<std::vector<std::string>> GetRandomDistinctElements(const std::vector<std::string>& list,
                                                                             int count);

    static int SumArithmeticSeries(int n);       // 1 + ... + n; 0 for n <= 0
    static std::vector<int> SplitNumber(int n);  // decimal digits, most significant first; empty for n <= 0
    static int Gcd(int m, int n);
    static float GetMax(float a, float b) { return a > b ? a : b; }
    static float ProportionCalculate(float numerator, float denominator, float v) {
        return numerator / denominator * v;
    }
    static int LayerMaskToLayer(std::uint32_t layerMask);  // lowest set bit, -1 for none

    static float MaxTiled(eng::Vec2 size, eng::Vec2 box);  // covering scale
    static float MinTiled(eng::Vec2 size, eng::Vec2 box);  // fitting scale
    // The rectangle's width and height (along its current anchors) become size x the covering / fitting scale.
    static void MaxTiled(eng::RectTransform& rect, eng::Vec2 size, eng::Vec2 box);
    static void MinTiled(eng::RectTransform& rect, eng::Vec2 size, eng::Vec2 box);
    static eng::Vec2 WHSizelimit(eng::Vec2 size, eng::Vec2 box);  // shrink to fit, never enlarge
    // The target's width (isAdaptWith) or height over the own one's; with isLimiteAdapat the own node is
    // scaled by it. 0 when the own side is empty.
    static float AdapatImgToTargetImg(eng::RectTransform& own, const eng::RectTransform& target, bool isLimiteAdapat,
                                      bool isAdaptWith);

    static eng::Vec3 ConvertLocalToWorld(eng::Vec3 localPosition, const eng::Node* transform);
    static eng::Vec3 ConvertWorldToLocal(eng::Vec3 worldPosition, const eng::Node* transform);
    static eng::Vec3 GetBetweenPointInPercentage(eng::Vec3 start, eng::Vec3 end, float percent);
    static eng::Vec3 GetBetweenPointInLength(eng::Vec3 start, eng::Vec3 end, float distance);
    static bool IsPointInPolygon(eng::Vec2 point, const std::vector<eng::Vec2>& vertices);
    static bool CheckInView(float x, float y, float width, float height) {
        return 0 < x && x < width && 0 < y && y < height;
    }
    static bool RectOverlaps(const eng::Rect& a, const eng::Rect& b);
    // Each rectangle centred on its position as the camera sees it (the screen without one): they overlap when
    // the centres are closer than half the summed widths across and half the summed heights up.
    static bool RectOverlaps(const eng::RectTransform& a, const eng::RectTransform& b, const eng::Camera* camera);
    // The world point under a screen point at depth z: the main camera's world point of the viewport point
    // (x / width, y / height); the screen's pixels themselves without a camera.
    static eng::Vec3 PointVec2ToVec3(eng::Vec2 screenPoint, float z);
    // A new RGBA picture of `rect` of a drawn frame (pixels, y up; position and size cut to whole pixels).
    static std::shared_ptr<eng::Texture> CropRenderTexture(const eng::Texture& source, const eng::Rect& rect);
    // The whole frame as a picture to keep, without its alpha (every pixel opaque).
    static std::shared_ptr<eng::Texture> RenderTexture2Texture2D(const eng::Texture& renderTarget);
    // A new picture of the texture's size divided by accuracy (whole pixels), the texture drawn over it whole
    // through the material. Null, with an error, for no texture, an accuracy below 1 or a picture under a pixel.
    static std::shared_ptr<eng::Texture> GetBlitRenderTexture(const std::shared_ptr<eng::Texture>& texture,
                                                              const eng::DrawMaterial& material, int accuracy);
    // A copy of the sprite at the resource path becomes the image's sprite; a failure is logged and leaves it.
    static void LoadImage(eng::Image& image, std::string_view path);
    // A copy of the mesh / material at the resource path becomes the renderer's own; a failure is logged
    // with its reason and leaves the renderer as it was.
    static void LoadMesh(eng::SkinnedMeshRenderer& renderer, std::string_view path);
    static void LoadMaterial(eng::SkinnedMeshRenderer& renderer, std::string_view path);
    static eng::Vec2 CalculateIntersectionBetter(float x, float y, float width, float height);
    static eng::Vec2 RotationOfVectors(float degrees);
    // Degrees between the own forward axis and the horizontal (y ignored) direction to the target.
    static float CheckTargetDirForMe(const eng::Node* target, const eng::Node* me);

    static eng::Node* CreateNewSceneObject(eng::Node* parent, std::string name);
    // Destroys children from the last down to index ReserveNum: the first ReserveNum stay.
    static void DestroyAllChildren(eng::Node* transform, int ReserveNum = 0);
    static void HideAllChildren(eng::Node* transform);
    // Direct child of that name first, then the search in each child in order.
    static eng::Node* FindChildInTransform(eng::Node* parent, std::string_view childName);
    static void SwapParent(eng::Node* A, eng::Node* B, eng::Node* PA = nullptr, eng::Node* PB = nullptr);

    static std::optional<std::string> GetBytesFromPath(const std::string& filePath);
    // The parsed JSON tree of the file (throws nlohmann::json::exception for bad text; none without a file).
    static std::optional<nlohmann::json> ReadJsonData(const std::string& filePath);

    // Seconds since 1970-01-01 00:00 UTC, now.
    static std::int64_t GetCurrentTimestamp();
    // Seconds since 1970-01-01 00:00 UTC of a local wall time (fraction dropped toward zero).
    static std::int64_t GetTimestampFromDateTime(const eng::CivilTime& localDateTime);
    // 1970-01-01 00:00:00 plus the seconds, without any zone conversion.
    static eng::CivilTime ConvertLongtoDataTime(std::int64_t seconds);
    // "45min", "1h", "1h30min".
    static std::string ConvertMinuteToHour(int minutes);

    // The item, or T's empty value (null for pointers) for a missing list or an index out of range.
    template <class T>
    static T GetListIndex(const std::vector<T>* list, int index) {
        if (!list || index < 0 || index >= static_cast<int>(list->size())) return T{};
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetListIndex(const std::vector<T>& list, int index) {
        return GetListIndex(&list, index);
    }

    // The value of that member name (case-sensitive); std::invalid_argument when there is none.
    // Needs `const char* EnumName(T)` beside the enumeration; looks through the values 0..1023.
    template <class T>
    requires std::is_enum_v<T>
    static T StringToEnum(std::string_view text) {
        if constexpr (detail_enum::HasEnumName<T>) {
            for (int i = 0; i < 1024; ++i) {
                T value = static_cast<T>(i);
                const char* name = EnumName(value);
                if (name && text == name) return value;
            }
        }
        throw std::invalid_argument("not a member of the enumeration: " + std::string(text));
    }
    template <class T>
    requires std::is_enum_v<T>
    static T ToEnum(std::string_view text) {
        ZelmorDebug::Log(text);
        return StringToEnum<T>(text);
    }

    // A copy by the copy constructor (records here have value semantics).
    template <class T>
    static T DeepCopyByBinary(const T& obj) {
        return T(obj);
    }
    // A copy through JSON text, both ways through JsonHelper.
    template <class T>
    static T DeepCopyByJsonSerialize(const T& obj) {
        return *JsonHelper::ToObject<T>(*JsonHelper::ToJson(obj));
    }
};
