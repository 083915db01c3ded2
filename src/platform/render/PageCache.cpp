/*
 * Packs sprites from many atlas pages into the layers of one texture array. AddSprite records
 * which blocks of a page a sprite occupies, and its group. Place finds the cell under a drawable's
 * points, reserves room for the cell's group on the skylines and rewrites the points, but moves no
 * pixels. The page then waits until Upload grows the array and copies the placed cells with their
 * mipmaps, which must happen before those points are drawn. The epoch ties placements to one
 * cache, so a layout filled for another cache starts afresh.
 */
#include "platform/render/PageCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "foundation/AppWide.h"
#include "platform/render/DrawList.h"
#include "platform/render/Gpu.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/XmlTemplate.h"

namespace bramble {
namespace {

// A layer is 2048 / 8 = 256 blocks wide and, being square, as many high.
constexpr int kBlocksAcross = PageCache::kLayerSide / PageLayout::kBlock;
/// The levels below the full picture that the GPU samples; cells keep apart down to the last of them.
constexpr int kMipLevels = 3;

// Numbers the caches from 1, so the 0 of a new layout matches none of them.
std::atomic<std::uint64_t> caches = 0;

/// The unit that a sprite's frames share: its name up to its level ("cannon_barrel_2" of "cannon_barrel_2_idle_f_004"),
/// or else without its frame number.
std::string_view GroupOf(std::string_view name) {
    for (std::size_t start = 0, end = 0; start < name.size(); start = end + 1) {
        end = std::min(name.find('_', start), name.size());
        const std::string_view word = name.substr(start, end - start);
        // One or two digits count as a level. The "004" of a frame number is too long, so the
        // search passes over it.
        if (!word.empty() && word.size() <= 2 && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; }))
            return name.substr(0, end);
    }
    // Drops the trailing digits and the character before them: "coin_017" becomes "coin". A name
    // of digits alone gives the empty group.
    const std::size_t last = name.find_last_not_of("0123456789");
    return name.substr(0, last == std::string_view::npos ? 0 : last);
}

/// The cell's pixels from a page of straight colours, premultiplied as the GPU keeps them.
std::vector<std::uint8_t> Premultiplied(const Image& page, const PageLayout::Cell& cell) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(cell.width) * cell.height * 4);
    std::uint8_t* out = bytes.data();
    for (int row = 0; row < cell.height; ++row) {
        const int y = cell.y + row;
        for (int column = 0; column < cell.width; ++column, out += 4) {
            const int x = cell.x + column;
            // Rounding up to whole blocks can push a cell past the page's edge; the part outside
            // becomes clear.
            if (x >= page.width || y >= page.height) {
                std::fill_n(out, 4, 0);
                continue;
            }
            const std::uint8_t* in = &page.pixels[(static_cast<std::size_t>(y) * page.width + x) * 4];
            const unsigned alpha = in[3];
            // Adding 127 rounds to the nearest value: a channel of 50 at alpha 203 is 39.8 and is
            // stored as 40, where plain division would give 39.
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<std::uint8_t>((in[channel] * alpha + 127) / 255);
            out[3] = in[3];
        }
    }
    return bytes;
}

/// The next smaller mipmap level: each texel the mean of four, rounded as the software renderer's own mipmaps are
/// (across, then down), so that a sprite looks the same from the shared layers as from its page.
std::vector<std::uint8_t> Halved(const std::vector<std::uint8_t>& level, int width, int height) {
    const int half = width / 2;
    std::vector<std::uint8_t> smaller(static_cast<std::size_t>(half) * static_cast<std::size_t>(height / 2) * 4);
    const auto at = [&](int x, int y, int channel) -> unsigned {
        return level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                     static_cast<std::size_t>(channel)];
    };
    // Halves round up at every step, so the order matters: for 0 and 1 above 0 and 0, the top
    // gives 1, the bottom 0 and the result 1, although the true mean is 0.25.
    const auto mean = [](unsigned a, unsigned b) { return (a + b + 1) / 2; };
    std::uint8_t* out = smaller.data();
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < half; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const unsigned top = mean(at(2 * x, 2 * y, channel), at(2 * x + 1, 2 * y, channel));
                const unsigned bottom = mean(at(2 * x, 2 * y + 1, channel), at(2 * x + 1, 2 * y + 1, channel));
                *out++ = static_cast<std::uint8_t>(mean(top, bottom));
            }
        }
    }
    return smaller;
}

}  // namespace

void PageLayout::AddSprite(const Rect& outer, std::string_view name) {
    // `outer` is the sprite without its padding. A sprite 50 pixels wide needs 50 + 8 = 58 pixels,
    // hence 8 blocks or 64 pixels.
    const int x = static_cast<int>(outer.x) - kPadding;
    const int y = static_cast<int>(outer.y) - kPadding;
    const auto blocksFor = [](float pixels) {
        return (static_cast<int>(std::ceil(pixels)) + 2 * kPadding + kBlock - 1) / kBlock;
    };
    const int width = blocksFor(outer.width) * kBlock;
    const int height = blocksFor(outer.height) * kBlock;
    // A sheet that the baker did not make keeps its sprites on their page.
    if (x < 0 || y < 0 || x % kBlock != 0 || y % kBlock != 0 || width > PageCache::kLayerSide ||
        height > PageCache::kLayerSide || cells.size() >= std::numeric_limits<std::uint16_t>::max())
        return;
    for (const Cell& cell : cells) {
        // Sprites that start at the same place share the first one's cell, along with its size and
        // group.
        if (cell.x == x && cell.y == y) return;
    }
    const std::string_view group = GroupOf(name);
    auto known = std::ranges::find(groups, group);
    if (known == groups.end()) known = groups.insert(groups.end(), std::string(group));
    cells.push_back({x, y, width, height, static_cast<int>(known - groups.begin())});
    // An empty block map makes CellAt build it again with the new cell.
    blocks.clear();
}

// The pointer leads into `cells`, so it holds only until another sprite is added.
PageLayout::Cell* PageLayout::CellAt(Vector2 pixel) {
    if (blocks.empty()) {
        // Starting from 1 leaves a page without cells with no whole block, so every point is
        // refused below.
        int right = 1, bottom = 1;
        for (const Cell& cell : cells) {
            right = std::max(right, cell.x + cell.width);
            bottom = std::max(bottom, cell.y + cell.height);
        }
        blocksAcross = right / kBlock;
        blocks.assign(static_cast<std::size_t>(blocksAcross) * (bottom / kBlock), 0);
        // Indices are stored one higher to keep 0 for empty blocks. AddSprite's limit of 65535
        // cells makes the highest of them just fit in 16 bits.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            for (int y = cell.y / kBlock; y < (cell.y + cell.height) / kBlock; ++y) {
                for (int x = cell.x / kBlock; x < (cell.x + cell.width) / kBlock; ++x)
                    blocks[static_cast<std::size_t>(y) * blocksAcross + x] = static_cast<std::uint16_t>(i + 1);
            }
        }
    }
    const auto rows = static_cast<float>(blocks.size() / std::max<std::size_t>(blocksAcross, 1));
    // Also false for points that are not numbers.
    if (!(pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(blocksAcross * kBlock) &&
          pixel.y < rows * kBlock))
        return nullptr;
    // On a page 32 blocks across, the point (20, 9) falls in column 2 of row 1, which is entry 34.
    const auto column = static_cast<std::size_t>(pixel.x / kBlock);
    const auto row = static_cast<std::size_t>(pixel.y / kBlock);
    if (column >= static_cast<std::size_t>(blocksAcross) || row * blocksAcross + column >= blocks.size())
        return nullptr;
    const std::uint16_t index = blocks[row * blocksAcross + column];
    return index ? &cells[index - 1] : nullptr;
}

/// The tops of the columns of one layer, in blocks.
struct PageCache::Skyline {
    std::vector<int> tops = std::vector<int>(kBlocksAcross, 0);

    /// Finds the lowest place for a rectangle of blocks, and takes it.
    bool Take(int width, int height, int& x, int& y) {
        // The rectangle rests on the highest column beneath it, and any gap below is given up.
        // Once 8 by 10 blocks stand at the left edge, a rectangle of 8 by 4 goes to x 8, y 0.
        // Among equally low places the leftmost wins.
        int bestTop = std::numeric_limits<int>::max();
        int bestX = -1;
        for (int left = 0; left + width <= kBlocksAcross; ++left) {
            const int top = *std::max_element(tops.begin() + left, tops.begin() + left + width);
            if (top + height <= kBlocksAcross && top < bestTop) {
                bestTop = top;
                bestX = left;
            }
        }
        // Nothing has been changed at this point, so the caller can try another layer.
        if (bestX < 0) return false;
        std::fill(tops.begin() + bestX, tops.begin() + bestX + width, bestTop + height);
        x = bestX;
        y = bestTop;
        return true;
    }
};

PageCache& PageCache::Get() { return AppWide<PageCache>::Get(); }

// The array begins with no layers in use; Upload enlarges it as skylines are added.
PageCache::PageCache() : layers(Texture::CreateTarget(kLayerSide, kLayerSide)), epoch(++caches) {
    layers->name = "shared atlas pages";
    layers->mipmapped = true;
}

PageCache::~PageCache() = default;

// The list names what is allowed, so a feature it does not know, such as FROST, keeps the drawable
// on its own page.
bool PageCache::Accepts(const Material* material) {
    if (!material || !material->shader) return true;
    // These only change the colour that was read.
    for (const std::string& feature : SplitWords(material->shader->features)) {
        if (feature != "RECOLOR" && feature != "GREY" && feature != "MULTIPLY" && feature != "RAINBOW" &&
            feature != "ADDITIVE")
            return false;
    }
    return true;
}

Texture* PageCache::Place(Texture& page, std::span<Vertex> points) {
    PageLayout* layout = page.layout.get();
    if (!layout || points.empty()) return nullptr;
    if (layout->epoch != epoch) {
        // Keeps the cell's place on the page and its group, and resets the rest to "not placed,
        // not uploaded".
        for (PageLayout::Cell& cell : layout->cells) cell = {cell.x, cell.y, cell.width, cell.height, cell.group};
        layout->epoch = epoch;
    }

    const Vector2 pageSize{static_cast<float>(page.Width()), static_cast<float>(page.Height())};
    // The mean of the points picks the cell, because corners may lie on an edge where two cells
    // meet.
    Vector2 middle{};
    for (const Vertex& point : points) middle = middle + Vector2::Scale(point.uv, pageSize);
    PageLayout::Cell* cell = layout->CellAt(middle / static_cast<float>(points.size()));
    if (!cell) return nullptr;
    for (const Vertex& point : points) {
        const Vector2 pixel = Vector2::Scale(point.uv, pageSize);
        // Points exactly on the cell's edges still count as inside. The points are not modified
        // until every check has passed.
        if (pixel.x < cell->x || pixel.y < cell->y || pixel.x > cell->x + cell->width ||
            pixel.y > cell->y + cell->height)
            return nullptr;
    }
    // The last layer may take only some of a group.
    if (cell->layer < 0) PlaceGroup(*layout, cell->group);
    // A cell that found no room stays at -1, so the search is repeated the next time it is drawn.
    if (cell->layer < 0) return nullptr;

    const Vector2 shift{static_cast<float>(cell->sharedX - cell->x), static_cast<float>(cell->sharedY - cell->y)};
    for (Vertex& point : points) {
        // On a page 1024 wide, a u of 0.5 is pixel 512. If its cell moves from x 496 to 80, the
        // point lands on 96, and 96 / 2048 gives 0.046875.
        point.uv = (Vector2::Scale(point.uv, pageSize) + shift) / static_cast<float>(kLayerSide);
        point.layer = static_cast<float>(cell->layer);
    }
    // A page is queued once however many of its cells wait. The weak pointer lets it be destroyed
    // in the meantime.
    if (!cell->uploaded &&
        std::ranges::none_of(waiting, [&page](const auto& other) { return other.lock().get() == &page; }))
        waiting.push_back(page.weak_from_this());
    return layers.get();
}

void PageCache::PlaceGroup(PageLayout& layout, int group) {
    std::vector<PageLayout::Cell*> members;
    // Members that are already placed stay where they are, since points handed out earlier refer
    // to those positions.
    for (PageLayout::Cell& cell : layout.cells) {
        if (cell.group == group && cell.layer < 0) members.push_back(&cell);
    }
    // Tall ones first pack more tightly.
    std::ranges::stable_sort(members, std::greater{}, [](const PageLayout::Cell* cell) { return cell->height; });
    for (PageLayout::Cell* cell : members) PlaceCell(*cell);
}

bool PageCache::PlaceCell(PageLayout::Cell& cell) {
    const int width = cell.width / PageLayout::kBlock;
    const int height = cell.height / PageLayout::kBlock;
    int x = 0, y = 0;
    // Earlier layers may still have room for small cells.
    for (std::size_t layer = 0; layer < skylines.size(); ++layer) {
        if (skylines[layer].Take(width, height, x, y)) {
            cell.layer = static_cast<int>(layer);
            cell.sharedX = x * PageLayout::kBlock;
            cell.sharedY = y * PageLayout::kBlock;
            return true;
        }
    }
    if (skylines.size() >= kMostLayers) return false;
    skylines.emplace_back();
    // The second try succeeds on the fresh layer, because AddSprite refuses cells larger than a
    // layer; the recursion goes no deeper.
    return PlaceCell(cell);
}

int PageCache::LayerCount() const { return static_cast<int>(skylines.size()); }

// The second test catches layers that have been reserved but that the texture does not have yet.
bool PageCache::HasWaiting() const { return !waiting.empty() || layers->LayerCount() < LayerCount(); }

// One page at a time: decoding several side by side saved no time on a busy machine, and a raid's memory would have
// had to hold them all at once.
void PageCache::Upload() {
    Gpu& gpu = Gpu::Get();
    // The layers must exist before Copy writes to them.
    if (layers->LayerCount() < LayerCount()) gpu.ResizeArray(*layers, LayerCount());
    for (const std::weak_ptr<Texture>& held : std::exchange(waiting, {})) {
        const std::shared_ptr<Texture> page = held.lock();
        // Skips pages that are gone, and layouts whose placements belong to another cache.
        if (page && page->layout && page->layout->epoch == epoch) Copy(*page->layout, page->CopyPixels());
    }
}

void PageCache::Copy(PageLayout& layout, const Image& pixels) {
    Gpu& gpu = Gpu::Get();
    for (PageLayout::Cell& cell : layout.cells) {
        // Takes in the whole group that was placed, including cells that have not been drawn
        // themselves.
        if (cell.layer < 0 || cell.uploaded) continue;
        std::vector<std::uint8_t> level = Premultiplied(pixels, cell);
        // A cell of 64 by 48 is written as 64 by 48, 32 by 24, 16 by 12 and 8 by 6. Sizes and
        // positions are multiples of 8, so three halvings leave no remainder.
        for (int step = 0;; ++step) {
            const int width = cell.width >> step;
            const int height = cell.height >> step;
            gpu.WriteLayer(*layers, cell.layer, step, cell.sharedX >> step, cell.sharedY >> step, width, height, level);
            if (step == kMipLevels) break;
            level = Halved(level, width, height);
        }
        cell.uploaded = true;
    }
}

}  // namespace bramble
