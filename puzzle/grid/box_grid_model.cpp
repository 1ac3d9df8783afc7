/*
 * Decides where an item dropped on a touched column comes to rest in a drawer's cell grid, and
 * takes items out again. A placement collects the start columns whose footprint covers the touch,
 * tries the layers from the bottom up, filters candidates by free cells and ranks them by contact
 * and support. The result is kept twice, as ids in the cells and as records in the placed list,
 * and spawning and erasing change both together. The stroke carries the columns already used,
 * which block further changes there until a new stroke; it has to be bound to the grid before
 * those marks mean anything.
 */
#include "puzzle/grid/box_grid_model.hpp"

#include <algorithm>
#include <atomic>

namespace {

// Counting starts at 1, so the 0 of an unbound stroke matches no grid. Relaxed order is enough
// because only the uniqueness of the number matters.
std::uint64_t NextGridSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// --- PlacementStroke ---------------------------------------------------------------------------

void PlacementStroke::Bind(const BoxGridModel& grid) {
    // Placing and erasing both bind first, so this early return is what keeps the used columns
    // from one sample to the next.
    if (m_gridSerial == grid.Serial()) {
        return;
    }
    m_gridSerial = grid.Serial();
    m_sizeX = grid.SizeX();
    m_sizeY = grid.SizeY();
    m_used.assign(static_cast<std::size_t>(m_sizeX * m_sizeY), 0);
    m_usedColumns.clear();
    // A column is listed at most once, so the list never outgrows this reservation.
    m_usedColumns.reserve(m_used.size());
}

bool PlacementStroke::IsColumnUsed(glm::ivec2 column) const {
    // An unbound stroke has sizes of 0, so it reports every column as unused and can serve to test
    // a grid's cells alone. Columns outside the grid also count as unused; the cell test rejects
    // those.
    if (column.x < 0 || column.y < 0 || column.x >= m_sizeX || column.y >= m_sizeY) {
        return false;
    }
    return m_used[static_cast<std::size_t>(column.x * m_sizeY + column.y)] != 0;
}

// There is no range check: the stroke must be bound and the column inside its grid.
void PlacementStroke::MarkUsed(glm::ivec2 column) {
    auto& used = m_used[static_cast<std::size_t>(column.x * m_sizeY + column.y)];
    if (!used) {
        used = 1;
        m_usedColumns.push_back(column);
    }
}

// --- BoxGridModel ------------------------------------------------------------------------------

BoxGridModel::BoxGridModel(const BoxTemplateData& shape, PlacementTuning tuning, float screenSize)
    : m_sizeX(std::max(shape._sizeX, 1)),
      m_sizeY(std::max(shape._sizeY, 1)),
      m_sizeZ(std::max(shape._sizeZ, 1)),
      m_gridSize(shape.gridSize),
      m_gridCellHeight(shape.gridCellHeight),
      m_sideOffset(shape.sideOffset),
      m_tuning(tuning),
      m_screenSize(screenSize),
      m_serial(NextGridSerial()) {
    // The sizes were raised to at least 1 above, so there is always a cell, and column 0 and row 0
    // can be read without a check.
    m_cells.resize(static_cast<std::size_t>(Volume()));
    for (int x = 0; x < m_sizeX; ++x) {
        for (int y = 0; y < m_sizeY; ++y) {
            for (int z = 0; z < m_sizeZ; ++z) {
                GridClass& cell = m_cells[Index({x, y, z})];
                cell.Coord = {x, y, z};
                cell.XY = {x, y};
                cell.localGridPosition = CellLocalPosition({x, y, z});
            }
        }
    }
    m_allStartCoords.reserve(16);
    // Items do not share cells, so with at least one cell each they cannot outnumber the volume,
    // and adding one does not move the others.
    m_placed.reserve(static_cast<std::size_t>(Volume()));
}

bool BoxGridModel::Contains(glm::ivec3 c) const {
    return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < m_sizeX && c.y < m_sizeY && c.z < m_sizeZ;
}

const PlacedItem* BoxGridModel::FindPlaced(PlacedItemId id) const {
    if (id == kNoPlacedItem) {
        return nullptr;
    }
    const auto it = std::find_if(m_placed.begin(), m_placed.end(),
                                 [id](const PlacedItem& item) { return item.Id == id; });
    return it == m_placed.end() ? nullptr : &*it;
}

// Columns are centred on the side offset along x, rows run towards -z and layers rise along y.
// With 4 columns of width 1 and no offset, column 0 lies at 0.5 - 2 = -1.5 and column 3 at 1.5.
glm::vec3 BoxGridModel::CellLocalPosition(glm::ivec3 c) const {
    const float w = m_gridSize;
    return {
        m_sideOffset + w * static_cast<float>(c.x) + w / 2 - w * static_cast<float>(m_sizeX) / 2,
        m_gridCellHeight * static_cast<float>(c.z),
        w * static_cast<float>(m_sizeY) / 2 - w / 2 - w * static_cast<float>(c.y)};
}

// Steps from the start cell's centre back to its outer corner, then half the footprint inwards. An
// item 2 wide at column 0 of that 4-wide grid gets x = -1.5 - 0.5 + 1 = -1, the border between its
// two columns.
glm::vec3 BoxGridModel::FootprintCentre(glm::ivec3 start, const ItemSizeData& size) const {
    const float w = m_gridSize;
    const glm::vec3 c = CellLocalPosition(start);
    return {c.x - w / 2 + w * static_cast<float>(size.XSize()) / 2, c.y,
            c.z + w / 2 - w * static_cast<float>(size.YSize()) / 2};
}

std::optional<glm::ivec2> BoxGridModel::GetGridCoord(glm::vec3 localPos) const {
    // The x test depends on the column only and the z test on the row only, so the first
    // cell of the x-then-y scan that passes both is the first column passing one and the first
    // row passing the other.
    const float h = m_gridSize / 2;
    std::optional<int> column;
    for (int x = 0; x < m_sizeX && !column; ++x) {
        const float cx = m_cells[Index({x, 0, 0})].localGridPosition.x;
        // Only the last column is widened: with 4 columns of width 1, no offset and an extension
        // of 0.1, x = 2.05 still gives column 3.
        const float e = x == m_sizeX - 1 ? m_tuning.BoxExtendX1 : 0.0f;
        if (cx - h < localPos.x && localPos.x < cx + h + e) {
            column = x;
        }
    }
    if (!column) {
        return std::nullopt;
    }
    for (int y = 0; y < m_sizeY; ++y) {
        const float cz = m_cells[Index({0, y, 0})].localGridPosition.z;
        if (cz - h < localPos.z && localPos.z < cz + h) {
            return glm::ivec2(*column, y);
        }
    }
    return std::nullopt;
}

PlaceAttempt BoxGridModel::PlaceObject(PlacementStroke& stroke, glm::ivec2 input,
                                       const ItemSizeData& size, BasketId selectedBasket,
                                       engine::Micros now) {
    stroke.Bind(*this);
    PlaceAttempt result;
    if (!size.IsPlaceable()) {
        return result;
    }
    const int sx = size.XSize();
    const int sy = size.YSize();
    const int sz = size.ZSize();
    m_allStartCoords.clear();
    // For a touch at x = 2 and an item 2 wide, the starts are 1 and 2. Starts whose far side
    // leaves the grid stay in the list and fail the cell test later.
    for (int x = std::max(input.x - sx + 1, 0); x <= std::min(input.x, m_sizeX - 1); ++x) {
        for (int y = std::max(input.y - sy + 1, 0); y <= std::min(input.y, m_sizeY - 1); ++y) {
            m_allStartCoords.emplace_back(x, y);
        }
    }
    // A drawer 5 high takes an item 2 high on start layers 0 to 3, so 4 layers; zero or less means
    // the item is too tall.
    const int layers = m_sizeZ - sz + 1;
    // Going upwards is what gives an item its support: a start accepted above layer 0 failed one
    // layer lower, and since its own cells are free, something must occupy a cell directly beneath
    // it.
    for (int startZ = 0; startZ < layers; ++startZ) {
        // The wrong position is shared by all layers, so a later one overwrites an earlier one,
        // and it stays set even when a higher layer then takes the item.
        if (const auto start =
                CheckPlaceCoord(stroke, startZ, size, selectedBasket, result.WrongPos)) {
            result.Placed =
                &SpawnObject(&stroke, {start->x, start->y, startZ}, size, selectedBasket);
            m_lastSpawnObjTime = now;
            return result;
        }
    }
    if (layers <= 0) {
        result.WrongPos = glm::ivec3(input.x, input.y, 0);
    }
    return result;
}

std::optional<glm::ivec2> BoxGridModel::CheckPlaceCoord(const PlacementStroke& stroke, int startZ,
                                                        const ItemSizeData& size,
                                                        BasketId selectedBasket,
                                                        std::optional<glm::ivec3>& wrongPos) const {
    // The highest priority wins; a later candidate must beat it, so among equals the first
    // candidate (lowest start x, then lowest start y) stays, whatever their number.
    std::optional<glm::ivec2> best;
    int best_priority = 0;
    for (const glm::ivec2 start : m_allStartCoords) {
        const CanPlaceResult check = CheckCanPlace(stroke, start, startZ, size);
        if (check.CanPlace) {
            const int priority = GetPlacePriority(start, startZ, size, selectedBasket);
            // A priority of 0 is possible, so the first placeable candidate is taken for being
            // first and not for its score.
            if (!best || priority > best_priority) {
                best = start;
                best_priority = priority;
            }
        } else if (check.IsWrong()) {
            wrongPos = glm::ivec3(start.x, start.y, startZ);
        }
    }
    return best;
}

BoxGridModel::CanPlaceResult BoxGridModel::CheckCanPlace(const PlacementStroke& stroke,
                                                         glm::ivec2 startCoord, int startZ,
                                                         const ItemSizeData& size) const {
    CanPlaceResult result;
    result.CanPlace = true;
    for (int i = 0; i < size.XSize(); ++i) {
        for (int j = 0; j < size.YSize(); ++j) {
            const glm::ivec2 column(startCoord.x + i, startCoord.y + j);
            if (stroke.IsColumnUsed(column)) {
                result.CanPlace = false;
                return result;
            }
            for (int k = 0; k < size.ZSize(); ++k) {
                const glm::ivec3 cell(column.x, column.y, startZ + k);
                // Set before the test and cleared after it, so the flag stays true only when the
                // function returns because a cell lies outside.
                result.outBorder = true;
                if (!Contains(cell)) {
                    result.CanPlace = false;
                    return result;
                }
                result.outBorder = false;
                // Occupied cells alone do not end the scan, since a wholly filled box is no wrong
                // position. For a 2x1x1 item, two occupied cells leave allInclude true, while one
                // occupied and one free, in either order, make the position wrong.
                if (Cell(cell).HasObject()) {
                    if (!result.allInclude) {
                        result.CanPlace = false;
                        return result;
                    }
                    result.CanPlace = false;
                } else {
                    result.allInclude = false;
                }
            }
        }
    }
    return result;
}

int BoxGridModel::GetPlacePriority(glm::ivec2 startCoord, int startZ, const ItemSizeData& size,
                                   BasketId selectedBasket) const {
    const int sx = size.XSize();
    const int sy = size.YSize();
    int priority = 0;
    // The ring includes the corners and is read on the start layer only, whatever the item's
    // height. A 1x1 item in the corner of an otherwise empty, larger layer scores 5, along a wall
    // 3, in the open 0.
    for (int i = -1; i <= sx; ++i) {
        for (int j = -1; j <= sy; ++j) {
            if (i >= 0 && i < sx && j >= 0 && j < sy) {
                continue;  // inside the footprint
            }
            const glm::ivec3 cell(startCoord.x + i, startCoord.y + j, startZ);
            if (!Contains(cell) || Cell(cell).HasObject()) {
                ++priority;
            }
        }
    }
    // A 1x1 item has a single start column per touch, so a bonus would have nothing to decide.
    if ((sx != 1 || sy != 1) && startZ >= 1) {
        PlacedItemId support = kNoPlacedItem;
        bool single = true;
        for (int i = 0; i < sx && single; ++i) {
            for (int j = 0; j < sy && single; ++j) {
                const glm::ivec3 below(startCoord.x + i, startCoord.y + j, startZ - 1);
                const PlacedItemId id = Contains(below) ? Cell(below).ObjectGrid : kNoPlacedItem;
                // A gap below or a second item ends the search, so the bonus needs one item under
                // the whole footprint.
                if (id == kNoPlacedItem || (support != kNoPlacedItem && id != support)) {
                    single = false;
                }
                support = id;
            }
        }
        if (single) {
            const PlacedItem* item = FindPlaced(support);
            // The bonus adds to the contact score: a 2x1 item in the corner of a roomy layer has 6
            // ring cells outside, and lying wholly on an item of its own basket makes 26.
            priority += item && item->Basket == selectedBasket ? 20 : 10;
        }
    }
    return priority;
}

// Does no checks: the caller has already made sure that the box lies inside the grid and is free.
// The stroke is null when an item is put in directly, and then no column is marked.
const PlacedItem& BoxGridModel::SpawnObject(PlacementStroke* stroke, glm::ivec3 start,
                                            const ItemSizeData& size, BasketId basket) {
    PlacedItem item;
    item.Id = m_nextId++;
    item.StartCoord = start;
    item.ItemSize = size;
    item.Basket = basket;
    item.LocalPosition = FootprintCentre(start, size);
    for (int i = 0; i < size.XSize(); ++i) {
        for (int j = 0; j < size.YSize(); ++j) {
            if (stroke) {
                stroke->MarkUsed({start.x + i, start.y + j});
            }
            for (int k = 0; k < size.ZSize(); ++k) {
                m_cells[Index({start.x + i, start.y + j, start.z + k})].ObjectGrid = item.Id;
            }
        }
    }
    m_placed.push_back(item);
    return m_placed.back();
}

std::optional<PlacedItemId> BoxGridModel::PutItem(glm::ivec3 start, const ItemSizeData& size,
                                                  BasketId basket) {
    // The box is aligned to the grid, so testing its two opposite corners covers all cells
    // between. The 1 is taken off because the far corner is inclusive: start 1 with size 2 ends at
    // 2.
    if (!size.IsPlaceable() || !Contains(start) ||
        !Contains(start + size.ItemSize - glm::ivec3(1))) {
        return std::nullopt;
    }
    // All cells are tested before any is written, so a refusal leaves the grid as it was.
    for (int i = 0; i < size.XSize(); ++i) {
        for (int j = 0; j < size.YSize(); ++j) {
            for (int k = 0; k < size.ZSize(); ++k) {
                if (Cell(start + glm::ivec3(i, j, k)).HasObject()) {
                    return std::nullopt;
                }
            }
        }
    }
    return SpawnObject(nullptr, start, size, basket).Id;
}

std::optional<PlacedItem> BoxGridModel::EraseObject(PlacementStroke& stroke, PlacedItemId target) {
    stroke.Bind(*this);
    if (!FindPlaced(target)) {
        return std::nullopt;
    }
    // Follow the stack upwards: wherever the target lies, the first other item above it in the
    // same column becomes the target, and the scan goes on with it.
    for (int x = 0; x < m_sizeX; ++x) {
        for (int y = 0; y < m_sizeY; ++y) {
            for (int z = 0; z < m_sizeZ; ++z) {
                if (m_cells[Index({x, y, z})].ObjectGrid != target) {
                    continue;
                }
                // After a switch the scan continues one layer up and can switch again: with A, B
                // and C stacked in one column, touching A leads to B at layer 0 and to C at layer
                // 1.
                for (int up = z; up < m_sizeZ; ++up) {
                    const PlacedItemId above = m_cells[Index({x, y, up})].ObjectGrid;
                    if (above != kNoPlacedItem && above != target) {
                        target = above;
                        break;
                    }
                }
            }
        }
    }
    // The target is known to be listed here: it was found at the start or read from a cell, and
    // cells hold only ids of listed items.
    const auto it = std::find_if(m_placed.begin(), m_placed.end(),
                                 [target](const PlacedItem& item) { return item.Id == target; });
    // A copy, because the record itself is erased below while its size and start are still needed.
    const PlacedItem removed = *it;
    const glm::ivec3 s = removed.StartCoord;
    const ItemSizeData& size = removed.ItemSize;
    // Checked over the whole footprint before anything changes. A column that gained or lost an
    // item in this stroke refuses the removal, so one stroke cannot dig down through a stack.
    for (int i = 0; i < size.XSize(); ++i) {
        for (int j = 0; j < size.YSize(); ++j) {
            if (stroke.IsColumnUsed({s.x + i, s.y + j})) {
                return std::nullopt;
            }
        }
    }
    for (int i = 0; i < size.XSize(); ++i) {
        for (int j = 0; j < size.YSize(); ++j) {
            stroke.MarkUsed({s.x + i, s.y + j});
            for (int k = 0; k < size.ZSize(); ++k) {
                m_cells[Index({s.x + i, s.y + j, s.z + k})].ObjectGrid = kNoPlacedItem;
            }
        }
    }
    // Closes the gap and keeps the placing order, but moves the later records, so pointers to
    // placed items must not be kept across an erase.
    m_placed.erase(it);
    return removed;
}

bool BoxGridModel::CanShowWrongObject(engine::Micros now) const {
    const engine::Micros interval =
        engine::seconds_to_micros(static_cast<double>(m_tuning.WrongObjectInterval));
    // With an interval of 0.4 seconds and a placement at 1,000,000, the ghost may show again from
    // 1,400,000 on. Erasing does not restart the wait.
    return now - m_lastSpawnObjTime >= interval;
}
