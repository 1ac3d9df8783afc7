// Writes the fridge puzzle's content below a content folder (content/fridge/): the tuning
// values, themes, item kinds, drawer templates, basket layouts, levels, bonus levels and the
// catalogue. The same seed writes the same files. Every level is made by playing it: the tool
// offers a level's drawers a set of larger items, strokes them in as a player would (the same
// stroke player that checks the content), keeps what went in and fills the cells left with
// single-cell items, so that the item volume equals the drawer volume and the strokes that
// made the level complete it. Each level is made several ways (different mixes of larger
// items and fillers, and mixes laid out in bands of layers: layer_mix.hpp) and measured by
// random plays (MeasureStuckShare); of those that keep to the difficulty curve, below a limit
// rising through each band, one mixing item sizes (from level 4 on) and the hardest is written,
// and its share of stuck plays is printed beside it. At the end the written content is checked
// as a whole.
//
//   fridge_content [--content DIR] [--seed N]

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/random.hpp"
#include "puzzle/content/declined_video_share.hpp"
#include "puzzle/content/difficulty_curve.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/content/stroke_autoplay.hpp"
#include "puzzle/content/stuck_measure.hpp"
#include "tools/fridge_content/dirty_drawers.hpp"
#include "tools/fridge_content/layer_mix.hpp"
#include "tools/fridge_content/obstacles.hpp"
#include "tools/fridge_content/volume.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kDefaultSeed = 1207;
// The share of a level's items that wins its first star.
constexpr double kFirstStar = 0.7;

// Numbers rounded to three decimals, as a designer would type them, so the files read well.
double Round(double value) {
    const double r = std::round(value * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}
Json Vec(std::initializer_list<double> values) {
    Json array = Json::array();
    for (double v : values) {
        array.push_back(Round(v));
    }
    return array;
}

// JSON indented by two spaces, with arrays of plain values kept on one line.
void Dump(const Json& json, int indent, std::string& out) {
    const auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
    const bool flat_array =
        json.is_array() &&
        std::all_of(json.begin(), json.end(), [](const Json& e) { return e.is_primitive(); });
    if (json.is_primitive() || json.empty()) {
        out += json.dump();
        return;
    }
    if (flat_array) {
        out += "[";
        for (std::size_t i = 0; i < json.size(); ++i) {
            out += (i ? ", " : "") + json[i].dump();
        }
        out += "]";
        return;
    }
    const bool object = json.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        pad(indent + 2);
        if (object) {
            out += Json(it.key()).dump() + ": ";
        }
        Dump(*it, indent + 2, out);
        out += i + 1 < json.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += object ? "}" : "]";
}

void WriteJson(const fs::path& file, const Json& json) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    std::string text;
    Dump(json, 0, text);
    out << text << "\n";
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// --- Themes ------------------------------------------------------------------------------------

struct ThemeDef {
    std::string key;
    std::string name;
    int id;
    bool hasDoor;
    std::string levelTemplate;
    std::string basketTemplate;
    glm::vec4 light;
    glm::vec4 itemLight;
};

const std::vector<ThemeDef> kThemes = {
    {"classic",
     "Classic",
     1,
     true,
     "fridge_classic",
     "basket_wicker",
     {1.0f, 0.96f, 0.9f, 1.0f},
     {0.95f, 0.97f, 1.0f, 1.0f}},
    {"retro",
     "Retro",
     2,
     true,
     "fridge_retro",
     "basket_wire",
     {1.0f, 0.9f, 0.8f, 1.0f},
     {1.0f, 0.95f, 0.85f, 1.0f}},
    // An open market cooler: no door to open first.
    {"market",
     "Market",
     3,
     false,
     "cooler_market",
     "crate_wood",
     {0.9f, 0.95f, 1.0f, 1.0f},
     {0.85f, 0.95f, 1.0f, 1.0f}},
};

std::string ThemePath(const std::string& key) {
    return "fridge/themes/" + key + ".json";
}

// --- Item kinds --------------------------------------------------------------------------------

struct KindDef {
    std::string name;
    glm::ivec3 size;
    std::string theme;
    glm::vec4 color;
};

const std::vector<KindDef> kKinds = {
    {"tomato", {1, 1, 1}, "classic", {0.9f, 0.2f, 0.15f, 1.0f}},
    {"yogurt", {1, 1, 1}, "retro", {0.95f, 0.95f, 0.9f, 1.0f}},
    {"lemon", {1, 1, 1}, "market", {1.0f, 0.9f, 0.2f, 1.0f}},
    {"milk_bottle", {1, 1, 2}, "classic", {0.97f, 0.97f, 1.0f, 1.0f}},
    {"soda_bottle", {1, 1, 2}, "retro", {0.3f, 0.7f, 0.3f, 1.0f}},
    {"water_bottle", {1, 1, 3}, "market", {0.6f, 0.8f, 1.0f, 1.0f}},
    {"wine_bottle", {1, 1, 3}, "retro", {0.45f, 0.1f, 0.2f, 1.0f}},
    {"butter_block", {2, 1, 1}, "classic", {1.0f, 0.93f, 0.55f, 1.0f}},
    {"cheese_wedge", {2, 1, 1}, "market", {1.0f, 0.8f, 0.3f, 1.0f}},
    {"carrot_bunch", {1, 2, 1}, "market", {1.0f, 0.55f, 0.1f, 1.0f}},
    {"cucumber", {1, 2, 1}, "classic", {0.3f, 0.6f, 0.25f, 1.0f}},
    {"pizza_box", {2, 2, 1}, "retro", {0.85f, 0.7f, 0.5f, 1.0f}},
    {"cake", {2, 2, 1}, "classic", {0.95f, 0.75f, 0.8f, 1.0f}},
    {"juice_carton", {2, 1, 2}, "classic", {1.0f, 0.65f, 0.2f, 1.0f}},
    {"cereal_box", {2, 1, 2}, "retro", {0.9f, 0.35f, 0.3f, 1.0f}},
    {"watermelon", {2, 2, 2}, "market", {0.2f, 0.55f, 0.25f, 1.0f}},
    {"cabbage", {2, 2, 2}, "market", {0.6f, 0.8f, 0.45f, 1.0f}},
    {"baguette", {3, 1, 1}, "market", {0.85f, 0.65f, 0.35f, 1.0f}},
    {"lettuce_crate", {1, 2, 2}, "retro", {0.5f, 0.75f, 0.35f, 1.0f}},
    {"sushi_tray", {3, 2, 1}, "classic", {0.95f, 0.5f, 0.4f, 1.0f}},
};

std::string KindPath(const KindDef& kind) {
    return "fridge/items/" + kind.name + ".json";
}

// The level from which each larger size is offered.
const std::vector<std::pair<int, glm::ivec3>> kSizeUnlocks = {
    {1, {1, 1, 2}}, {1, {2, 1, 1}}, {2, {1, 2, 1}},  {3, {2, 2, 1}},  {6, {2, 1, 2}},
    {7, {1, 1, 3}}, {8, {3, 1, 1}}, {10, {2, 2, 2}}, {14, {1, 2, 2}}, {16, {3, 2, 1}},
};

// --- Drawer templates --------------------------------------------------------------------------

const std::vector<glm::ivec3> kDrawerSizes = {
    {3, 3, 2}, {4, 3, 2}, {4, 3, 3}, {4, 4, 2}, {4, 4, 3}, {5, 4, 2}, {5, 4, 3},
    {6, 4, 2}, {6, 4, 3}, {6, 5, 2}, {6, 5, 3}, {7, 5, 2}, {7, 5, 3}, {8, 5, 4},
};
constexpr float kCell = 0.33f;
constexpr float kLayer = 0.5f;

std::string DrawerName(glm::ivec3 s) {
    return fmt::format("drawer_{}x{}x{}", s.x, s.y, s.z);
}
std::string DrawerPath(glm::ivec3 s) {
    return "fridge/drawers/" + DrawerName(s) + ".json";
}

// A twin of every drawer template, written beside it: the same drawer with one obstacle of its
// own, its name and file marked by `suffix`, `flag` the template field that sets the obstacle.
struct DrawerTwin {
    const char* suffix;
    const char* flag;
};
// Ice over the front (obstacles.hpp).
constexpr DrawerTwin kIcedDrawer{"_ice", "HasIceBox"};
// Dirt to wipe off first (dirty_drawers.hpp).
constexpr DrawerTwin kDirtyDrawer{"_dirty", "IsDirty"};

std::string DrawerPath(glm::ivec3 s, const DrawerTwin& twin) {
    return "fridge/drawers/" + DrawerName(s) + twin.suffix + ".json";
}

BoxTemplateData DrawerTemplate(glm::ivec3 s) {
    BoxTemplateData box;
    box.Name = DrawerName(s);
    box._sizeX = s.x;
    box._sizeY = s.y;
    box._sizeZ = s.z;
    box.gridSize = kCell;
    box.gridCellHeight = kLayer;
    return box;
}

// --- Levels ------------------------------------------------------------------------------------

struct LevelPlan {
    std::string id;
    int number;  // the level number it is made for (a bonus level: the number it stands in for)
    std::string theme;
    std::string levelTemplate;
    std::vector<glm::ivec3> drawers;
};

// Drawer sets by level, their volume never falling. Most levels of more than one drawer give
// them one floor: items one layer tall then fill whole layers whichever drawer a player opens
// first.
const std::vector<std::vector<glm::ivec3>> kLevelDrawers = {
    {{3, 3, 2}},
    {{4, 3, 2}},
    {{4, 4, 2}},
    {{5, 4, 2}},
    {{4, 3, 2}, {4, 3, 2}},
    {{4, 3, 2}, {4, 3, 3}},
    {{5, 4, 3}},
    {{4, 4, 2}, {4, 4, 2}},
    {{6, 4, 3}},
    {{4, 4, 3}, {4, 4, 2}},
    {{6, 5, 3}},
    {{5, 4, 3}, {5, 4, 2}},
    {{6, 4, 3}, {4, 4, 2}},
    {{7, 5, 3}},
    {{6, 4, 3}, {6, 4, 2}},
    {{5, 4, 3}, {5, 4, 3}},
    {{6, 4, 3}, {5, 4, 3}},
    {{8, 5, 4}},
    {{6, 5, 3}, {6, 4, 3}},
    {{7, 5, 3}, {6, 4, 3}},
    {{5, 4, 3}, {5, 4, 3}, {5, 4, 3}},
    {{6, 4, 3}, {6, 4, 3}, {6, 4, 2}},
    {{6, 5, 3}, {6, 5, 2}, {6, 5, 2}},
    {{6, 5, 3}, {5, 4, 3}, {5, 4, 3}},
    {{6, 4, 3}, {6, 4, 3}, {6, 4, 3}},
    {{6, 5, 3}, {6, 5, 3}, {6, 5, 2}},
    {{6, 5, 3}, {6, 5, 3}, {6, 5, 3}},
    {{7, 5, 3}, {7, 5, 3}, {7, 5, 2}},
    {{7, 5, 3}, {7, 5, 3}, {7, 5, 3}},
    {{8, 5, 4}, {8, 5, 4}},
};

struct GroupDef {
    int first;
    int last;
    bool canLoop;
    std::string theme;
    std::string preview;
};
const std::vector<GroupDef> kGroups = {
    {1, 10, false, "classic", "level_preview_classic"},
    {11, 20, true, "retro", "level_preview_retro"},
    {21, 30, true, "market", "level_preview_market"},
};

struct BonusDef {
    int number;
    std::vector<glm::ivec3> drawers;
};
const std::vector<BonusDef> kBonus = {
    {5, {{4, 3, 2}, {4, 3, 2}}},
    {12, {{5, 4, 3}, {5, 4, 2}}},
    {19, {{6, 5, 3}, {6, 4, 3}}},
    {26, {{6, 5, 3}, {6, 4, 3}, {5, 4, 3}}},
};

struct Basket {
    const KindDef* kind;
    int count;
};

bool Fits(glm::ivec3 item, const std::vector<glm::ivec3>& drawers) {
    for (const glm::ivec3 d : drawers) {
        if (item.x <= d.x && item.y <= d.y && item.z <= d.z) {
            return true;
        }
    }
    return false;
}

std::vector<AutoplayBasket> ToAutoplay(const std::vector<Basket>& baskets) {
    std::vector<AutoplayBasket> result;
    for (const Basket& b : baskets) {
        result.push_back({ItemSizeData(b.kind->size.x, b.kind->size.y, b.kind->size.z), b.count});
    }
    return result;
}

// A level's drawer templates, and pointers to them as the stroke players take them.
struct PlanDrawers {
    std::vector<BoxTemplateData> templates;
    std::vector<const BoxTemplateData*> pointers;

    explicit PlanDrawers(const LevelPlan& plan) {
        for (const glm::ivec3 d : plan.drawers) {
            templates.push_back(DrawerTemplate(d));
        }
        for (const BoxTemplateData& t : templates) {
            pointers.push_back(&t);
        }
    }
};

AutoplayReport Play(const LevelPlan& plan, const std::vector<Basket>& baskets,
                    const PlacementTuning& tuning, bool skipStuck) {
    const PlanDrawers drawers(plan);
    std::vector<BoxGridModel> grids = MakeAutoplayGrids(drawers.pointers, tuning);
    return AutoplayByStrokes(grids, ToAutoplay(baskets), skipStuck);
}

// How often random plays get stuck in the hardest of a level's layouts, measured as the content
// check measures it.
StuckShare MeasureLayouts(const LevelPlan& plan, const std::vector<std::vector<Basket>>& layouts,
                          const PlacementTuning& tuning) {
    const PlanDrawers drawers(plan);
    StuckShare worst;
    for (const std::vector<Basket>& layout : layouts) {
        const StuckShare share = MeasureStuckShare(drawers.pointers, ToAutoplay(layout), tuning);
        if (worst.Plays == 0 || share.Percent() > worst.Percent()) {
            worst = share;
        }
    }
    return worst;
}

// What a level's baskets are made of: larger items, as many as `largerScale` (0 to 1) of the
// offer, and `filler` items in the cells left. The larger sizes on offer can be narrowed to one
// size (offered to fill every drawer), to a number of layers, or to two cells along an axis.
struct Recipe {
    glm::ivec3 filler{1};
    double largerScale = 1.0;
    std::optional<glm::ivec3> only;
    int layers = 0;     // 0: any
    int twoAlong = -1;  // 0: x, 1: y, -1: any

    bool Offers(glm::ivec3 size) const {
        return (!only || size == *only) && (layers == 0 || size.z == layers) &&
               (twoAlong < 0 || size[twoAlong] == 2);
    }
};

std::vector<const KindDef*> KindsOfSize(glm::ivec3 size) {
    std::vector<const KindDef*> kinds;
    for (const KindDef& kind : kKinds) {
        if (kind.size == size) {
            kinds.push_back(&kind);
        }
    }
    return kinds;
}

// `count` filler items of size `filler` in baskets of their own: one basket for up to 14, two
// for more, three (where there are three kinds) past 100.
void AddFillers(std::vector<Basket>& baskets, glm::ivec3 filler, int count, int difficulty) {
    const std::vector<const KindDef*> kinds = KindsOfSize(filler);
    const std::size_t first = static_cast<std::size_t>(difficulty) % kinds.size();
    const int parts = std::min(count > 100  ? 3
                               : count > 14 ? 2
                                            : 1,
                               static_cast<int>(kinds.size()));
    for (int part = 0; part < parts && count > 0; ++part) {
        baskets.push_back({kinds[(first + static_cast<std::size_t>(part)) % kinds.size()],
                           count / parts + (part < count % parts ? 1 : 0)});
    }
}

// The baskets of a layered mix, in its order: the single cells as fillers, and each larger
// size in baskets of at most kMostLargerPerBasket (a pile a basket can show) where there are
// kinds enough, the kinds of the size taking turns from one chosen at random.
constexpr int kMostLargerPerBasket = 50;
std::vector<Basket> BasketsOfMix(const std::vector<SizeCount>& mix, int difficulty,
                                 engine::RandomGenerator& random) {
    std::vector<Basket> baskets;
    for (const SizeCount& entry : mix) {
        if (entry.size == glm::ivec3(1)) {
            AddFillers(baskets, entry.size, entry.count, difficulty);
            continue;
        }
        const std::vector<const KindDef*> kinds = KindsOfSize(entry.size);
        const std::size_t first =
            static_cast<std::size_t>(random.range(0, static_cast<int>(kinds.size())));
        // Each basket of a layout holds a kind of its own.
        const int parts = std::min((entry.count + kMostLargerPerBasket - 1) / kMostLargerPerBasket,
                                   static_cast<int>(kinds.size()));
        for (int part = 0; part < parts; ++part) {
            baskets.push_back({kinds[(first + static_cast<std::size_t>(part)) % kinds.size()],
                               entry.count / parts + (part < entry.count % parts ? 1 : 0)});
        }
    }
    return baskets;
}

// The baskets of one level: larger items first (what the strokes fitted), then the fillers.
std::vector<Basket> MakeBaskets(const LevelPlan& plan, int difficulty, const Recipe& recipe,
                                engine::RandomGenerator& random, const PlacementTuning& tuning) {
    const glm::ivec3 filler = recipe.filler;
    int cells = 0;
    for (const glm::ivec3 d : plan.drawers) {
        cells += Volume(d);
    }
    // The sizes on offer, the newest first and the others shuffled; one kind of each size
    // before a second kind of any.
    std::vector<glm::ivec3> sizes;
    for (const auto& [from, size] : kSizeUnlocks) {
        if (from <= difficulty && Fits(size, plan.drawers) && size != filler &&
            recipe.Offers(size)) {
            sizes.push_back(size);
        }
    }
    std::reverse(sizes.begin(), sizes.end());
    for (std::size_t i = sizes.size(); i > 2; --i) {
        std::swap(sizes[i - 1],
                  sizes[1 + static_cast<std::size_t>(random.range(0, static_cast<int>(i) - 1))]);
    }
    std::vector<std::vector<const KindDef*>> by_size(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        by_size[i] = KindsOfSize(sizes[i]);
        if (by_size[i].size() > 1 && random.range(0, 2) == 1) {
            std::swap(by_size[i][0], by_size[i][1]);
        }
    }
    const int wanted = 2 + difficulty / 6;
    std::vector<const KindDef*> offered;
    for (std::size_t round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (static_cast<int>(offered.size()) < wanted && round < by_size[i].size()) {
                offered.push_back(by_size[i][round]);
            }
        }
    }
    const int larger = static_cast<int>(offered.size());

    // Offer more than fits: the share of cells meant for larger items grows with difficulty.
    const double share = recipe.only ? 1.0 : 0.5 + 0.4 * std::min(1.0, difficulty / 30.0);
    std::vector<Basket> baskets;
    for (const KindDef* kind : offered) {
        const double meant = share * cells / larger / Volume(kind->size);
        // A few more than meant, for the strokes to fit what they can; one size alone is
        // offered as meant, in equal baskets, so that it may fill the drawers by itself.
        const double spare = recipe.only ? 0.0 : 2.0;
        const int count = static_cast<int>(std::ceil(recipe.largerScale * (meant + spare)));
        if (count > 0) {
            baskets.push_back({kind, count});
        }
    }
    std::stable_sort(baskets.begin(), baskets.end(), [](const Basket& a, const Basket& b) {
        return Volume(a.kind->size) > Volume(b.kind->size);
    });

    const AutoplayReport report = Play(plan, baskets, tuning, true);
    std::vector<Basket> kept;
    int filled = 0;
    for (std::size_t i = 0; i < baskets.size(); ++i) {
        const int placed = report.PlacedPerBasket[i];
        if (placed > 0) {
            kept.push_back({baskets[i].kind, placed});
            filled += placed * Volume(baskets[i].kind->size);
        }
    }
    // The cells left take filler items.
    AddFillers(kept, filler, (cells - filled) / Volume(filler), difficulty);
    return kept;
}

// A basket of one or two items next to another of the same size is folded into it, when the
// level still completes so.
std::vector<Basket> FoldSmallBaskets(const LevelPlan& plan, std::vector<Basket> baskets,
                                     const PlacementTuning& tuning) {
    for (std::size_t i = 0; i < baskets.size(); ++i) {
        if (baskets[i].count > 2) {
            continue;
        }
        for (std::size_t j = 0; j < baskets.size(); ++j) {
            if (j == i || baskets[j].kind->size != baskets[i].kind->size) {
                continue;
            }
            std::vector<Basket> folded = baskets;
            folded[j].count += folded[i].count;
            folded.erase(folded.begin() + static_cast<std::ptrdiff_t>(i));
            if (Play(plan, folded, tuning, false).Completed) {
                return FoldSmallBaskets(plan, std::move(folded), tuning);
            }
        }
    }
    return baskets;
}

// One stored pose per copy: copies stand in rows across the basket and pile up in layers,
// each turned a little.
Json Poses(glm::ivec3 size, int count, engine::RandomGenerator& random) {
    constexpr double kWidth = 1.5;
    constexpr double kDepth = 0.9;
    const double foot_x = 0.24 * size.x;
    const double foot_z = 0.24 * size.y;
    const int across = std::max(1, static_cast<int>(kWidth / foot_x));
    const int deep = std::max(1, static_cast<int>(kDepth / foot_z));
    const double scale = 0.8 + 0.02 * random.range(0, 5);
    Json poses = Json::array();
    for (int i = 0; i < count; ++i) {
        const int layer = i / (across * deep);
        const int slot = i % (across * deep);
        const double x =
            -kWidth / 2 + (slot % across + 0.5) * kWidth / across + random.range(-0.03f, 0.03f);
        const double z =
            -kDepth / 2 + (slot / across + 0.5) * kDepth / deep + random.range(-0.03f, 0.03f);
        const double y = 0.12 + layer * 0.28 * size.z;
        const float yaw = glm::radians(random.range(-15.0f, 15.0f));
        const glm::quat q = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        poses.push_back(Json{{"position", Vec({x, y, z})},
                             {"rotation", Vec({q.x, q.y, q.z, q.w})},
                             {"scale", Vec({scale, scale, scale})}});
    }
    return poses;
}

Json LayoutJson(const std::vector<Basket>& baskets, engine::RandomGenerator& random) {
    Json list = Json::array();
    for (const Basket& b : baskets) {
        list.push_back(Json{{"ItemSize", {b.kind->size.x, b.kind->size.y, b.kind->size.z}},
                            {"ObjectTransforms", Poses(b.kind->size, b.count, random)}});
    }
    return Json{{"BasketLayoutList", list}};
}

// Another way to hand out the same items: the single cells in one basket less or one more.
std::vector<Basket> AlternativeBaskets(const std::vector<Basket>& baskets) {
    std::vector<Basket> alt;
    std::vector<Basket> singles;
    for (const Basket& b : baskets) {
        (b.kind->size == glm::ivec3(1) ? singles : alt).push_back(b);
    }
    if (singles.size() == 2) {
        alt.push_back({singles[0].kind, singles[0].count + singles[1].count});
    } else if (singles.size() == 1 && singles[0].count >= 4) {
        const KindDef* other = nullptr;
        for (const KindDef& kind : kKinds) {
            if (kind.size == glm::ivec3(1) && &kind != singles[0].kind) {
                other = &kind;
                break;
            }
        }
        alt.push_back({singles[0].kind, singles[0].count - singles[0].count / 2});
        alt.push_back({other, singles[0].count / 2});
    } else {
        return {};
    }
    return alt;
}

// The camera of every theme, and where an open drawer comes to rest: in front of the camera,
// a little below the middle of the screen, the wider drawers further off so that every column
// stays well inside the screen, tilted towards the viewer.
constexpr double kCameraY = 2.2;
constexpr double kCameraZ = -10.0;
constexpr double kCameraPitch = 6.0;
constexpr double kOpenTilt = -25.0;
// The height around which a level's closed drawers stack, and the gap between two.
constexpr double kStackMiddle = 1.75;
constexpr double kDrawerGap = 0.1;

glm::dvec3 OpenPose(glm::ivec3 s) {
    const double pitch = glm::radians(kCameraPitch);
    const glm::dvec3 forward(0.0, -std::sin(pitch), std::cos(pitch));
    const glm::dvec3 up(0.0, std::cos(pitch), std::sin(pitch));
    const glm::dvec3 towards = forward - 0.05 * up;
    const double distance = 5.0 + 0.5 * (s.x - 3);
    return glm::dvec3(0.0, kCameraY, kCameraZ) + distance * towards;
}

Json DrawerJson(glm::ivec3 s) {
    const glm::dvec3 open = OpenPose(s);
    return Json{{"Name", DrawerName(s)},
                {"_sizeX", s.x},
                {"_sizeY", s.y},
                {"_sizeZ", s.z},
                {"gridSize", Round(kCell)},
                {"gridCellHeight", Round(kLayer)},
                {"sideOffset", 0.0},
                {"Model", fmt::format("drawer_model_{}x{}", s.x, s.y)},
                {"position", Vec({open.x, open.y, open.z})},
                {"angle", Vec({kOpenTilt, 0.0, 0.0})},
                {"MoveOutDistance", 0.06},
                {"MoveOutDura", 0.15},
                {"travelDuration", 0.35}};
}

Json DrawerJson(glm::ivec3 s, const DrawerTwin& twin) {
    Json drawer = DrawerJson(s);
    drawer["Name"] = DrawerName(s) + twin.suffix;
    drawer[twin.flag] = true;
    return drawer;
}

// The shares of larger items a level is tried with, from the full offer down, and the tries at
// each.
constexpr double kLargerScales[] = {1.0, 0.85, 0.7, 0.55, 0.45, 0.35, 0.25, 0.15, 0.08};
constexpr int kAttemptsPerRecipe = 2;
// The layered mixes tried per level at each number of larger items swapped for single cells.
constexpr int kLoosenedItems[] = {0, 1, 2, 4};
constexpr int kMixTries = 8;

// The recipes a level is tried with, from the richest mix to the plainest: items of one larger
// size alone; larger items among single cells; where every drawer is as tall as a bottle,
// larger items of that height among bottles; where every drawer is an even number of cells
// deep (or wide), items two cells deep (wide) among the thinnest such; and single cells alone,
// which never get stuck.
std::vector<Recipe> Recipes(const LevelPlan& plan, int difficulty) {
    const auto all_drawers = [&](auto&& test) {
        return std::all_of(plan.drawers.begin(), plan.drawers.end(), test);
    };
    const auto unlocked = [&](glm::ivec3 size) {
        return std::any_of(kSizeUnlocks.begin(), kSizeUnlocks.end(), [&](const auto& unlock) {
            return unlock.second == size && unlock.first <= difficulty;
        });
    };
    // The first level teaches the stroke with single cells alone: every touch places one.
    if (plan.number == 1) {
        return {{glm::ivec3(1), 0.0, std::nullopt, 0, -1}};
    }
    std::vector<Recipe> recipes;
    const auto add_scaled = [&](glm::ivec3 filler, int layers, int twoAlong) {
        for (const double scale : kLargerScales) {
            recipes.push_back({filler, scale, std::nullopt, layers, twoAlong});
        }
    };
    // The newest size first: of two levels as good, the one that shows the newer size.
    for (auto it = kSizeUnlocks.rbegin(); it != kSizeUnlocks.rend(); ++it) {
        if (it->first <= difficulty && Fits(it->second, plan.drawers)) {
            recipes.push_back({glm::ivec3(1), 1.0, it->second, 0, -1});
        }
    }
    add_scaled(glm::ivec3(1), 0, -1);
    add_scaled(glm::ivec3(1), 1, -1);
    const int height = plan.drawers.front().z;
    const glm::ivec3 bottle(1, 1, height);
    if (all_drawers([&](glm::ivec3 d) { return d.z == height; }) &&
        std::any_of(kKinds.begin(), kKinds.end(),
                    [&](const KindDef& k) { return k.size == bottle; })) {
        add_scaled(bottle, height, -1);
        recipes.push_back({bottle, 0.0, std::nullopt, height, -1});
    }
    const glm::ivec3 deep_filler(1, 2, 1);
    if (unlocked(deep_filler) && all_drawers([](glm::ivec3 d) { return d.y % 2 == 0; })) {
        add_scaled(deep_filler, 0, 1);
    }
    const glm::ivec3 wide_filler(2, 1, 1);
    if (unlocked(wide_filler) && all_drawers([](glm::ivec3 d) { return d.x % 2 == 0; })) {
        add_scaled(wide_filler, 0, 0);
    }
    recipes.push_back({glm::ivec3(1), 0.0, std::nullopt, 0, -1});
    return recipes;
}

struct Writer {
    fs::path root;  // content/
    PlacementTuning tuning;
    engine::RandomGenerator random;

    struct MadeLayouts {
        std::vector<std::vector<Basket>> layouts;
        StuckShare stuck;
    };

    // How many levels written so far handed out each kind.
    std::map<const KindDef*, int> kindUses;

    static std::vector<const KindDef*> Kinds(const std::vector<std::vector<Basket>>& layouts) {
        std::vector<const KindDef*> kinds;
        for (const std::vector<Basket>& layout : layouts) {
            for (const Basket& b : layout) {
                if (std::find(kinds.begin(), kinds.end(), b.kind) == kinds.end()) {
                    kinds.push_back(b.kind);
                }
            }
        }
        return kinds;
    }

    // How a level ranks among those within the curve: from level 4 on, mixing item sizes
    // first; then the more often stuck the better (the curve rises), then the fewer earlier
    // levels had its kinds, then the more kinds.
    std::tuple<bool, double, int, std::size_t> Rank(const LevelPlan& plan,
                                                    const MadeLayouts& made) const {
        const std::vector<const KindDef*> kinds = Kinds(made.layouts);
        int uses = 0;
        std::vector<glm::ivec3> sizes;
        for (const KindDef* kind : kinds) {
            const auto it = kindUses.find(kind);
            uses += it == kindUses.end() ? 0 : it->second;
            if (std::find(sizes.begin(), sizes.end(), kind->size) == sizes.end()) {
                sizes.push_back(kind->size);
            }
        }
        return {plan.number >= 4 && sizes.size() > 1, made.stuck.Percent(), -uses, kinds.size()};
    }

    // A level's basket layouts, the hardest that `allowedPercent` of stuck random plays lets
    // them be: each recipe is tried a few times, from the richest offer to the plainest, and
    // then the layered mixes, from the plainest shade to the most loosened.
    MadeLayouts MakeLayouts(const LevelPlan& plan, int difficulty, double allowedPercent) {
        std::optional<MadeLayouts> best;
        const auto consider = [&](std::vector<Basket> baskets) {
            if (!Play(plan, baskets, tuning, false).Completed) {
                return;
            }
            MadeLayouts made{{baskets}, {}};
            if (difficulty % 3 == 0) {
                std::vector<Basket> alt = AlternativeBaskets(baskets);
                if (!alt.empty() && Play(plan, alt, tuning, false).Completed) {
                    made.layouts.push_back(std::move(alt));
                }
            }
            made.stuck = MeasureLayouts(plan, made.layouts, tuning);
            if (made.stuck.Percent() <= allowedPercent &&
                (!best || Rank(plan, made) > Rank(plan, *best))) {
                best = std::move(made);
            }
        };
        for (const Recipe& recipe : Recipes(plan, difficulty)) {
            for (int attempt = 0; attempt < kAttemptsPerRecipe; ++attempt) {
                consider(FoldSmallBaskets(
                    plan, MakeBaskets(plan, difficulty, recipe, random, tuning), tuning));
            }
        }
        if (plan.number > 1) {
            std::vector<glm::ivec3> sizes;
            for (const auto& [from, size] : kSizeUnlocks) {
                if (from <= difficulty) {
                    sizes.push_back(size);
                }
            }
            for (const int loosened : kLoosenedItems) {
                for (const std::vector<SizeCount>& mix :
                     LayeredMixes(plan.drawers, sizes, loosened, kMixTries, random)) {
                    consider(BasketsOfMix(mix, difficulty, random));
                }
            }
        }
        if (!best) {
            throw std::runtime_error("level " + plan.id + " finds no layout within the curve");
        }
        return *std::move(best);
    }

    // Whether a player who declines the video of drawer i can still reach the first star
    // with every layout of the level.
    std::function<bool(std::size_t)> Declinable(const LevelPlan& plan,
                                                const std::vector<std::vector<Basket>>& layouts) {
        return [this, &plan, &layouts](std::size_t i) {
            const PlanDrawers drawers(plan);
            std::vector<bool> locked(plan.drawers.size(), false);
            locked[i] = true;
            return std::all_of(layouts.begin(), layouts.end(), [&](const auto& layout) {
                return DeclinedVideoShare(drawers.pointers, locked, ToAutoplay(layout), tuning) >=
                       kFirstStar;
            });
        };
    }

    // Writes a level and its layouts; returns its path and how often random plays get stuck.
    std::pair<std::string, StuckShare> WriteLevel(const LevelPlan& plan, int difficulty,
                                                  bool hideTag, double allowedPercent) {
        const ThemeDef& theme = *std::find_if(
            kThemes.begin(), kThemes.end(), [&](const ThemeDef& t) { return t.key == plan.theme; });
        const MadeLayouts made = MakeLayouts(plan, difficulty, allowedPercent);
        const std::vector<std::vector<Basket>>& layouts = made.layouts;
        for (const KindDef* kind : Kinds(layouts)) {
            ++kindUses[kind];
        }

        Json layout_paths = Json::array();
        std::vector<const KindDef*> kinds;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const std::string path =
                fmt::format("fridge/layouts/{}_{}.json", plan.id, static_cast<char>('a' + i));
            WriteJson(root / path, LayoutJson(layouts[i], random));
            layout_paths.push_back(path);
            for (const Basket& b : layouts[i]) {
                if (std::find(kinds.begin(), kinds.end(), b.kind) == kinds.end()) {
                    kinds.push_back(b.kind);
                }
            }
        }
        Json kind_paths = Json::array();
        for (const KindDef* kind : kinds) {
            kind_paths.push_back(KindPath(*kind));
        }

        Json boxes = Json::array();
        // The drawers stack up around the middle of the fridge: the tallest stack reaches from
        // just above the basket row to just below the screen's top bar.
        double stack = 0.0;
        for (const glm::ivec3 d : plan.drawers) {
            stack += static_cast<double>(kLayer) * d.z + kDrawerGap;
        }
        double y = kStackMiddle - (stack - kDrawerGap) / 2.0;
        const std::vector<DrawerObstacle> obstacles =
            ChooseObstacles(plan.number, plan.drawers, theme.hasDoor, Declinable(plan, layouts));
        for (std::size_t i = 0; i < plan.drawers.size(); ++i) {
            const glm::ivec3 d = plan.drawers[i];
            const bool rv = obstacles[i].Rewarded;
            const std::string drawer = obstacles[i].Iced ? DrawerPath(d, kIcedDrawer)
                                       : IsDirtyDrawer(plan.number, i, rv)
                                           ? DrawerPath(d, kDirtyDrawer)
                                           : DrawerPath(d);
            boxes.push_back(Json{{"BoxTemplate", drawer},
                                 {"TransformData",
                                  {{"position", Vec({0.0, y, 0.0})},
                                   {"rotation", Vec({0.0, 0.0, 0.0, 1.0})},
                                   {"scale", Vec({1.0, 1.0, 1.0})}}},
                                 {"IsRV", rv}});
            y += static_cast<double>(kLayer) * d.z + kDrawerGap;
        }
        Json hide = Json::array();
        if (hideTag) {
            hide.push_back("magnet_set");
        }
        const std::string path = fmt::format("fridge/levels/{}.json", plan.id);
        WriteJson(root / path, Json{{"id", plan.id},
                                    {"LevelTheme", ThemePath(theme.key)},
                                    {"LevelTemplate", plan.levelTemplate},
                                    {"BoxDatas", boxes},
                                    {"BasketTemplate", theme.basketTemplate},
                                    {"BasketObjectList", kind_paths},
                                    {"BasketLayoutList", layout_paths},
                                    {"HideItemTags", hide}});
        int cells = 0;
        for (const glm::ivec3 d : plan.drawers) {
            cells += Volume(d);
        }
        std::cout << fmt::format("{}: {} drawer(s), {} cells, {} basket(s): stuck {} of {}\n",
                                 plan.id, plan.drawers.size(), cells, layouts[0].size(),
                                 made.stuck.Stuck, made.stuck.Plays);
        return {path, made.stuck};
    }
};

Json ThemeJson(const ThemeDef& theme) {
    Json items = Json::array();
    for (const KindDef& kind : kKinds) {
        if (kind.theme == theme.key) {
            items.push_back(KindPath(kind));
        }
    }
    const auto color = [](glm::vec4 c) { return Vec({c.r, c.g, c.b, c.a}); };
    const glm::quat light = glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f)));
    const glm::quat item_light = glm::quat(glm::radians(glm::vec3(70.0f, 20.0f, 0.0f)));
    const glm::quat finish = glm::quat(glm::radians(glm::vec3(6.0f, 0.0f, 0.0f)));
    const auto quat = [](glm::quat q) { return Vec({q.x, q.y, q.z, q.w}); };
    return Json{{"ThemeName", theme.name},
                {"ThemeId", theme.id},
                {"LocalizedThemeName", "theme_" + theme.key},
                {"xGridSize", Round(kCell)},
                {"yGridSize", Round(kLayer)},
                {"zGridSize", Round(kCell)},
                {"BasketMargin", 2.0},
                {"BasketRootPosition", Vec({0.0, -2.2, 0.0})},
                {"BasketRootEuler", Vec({0.0, 90.0, 0.0})},
                {"ModelScale", 1.0},
                {"ObjectSpawnUpDist", 2.5},
                {"HasDoor", theme.hasDoor},
                {"FinishCamPos", Vec({0.0, 2.0, -12.5})},
                {"FinishCamRot", quat(finish)},
                {"FinishCamDura", 2.0},
                {"FinishFxDelay", 2.5},
                {"FinishCloseDoorDelay", theme.hasDoor ? 2.0 : 0.0},
                {"LightColor", color(theme.light)},
                {"LightRotation", quat(light)},
                {"BoxItemLightColor", color(theme.itemLight)},
                {"BoxItemLightRotation", quat(item_light)},
                {"CameraPosition", Vec({0.0, kCameraY, kCameraZ})},
                {"CameraEuler", Vec({kCameraPitch, 0.0, 0.0})},
                {"ProgressBg", "progress_bg_" + theme.key},
                {"ProgressBar", "progress_bar_" + theme.key},
                {"ClipTipSize", Vec({180.0, 180.0})},
                {"BasketItemFolds", Json::array()},
                {"GroceryShopItems", items}};
}

Json KindJson(const KindDef& kind, int shopId) {
    return Json{{"Name", kind.name},
                {"ItemSize", {kind.size.x, kind.size.y, kind.size.z}},
                {"ItemController", "placed_" + kind.name},
                {"LevelTheme", ThemePath(kind.theme)},
                {"GroceryShopID", shopId},
                {"ItemCategory", "item_" + kind.name},
                {"GroceryShopSprite", "grocery_" + kind.name},
                {"Model", "model_" + kind.name},
                {"Color", Vec({kind.color.r, kind.color.g, kind.color.b, kind.color.a})}};
}

// The tuning asset: the constructor defaults, with the values only the editor sets filled in.
Json GameConfigJson(const PlacementTuning& tuning) {
    return Json{{"ShakeDura", 0.2},
                {"ShakeStrength", 3.0},
                {"ShakeVibrato", 10},
                {"ShakeForce", 3.0},
                {"BrushPerDist", Round(tuning.BrushPerDist)},
                {"BasketLocalDist", 0.35},
                {"BasketBorderMargin", 1.0},
                {"BasketMoveFactor", 1.0},
                {"BasketSpawnPosDura", 0.3},
                {"BasketSpawnPos", Vec({0.4, 1.5, 0.0})},
                {"BasketSpawnZDist", 0.1},
                {"BasketSpawnXDist", 0.1},
                {"BasketScaleUpDownDura", 0.2},
                {"BasketScaleUpX", 0.22},
                {"BasketScaleUpRotateZ", 6.751},
                {"BasketScaleUpScale", 1.2564},
                {"BoxExtendX1", Round(tuning.BoxExtendX1)},
                {"ObjectSpawnInterval", 0.1},
                {"ObjectSpawnMoveEase", "Linear"},
                {"ObjectSpawnScale1", 0.85},
                {"ObjectSpawnScale2", 1.05},
                {"ObjectSpawnDura1", 0.13},
                {"ObjectSpawnDura2", 0.067},
                {"ObjectSpawnDura3", 0.067},
                {"DoorOpenAngle", -120.0},
                {"DoorOpenAngleShowItem", 90.0},
                {"StarsProgress", Vec({kFirstStar, 0.85, 1.0})},
                {"TouchMoveThreshold", 0.1},
                {"WrongObjectMat", "wrong_object"},
                {"WrongObjectShowDura", 0.3},
                {"WrongObjectInterval", Round(tuning.WrongObjectInterval)},
                {"FinishBasketManagerPos", Vec({0.0, -4.0, 0.0})},
                {"BasketMoveOutDura", 0.3},
                {"FinishWait", 2.5},
                {"ItemShakeDura", 0.5},
                {"ItemShakeStrength", 90.0},
                {"ItemShakeVibrato", 10},
                {"ItemShakeRandomness", 90.0},
                {"ItemShakeFadeOut", true},
                {"HideEmptyBasket", false},
                {"DefaultTheme", ThemePath("classic")}};
}

// How often the levels are made to get stuck at most: rising through each band from 40 % of
// its limit at its first level to the limit at its last, so that a group starts gently.
double AimedStuckPercent(int number) {
    const DifficultyBand& band = DifficultyBandOf(number);
    if (number > band.Last) {
        return band.MaxStuckPercent;
    }
    const double along = band.Last > band.First
                             ? static_cast<double>(number - band.First) / (band.Last - band.First)
                             : 1.0;
    return band.MaxStuckPercent * (0.4 + 0.6 * along);
}

void Generate(const fs::path& root, int seed) {
    const fs::path fridge = root / "fridge";
    // Only the folders written here start afresh: the fridge's looks are made by hand.
    for (const char* folder : {"themes", "items", "drawers", "levels", "layouts"}) {
        fs::remove_all(fridge / folder);
    }
    Writer writer{root, PlacementTuning{}, engine::RandomGenerator(seed), {}};

    WriteJson(fridge / "game_config.json", GameConfigJson(writer.tuning));
    for (const ThemeDef& theme : kThemes) {
        WriteJson(root / ThemePath(theme.key), ThemeJson(theme));
    }
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        WriteJson(root / KindPath(kKinds[i]), KindJson(kKinds[i], static_cast<int>(i) + 1));
    }
    for (const glm::ivec3 size : kDrawerSizes) {
        WriteJson(root / DrawerPath(size), DrawerJson(size));
        for (const DrawerTwin& twin : {kIcedDrawer, kDirtyDrawer}) {
            WriteJson(root / DrawerPath(size, twin), DrawerJson(size, twin));
        }
    }

    Json groups = Json::array();
    std::vector<StuckShare> shares;
    for (const GroupDef& group : kGroups) {
        const ThemeDef& theme =
            *std::find_if(kThemes.begin(), kThemes.end(),
                          [&](const ThemeDef& t) { return t.key == group.theme; });
        Json levels = Json::array();
        for (int n = group.first; n <= group.last; ++n) {
            const LevelPlan plan{fmt::format("level_{:03}", n), n, theme.key, theme.levelTemplate,
                                 kLevelDrawers[static_cast<std::size_t>(n - 1)]};
            const double previous = shares.empty() ? 0.0 : shares.back().Percent();
            auto [path, stuck] =
                writer.WriteLevel(plan, n, theme.key == "retro" && n % 2 == 0,
                                  std::min(AllowedStuckPercent(n, previous), AimedStuckPercent(n)));
            levels.push_back(path);
            shares.push_back(stuck);
        }
        groups.push_back(Json{
            {"Levels", levels}, {"LevelPreviewSprite", group.preview}, {"CanLoop", group.canLoop}});
    }
    Json bonus_levels = Json::array();
    Json bonus_nums = Json::array();
    for (const BonusDef& bonus : kBonus) {
        const LevelPlan plan{fmt::format("bonus_{:03}", bonus.number), bonus.number, "classic",
                             "fridge_safe", bonus.drawers};
        // A bonus level offers what a little later level would, yet gets stuck no more often
        // than the level it stands in for.
        const double allowed = shares[static_cast<std::size_t>(bonus.number - 1)].Percent();
        bonus_levels.push_back(writer.WriteLevel(plan, bonus.number + 3, false, allowed).first);
        bonus_nums.push_back(bonus.number);
    }
    WriteJson(root / kFridgeCatalogue,
              Json{{"LevelGroups", groups}, {"BonusLevels", bonus_levels}});
    WriteJson(root / kFridgeBonusLevels, Json{{"BonusLevelNums", bonus_nums}});
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = "content";
    int seed = kDefaultSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: fridge_content [--content DIR] [--seed N]\n";
            return 2;
        }
    }
    try {
        Generate(content, seed);
    } catch (const std::exception& error) {
        std::cerr << "fridge_content: " << error.what() << "\n";
        return 1;
    }
    std::cout << "wrote " << (content / "fridge").string() << " (seed " << seed << ")\n";
    return CheckFridgeContent(content, std::cout) ? 0 : 1;
}
