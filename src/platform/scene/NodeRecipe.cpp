/*
 * Gives the children of rows and columns their positions and looks up recipes by path. ApplyLayout
 * works from the leaves up, since a nested row or column without a size gets one from
 * PlaceChildren, which the layout around it then reads. It should run once per tree, because it
 * adds to the positions.
 */
#include "platform/scene/NodeRecipe.h"

#include <algorithm>

namespace bramble {
namespace {

using Line = std::span<const std::unique_ptr<NodeRecipe>>;

// Layout is worked out for a row; a column swaps the axes.
Vector2 Oriented(Vector2 v, const NodeRecipe::Layout& layout) { return layout.vertical ? Vector2{v.y, v.x} : v; }

Vector2 RoomOf(const NodeRecipe& child, const NodeRecipe::Layout& layout) {
    if (layout.pitch) return Oriented(*layout.pitch, layout);
    const Vector2 size = Vector2::Scale(child.size.value_or(Vector2{}), child.scale.XY());
    // Half of the gap lies on each side of the child. The absolute value keeps a mirrored child's
    // room positive.
    return Oriented({std::abs(size.x) + layout.gap, std::abs(size.y) + layout.gap}, layout);
}

Vector2 RoomOf(Line line, const NodeRecipe::Layout& layout) {
    Vector2 room;
    for (const auto& child : line)
        room = {room.x + RoomOf(*child, layout).x, std::max(room.y, RoomOf(*child, layout).y)};
    return room;
}

void PlaceChildren(NodeRecipe& parent, const NodeRecipe::Layout& layout) {
    const Line all = parent.children;
    const std::size_t perLine = layout.wrap > 0 ? static_cast<std::size_t>(layout.wrap) : all.size();
    const float gap = layout.pitch ? 0 : layout.gap;
    std::vector<Line> lines;
    Vector2 whole;
    for (std::size_t first = 0; first < all.size(); first += perLine) {
        const Vector2 room =
            RoomOf(lines.emplace_back(all.subspan(first, std::min(perLine, all.size() - first))), layout);
        whole = {std::max(whole.x, room.x), whole.y + room.y};
    }

    float across = -whole.y / 2;
    for (const Line line : lines) {
        const Vector2 room = RoomOf(line, layout);
        // Widths 30 and 50 with gap 10 and lead 0.5 make a room of 100: along starts at -50, the
        // centres fall at -30 and 20, and the children span -45 to 45.
        float along = -(room.x - gap) * layout.lead - gap / 2;
        for (const auto& child : line) {
            const float length = RoomOf(*child, layout).x;
            const Vector2 centre = Oriented({along + length / 2, across + room.y / 2}, layout);
            // Lines advance downwards, hence the minus. The child's own position stays as an
            // offset.
            child->position += Vector3{centre.x, -centre.y, 0};
            along += length;
        }
        across += room.y;
    }
    if (!parent.size) parent.size = Oriented({whole.x - gap, whole.y - gap}, layout);
}

}  // namespace

NodeRecipe* NodeRecipe::Find(std::string_view path, int preferredInclusion) const {
    const std::size_t slash = path.find('/');
    NodeRecipe* found = nullptr;
    std::vector<const NodeRecipe*> queue{this};
    // Breadth first. A match of another inclusion is kept until one of the preferred inclusion
    // turns up, even deeper down.
    for (std::size_t i = 0; i < queue.size() && !(found && found->inclusion == preferredInclusion); ++i) {
        for (const auto& child : queue[i]->children) {
            queue.push_back(child.get());
            if (child->name != path.substr(0, slash)) continue;
            const bool better =
                !found || (child->inclusion == preferredInclusion && found->inclusion != preferredInclusion);
            if (better) found = child.get();
        }
    }
    return found && slash != std::string_view::npos ? found->Find(path.substr(slash + 1), preferredInclusion) : found;
}

void ApplyLayout(NodeRecipe& recipe) {
    for (const auto& child : recipe.children) ApplyLayout(*child);
    if (recipe.layout) PlaceChildren(recipe, *recipe.layout);
}

}  // namespace bramble
