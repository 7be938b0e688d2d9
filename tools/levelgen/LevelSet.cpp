/*
 * Builds the game's hundred levels in code and returns them as a map from level number to level
 * data. A Supply describes what drops, Make turns it into the level's single pipeline, and Level
 * joins that with the limits, the targets and the placed props; Steps, Timed and Reward are
 * shorter ways into Level. Row and the helpers around it return lists of props, so a box is laid
 * out by adding lists together. GameLevelSet writes its entries first and then patches a few of
 * them, so the patches have to stay behind the entries they change.
 */
#include "LevelSet.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Map prop rows (one per kind) and the piece skins of the default skin set (level n is skin 1000 + n).
enum Prop : int {
    // These values go into PropId and TargetId as they are, so they follow the table's row ids and
    // cannot be renumbered to close a gap or to suit the order here.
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
    Rocket = 2,
    MagnifyingGlass = 5,
    LockRope = 9,
    HayRick = 19,
    Balloon = 20,
};
// Kinds whose props the game cannot build yet: levels name them where they belong and they are left out
// of the files until their templates exist. Take a kind off this list once the game builds it.
constexpr std::array<int, 0> kAwaitingTemplate{};
// While the list is empty, find returns the end at once and any kind passes. A listed kind makes
// Row return nothing, and with it the balloon, rope, basket and frozen fruit helpers that start
// from Row. The array's size has to grow with each kind added. Targets do not pass through here:
// PropTarget goes on naming a listed kind.
constexpr bool Buildable(int id) {
    return std::find(kAwaitingTemplate.begin(), kAwaitingTemplate.end(), id) == kAwaitingTemplate.end();
}

// Merge buffs (combo rows) a scripted piece can carry, and the frozen buff (a piece in ice until a merge
// beside it breaks the ice).
enum Buff : int { BombBuff = 1, CrossBuff = 2, CopterBuff = 3, AllSameBuff = 4, FrozenBuff = 5 };
// Level 4 gives 1004. Targets, placed pieces, balloon cargo and merge-counting ropes store this
// id, while supplies and baskets store the bare level, so the two must not be mixed up.
constexpr int Skin(int level) { return 1000 + level; }

// Rows of the box floor in world units, and the five columns used across it.
constexpr float kFloor = -4.7f;
// The rows rise by 0.6 up to kRow4. kRow5 lies 1.2 above that, so the height -2.3 between them has
// no name.
constexpr float kRow2 = -4.1f;
constexpr float kRow3 = -3.5f;
constexpr float kRow4 = -2.9f;
constexpr float kRow5 = -1.7f;
// The helpers index this array without a range check, so a column must be 0 to 4: 0 is the left
// end, 2 the middle and 4 the right end.
constexpr float kCols[] = {-1.8f, -0.9f, 0.0f, 0.9f, 1.8f};

// A short recipe that Make expands into a pipeline. Fields with a default can be left out of an
// entry, but designated initialisers must keep the order declared here: script, weighted, bonus,
// perDrop, buffed.
struct Supply {
    std::vector<int> script;                    // scripted first drops, one piece each
    std::vector<std::pair<int, int>> weighted;  // (level, weight)
    std::vector<std::pair<int, int>> bonus{};   // (level, merge count)
    int perDrop = 1;
    std::vector<std::pair<int, int>> buffed{};  // (scripted index, merge buff) pieces that carry a buff
};

// Whatever is not set here keeps FruitSetting's default. Make adds the weight, the merge count or
// the buff, depending on the list the piece goes into.
FruitSetting Piece(int level) {
    FruitSetting f;
    f.fruitLevel = level;
    return f;
}

// Each part of the supply becomes its own list in dropDataDict, and dropMethod names the lists in
// the order scripted, then weighted. For kEasy that means a Template list of levels 1, 2, 1, a
// Normal list of three weighted levels and a Merge list with one level-3 piece at merge count 10.
Pipeline Make(const Supply& s) {
    Pipeline p;
    p.pipelineName = "main";
    // Clearing drops whatever a fresh Pipeline starts with, so the methods and lists come from the
    // supply alone.
    p.dropMethod.clear();
    p.dropDataDict.clear();
    // Without a script, Template gets neither a method entry nor a list, and Normal becomes the
    // first method.
    if (!s.script.empty()) {
        p.dropMethod.push_back(DropMethod::Template);
        auto& list = p.dropDataDict[DropMethod::Template];
        for (std::size_t i = 0; i < s.script.size(); ++i) {
            // Buff indexes count from 0: in kBuffed the pair {3, BombBuff} reaches the fourth
            // scripted piece, which is level 2. An index past the end of the script matches no
            // piece, and if two pairs name the same index the later one wins.
            FruitSetting f = Piece(s.script[i]);
            for (auto [index, buff] : s.buffed)
                if (static_cast<std::size_t>(index) == i) {
                    f.tranType = TargetTranType::Plumora_Buff;
                    f.buffId = buff;
                }
            list.push_back(f);
        }
    }
    // Normal is pushed after Template because dropMethod is an ordered list and the script holds
    // the first drops.
    p.dropMethod.push_back(DropMethod::Normal);
    auto& normal = p.dropDataDict[DropMethod::Normal];
    for (auto [level, weight] : s.weighted) {
        FruitSetting f = Piece(level);
        f.weight = static_cast<float>(weight);
        normal.push_back(f);
    }
    // Indexing creates this list even when the supply has no bonus, as with kHard. Merge is not
    // pushed to dropMethod, so only the list carries the bonus. Two entries of the same level both
    // stay, as in kFirst, where level 3 appears at counts 6 and 14.
    auto& bonus = p.dropDataDict[DropMethod::Merge];
    for (auto [level, count] : s.bonus) {
        FruitSetting f = Piece(level);
        f.mergeCount = count;
        bonus.push_back(f);
    }
    // Only Normal gets a count here, so perDrop says nothing about the scripted pieces.
    p.oneDropCount = {{DropMethod::Normal, s.perDrop}};
    return p;
}

// PieceTarget(4, 3) asks for three pieces of skin 1004. The buff id is -1 because no buff is asked
// for.
TargetSetting PieceTarget(int level, int count) {
    return {.IsEnable = true,
            .TargetId = Skin(level),
            .TargetCount = count,
            .TargetsType = TargetTranType::Plumora,
            .buffeId = -1};
}
// Both the skin and the buff are stored. The calls below ask for level 2, which is the level of
// the pieces that OneBuff and BuffPair give a buff to; changing those scripts means changing these
// targets too.
TargetSetting BuffTarget(int level, int buff, int count) {
    return {.IsEnable = true,
            .TargetId = Skin(level),
            .TargetCount = count,
            .TargetsType = TargetTranType::Plumora_Buff,
            .buffeId = buff};
}
// TargetId is a prop row here and a skin in the two helpers above. TargetsType tells which one it
// is, so the id and the type have to change together.
TargetSetting PropTarget(int id, int count) {
    return {
        .IsEnable = true, .TargetId = id, .TargetCount = count, .TargetsType = TargetTranType::MapProp, .buffeId = -1};
}

// Row passes no hp, so its props carry -1 until the patches at the end of GameLevelSet give some
// of them a number of their own.
MapProp Place(int id, float x, float y, int hp = -1) {
    MapProp m;
    m.targetTranType = TargetTranType::MapProp;
    m.PropId = id;
    m.Hp = hp;
    m.PropPos = {x, y};
    return m;
}

// A row of one prop kind across the given columns (none while the kind awaits its template).
std::vector<MapProp> Row(int id, float y, std::vector<int> columns) {
    // An empty result is a normal answer: the wrappers then loop over nothing and operator+ adds
    // nothing, so a level definition needs no check of its own.
    std::vector<MapProp> out;
    if (!Buildable(id)) return out;
    // Row(WoodenBox, kFloor, {0, 2, 4}) places boxes at x -1.8, 0 and 1.8, all at y -4.7. A column
    // listed twice would put two props on the same spot.
    for (int c : columns) out.push_back(Place(id, kCols[c], y));
    return out;
}

// A piece placed in the box at the start, optionally carrying a merge buff.
std::vector<MapProp> PlacedPiece(int level, int column, float y, int buff = 0) {
    // Filled in directly rather than through Place, since PropId is a skin here and the type is a
    // piece, not a map prop. Buff ids start at 1, which leaves 0 free to mean no buff. The
    // one-element list lets the piece be joined to rows with operator+.
    MapProp m;
    m.targetTranType = buff ? TargetTranType::Plumora_Buff : TargetTranType::Plumora;
    m.PropId = Skin(level);
    m.buffId = buff;
    m.PropPos = {kCols[column], y};
    return {m};
}

// A balloon carrying a prop of the given row.
std::vector<MapProp> BalloonWith(int cargo, int column, float y) {
    // One column is passed, so Row returns one balloon or none and the loop fills it or is
    // skipped. Only the balloon is tested by Buildable; the cargo row is stored as given.
    std::vector<MapProp> out = Row(Balloon, y, {column});
    for (MapProp& m : out)
        m.balloonMapData =
            BalloonMapData{.targetTranType = TargetTranType::MapProp, .targetId = cargo, .pmMapPropId = 1001};
    return out;
}

// A balloon carrying a piece of `level`.
std::vector<MapProp> BalloonWithPiece(int level, int column, float y) {
    // Unlike BalloonWith, this takes a level and converts it to a skin itself, so callers must not
    // pass a skin.
    std::vector<MapProp> out = Row(Balloon, y, {column});
    for (MapProp& m : out)
        m.balloonMapData =
            BalloonMapData{.targetTranType = TargetTranType::Plumora, .targetId = Skin(level), .pmMapPropId = 1001};
    return out;
}

// Frozen fruit: ice holding a piece of `level`, freed into the box when the ice breaks.
std::vector<MapProp> FrozenFruitOf(int level, float y, std::vector<int> columns) {
    // PropId stays the FrozenFruit row, which is the id PropTarget(FrozenFruit, n) names; the
    // piece inside goes into pmMapPropId as a skin. One call gives each listed column the same
    // level, so mixed levels need one call per level.
    std::vector<MapProp> out = Row(FrozenFruit, y, std::move(columns));
    for (MapProp& m : out) {
        m.targetTranType = TargetTranType::MapProp_Plumora;
        m.pmMapPropId = Skin(level);
    }
    return out;
}

// A piece in the frozen buff's ice: it merges only once a merge beside it has broken the ice.
std::vector<MapProp> FrozenPiece(int level, int column, float y) {
    // Here the piece itself is the prop: PropId is its skin and the ice is only a buff. It
    // therefore carries no FrozenFruit row id for a target to name, and Buildable is not asked
    // about it.
    MapProp m;
    m.targetTranType = TargetTranType::Plumora_Buff;
    m.PropId = Skin(level);
    m.buffId = FrozenBuff;
    m.PropPos = {kCols[column], y};
    return {m};
}

// A lock rope that opens after `count` merges make pieces of `level`.
std::vector<MapProp> RopeOpenedBy(int level, int count, int column, float y) {
    // The level comes before the count and the column after it: RopeOpenedBy(4, 2, 2, kRow3) puts
    // a rope in the middle column that opens once two merges have made level-4 pieces.
    std::vector<MapProp> out = Row(LockRope, y, {column});
    for (MapProp& m : out)
        m.lockRopeMapData = LockRopeMapData{
            .targetTranType = TargetTranType::Plumora, .targetPropId = Skin(level), .targetUnlockCount = count};
    return out;
}

// A lock rope that opens after `count` props of the kind of row `prop` have been destroyed.
std::vector<MapProp> RopeOpenedByProp(int prop, int count, int column, float y) {
    // targetPropId holds a prop row here but a skin in RopeOpenedBy, and targetTranType is what
    // separates the two cases.
    std::vector<MapProp> out = Row(LockRope, y, {column});
    for (MapProp& m : out)
        m.lockRopeMapData = LockRopeMapData{
            .targetTranType = TargetTranType::MapProp, .targetPropId = prop, .targetUnlockCount = count};
    return out;
}

// A basket throwing `count` pieces of `level` when it breaks, each with merge buff `buff` when given.
std::vector<MapProp> BasketOf(int level, int count, int column, float y = kFloor, int buff = 0) {
    std::vector<MapProp> out = Row(FruitBasket, y, {column});
    for (MapProp& m : out) {
        // The arguments come as level, count, while the struct takes the count first: BasketOf(2,
        // 3, 0) is a basket in the left column with three level-2 pieces.
        m.fruitBasketMapData = FruitBasketMapData{.dropCount = count, .dropPMLevel = level};
        // The buff is written after the assignment above, because that assignment replaces the
        // whole struct and would wipe it. Without a buff the two fields keep their defaults.
        if (buff) {
            m.fruitBasketMapData->targetTranType = TargetTranType::Plumora_Buff;
            m.fruitBasketMapData->buffId = buff;
        }
    }
    return out;
}

// The left list is taken by value, so in a chain such as A + B + C the result of A + B is moved in
// and extended instead of copied again. The props keep the order in which they are written.
std::vector<MapProp> operator+(std::vector<MapProp> a, const std::vector<MapProp>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The common end of Steps, Timed and Reward. Each of them fills one limit and passes 0 for the
// other, so a level built here is bounded by steps or by time and not by both.
FruitEditorLevelData Level(int steps, float seconds, const Supply& supply, std::vector<TargetSetting> targets,
                           std::vector<MapProp> props = {}, LevelMode mode = LevelMode::Normal) {
    FruitEditorLevelData d;
    d.stepCount = steps;
    d.gameTime = seconds;
    d.levelMode = mode;
    d.Pipelines = {Make(supply)};
    // Just one pipeline is built above, so 0 is the only index that fits.
    d.selectPipelineNum = 0;
    d.targetList = std::move(targets);
    // An empty list leaves equipProps unset. Code that dereferences it, like the patches at the
    // end of GameLevelSet, therefore needs a level with at least one prop.
    if (!props.empty()) d.equipProps = std::move(props);
    return d;
}
// Passes 0 seconds, and the step count is the limit.
FruitEditorLevelData Steps(int steps, const Supply& supply, std::vector<TargetSetting> targets,
                           std::vector<MapProp> props = {}) {
    return Level(steps, 0, supply, std::move(targets), std::move(props));
}
// The mirror of Steps: the step count is 0 and the seconds are the limit.
FruitEditorLevelData Timed(float seconds, const Supply& supply, std::vector<TargetSetting> targets,
                           std::vector<MapProp> props = {}) {
    return Level(0, seconds, supply, std::move(targets), std::move(props));
}
// The same level with another merge rule: two pieces make the level below, or nothing at all.
FruitEditorLevelData Merging(CompoundMethod method, FruitEditorLevelData level) {
    // The level arrives as a copy, so this can wrap the result of Steps or Timed directly; levels
    // that are not wrapped keep the default rule. Level 62 depends on it: its drops start at level
    // 3, and the four level-2 pieces it asks for are made by merging level-3 pieces under
    // DownLevel.
    level.compoundMethod = method;
    return level;
}

// A reward level: coins to collect in the box; it passes when they are all collected or the steps run out.
FruitEditorLevelData Reward(int steps, const Supply& supply, std::vector<MapProp> coins,
                            std::vector<MapProp> others = {}) {
    // The target is counted from the first list, so it follows the layout: level 7 places five
    // coins on the floor and two above, and asks for 7. Props passed as others are placed but not
    // counted, even when a balloon there carries a coin. Coins meant to be required belong in the
    // first list.
    const int count = static_cast<int>(coins.size());
    return Level(steps, 0, supply, {PropTarget(GoldCoin, count)}, coins + others, LevelMode::Reward);
}

// The supplies hold vectors and are built during start-up, so GameLevelSet must not be called from
// another file's static initialiser, which could run before they exist.
const Supply kEasy{.script = {1, 2, 1}, .weighted = {{1, 9}, {2, 8}, {3, 6}}, .bonus = {{3, 10}}, .perDrop = 1};
// The first level: pairs come quickly and two bonus pieces help the first merges along.
const Supply kFirst{
    .script = {1, 1, 2, 2, 3, 3}, .weighted = {{1, 5}, {2, 8}, {3, 7}}, .bonus = {{3, 6}, {3, 14}}, .perDrop = 1};
const Supply kLow{.script = {1, 1, 2}, .weighted = {{1, 9}, {2, 8}, {3, 6}, {4, 3}}, .bonus = {{3, 12}, {4, 24}}};
// With no script, the weighted list is the first and only drop method. Level 17 reuses these
// weights and this bonus through OneBuff to add a script in front of them.
const Supply kMid{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 5}}, .bonus = {{4, 15}, {5, 30}}};
const Supply kWide{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 4}}, .bonus = {{5, 20}}};
// With no bonus at all, Make produces an empty Merge list.
const Supply kHard{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}}, .bonus = {}};
// The weighted drops bring two pieces at a time here, unlike the other named supplies.
const Supply kDouble{.script = {}, .weighted = {{1, 9}, {2, 8}, {3, 6}}, .bonus = {{4, 20}}, .perDrop = 2};
const Supply kBuffed{.script = {1, 2, 1, 2},
                     .weighted = {{1, 9}, {2, 8}, {3, 7}, {4, 4}},
                     .bonus = {{4, 16}},
                     .buffed = {{3, BombBuff}}};

// Later levels: a buffed piece or a buffed pair early on (two buffed pieces merging fire their combined item).
const std::vector<std::pair<int, int>> kSteady{{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 4}};
// The weights of kHard with level 6 added. They sum to 37, of which level 6 holds 2; kSteady above
// has no level 6 and sums to 34.
const std::vector<std::pair<int, int>> kSteep{{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 2}};
// The buff sits at index 3, the fourth scripted piece, which is level 2. If the script is
// reordered, the index and the level-2 buff targets of levels 71, 73 and 74 have to follow.
Supply OneBuff(int buff, const std::vector<std::pair<int, int>>& weighted,
               std::vector<std::pair<int, int>> bonus = {}) {
    return {
        .script = {1, 2, 1, 2}, .weighted = weighted, .bonus = std::move(bonus), .perDrop = 1, .buffed = {{3, buff}}};
}
// The first two scripted pieces are both level 2 and both carry a buff, so they can merge with
// each other. The plain level-1 piece follows them.
Supply BuffPair(int first, int second, const std::vector<std::pair<int, int>>& weighted,
                std::vector<std::pair<int, int>> bonus = {}) {
    return {.script = {2, 2, 1},
            .weighted = weighted,
            .bonus = std::move(bonus),
            .perDrop = 1,
            .buffed = {{0, first}, {1, second}}};
}
// No script and no buffs; the last argument sets the pieces per weighted drop, as levels 41 and 45
// do with 2.
Supply Plain(const std::vector<std::pair<int, int>>& weighted, std::vector<std::pair<int, int>> bonus = {},
             int perDrop = 1) {
    return {.script = {}, .weighted = weighted, .bonus = std::move(bonus), .perDrop = perDrop, .buffed = {}};
}

}  // namespace

// Each entry is assigned under its level number, so repeating a number would replace the earlier
// level without a message. Every seventh level, from 7 to 98, is a reward level, and a new level
// put in between would have to keep that rhythm by hand.
std::map<int, FruitEditorLevelData> GameLevelSet() {
    std::map<int, FruitEditorLevelData> set;
    // Pieces only: learn to merge.
    set[1] = Steps(25, kFirst, {PieceTarget(4, 3)});
    set[2] = Steps(25, kEasy, {PieceTarget(3, 4)});
    set[3] = Steps(30, kLow, {PieceTarget(4, 3), PieceTarget(3, 3)});
    // Boxes break under merges next to them.
    set[4] = Steps(30, kLow, {PropTarget(WoodenBox, 3)}, Row(WoodenBox, kFloor, {0, 2, 4}));
    set[5] = Timed(90, kLow, {PieceTarget(4, 3)});
    // The four boxes leave the middle column free, and the target count equals the number placed.
    // A box removed from the row has to come off the target as well.
    set[6] = Steps(30, kLow, {PieceTarget(5, 1), PropTarget(WoodenBox, 4)}, Row(WoodenBox, kFloor, {0, 1, 3, 4}));
    set[7] = Reward(15, kLow, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {1, 3}));
    // Only the stones and the level-4 pieces are asked for. The three wooden boxes are there to be
    // in the way, so their number can change without touching the targets.
    set[8] = Steps(32, kMid, {PropTarget(Stone, 2), PieceTarget(4, 3)},
                   Row(Stone, kFloor, {1, 3}) + Row(WoodenBox, kFloor, {0, 2, 4}));
    set[9] = Steps(32, kMid, {PropTarget(IceBlock, 3)}, Row(IceBlock, kFloor, {0, 2, 4}));
    set[10] = Timed(100, kMid, {PieceTarget(5, 2), PropTarget(WoodenBox, 3)}, Row(WoodenBox, kFloor, {0, 2, 4}));
    set[11] = Steps(32, kBuffed, {PieceTarget(5, 2)}, Row(Bomb, kFloor, {2}) + Row(WoodenBox, kFloor, {0, 1, 3, 4}));
    set[12] = Steps(34, kMid, {PropTarget(SlidingBox, 3), PieceTarget(4, 4)}, Row(SlidingBox, kFloor, {0, 2, 4}));
    set[13] = Steps(34, kMid, {PropTarget(BouncyBox, 3)}, Row(BouncyBox, kFloor, {0, 2, 4}) + Row(Stone, kRow2, {2}));
    set[14] = Reward(18, kMid, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 2, 4}),
                     Row(GoldPack, kRow3, {2}));
    set[15] = Steps(34, kMid, {PropTarget(StickyBox, 3), PieceTarget(5, 1)}, Row(StickyBox, kFloor, {0, 2, 4}));
    set[16] = Timed(100, kDouble, {PieceTarget(4, 6)});
    // Stones shrug off merges: the scripted cross piece is what breaks them.
    set[17] = Steps(35, OneBuff(CrossBuff, kMid.weighted, kMid.bonus), {PropTarget(FixedStone, 2), PieceTarget(5, 2)},
                    Row(FixedStone, kRow2, {1, 3}));
    // Row gives the basket no throw data, unlike BasketOf. The last loop of this function fills it
    // in for this level and for level 27, so a basket placed with Row in another level must be
    // added to that loop or use BasketOf.
    set[18] = Steps(36, kWide, {PropTarget(FruitBasket, 1), PieceTarget(5, 2)},
                    Row(FruitBasket, kFloor, {2}) + Row(WoodenBox, kFloor, {0, 4}));
    set[19] = Steps(36, kWide, {PropTarget(FrozenFruit, 3)},
                    FrozenFruitOf(2, kFloor, {0, 2, 4}) + Row(Separator, kRow3, {2}));
    set[20] = Timed(110, kWide, {PieceTarget(6, 1), PropTarget(IceBlock, 3)}, Row(IceBlock, kFloor, {0, 2, 4}));
    set[21] = Reward(20, kWide, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 3, 4}),
                     Row(GoldPack, kRow3, {1, 3}));
    set[22] = Steps(38, kWide, {PropTarget(Separator, 2), PieceTarget(5, 3)},
                    Row(Separator, kRow2, {1, 3}) + Row(Stone, kFloor, {2}));
    // The ice crusher is an obstacle: its bar shortens under merges, but it is never collected.
    set[23] = Steps(38, kWide, {PropTarget(IceBlock, 2), PieceTarget(5, 2)},
                    Row(IceCrusher, kFloor, {2}) + Row(IceBlock, kFloor, {0, 4}));
    set[24] = Steps(40, kHard, {PropTarget(WoodenBox, 4), PropTarget(Stone, 2), PieceTarget(6, 1)},
                    Row(WoodenBox, kFloor, {0, 1, 3, 4}) + Row(Stone, kRow2, {1, 3}));
    set[25] = Timed(120, kHard, {PieceTarget(6, 2)}, Row(SteelSeparator, kRow3, {2}));
    set[26] = Steps(40, kHard, {PropTarget(StickyBox, 2), PropTarget(BouncyBox, 2), PropTarget(HayRick, 1)},
                    Row(StickyBox, kFloor, {0, 4}) + Row(BouncyBox, kFloor, {1, 3}) + Row(HayRick, kFloor, {2}));
    set[27] = Steps(42, kHard, {PropTarget(FrozenFruit, 3), PropTarget(FruitBasket, 1)},
                    FrozenFruitOf(3, kFloor, {0, 1, 4}) + Row(FruitBasket, kFloor, {3}));
    set[28] = Reward(22, kHard, Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}),
                     Row(Bomb, kRow3, {2}));
    set[29] = Steps(44, kHard, {PropTarget(FixedStone, 2), PropTarget(SlidingBox, 2), PieceTarget(6, 2)},
                    Row(FixedStone, kRow2, {0, 4}) + Row(SlidingBox, kFloor, {1, 3}));
    set[30] = Timed(150, kHard, {PieceTarget(7, 1), PropTarget(IceBlock, 2), PropTarget(WoodenBox, 2)},
                    Row(IceBlock, kFloor, {0, 4}) + Row(WoodenBox, kFloor, {1, 3}) + Row(SteelSeparator, kRow3, {2}));
    // Buffed pieces: combos and scripted buffs fire the level items.
    set[31] = Steps(44, OneBuff(CrossBuff, kSteady, {{5, 20}}), {PieceTarget(6, 2), PropTarget(WoodenBox, 4)},
                    Row(WoodenBox, kFloor, {0, 1, 3, 4}) + Row(Rocket, kRow2, {2}));
    set[32] = Steps(44, OneBuff(CopterBuff, kSteady), {PropTarget(Stone, 3), PieceTarget(6, 1)},
                    Row(Stone, kFloor, {0, 2, 4}) + Row(WoodenBox, kRow2, {1, 3}));
    set[33] = Timed(120, OneBuff(AllSameBuff, kSteady, {{5, 25}}), {PieceTarget(6, 2), PropTarget(IceBlock, 3)},
                    Row(IceBlock, kFloor, {0, 2, 4}) + Row(MagnifyingGlass, kRow3, {2}));
    // The target of two level-2 bomb pieces matches the script, since BuffPair buffs exactly two
    // level-2 pieces. The rope waits for two merges that make level 4, on the way to the level-6
    // piece asked for.
    set[34] = Steps(45, BuffPair(BombBuff, BombBuff, kSteady), {BuffTarget(2, BombBuff, 2), PieceTarget(6, 1)},
                    Row(WoodenBox, kFloor, {0, 2, 4}) + RopeOpenedBy(4, 2, 2, kRow3) + BalloonWithPiece(3, 3, kRow5));
    // The target is 8: five coins on the floor and three above. The coin in the balloon comes in
    // through the second list and is extra.
    set[35] = Reward(24, Plain(kSteady), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 2, 4}),
                     Row(GoldPack, kRow3, {1, 3}) + BalloonWith(GoldCoin, 2, kRow4));
    set[36] = Steps(45, BuffPair(CrossBuff, CrossBuff, kSteady), {PropTarget(SlidingBox, 3), PropTarget(StickyBox, 2)},
                    Row(SlidingBox, kFloor, {0, 2, 4}) + Row(StickyBox, kRow2, {1, 3}));
    set[37] = Steps(46, BuffPair(BombBuff, CrossBuff, kSteady), {PropTarget(FrozenFruit, 3), PieceTarget(6, 2)},
                    FrozenFruitOf(2, kFloor, {0, 2, 4}) + Row(Bomb, kRow2, {2}));
    set[38] = Timed(130, BuffPair(AllSameBuff, AllSameBuff, kSteady), {PieceTarget(6, 3), PropTarget(BouncyBox, 2)},
                    Row(BouncyBox, kFloor, {1, 3}) + Row(Separator, kRow3, {2}));
    set[39] = Steps(46, BuffPair(CopterBuff, CopterBuff, kSteady),
                    {PropTarget(IceBlock, 2), PropTarget(WoodenBox, 2), PieceTarget(6, 1)},
                    Row(IceBlock, kFloor, {0, 4}) + Row(WoodenBox, kFloor, {1, 3}) + Row(Rocket, kRow3, {2}));
    set[40] = Steps(48, OneBuff(BombBuff, kSteady), {PieceTarget(7, 1), PropTarget(FixedStone, 2)},
                    Row(FixedStone, kRow2, {1, 3}) + Row(Stone, kFloor, {0, 4}) + PlacedPiece(4, 2, kFloor));
    // Two pieces a drop and placed pieces.
    set[41] = Steps(40, Plain(kSteady, {{5, 18}}, 2), {PieceTarget(6, 3)},
                    PlacedPiece(3, 0, kFloor) + PlacedPiece(3, 4, kFloor));
    set[42] = Reward(24, Plain(kSteady), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 3, 4}),
                     Row(Bomb, kRow3, {2}) + Row(GoldPack, kRow4, {1, 3}));
    set[43] = Steps(48, Plain(kSteady), {PropTarget(FruitBasket, 2), PieceTarget(6, 2)},
                    BasketOf(2, 3, 0) + BasketOf(3, 2, 4) + Row(WoodenBox, kFloor, {2}));
    set[44] = Steps(48, OneBuff(CrossBuff, kSteady), {PropTarget(Separator, 2), PropTarget(IceBlock, 3)},
                    Row(Separator, kRow3, {1, 3}) + Row(IceBlock, kFloor, {0, 2, 4}));
    // Merges make nothing here: every merge clears two pieces and hits the boxes beside them.
    set[45] = Merging(CompoundMethod::None,
                      Timed(130, Plain(kSteady, {{5, 20}}, 2), {PropTarget(StickyBox, 3), PropTarget(WoodenBox, 2)},
                            Row(StickyBox, kFloor, {0, 2, 4}) + Row(WoodenBox, kRow2, {1, 3})));
    set[46] =
        Steps(49, OneBuff(CopterBuff, kSteady), {PropTarget(MagnifyingGlass, 2), PropTarget(IceBlock, 4)},
              Row(IceCrusher, kFloor, {2}) + Row(IceBlock, kFloor, {0, 1, 3, 4}) + Row(MagnifyingGlass, kRow3, {2}));
    set[47] = Steps(49, BuffPair(BombBuff, BombBuff, kSteady), {PropTarget(Stone, 3), PropTarget(WoodenBox, 3)},
                    Row(Stone, kFloor, {0, 2, 4}) + Row(WoodenBox, kRow2, {0, 2, 4}));
    // Both frozen fruits hold a level-4 piece. Once freed they can merge into a level 5, which
    // opens the rope and gives the placed level-5 piece, with its buff, a partner.
    set[48] =
        Steps(50, OneBuff(AllSameBuff, kSteady), {PieceTarget(6, 3), PropTarget(FrozenFruit, 2)},
              FrozenFruitOf(4, kFloor, {1, 3}) + PlacedPiece(5, 2, kFloor, AllSameBuff) + RopeOpenedBy(5, 1, 2, kRow3));
    set[49] = Reward(26, Plain(kSteady), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}),
                     Row(GoldPack, kRow3, {0, 4}) + BalloonWithPiece(5, 2, kRow4));
    set[50] =
        Timed(140, OneBuff(BombBuff, kSteady), {PieceTarget(7, 1), PropTarget(SlidingBox, 2), PropTarget(BouncyBox, 2)},
              Row(SlidingBox, kFloor, {0, 4}) + Row(BouncyBox, kFloor, {1, 3}) + Row(SteelSeparator, kRow3, {2}));
    // Steeper supplies: level-6 pieces among the drops.
    set[51] = Steps(50, Plain(kSteep, {{6, 30}}), {PieceTarget(7, 2)},
                    Row(Stone, kFloor, {1, 3}) + Row(Rocket, kRow2, {0, 4}));
    set[52] = Steps(50, OneBuff(CrossBuff, kSteep), {PropTarget(WoodenBox, 5), PieceTarget(7, 1)},
                    Row(WoodenBox, kFloor, {0, 1, 2, 3, 4}) + Row(Separator, kRow3, {2}));
    set[53] = Steps(51, BuffPair(CrossBuff, CrossBuff, kSteep), {PropTarget(IceBlock, 4), PieceTarget(7, 1)},
                    Row(IceBlock, kFloor, {0, 1, 3, 4}) + Row(IceCrusher, kFloor, {2}));
    // The basket throws three level-3 pieces from the middle column, and the rope above it needs
    // one merge that makes level 6, a step below the level-7 target.
    set[54] = Steps(51, OneBuff(CopterBuff, kSteep),
                    {PropTarget(FruitBasket, 1), PropTarget(StickyBox, 2), PieceTarget(7, 1)},
                    BasketOf(3, 3, 2) + Row(StickyBox, kFloor, {0, 4}) + RopeOpenedBy(6, 1, 2, kRow3));
    set[55] = Timed(140, BuffPair(BombBuff, CrossBuff, kSteep), {PieceTarget(7, 2), PropTarget(Stone, 2)},
                    Row(Stone, kFloor, {0, 4}) + Row(Bomb, kFloor, {2}) + Row(MagnifyingGlass, kRow3, {2}));
    set[56] =
        Reward(26, Plain(kSteep), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {1, 2, 3}),
               Row(GoldPack, kRow3, {0, 2, 4}) + BalloonWith(GoldCoin, 1, kRow4) + BalloonWith(GoldCoin, 3, kRow4));
    // Three frozen fruits count for the target. The frozen piece above them also holds level 3,
    // but it is a buffed piece and not a FrozenFruit prop.
    set[57] = Steps(52, OneBuff(AllSameBuff, kSteep), {PropTarget(FrozenFruit, 3), PropTarget(IceBlock, 2)},
                    FrozenFruitOf(3, kFloor, {0, 2, 4}) + Row(IceBlock, kRow2, {1, 3}) + FrozenPiece(3, 2, kRow3));
    set[58] =
        Steps(52, BuffPair(CopterBuff, CopterBuff, kSteep), {PropTarget(FixedStone, 2), PropTarget(SlidingBox, 3)},
              Row(FixedStone, kRow2, {0, 4}) + Row(SlidingBox, kFloor, {0, 2, 4}));
    set[59] = Steps(52, Plain(kSteep, {{6, 25}}, 2), {PieceTarget(7, 2), PropTarget(BouncyBox, 3)},
                    Row(BouncyBox, kFloor, {0, 2, 4}) + Row(Rocket, kRow3, {2}));
    set[60] = Timed(150, BuffPair(AllSameBuff, AllSameBuff, kSteep),
                    {PieceTarget(7, 2), PropTarget(WoodenBox, 3), PropTarget(IceBlock, 2)},
                    Row(WoodenBox, kFloor, {0, 2, 4}) + Row(IceBlock, kFloor, {1, 3}));
    // Crowded boxes: two kinds to clear and a piece to make.
    set[61] = Steps(53, OneBuff(BombBuff, kSteep), {PropTarget(Stone, 4), PieceTarget(7, 1)},
                    Row(Stone, kFloor, {0, 1, 3, 4}) + Row(Bomb, kRow2, {2}) + Row(Separator, kRow4, {2}));
    // Merges go down a level: the big pieces dropped here melt into small ones.
    set[62] = Merging(CompoundMethod::DownLevel,
                      Steps(53, Plain({{3, 6}, {4, 8}, {5, 6}, {6, 3}}), {PieceTarget(2, 4), PropTarget(WoodenBox, 3)},
                            Row(WoodenBox, kFloor, {0, 2, 4}) + Row(StickyBox, kRow2, {1, 3})));
    set[63] = Reward(28, Plain(kSteep), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}),
                     Row(GoldPack, kRow3, {1, 3}) + Row(Bomb, kRow4, {2}));
    // No other wooden box is placed in this level, so the one on kRow5 is what the rope's count of
    // 1 refers to. Removing it would leave the rope nothing to count.
    set[64] = Steps(54, OneBuff(CrossBuff, kSteep), {PropTarget(IceBlock, 5)},
                    // The rope opens once the box resting on it is broken.
                    Row(IceBlock, kFloor, {0, 1, 2, 3, 4}) + Row(IceCrusher, kRow2, {2}) +
                        RopeOpenedByProp(WoodenBox, 1, 2, kRow4) + Row(WoodenBox, kRow5, {2}));
    set[65] = Steps(54, OneBuff(CopterBuff, kSteep),
                    {PropTarget(FruitBasket, 2), PropTarget(FrozenFruit, 2), PieceTarget(7, 1)},
                    BasketOf(2, 4, 0) + BasketOf(4, 1, 4) + FrozenFruitOf(2, kFloor, {1, 3}));
    set[66] = Timed(150, Plain(kSteep, {{6, 20}}, 2), {PieceTarget(7, 3), PropTarget(SlidingBox, 2)},
                    Row(SlidingBox, kFloor, {0, 4}) + Row(MagnifyingGlass, kRow3, {1, 3}));
    set[67] = Steps(55, BuffPair(CopterBuff, CopterBuff, kSteep),
                    {PropTarget(BouncyBox, 2), PropTarget(FixedStone, 2), PieceTarget(7, 1)},
                    Row(BouncyBox, kFloor, {0, 4}) + Row(FixedStone, kRow2, {1, 3}) + Row(Rocket, kRow3, {2}));
    // The two placed level-5 pieces are a head start towards level 8: merged, they give the first
    // level 6.
    set[68] = Steps(55, OneBuff(AllSameBuff, kSteep), {PieceTarget(8, 1)},
                    Row(WoodenBox, kFloor, {0, 2, 4}) + PlacedPiece(5, 1, kFloor) + PlacedPiece(5, 3, kFloor));
    set[69] = Steps(55, BuffPair(CrossBuff, CrossBuff, kSteep), {PropTarget(Separator, 3), PropTarget(WoodenBox, 2)},
                    Row(Separator, kRow3, {0, 2, 4}) + Row(WoodenBox, kFloor, {1, 3}));
    set[70] =
        Reward(28, Plain(kSteep),
               Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 2, 4}) + Row(GoldCoin, kRow3, {1, 3}),
               Row(GoldPack, kRow4, {2}) + BalloonWith(GoldPack, 0, kRow4) + BalloonWith(GoldPack, 4, kRow4));
    // Buffed pieces to collect.
    set[71] =
        Steps(56, OneBuff(BombBuff, kSteep), {BuffTarget(2, BombBuff, 1), PieceTarget(7, 2), PropTarget(Stone, 2)},
              Row(Stone, kFloor, {0, 4}) + Row(WoodenBox, kFloor, {1, 2, 3}));
    // The cross buff is the first argument of BuffPair, so it lands on the first level-2 piece and
    // meets the target of one. The bomb on the second piece is not asked for.
    set[72] = Steps(56, BuffPair(CrossBuff, BombBuff, kSteep),
                    {BuffTarget(2, CrossBuff, 1), PropTarget(IceBlock, 3), PropTarget(HayRick, 2)},
                    Row(IceBlock, kFloor, {0, 1, 4}) + Row(IceCrusher, kFloor, {3}) + Row(HayRick, kRow3, {0, 4}));
    set[73] = Timed(160, OneBuff(CopterBuff, kSteep),
                    {BuffTarget(2, CopterBuff, 1), PieceTarget(7, 2), PropTarget(StickyBox, 2)},
                    Row(StickyBox, kFloor, {0, 4}) + RopeOpenedBy(5, 3, 2, kRow3));
    set[74] = Steps(57, OneBuff(AllSameBuff, kSteep), {BuffTarget(2, AllSameBuff, 1), PropTarget(FrozenFruit, 3)},
                    FrozenFruitOf(4, kFloor, {0, 2, 4}) + Row(MagnifyingGlass, kRow3, {2}));
    // Bomb props blast the boxes around them; the boxes are what counts.
    set[75] = Steps(57, BuffPair(BombBuff, BombBuff, kSteep), {PieceTarget(7, 3), PropTarget(WoodenBox, 3)},
                    Row(Bomb, kFloor, {1, 3}) + Row(WoodenBox, kFloor, {0, 2, 4}) + Row(Rocket, kRow3, {0, 4}));
    set[76] = Steps(57, BuffPair(AllSameBuff, AllSameBuff, kSteep),
                    {PropTarget(SlidingBox, 3), PropTarget(BouncyBox, 2), PieceTarget(7, 1)},
                    Row(SlidingBox, kFloor, {0, 2, 4}) + Row(BouncyBox, kRow2, {1, 3}));
    set[77] = Reward(30, Plain(kSteep), Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}),
                     Row(GoldPack, kRow3, {0, 2, 4}) + Row(SteelSeparator, kRow4, {2}));
    set[78] = Steps(58, OneBuff(CrossBuff, kSteep),
                    {PropTarget(FruitBasket, 1), PropTarget(FixedStone, 2), PieceTarget(7, 2)},
                    BasketOf(3, 4, 2) + Row(FixedStone, kRow2, {0, 4}));
    // The target counts the four boxes on the floor; the balloon holds a fifth, which gives one to
    // spare.
    set[79] =
        Steps(58, BuffPair(CopterBuff, CopterBuff, kSteep),
              {PropTarget(WoodenBox, 4), PropTarget(IceBlock, 2), PieceTarget(7, 1)},
              Row(WoodenBox, kFloor, {0, 1, 3, 4}) + Row(IceBlock, kRow2, {1, 3}) + BalloonWith(WoodenBox, 2, kRow4));
    set[80] = Timed(170, BuffPair(BombBuff, CrossBuff, kSteep), {PieceTarget(8, 1), PropTarget(Stone, 3)},
                    Row(Stone, kFloor, {0, 2, 4}) + Row(Separator, kRow3, {1, 3}));
    // Late levels: four targets and mixed boxes.
    set[81] = Steps(58, OneBuff(BombBuff, kSteep),
                    {PropTarget(WoodenBox, 3), PropTarget(Stone, 2), PropTarget(IceBlock, 2), PieceTarget(7, 1)},
                    Row(WoodenBox, kFloor, {0, 2, 4}) + Row(Stone, kRow2, {1, 3}) + Row(IceBlock, kRow3, {0, 4}));
    // The bonus names level 6 twice, at merge counts 20 and 40. Make keeps both entries because
    // the list is not keyed by level.
    set[82] = Steps(58, Plain(kSteep, {{6, 20}, {6, 40}}, 2), {PieceTarget(8, 1), PieceTarget(7, 2)},
                    Row(Rocket, kRow2, {1, 3}) + Row(FixedStone, kRow3, {2}));
    set[83] = Steps(59, BuffPair(CrossBuff, CrossBuff, kSteep),
                    {PropTarget(StickyBox, 3), PropTarget(FrozenFruit, 2), PieceTarget(7, 2)},
                    Row(StickyBox, kFloor, {0, 2, 4}) + FrozenFruitOf(3, kRow2, {1, 3}) + RopeOpenedBy(6, 2, 2, kRow4) +
                        FrozenPiece(4, 0, kRow3));
    set[84] = Reward(
        30, Plain(kSteep),
        Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow3, {2}),
        Row(GoldPack, kRow3, {0, 4}) + Row(Bomb, kRow4, {2}) + BalloonWith(GoldCoin, 1, kRow4));
    set[85] =
        Steps(59, OneBuff(CopterBuff, kSteep), {PropTarget(IceBlock, 4), PropTarget(HayRick, 2), PieceTarget(7, 1)},
              Row(IceBlock, kFloor, {0, 1, 3, 4}) + Row(IceCrusher, kFloor, {2}) + Row(MagnifyingGlass, kRow3, {1, 3}) +
                  Row(HayRick, kRow2, {0, 4}));
    // From here on the step levels stay at 60 steps, so what makes one harder than another is its
    // targets, supply and layout.
    set[86] = Steps(60, BuffPair(AllSameBuff, AllSameBuff, kSteep),
                    {PropTarget(SlidingBox, 2), PropTarget(BouncyBox, 2), PropTarget(WoodenBox, 2), PieceTarget(8, 1)},
                    Row(SlidingBox, kFloor, {0, 4}) + Row(BouncyBox, kFloor, {1, 3}) + Row(WoodenBox, kRow2, {1, 3}));
    // Merges make no pieces under this rule, so the targets are all props, as in level 45. The
    // basket adds two level-4 pieces to the box when it breaks.
    set[87] = Merging(CompoundMethod::None,
                      Timed(180, OneBuff(AllSameBuff, kSteep),
                            {PropTarget(FruitBasket, 1), PropTarget(IceBlock, 2), PropTarget(WoodenBox, 2)},
                            BasketOf(4, 2, 2) + Row(IceBlock, kFloor, {0, 4}) + Row(WoodenBox, kFloor, {1, 3})));
    set[88] = Steps(60, BuffPair(BombBuff, BombBuff, kSteep),
                    {PropTarget(Stone, 4), PropTarget(WoodenBox, 2), PieceTarget(7, 2)},
                    Row(Stone, kFloor, {0, 1, 3, 4}) + Row(Bomb, kFloor, {2}) + Row(Rocket, kRow3, {2}) +
                        Row(WoodenBox, kRow2, {1, 3}));
    set[89] = Steps(60, OneBuff(CrossBuff, kSteep),
                    {PropTarget(FixedStone, 3), PropTarget(StickyBox, 2), PropTarget(HayRick, 1)},
                    Row(FixedStone, kRow2, {0, 2, 4}) + Row(StickyBox, kFloor, {1, 3}) + Row(HayRick, kFloor, {2}));
    set[90] = Steps(60, BuffPair(CopterBuff, BombBuff, kSteep), {PieceTarget(8, 2)},
                    Row(WoodenBox, kFloor, {0, 4}) + PlacedPiece(6, 2, kFloor));
    // The last chapter: the hardest supplies and every kind again.
    set[91] = Reward(
        32, Plain(kSteep),
        Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow3, {1, 3}),
        Row(GoldPack, kRow4, {0, 2, 4}) + BalloonWithPiece(6, 2, kRow3));
    set[92] = Steps(60, OneBuff(BombBuff, kSteep), {PropTarget(WoodenBox, 5), PropTarget(Stone, 3), PieceTarget(8, 1)},
                    Row(WoodenBox, kFloor, {0, 1, 2, 3, 4}) + Row(Stone, kRow2, {0, 2, 4}));
    set[93] =
        Steps(60, BuffPair(CrossBuff, BombBuff, kSteep),
              {PropTarget(IceBlock, 4), PropTarget(FrozenFruit, 2), PieceTarget(7, 3)},
              Row(IceBlock, kFloor, {0, 1, 3, 4}) + FrozenFruitOf(4, kRow2, {1, 3}) + Row(IceCrusher, kFloor, {2}));
    set[94] =
        Timed(180, BuffPair(AllSameBuff, AllSameBuff, kSteep), {PieceTarget(8, 2), PropTarget(SlidingBox, 3)},
              Row(SlidingBox, kFloor, {0, 2, 4}) + Row(SteelSeparator, kRow3, {2}) + RopeOpenedBy(7, 1, 2, kRow4));
    set[95] =
        Steps(60, OneBuff(CopterBuff, kSteep), {PropTarget(BouncyBox, 3), PropTarget(StickyBox, 3), PieceTarget(7, 2)},
              Row(BouncyBox, kFloor, {0, 2, 4}) + Row(StickyBox, kRow2, {0, 2, 4}) + Row(MagnifyingGlass, kRow4, {2}));
    // The last two arguments of the second basket are spelled out because the buff comes after the
    // row: it throws three level-3 pieces that carry a bomb, while the left basket throws three
    // plain ones.
    set[96] = Steps(60, BuffPair(CopterBuff, CopterBuff, kSteep),
                    {PropTarget(FruitBasket, 2), PropTarget(FixedStone, 2), PieceTarget(8, 1)},
                    BasketOf(3, 3, 0) + BasketOf(3, 3, 4, kFloor, BombBuff) + Row(FixedStone, kRow2, {1, 3}) +
                        Row(Rocket, kRow3, {2}));
    set[97] =
        Steps(60, OneBuff(AllSameBuff, kSteep), {PropTarget(Separator, 2), PropTarget(WoodenBox, 3), PieceTarget(8, 1)},
              Row(Separator, kRow3, {1, 3}) + Row(WoodenBox, kFloor, {0, 2, 4}) + Row(Bomb, kRow2, {2}));
    set[98] = Reward(32, Plain(kSteep),
                     Row(GoldCoin, kFloor, {0, 1, 2, 3, 4}) + Row(GoldCoin, kRow2, {0, 1, 2, 3, 4}) +
                         Row(GoldCoin, kRow3, {0, 2, 4}),
                     Row(GoldPack, kRow4, {1, 3}) + BalloonWith(GoldCoin, 2, kRow4));
    // Three level-5 pieces start in ice, but only the two in frozen fruits count towards the
    // FrozenFruit target; the third is a buffed piece.
    set[99] = Steps(60, BuffPair(BombBuff, CrossBuff, kSteep),
                    {PropTarget(Stone, 3), PropTarget(IceBlock, 3), PropTarget(FrozenFruit, 2), PieceTarget(8, 1)},
                    Row(Stone, kFloor, {0, 2, 4}) + Row(IceBlock, kRow2, {0, 2, 4}) + FrozenFruitOf(5, kFloor, {1, 3}) +
                        FrozenPiece(5, 2, kRow3));
    // The rope opens at the first merge that makes level 8. That lies on the way to the goal,
    // since a level-9 piece takes two of level 8.
    set[100] = Timed(200, OneBuff(BombBuff, kSteep, {{6, 30}}),
                     {PieceTarget(9, 1), PropTarget(WoodenBox, 4), PropTarget(StickyBox, 2)},
                     Row(WoodenBox, kFloor, {0, 1, 3, 4}) + Row(StickyBox, kRow2, {1, 3}) + Row(Rocket, kRow3, {2}) +
                         RopeOpenedBy(8, 1, 2, kRow4));
    // The first boxes break at one hit, the first fixed stones at two.
    for (MapProp& m : *set[4].equipProps) m.Hp = 1;
    // This sets the hits of each prop in level 17, which holds nothing but fixed stones. Another
    // kind added there would get 2 as well, unless the loop tests PropId as the basket loop below
    // does. The level must also keep at least one prop, or there is no list to walk.
    for (MapProp& m : *set[17].equipProps) m.Hp = 2;
    // The basket throws three level-2 pieces.
    for (int n : {18, 27})
        for (MapProp& m : *set[n].equipProps)
            if (m.PropId == FruitBasket) m.fruitBasketMapData = FruitBasketMapData{.dropCount = 3, .dropPMLevel = 2};
    // The patches above have changed the entries in place, so the map is complete only at this
    // point.
    return set;
}
