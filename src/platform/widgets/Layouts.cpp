/*
 * Positions a node's children in rows and columns. ChildLayout gathers the active children, sorts
 * them if asked and hands them to Place, which GridLayout answers with fixed cells and TableLayout
 * with cells measured from the widgets. RepositionSoon only sets a flag that LateStep acts on, so
 * many requests in a frame cost one pass. Afterwards a draggable panel above the node is told that
 * its content changed.
 */
#include "platform/widgets/Layouts.h"

#include <algorithm>

#include "foundation/Utf16.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/UIDraggablePanel.h"

namespace bramble {

BRAMBLE_COMPONENT(ChildLayout);
BRAMBLE_COMPONENT(GridLayout);
BRAMBLE_COMPONENT(TableLayout);

bool NameComesBefore(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view name) {
        std::u16string units = Utf16::FromUtf8(name);
        for (char16_t& unit : units) {
            // Folding upwards matters for signs between the two alphabets: an underscore sorts
            // after every letter here, and would sort before them if folded down.
            if (unit >= u'a' && unit <= u'z') unit -= u'a' - u'A';
        }
        return units;
    };
    // Digits compare one by one, so "item10" comes before "item2".
    return folded(a) < folded(b);
}

void ChildLayout::Describe(ComponentType<ChildLayout>& type) {
    type.OwnNode();
    type.Field("columns", &ChildLayout::columns);
    type.Field("sorted", &ChildLayout::sorted);
}

void ChildLayout::LateStep() {
    if (due) Reposition();
}

void ChildLayout::Reposition() {
    // Cleared first, so that a request made during the placing is kept for the next late step.
    due = false;
    std::vector<Node*> children = node().Children();
    std::erase_if(children,
                  [](const Node* child) { return !child->IsActiveSelf() || child->IsMarkedForDestruction(); });
    // Place relies on at least one child: it subtracts one from the count or divides by a row
    // length that may be that count.
    if (children.empty()) return;
    if (sorted) {
        // Stable, so that names that differ only in case keep their order in the tree.
        std::stable_sort(children.begin(), children.end(),
                         [](const Node* a, const Node* b) { return NameComesBefore(a->name, b->name); });
    }
    Place(children, columns > 0 ? static_cast<std::size_t>(columns) : children.size());
    if (auto* scroller = node().GetInParents<UIDraggablePanel>()) scroller->ContentChanged();
}

void GridLayout::Describe(ComponentType<GridLayout>& type) {
    type.Tag("Grid");
    type.Field("cellWidth", &GridLayout::cellWidth);
    type.Field("cellHeight", &GridLayout::cellHeight);
    type.Field("rows", &GridLayout::rows);
    type.Field("centered", &GridLayout::centered);
    type.Attribute<Vector2>("pitch", [](GridLayout& grid, Vector2 cell) {
        grid.cellWidth = cell.x;
        grid.cellHeight = cell.y;
    });
}

void GridLayout::Place(const std::vector<Node*>& children, std::size_t perRow) {
    const auto perColumn = static_cast<std::size_t>(std::max(rows, 0));
    // Seven children in columns of three end in column 6 / 3 = 2; in rows of three the widest row
    // ends there too. With cells 100 wide, centring then starts at -100.
    const std::size_t lastColumn =
        perColumn ? (children.size() - 1) / perColumn : std::min(children.size(), perRow) - 1;
    const float left = centered ? -static_cast<float>(lastColumn) * cellWidth / 2 : 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto column = static_cast<float>(perColumn ? i / perColumn : i % perRow);
        const auto row = static_cast<float>(perColumn ? i % perColumn : i / perRow);
        children[i]->SetLocalPosition({left + column * cellWidth, -row * cellHeight, children[i]->LocalPosition().z});
    }
}

void TableLayout::Describe(ComponentType<TableLayout>& type) {
    type.Tag("Table");
    type.Field("gap", &TableLayout::gap);
    type.Field("upwards", &TableLayout::upwards);
}

void TableLayout::Place(const std::vector<Node*>& children, std::size_t perRow) {
    std::vector<Bounds> boxes;
    std::vector<float> widths(perRow);
    // Rounded up, so that a last row that is not full counts: seven children in threes make three
    // rows.
    std::vector<float> heights((children.size() + perRow - 1) / perRow);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Everything is measured before anything moves, since a cell's size depends on its whole
        // row and column.
        const Vector3 size = boxes.emplace_back(Widget::BoundsOf(*children[i], node())).Size();
        widths[i % perRow] = std::max(widths[i % perRow], size.x);
        heights[i / perRow] = std::max(heights[i / perRow], size.y);
    }

    float left = 0;
    float stacked = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float rowHeight = heights[i / perRow];
        // This is the row's upper edge. Rows 20 and 30 high with a gap of 5 have theirs at 0 and
        // -25, or at 20 and 55 when they go upwards.
        const float top = upwards ? stacked + rowHeight : -stacked;
        // Moves by the distance from the box's corner to the cell's, so it does not matter where
        // in its box a child has its origin.
        const Vector3 move{columns == 1 ? 0 : left - boxes[i].min.x, columns <= 0 ? 0 : top - boxes[i].max.y, 0};
        children[i]->SetLocalPosition(children[i]->LocalPosition() + move);
        left += widths[i % perRow] + gap.x;
        if ((i + 1) % perRow != 0) continue;
        left = 0;
        stacked += rowHeight + gap.y;
    }
}

}  // namespace bramble
