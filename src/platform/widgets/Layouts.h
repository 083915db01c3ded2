#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

/// The order of sorted layouts: by UTF-16 code units with a-z folded to A-Z, with no locale and no numeric order.
bool NameComesBefore(std::string_view a, std::string_view b);

/// Places its node's active children: when it starts, and whenever it is asked to.
class ChildLayout : public Component {
public:
    static void Describe(ComponentType<ChildLayout>& type);

    /// Children in each row; 0 puts them all in one.
    int columns = 1;
    /// By name, instead of in the order of the tree.
    bool sorted = false;

    void Reposition();
    /// Once this frame's steps have had their turn to add and fill children.
    void RepositionSoon() { due = true; }

protected:
    void Start() override { Reposition(); }
    void LateStep() override;
    virtual void Place(const std::vector<Node*>& children, std::size_t perRow) = 0;

private:
    bool due = false;
};

/// Cells of one size, going right and down from the first child at the origin.
class GridLayout : public ChildLayout {
public:
    static void Describe(ComponentType<GridLayout>& type);

    float cellWidth = 100;
    float cellHeight = 100;
    /// Above 0, the children fill columns of this many instead of rows.
    int rows = 0;
    /// Puts the middle of the widest row at the origin.
    bool centered = false;

protected:
    void Place(const std::vector<Node*>& children, std::size_t perRow) override;
};

/// Cells as large as their widgets, going right and down from a top left corner at the origin.
/// In a single column children keep their x, and in a single row their y.
class TableLayout : public ChildLayout {
public:
    static void Describe(ComponentType<TableLayout>& type);

    /// Between columns and between rows.
    Vector2 gap;
    /// Rows stack up from the origin.
    bool upwards = false;

protected:
    void Place(const std::vector<Node*>& children, std::size_t perRow) override;
};

}  // namespace bramble
