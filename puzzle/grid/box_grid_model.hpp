#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/time/clock.hpp"
#include "puzzle/level/item_size_data.hpp"
#include "puzzle/level/level_data.hpp"

#include "app/config/game_config.hpp"

// The tuning values the placing rule reads.
struct PlacementTuning {
    // The stroke's sampling step, as a share of the screen diagonal in pixels; above 0.
    float BrushPerDist = 0.1f;
    // Extra reach of a grid's last column towards +x, in the grid's local units.
    float BoxExtendX1 = 0.1f;
    // Seconds after a placement in a grid during which it shows no wrong-position ghost.
    float WrongObjectInterval = 0.4f;

    // The values of the fridge tuning asset.
    static PlacementTuning Of(const GameConfig& config) {
        return {config.BrushPerDist, config.BoxExtendX1, config.WrongObjectInterval};
    }
};

// A placed item, named in the cells it occupies; 0 is none.
using PlacedItemId = std::uint32_t;
inline constexpr PlacedItemId kNoPlacedItem = 0;
// The basket an item came from, as the caller numbers its baskets; -1 is none.
using BasketId = int;
inline constexpr BasketId kNoBasket = -1;

// One cell of a drawer grid.
struct GridClass {
    // Centre of the cell in x and z, bottom of its layer in y, in the grid's local space.
    glm::vec3 localGridPosition{0.0f};
    bool isFilled = false;
    bool isGridTargetted = false;
    PlacedItemId ObjectGrid = kNoPlacedItem;
    glm::ivec3 Coord{0};
    glm::ivec2 XY{0};

    bool HasObject() const { return ObjectGrid != kNoPlacedItem; }
    bool Empty() const { return ObjectGrid == kNoPlacedItem; }
    int CoordX() const { return Coord.x; }
    int CoordY() const { return Coord.y; }
    int CoordZ() const { return Coord.z; }
};

// An item in a grid: its start column and layer, size and basket, and where the placed object
// stands in the grid's local space (the centre of its footprint, at the bottom of its layer).
struct PlacedItem {
    PlacedItemId Id = kNoPlacedItem;
    glm::ivec3 StartCoord{0};
    ItemSizeData ItemSize;
    BasketId Basket = kNoBasket;
    glm::vec3 LocalPosition{0.0f};
};

// The sample point of one stroke, in screen pixels. It is made at the press, at the press
// point, so a stroke can only ever continue from its own press; the step advances it towards
// the pointer.
class StrokeSampler {
  public:
    explicit StrokeSampler(glm::vec2 pressPoint) : m_lastSample(pressPoint) {}

    glm::vec2 LastSample() const { return m_lastSample; }

    // Calls onSample(point) for each sample from the last one towards `pointer`: every `step`
    // pixels along the straight line, the last sample exactly at `pointer` (a pointer that did
    // not move gives one sample at it). A step of 0 or less gives one sample at the pointer, and
    // a pointer too far off for kMaxSamples steps is reached by its last sample.
    template <class OnSample>
    void AdvanceTo(glm::vec2 pointer, float step, OnSample&& onSample) {
        constexpr float kArrived = 0.0001f;
        const bool stepping = step > 0.0f && std::isfinite(step);
        for (int samples = 1;; ++samples) {
            const glm::vec2 to_pointer = pointer - m_lastSample;
            const float distance = glm::length(to_pointer);
            bool arrived = true;
            // Also when the distance is not a number: nothing sensible lies between.
            if (stepping && distance > step && samples < kMaxSamples) {
                const glm::vec2 previous = m_lastSample;
                m_lastSample += to_pointer * (step / distance);
                arrived = m_lastSample == previous;  // no progress left in floats
            }
            if (arrived) {
                m_lastSample = pointer;
            }
            onSample(m_lastSample);
            if (arrived || !(glm::length(pointer - m_lastSample) >= kArrived)) {
                break;
            }
        }
        m_lastSample = pointer;
    }

    static constexpr int kMaxSamples = 4096;

    // Follows the pointer without sampling (while the drawer cannot be played, say).
    void SkipTo(glm::vec2 pointer) { m_lastSample = pointer; }

  private:
    glm::vec2 m_lastSample;
};

class BoxGridModel;

// One press-to-release stroke in a drawer grid: its sample point and the columns that
// received or lost an item during it. Made at every press; there is no state that a stroke
// could inherit from the one before.
class PlacementStroke {
  public:
    explicit PlacementStroke(glm::vec2 pressPoint)
        : m_pressPoint(pressPoint), m_sampler(pressPoint) {}

    glm::vec2 PressPoint() const { return m_pressPoint; }
    StrokeSampler& Sampler() { return m_sampler; }
    const StrokeSampler& Sampler() const { return m_sampler; }

    bool IsColumnUsed(glm::ivec2 column) const;
    // In the order they were used.
    const std::vector<glm::ivec2>& UsedColumns() const { return m_usedColumns; }

  private:
    friend class BoxGridModel;
    // A stroke works in one grid; used in another it starts that grid's columns afresh.
    void Bind(const BoxGridModel& grid);
    void MarkUsed(glm::ivec2 column);

    glm::vec2 m_pressPoint;
    StrokeSampler m_sampler;
    std::uint64_t m_gridSerial = 0;
    int m_sizeX = 0;
    int m_sizeY = 0;
    std::vector<std::uint8_t> m_used;
    std::vector<glm::ivec2> m_usedColumns;
};

// The item a stroke step places: its size, its basket and how many copies the basket still
// shows (lowered by one for every item placed).
struct PlacementRequest {
    ItemSizeData ItemSize;
    BasketId Basket = kNoBasket;
    int ItemsLeft = 0;
};

// The result of one placement attempt at a touched column.
struct PlaceAttempt {
    // The item placed (valid until the grid next changes), or none.
    const PlacedItem* Placed = nullptr;
    // The last wrong position this attempt met: a start column and layer where the item's box
    // of cells held free and occupied cells together, or the touched column on layer 0 for an
    // item taller than the drawer.
    std::optional<glm::ivec3> WrongPos;
};

enum class SampleOutcome {
    // The sample missed the grid's plane or lies outside its columns.
    OffGrid,
    // The basket shows no copy any more.
    EmptyBasket,
    Placed,
    NotPlaced,
};

// What one sample of a stroke step did.
struct StrokeSample {
    glm::vec2 Point{0.0f};
    std::optional<glm::ivec2> Column;
    SampleOutcome Outcome = SampleOutcome::OffGrid;
    const PlacedItem* Placed = nullptr;
    // NotPlaced while this stroke step has met a wrong position (in this sample or an earlier
    // one of the same step): the play controller's wrong-place flag.
    bool HasWrongPos = false;
    glm::ivec3 WrongPos{0};
    // The ghost is shown: WrongObjectInterval has passed since the grid's last placement.
    bool ShowWrongObject = false;
    glm::vec3 WrongObjectLocalPosition{0.0f};
};

// The cell grid of one drawer and the rule that places items into it: the pure core of the
// drawer grid component, which supplies the camera, the baskets and the scene objects.
class BoxGridModel {
  public:
    // `screenSize` is the screen diagonal in pixels; the stroke step is BrushPerDist of it.
    BoxGridModel(const BoxTemplateData& shape, PlacementTuning tuning, float screenSize);
    // A grid is one drawer: strokes know it by its identity, so it moves but is not copied.
    BoxGridModel(const BoxGridModel&) = delete;
    BoxGridModel& operator=(const BoxGridModel&) = delete;
    BoxGridModel(BoxGridModel&&) = default;
    BoxGridModel& operator=(BoxGridModel&&) = default;

    int SizeX() const { return m_sizeX; }
    int SizeY() const { return m_sizeY; }
    int SizeZ() const { return m_sizeZ; }
    float GridSize() const { return m_gridSize; }
    int Volume() const { return m_sizeX * m_sizeY * m_sizeZ; }
    int ItemCount() const { return static_cast<int>(m_placed.size()); }
    const PlacementTuning& Tuning() const { return m_tuning; }
    float StepLength() const { return m_tuning.BrushPerDist * m_screenSize; }

    bool Contains(glm::ivec3 coord) const;
    const GridClass& Cell(glm::ivec3 coord) const { return m_cells[Index(coord)]; }
    const std::vector<GridClass>& Cells() const { return m_cells; }
    // Every item in this grid, in placing order.
    const std::vector<PlacedItem>& PlacedBasketObjects() const { return m_placed; }
    const PlacedItem* FindPlaced(PlacedItemId id) const;
    // The local position of a cell, also for coordinates outside the grid.
    glm::vec3 CellLocalPosition(glm::ivec3 coord) const;
    // Where an item of `size` starting at `start` stands: the centre of its footprint at the
    // bottom of its layer.
    glm::vec3 FootprintCentre(glm::ivec3 start, const ItemSizeData& size) const;

    // The column under a point in the grid's local space (its height plays no part). A point
    // strictly inside a cell's square matches it; the last column reaches BoxExtendX1 further
    // towards +x; a point on a cell edge, or outside, matches nothing.
    std::optional<glm::ivec2> GetGridCoord(glm::vec3 localPos) const;

    // One stroke step: samples from the stroke's last point to `pointer` (one sample at the
    // pointer on a press), each hit on the grid's plane by `hitLocal(screenPoint) ->
    // std::optional<glm::vec3>` (local space), mapped to a column and given one placement
    // attempt of the request's item. `onSample(const StrokeSample&)` hears every sample.
    template <class HitLocal, class OnSample>
    void PlaceObject(PlacementStroke& stroke, glm::vec2 pointer, bool pressDown,
                     PlacementRequest& request, engine::Micros now, HitLocal&& hitLocal,
                     OnSample&& onSample);

    // One placement attempt for a touched column: the item covers it, rests on the lowest
    // layer where some candidate is placeable and takes the candidate of highest priority (the
    // first found of equals: start x lowest, then start y lowest).
    PlaceAttempt PlaceObject(PlacementStroke& stroke, glm::ivec2 input, const ItemSizeData& size,
                             BasketId selectedBasket, engine::Micros now);

    struct CanPlaceResult {
        bool CanPlace = false;
        // Every cell looked at was occupied.
        bool allInclude = true;
        // The box of cells leaves the grid.
        bool outBorder = false;
        // Not placeable, and not for one of the blameless reasons: a wrong position.
        bool IsWrong() const { return !CanPlace && !allInclude && !outBorder; }
    };
    // The footprint test of one candidate on one layer.
    CanPlaceResult CheckCanPlace(const PlacementStroke& stroke, glm::ivec2 startCoord, int startZ,
                                 const ItemSizeData& size) const;
    // Ring cells outside the grid or occupied on this layer, plus the support bonus (20 on one
    // item of the selected basket, 10 on one item of another) for footprints larger than 1x1.
    int GetPlacePriority(glm::ivec2 startCoord, int startZ, const ItemSizeData& size,
                         BasketId selectedBasket) const;

    // Puts an item straight into its cells, outside any stroke (restoring an arrangement):
    // its id, or none when its box of cells leaves the grid or is not wholly free. No column
    // is used and the ghost interval does not restart.
    std::optional<PlacedItemId> PutItem(glm::ivec3 start, const ItemSizeData& size,
                                        BasketId basket);

    // Erases the touched item, or what lies stacked on it: the item removed, or none when the
    // target is not in this grid or lies in a column the stroke already used.
    std::optional<PlacedItem> EraseObject(PlacementStroke& stroke, PlacedItemId target);

    // Whether a ghost may show at `now`: WrongObjectInterval has passed since the last
    // placement (which starts at time 0).
    bool CanShowWrongObject(engine::Micros now) const;
    engine::Micros LastSpawnObjTime() const { return m_lastSpawnObjTime; }

    std::uint64_t Serial() const { return m_serial; }

  private:
    std::size_t Index(glm::ivec3 c) const {
        return static_cast<std::size_t>((c.x * m_sizeY + c.y) * m_sizeZ + c.z);
    }
    std::optional<glm::ivec2> CheckPlaceCoord(const PlacementStroke& stroke, int startZ,
                                              const ItemSizeData& size, BasketId selectedBasket,
                                              std::optional<glm::ivec3>& wrongPos) const;
    const PlacedItem& SpawnObject(PlacementStroke* stroke, glm::ivec3 start,
                                  const ItemSizeData& size, BasketId basket);

    int m_sizeX;
    int m_sizeY;
    int m_sizeZ;
    float m_gridSize;
    float m_gridCellHeight;
    float m_sideOffset;
    PlacementTuning m_tuning;
    float m_screenSize;
    std::uint64_t m_serial;

    std::vector<GridClass> m_cells;
    std::vector<PlacedItem> m_placed;
    PlacedItemId m_nextId = 1;
    engine::Micros m_lastSpawnObjTime = 0;
    // Candidate start columns of the current attempt, kept to avoid allocating per attempt.
    std::vector<glm::ivec2> m_allStartCoords;
};

template <class HitLocal, class OnSample>
void BoxGridModel::PlaceObject(PlacementStroke& stroke, glm::vec2 pointer, bool pressDown,
                               PlacementRequest& request, engine::Micros now, HitLocal&& hitLocal,
                               OnSample&& onSample) {
    stroke.Bind(*this);
    // A wrong position met by any sample of this step stays known for the rest of the step.
    bool has_wrong_pos = false;
    glm::ivec3 wrong_pos{0};
    if (pressDown) {
        stroke.Sampler().SkipTo(pointer);
    }
    stroke.Sampler().AdvanceTo(pointer, StepLength(), [&](glm::vec2 point) {
        StrokeSample sample;
        sample.Point = point;
        const std::optional<glm::vec3> local = hitLocal(point);
        if (local) {
            sample.Column = GetGridCoord(*local);
        }
        if (!sample.Column) {
            onSample(static_cast<const StrokeSample&>(sample));
            return;
        }
        if (request.ItemsLeft <= 0) {
            sample.Outcome = SampleOutcome::EmptyBasket;
            onSample(static_cast<const StrokeSample&>(sample));
            return;
        }
        const PlaceAttempt attempt =
            PlaceObject(stroke, *sample.Column, request.ItemSize, request.Basket, now);
        if (attempt.WrongPos) {
            has_wrong_pos = true;
            wrong_pos = *attempt.WrongPos;
        }
        if (attempt.Placed) {
            --request.ItemsLeft;
            sample.Outcome = SampleOutcome::Placed;
            sample.Placed = attempt.Placed;
        } else {
            sample.Outcome = SampleOutcome::NotPlaced;
            if (has_wrong_pos) {
                sample.HasWrongPos = true;
                sample.WrongPos = wrong_pos;
                sample.ShowWrongObject = CanShowWrongObject(now);
                sample.WrongObjectLocalPosition = FootprintCentre(wrong_pos, request.ItemSize);
            }
        }
        onSample(static_cast<const StrokeSample&>(sample));
    });
}
