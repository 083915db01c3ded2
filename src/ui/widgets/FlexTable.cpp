/*
 * Arranges nodes in a grid whose widths and heights follow one rule: a positive entry is a fixed
 * size, zero fits the content and a negative one is a weight for a share of what is left. Layout
 * first works out whole-number sizes into the computed arrays, then walks the cells row by row
 * from the top left and fits each child to its slot. How a child is fitted depends on its
 * components, and a FlexResizerProxy passes the slot on to other nodes and boxes.
 */
#include "ui/widgets/FlexTable.h"

#include <fmt/format.h>
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/SpriteWidget.h"

namespace bramble {
namespace {

// Keeps z, so a layout does not change a node's depth.
void PlaceAt(Node& node, Vector2 position) { node.SetLocalPosition({position.x, position.y, node.LocalPosition().z}); }

void ResizeBox(HitBox& box, const Bounds& slot) {
    box.size = slot.Size();
    // The box may sit off its node's origin. With the slot centred at 100 and the box at 10, the
    // node goes to 90.
    PlaceAt(box.node(), (slot.Center() - box.center).XY());
}

void ResizeWindow(ClipPanel& panel, const Bounds& slot) {
    panel.clipRange.z = slot.Size().x;
    panel.clipRange.w = slot.Size().y;
    // The first two parts of the clip range are the window's offset from the node and the last two
    // its size, so the offset is taken off here.
    PlaceAt(panel.node(), slot.Center().XY() - Vector2{panel.clipRange.x, panel.clipRange.y});
}

float ShrinkTo(float target, float& size) {
    if (size <= target) return 1;
    // The exchange returns the old size while storing the new one: a size of 200 with a target of
    // 50 becomes 50 and returns 0.25.
    return target / std::exchange(size, target);
}

// When the content is too long for both ends, the low one wins.
float MoveInside(float low, float high, float targetLow, float targetHigh) {
    return low < targetLow ? targetLow - low : high > targetHigh ? targetHigh - high : 0;
}

std::string BoundsText(const Bounds& box) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f}) to ({:.1f}, {:.1f}, {:.1f})", box.min.x, box.min.y, box.min.z,
                       box.max.x, box.max.y, box.max.z);
}

bool IsInRange(const char* complaint, int value, std::size_t count) {
    if (value >= 0 && static_cast<std::size_t>(value) < count) return true;
    Console::Error(fmt::format("{} {} >= {}", complaint, value, count));
    return false;
}

}  // namespace

BRAMBLE_COMPONENT(FlexResizerProxy);
BRAMBLE_COMPONENT(FlexTable);

void FlexResizerProxy::Describe(ComponentType<FlexResizerProxy>& type) {
    type.Field("target", &FlexResizerProxy::target);
    type.Field("targetBoxes", &FlexResizerProxy::targetBoxes);
}

void FlexTable::Describe(ComponentType<FlexTable>& type) {
    type.Field("widths", &FlexTable::widths);
    type.Field("heights", &FlexTable::heights);
    type.Field("cells", &FlexTable::cells);
    type.Field("relayoutNextUpdate", &FlexTable::relayoutNextUpdate);
    type.State(&FlexTable::bounds);
    type.Attribute<Vector2>("area", [](FlexTable& table, Vector2 size) {
        table.bounds = Bounds::Around({}, {size.x, size.y, 0});
    });
    // Left, bottom, right and top.
    type.Attribute<Vector4>("rect", [](FlexTable& table, Vector4 edges) {
        table.bounds = {{edges.x, edges.y, 0}, {edges.z, edges.w, 0}};
    });
}

void FlexTable::FrameStep() {
    // The flag is cleared before the layout runs, so a request made during it holds for the next
    // frame.
    if (std::exchange(relayoutNextUpdate, false)) Layout();
}

std::optional<std::size_t> FlexTable::IndexOf(int x, int y) const {
    if (!IsInRange("X out of range", x, widths.size()) || !IsInRange("Y out of range", y, heights.size()))
        return std::nullopt;
    // Cells are stored row by row: with three columns, x = 1 and y = 2 give 7. The list can be
    // shorter than the grid, hence the further check below.
    const int index = x + y * static_cast<int>(widths.size());
    if (!IsInRange("Index out of range", index, cells.size())) return std::nullopt;
    return index;
}

Node* FlexTable::GetCell(int x, int y) const {
    const auto index = IndexOf(x, y);
    return index ? cells[*index].Get() : nullptr;
}

void FlexTable::SetCell(int x, int y, Node* cell) {
    if (const auto index = IndexOf(x, y)) cells[*index] = cell;
}

void FlexTable::Layout() {
    EnsureCellSize();
    const auto* panel = node().Get<ClipPanel>();
    // A clipping panel on the table's node supplies the space to share out; the corner where the
    // cells begin still comes from the bounds.
    const Vector3 space = panel ? panel->Window().Size() : bounds.Size();
    ComputeCellSizes(RoundHalfEvenToInt(space.x), RoundHalfEvenToInt(space.y));
    ApplySizes();
}

void FlexTable::ResetComputedArrays() {
    computedWidths.assign(widths.size(), 0);
    computedHeights.assign(heights.size(), 0);
}

void FlexTable::CellIterator(const std::function<void(Node& cell, std::size_t x, std::size_t y)>& visit) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i]) visit(*cells[i], i % widths.size(), i / widths.size());
    }
}

void FlexTable::ComputeCellSizes(int totalWidth, int totalHeight) {
    // The order matters: the arrays are cleared, then hold the measured sizes, and
    // ComputeDimensionSizes reads those back for the entries that are zero.
    ResetComputedArrays();
    ComputeExpandedSizes();
    ComputeDimensionSizes(widths, computedWidths, totalWidth);
    Logger::DebugCh(LogChannels::UI,
                    fmt::format("Computed widths: {} of {}", fmt::join(computedWidths, ", "), bounds.Size().x));
    ComputeDimensionSizes(heights, computedHeights, totalHeight);
    Logger::DebugCh(LogChannels::UI,
                    fmt::format("Computed heights: {} of {}", fmt::join(computedHeights, ", "), bounds.Size().y));
}

void FlexTable::ComputeExpandedSizes() {
    CellIterator([this](Node& cell, std::size_t x, std::size_t y) {
        // Measures a cell only if its column or row fits its content. Inactive cells add nothing,
        // so a fitted column with all its cells hidden shrinks to zero.
        if ((widths[x] != 0 && heights[y] != 0) || !cell.IsActiveInHierarchy()) return;
        const Bounds measured = Widget::BoundsOf(cell);
        const Vector3 size = measured.Size();
        Logger::DebugCh(LogChannels::UI, "Computed bounds for " + cell.name + ": " + BoundsText(measured));
        if (widths[x] == 0) computedWidths[x] = std::max(computedWidths[x], RoundHalfEvenToInt(size.x));
        if (heights[y] == 0) computedHeights[y] = std::max(computedHeights[y], RoundHalfEvenToInt(size.y));
    });
}

// For sizes of 100, 0, -1 and -3 with 60 measured for the second and 400 to allocate, 240 is left
// and the weights add up to -4, which gives 60 and 180. The weights are zero only if no entry is
// negative, and then nothing is divided.
void FlexTable::ComputeDimensionSizes(const std::vector<int>& src, std::vector<int>& dst, int toAllocate) {
    dst.resize(src.size());
    int weights = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i] > 0) dst[i] = src[i];
        if (src[i] >= 0) toAllocate -= dst[i];
        if (src[i] < 0) weights += src[i];
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        // The wider type keeps the product from overflowing. Division drops fractions, so three
        // equal shares of 100 get 33 each and one unit stays unused.
        if (src[i] < 0) dst[i] = static_cast<int>(std::int64_t{toAllocate} * src[i] / weights);
    }
}

void FlexTable::ApplySizes() {
    // Advances once for every row and column without a check, so the list must hold at least
    // widths times heights cells by now.
    auto cell = cells.begin();
    // Rows go down from the top edge, as y grows upwards. Rounding this first edge keeps all later
    // ones on whole numbers, because the sizes are whole.
    float top = RoundHalfEven(bounds.max.y);
    for (const int height : computedHeights) {
        const float bottom = top - static_cast<float>(height);
        float left = RoundHalfEven(bounds.min.x);
        for (const int width : computedWidths) {
            const float right = left + static_cast<float>(width);
            if (*cell) ResizeChild(**cell, {{left, bottom, -0.5f}, {right, top, 0.5f}});
            left = right;
            ++cell;
        }
        top = bottom;
    }
}

void FlexTable::ResizeChild(Node& child, const Bounds& slot) {
    // A hidden child is left as it is, but its slot stays reserved.
    if (!child.IsActiveSelf()) return;
    if (const auto* proxy = child.Get<FlexResizerProxy>()) {
        for (const Ref<Node>& target : proxy->target) {
            // A proxy may list its own node; skipping it prevents endless recursion.
            if (target && target != &child) ResizeChild(*target, slot);
        }
        for (const Ref<HitBox>& box : proxy->targetBoxes) {
            if (box) ResizeBox(*box, slot);
        }
    } else if (auto* panel = child.Get<ClipPanel>(); panel && panel->Clips()) {
        ResizeWindow(*panel, slot);
    } else if (auto* sprite = child.Get<SpriteWidget>()) {
        PlaceAt(child, slot.Center().XY());
        sprite->SetSize(slot.Size().XY());
    } else {
        // Other nodes are centred but not resized. The gap between a node's position and the
        // centre of its content is kept: at 30 with content centred on 42, a slot centred on 50
        // moves it to 38.
        PlaceAt(child, (child.LocalPosition() + slot.Center() - Widget::BoundsOf(child, node()).Center()).XY());
    }
}

Vector3 FlexTable::CalculateResize(const Node& childTransform, Vector3 flexTargetSize, Vector3& childSize) const {
    // Turns the target into the child's own axes, so for a child turned by a quarter 200 by 50
    // becomes 50 by 200. Rotation can make a part negative, hence the absolute values below.
    const Vector3 target = childTransform.Rotation().Inverse() * (node().Rotation() * flexTargetSize);
    // Returns the scale for each axis and lowers childSize to match; a child that is smaller than
    // the target is not enlarged.
    return {ShrinkTo(std::abs(target.x), childSize.x), ShrinkTo(std::abs(target.y), childSize.y), 1};
}

Vector3 FlexTable::GetMove(const Bounds& targetBounds, const Node& content, const Bounds& contentExistingBounds) const {
    std::optional<Bounds> placed;
    // All four corners are converted, since under rotation any of them can become the outermost.
    for (const float x : {contentExistingBounds.min.x, contentExistingBounds.max.x}) {
        for (const float y : {contentExistingBounds.min.y, contentExistingBounds.max.y}) {
            const Vector3 corner = node().WorldToLocal(content.LocalToWorld({x, y, 0}));
            // Starting from the first corner keeps the table's origin out of the bounds.
            if (!placed) placed = Bounds{corner, corner};
            placed->Include(corner);
        }
    }
    return {MoveInside(placed->min.x, placed->max.x, targetBounds.min.x, targetBounds.max.x),
            MoveInside(placed->min.y, placed->max.y, targetBounds.min.y, targetBounds.max.y), 0};
}

}  // namespace bramble
