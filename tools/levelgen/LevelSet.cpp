#include "LevelSet.h"

#include <utility>
#include <vector>

namespace {

// Map prop rows (one per kind) and the piece skins of the default skin set (level n is skin 1000 + n).
enum Prop : int {
    WoodenBox = 1,
    Stone = 3,
    Bomb = 4,
    GoldCoin = 6,
    GoldPack = 7,
    IceBlock = 8,
    FruitBasket = 10,
    IceCrusher = 11,
    Separator = 12,
    SteelSeparator = 13,
    FixedStone = 14,
    SlidingBox = 15,
    FrozenFruit = 16,
    BouncyBox = 17,
    StickyBox = 18,
};
constexpr int Skin(int level) { return 1000 + level; }

// Rows of the box floor in world units, and the five columns used across it.
constexpr float kFloor = -4.7f;
constexpr float kRow2 = -4.1f;
constexpr float kRow3 = -3.5f;
constexpr float kCols[] = {-1.8f, -0.9f, 0.0f, 0.9f, 1.8f};

struct Supply {
    std::vector<int> script;                     // scripted first drops, one piece each
    std::vector<std::pair<int, int>> weighted;   // (level, weight)
    std::vector<std::pair<int, int>> bonus{};    // (level, merge count)
    int perDrop = 1;
    int buffedScriptIndex = -1;                  // that scripted piece carries buffId
    int buffId = 0;
};

FruitSetting Piece(int level) {
    FruitSetting f;
    f.fruitLevel = level;
    return f;
}

Pipeline Make(const Supply& s) {
    Pipeline p;
    p.pipelineName = "main";
    p.dropMethod.clear();
    p.dropDataDict.clear();
    if (!s.script.empty()) {
        p.dropMethod.push_back(DropMethod::Template);
        auto& list = p.dropDataDict[DropMethod::Template];
        for (std::size_t i = 0; i < s.script.size(); ++i) {
            FruitSetting f = Piece(s.script[i]);
            if (static_cast<int>(i) == s.buffedScriptIndex) {
                f.tranType = TargetTranType::Plumora_Buff;
                f.buffId = s.buffId;
            }
            list.push_back(f);
        }
    }
    p.dropMethod.push_back(DropMethod::Normal);
    auto& normal = p.dropDataDict[DropMethod::Normal];
    for (auto [level, weight] : s.weighted) {
        FruitSetting f = Piece(level);
        f.weight = static_cast<float>(weight);
        normal.push_back(f);
    }
    auto& bonus = p.dropDataDict[DropMethod::Merge];
    for (auto [level, count] : s.bonus) {
        FruitSetting f = Piece(level);
        f.mergeCount = count;
        bonus.push_back(f);
    }
    p.oneDropCount = {{DropMethod::Normal, s.perDrop}};
    return p;
}

TargetSetting PieceTarget(int level, int count) {
    return {.IsEnable = true, .TargetId = Skin(level), .TargetCount = count, .TargetsType = TargetTranType::Plumora, .buffeId = -1};
}
TargetSetting PropTarget(int id, int count) {
    return {.IsEnable = true, .TargetId = id, .TargetCount = count, .TargetsType = TargetTranType::MapProp, .buffeId = -1};
}

MapProp Place(int id, float x, float y, int hp = -1) {
    MapProp m;
    m.targetTranType = TargetTranType::MapProp;
    m.PropId = id;
    m.Hp = hp;
    m.PropPos = {x, y};
    return m;
}

// A row of one prop kind across the given columns.
std::vector<MapProp> Row(int id, float y, std::vector<int> columns) {
    std::vector<MapProp> out;
    for (int c : columns) out.push_back(Place(id, kCols[c], y));
    return out;
}

std::vector<MapProp> operator+(std::vector<MapProp> a, const std::vector<MapProp>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

FruitEditorLevelData Level(int steps, float seconds, const Supply& supply, std::vector<TargetSetting> targets,
                           std::vector<MapProp> props = {}, LevelMode mode = LevelMode::Normal) {
    FruitEditorLevelData d;
    d.stepCount = steps;
    d.gameTime = seconds;
    d.levelMode = mode;
    d.Pipelines = {Make(supply)};
    d.selectPipelineNum = 0;
    d.targetList = std::move(targets);
    if (!props.empty()) d.equipProps = std::move(props);
    return d;
}
FruitEditorLevelData Steps(int steps, const Supply& supply, std::vector<TargetSetting> targets, std::vector<MapProp> props = {}) {
    return Level(steps, 0, supply, std::move(targets), std::move(props));
}
FruitEditorLevelData Timed(float seconds, const Supply& supply, std::vector<TargetSetting> targets, std::vector<MapProp> props = {}) {
    return Level(0, seconds, supply, std::move(targets), std::move(props));
}
// A reward level: coins to collect in the box; it passes when they are all collected or the steps run out.
FruitEditorLevelData Reward(int steps, const Supply& supply, std::vector<MapProp> coins, std::vector<MapProp> others = {}) {
    const int count = static_cast<int>(coins.size());
    return Level(steps, 0, supply, {PropTarget(GoldCoin, count)}, coins + others, LevelMode::Reward);
}

const Supply kEasy{.script = {1, 2, 1}, .weighted = {{1, 9}, {2, 8}, {3, 6}}, .bonus = {{3, 10}}, .perDrop = 1, .buffedScriptIndex = -1, .buffId = 0};
// The first level: pairs come quickly and two bonus pieces help the first merges along.
const Supply kFirst{.script = {1, 1, 2, 2, 3, 3}, .weighted = {{1, 5}, {2, 8}, {3, 7}}, .bonus = {{3, 6}, {3, 14}},
                    .perDrop = 1, .buffedScriptIndex = -1, .buffId = 0};
const Supply kLow{.script = {1, 1, 2}, .weighted = {{1, 9}, {2, 8}, {3, 6}, {4, 3}}, .bonus = {{3, 12}, {4, 24}}};
const Supply kMid{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 5}}, .bonus = {{4, 15}, {5, 30}}};
const Supply kWide{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 4}}, .bonus = {{5, 20}}};
const Supply kHard{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}}, .bonus = {}};
const Supply kDouble{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 6}}, .bonus = {{4, 20}}, .perDrop = 2};
const Supply kBuffed{.script = {1, 2, 1, 2}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 4}}, .bonus = {{4, 16}},
                     .buffedScriptIndex = 3, .buffId = 1};

}  // namespace

std::map<int, FruitEditorLevelData> GameLevelSet() {
    std::map<int, FruitEditorLevelData> set;
    // Pieces only: learn to merge.
    set[1] = Steps(25, kFirst, {PieceTarget(4, 3)});
    set[2] = Steps(25, kEasy, {PieceTarget(3, 5)});
    set[3] = Steps(30, kLow, {PieceTarget(4, 3), PieceTarget(3, 3)});
    // Boxes break under merges next to them.
    set[4] = Steps(30, kLow, {PropTarget(WoodenBox, 3)}, Row(WoodenBox, kFloor, {0, 2, 4}));
    set[5] = Timed(90, kLow, {PieceTarget(4, 3)});
    set[6] = Steps(30, kLow, {PieceTarget(5, 1), PropTarget(WoodenBox, 4)}, Row(WoodenBox, kFloor, {0, 1, 3, 4}));
    set[7] = Reward(15, kLow, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {1, 3}));
    set[8] = Steps(32, kMid, {PropTarget(Stone, 2), PieceTarget(4, 3)}, Row(Stone, kFloor, {1, 3}) + Row(WoodenBox, kFloor, {0, 2, 4}));
    set[9] = Steps(32, kMid, {PropTarget(IceBlock, 3)}, Row(IceBlock, kFloor, {0, 2, 4}));
    set[10] = Timed(100, kMid, {PieceTarget(5, 2), PropTarget(WoodenBox, 3)}, Row(WoodenBox, kFloor, {0, 2, 4}));
    set[11] = Steps(32, kBuffed, {PieceTarget(5, 2)}, Row(Bomb, kFloor, {2}) + Row(WoodenBox, kFloor, {0, 1, 3, 4}));
    set[12] = Steps(34, kMid, {PropTarget(SlidingBox, 3), PieceTarget(4, 4)}, Row(SlidingBox, kFloor, {0, 2, 4}));
    set[13] = Steps(34, kMid, {PropTarget(BouncyBox, 3)}, Row(BouncyBox, kFloor, {0, 2, 4}) + Row(Stone, kRow2, {2}));
    set[14] = Reward(18, kMid, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 2, 4}),
                     Row(GoldPack, kRow3, {2}));
    set[15] = Steps(34, kMid, {PropTarget(StickyBox, 3), PieceTarget(5, 1)}, Row(StickyBox, kFloor, {0, 2, 4}));
    set[16] = Timed(100, kDouble, {PieceTarget(4, 6)});
    set[17] = Steps(35, kMid, {PropTarget(FixedStone, 2), PieceTarget(5, 2)}, Row(FixedStone, kRow2, {1, 3}));
    set[18] = Steps(36, kWide, {PropTarget(FruitBasket, 1), PieceTarget(5, 2)}, Row(FruitBasket, kFloor, {2}) + Row(WoodenBox, kFloor, {0, 4}));
    set[19] = Steps(36, kWide, {PropTarget(FrozenFruit, 3)}, Row(FrozenFruit, kFloor, {0, 2, 4}) + Row(Separator, kRow3, {2}));
    set[20] = Timed(110, kWide, {PieceTarget(6, 1), PropTarget(IceBlock, 3)}, Row(IceBlock, kFloor, {0, 2, 4}));
    set[21] = Reward(20, kWide, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 3, 4}),
                     Row(GoldPack, kRow3, {1, 3}));
    set[22] = Steps(38, kWide, {PropTarget(Separator, 2), PieceTarget(5, 3)}, Row(Separator, kRow2, {1, 3}) + Row(Stone, kFloor, {2}));
    set[23] = Steps(38, kWide, {PropTarget(IceCrusher, 1), PropTarget(IceBlock, 2)},
                    Row(IceCrusher, kFloor, {2}) + Row(IceBlock, kFloor, {0, 4}));
    set[24] = Steps(40, kHard, {PropTarget(WoodenBox, 4), PropTarget(Stone, 2), PieceTarget(6, 1)},
                    Row(WoodenBox, kFloor, {0, 1, 3, 4}) + Row(Stone, kRow2, {1, 3}));
    set[25] = Timed(120, kHard, {PieceTarget(6, 2)}, Row(SteelSeparator, kRow3, {2}));
    set[26] = Steps(40, kHard, {PropTarget(StickyBox, 2), PropTarget(BouncyBox, 2), PieceTarget(6, 1)},
                    Row(StickyBox, kFloor, {0, 4}) + Row(BouncyBox, kFloor, {1, 3}));
    set[27] = Steps(42, kHard, {PropTarget(FrozenFruit, 3), PropTarget(FruitBasket, 1)},
                    Row(FrozenFruit, kFloor, {0, 1, 4}) + Row(FruitBasket, kFloor, {3}));
    set[28] = Reward(22, kHard, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}),
                     Row(Bomb, kRow3, {2}));
    set[29] = Steps(44, kHard, {PropTarget(FixedStone, 2), PropTarget(SlidingBox, 2), PieceTarget(6, 2)},
                    Row(FixedStone, kRow2, {0, 4}) + Row(SlidingBox, kFloor, {1, 3}));
    set[30] = Timed(150, kHard, {PieceTarget(7, 1), PropTarget(IceBlock, 2), PropTarget(WoodenBox, 2)},
                    Row(IceBlock, kFloor, {0, 4}) + Row(WoodenBox, kFloor, {1, 3}) + Row(SteelSeparator, kRow3, {2}));
    // The first boxes break at one hit.
    for (MapProp& m : *set[4].equipProps) m.Hp = 1;
    // The basket throws three level-2 pieces.
    for (int n : {18, 27})
        for (MapProp& m : *set[n].equipProps)
            if (m.PropId == FruitBasket) m.fruitBasketMapData = FruitBasketMapData{.dropCount = 3, .dropPMLevel = 2};
    return set;
}
