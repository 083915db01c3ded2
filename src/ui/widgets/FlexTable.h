#pragma once

#include <functional>
#include <vector>
#include "platform/widgets/Bounds.h"
#include "ui/UiFwd.h"

namespace bramble {

class HitBox;

/// Hands its cell's slot on to other things.
class FlexResizerProxy : public Component {
public:
    static void Describe(ComponentType<FlexResizerProxy>& type);

    std::vector<Ref<Node>> target;
    /// Hit boxes that take the slot's size.
    std::vector<Ref<HitBox>> targetBoxes;
};

/// A fixed grid of cells in a rectangle. A width or height above 0 is fixed, 0 fits the content, and a negative one is
/// a weight for a share of what is left. Sprites and clipping panels fill their slot; anything else is centred in it.
class FlexTable : public Component {
public:
    static void Describe(ComponentType<FlexTable>& type);

    void Layout();
    Node* GetCell(int x, int y) const;
    void SetCell(int x, int y, Node* cell);

    static void ComputeDimensionSizes(const std::vector<int>& src, std::vector<int>& dst, int toAllocate);
    /// The scale that shrinks `childSize`, which is updated, to a size given in the table's space.
    Vector3 CalculateResize(const Node& childTransform, Vector3 flexTargetSize, Vector3& childSize) const;
    /// The offset that brings the content inside the target.
    Vector3 GetMove(const Bounds& targetBounds, const Node& content, const Bounds& contentExistingBounds) const;

    std::vector<int> widths{100};
    std::vector<int> heights{20};
    /// Row by row; an entry may be empty.
    std::vector<Ref<Node>> cells{1};
    /// The first cell starts at its top left corner.
    Bounds bounds;
    bool relayoutNextUpdate = false;
    std::vector<int> computedWidths, computedHeights;

protected:
    void WhenCreated() override { EnsureCellSize(); }
    void FrameStep() override;

private:
    void EnsureCellSize() { cells.resize(widths.size() * heights.size()); }
    std::optional<std::size_t> IndexOf(int x, int y) const;
    void ResetComputedArrays();
    void CellIterator(const std::function<void(Node& cell, std::size_t x, std::size_t y)>& visit) const;
    void ComputeCellSizes(int totalWidth, int totalHeight);
    void ComputeExpandedSizes();
    void ApplySizes();
    void ResizeChild(Node& child, const Bounds& slot);
};

}  // namespace bramble
