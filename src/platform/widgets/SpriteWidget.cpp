/*
 * Draws one sprite of an atlas, whole, in nine slices or partly filled. GetSprite resolves the
 * atlas and name and remembers the answer; Fill then picks one of two paths. A partial radial fill
 * becomes a fan of triangles in AddSweep, and everything else goes through two Slices, one for
 * each axis, whose pieces AddSliced combines into quads. A plain picture takes the same way with
 * borders of zero.
 */
#include "platform/widgets/SpriteWidget.h"

#include <array>
#include <cmath>

#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MissingAssets.h"

namespace bramble {
namespace {

/// The four cuts along one axis of a sliced picture, in the widget's space and on the texture.
struct Slices {
    std::array<float, 4> at;
    std::array<float, 4> uv;

    // Borders that do not fit shrink until they meet.
    static Slices Of(float start, float length, float lowBorder, float highBorder, std::array<float, 4> uv) {
        const float borders = lowBorder + highBorder;
        // Two borders of 0.8 on a length of 1 are scaled by 0.625, to 0.5 each, and the middle
        // slice disappears.
        const float squeeze = borders > length ? length / borders : 1;
        return {{start, start + lowBorder * squeeze, start + length - highBorder * squeeze, start + length}, uv};
    }

    struct Piece {
        float from, to, uvFrom, uvTo;
    };

    /// What lies between `low` and `high` of one slice.
    std::optional<Piece> Cut(std::size_t slice, float low, float high) const {
        const float from = std::max(at[slice], low);
        const float to = std::min(at[slice + 1], high);
        // Drops slices outside the shown part and empty ones. What remains has a length above
        // zero, which the division in uvAt needs.
        if (to <= from) return std::nullopt;
        const auto uvAt = [&](float p) {
            return Lerp(uv[slice], uv[slice + 1], InverseLerp(at[slice], at[slice + 1], p));
        };
        return Piece{from, to, uvAt(from), uvAt(to)};
    }
};

void AddSliced(DrawList& list, const Affine& toWorld, const Slices& across, const Slices& up, const Rect& shown,
               Color color, Paint paint) {
    for (std::size_t row = 0; row < 3; ++row) {
        const auto y = up.Cut(row, shown.y, shown.MaxY());
        for (std::size_t column = 0; y && column < 3; ++column) {
            const auto x = across.Cut(column, shown.x, shown.MaxX());
            if (!x) continue;
            // The v coordinate falls as y rises, so the texture rectangle starts at the piece's
            // upper end, uvTo, and has a positive height.
            list.AddQuad(toWorld, {x->from, y->from, x->to - x->from, y->to - y->from},
                         {x->uvFrom, y->uvTo, x->uvTo - x->uvFrom, y->uvFrom - y->uvTo}, color, paint);
        }
    }
}

// A fan from the middle to the edge, with a spoke at every corner that it passes.
void AddSweep(DrawList& list, const Affine& toWorld, const Rect& rect, const Rect& uv, float turns, Color color,
              Paint paint) {
    const auto vertexAt = [&](Vector2 fraction) {
        return Vertex{{rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height},
                      {uv.x + fraction.x * uv.width, uv.MaxY() - fraction.y * uv.height},
                      color};
    };
    std::vector<Vertex> points{vertexAt({0.5f, 0.5f})};
    std::vector<int> triangles;
    // A spoke every eighth of a turn meets every corner. For 0.3 turns this is 3, with spokes at
    // 0, 0.125, 0.25 and, cut short by the minimum below, 0.3.
    const int eighths = static_cast<int>(std::ceil(std::abs(turns) * 8));
    for (int spoke = 0; spoke <= eighths; ++spoke) {
        const float angle = std::copysign(std::min(static_cast<float>(spoke) / 8, std::abs(turns)), turns) * 2 * kPi;
        // Sine for x and cosine for y start the sweep at the top and turn it clockwise; negative
        // turns go the other way.
        const Vector2 direction{std::sin(angle), std::cos(angle)};
        // Stretches the longer component to half the side: at 45 degrees both reach 0.5, which is
        // the corner.
        const float toEdge = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        points.push_back(vertexAt(Vector2{0.5f, 0.5f} + direction * toEdge));
        // Point 0 is the middle, so a spoke's own point is at spoke + 1 and the one before it at
        // spoke.
        if (spoke > 0) triangles.insert(triangles.end(), {0, spoke, spoke + 1});
    }
    list.AddTriangles(toWorld, points, triangles, paint);
}

}  // namespace

BRAMBLE_COMPONENT(SpriteWidget);

void SpriteWidget::Describe(ComponentType<SpriteWidget>& type) {
    type.Tag("Image");
    type.Field("atlas", &SpriteWidget::atlas);
    type.Field("spriteName", &SpriteWidget::spriteName);
    type.Field("sliced", &SpriteWidget::sliced);
    type.Field("fillAmount", &SpriteWidget::fillAmount);
    type.Field("fillStyle", &SpriteWidget::fillStyle);
    type.Field("fillReversed", &SpriteWidget::fillReversed);
    type.Attribute<std::string>("sprite", [](SpriteWidget& widget, const std::string& path) {
        widget.SetPath(path);
        widget.SizeAsAuthored();
    });
    type.Attribute<Vector2>("fit", [](SpriteWidget& widget, Vector2 box) {
        widget.authoredFit = box;
        widget.SizeAsAuthored();
    });
    type.Check([](const SpriteWidget& widget) { widget.GetSprite(); });
}

// Attributes come in any order, so each of them settles the size anew.
void SpriteWidget::SizeAsAuthored() {
    // A fit wins over the picture's size, whichever comes first. Without one, a size of one by one
    // is taken as not authored.
    if (authoredFit != Vector2::Zero()) {
        FitInto(authoredFit);
    } else if (Size() == Vector2::One()) {
        SizeToPicture();
    }
}

void SpriteWidget::SetPath(std::string_view path) {
    // Only the first dot divides: "hud.button.up" is the sprite "button.up" of the atlas "hud". A
    // path without a dot keeps the current atlas.
    const std::size_t dot = path.find('.');
    if (dot != std::string_view::npos) {
        atlas = Atlas::Find(path.substr(0, dot));
        if (!atlas) MissingAssets::Report("sprite", path);
        path.remove_prefix(dot + 1);
    }
    spriteName = path;
}

const AtlasSprite* SpriteWidget::GetSprite() const {
    if (!atlas) return nullptr;
    // The replacement is compared as well, so that swapping an atlas's content brings a new
    // lookup. A sprite that was not found is remembered too.
    if (atlas != knownAtlas || atlas->replacement != knownReplacement || spriteName != knownName) {
        knownAtlas = atlas;
        knownReplacement = atlas->replacement;
        knownName = spriteName;
        known = atlas->GetSprite(spriteName);
    }
    return known;
}

void SpriteWidget::SizeToPicture() {
    if (const AtlasSprite* sprite = GetSprite()) SetSize(sprite->size);
}

void SpriteWidget::FitInto(Vector2 box) {
    const AtlasSprite* sprite = GetSprite();
    // The tighter side decides: a picture of 200 by 100 in a box of 50 by 50 is scaled by 0.25 to
    // 50 by 25. Without a sprite the box itself is the size.
    SetSize(sprite ? sprite->size * std::min(box.x / sprite->size.x, box.y / sprite->size.y) : box);
}

Rect SpriteWidget::FilledPart(Rect rect) const {
    const bool upright = fillStyle == FillStyle::Vertical;
    float& start = upright ? rect.y : rect.x;
    float& length = upright ? rect.height : rect.width;
    const float filled = length * Clamp01(fillAmount);
    // Has to come before the length changes. A width of 200 from -100, a quarter full and
    // reversed, starts at 50 and is 50 long.
    if (fillReversed) start += length - filled;
    length = filled;
    return rect;
}

void SpriteWidget::Fill(DrawList& list, const WidgetLook& look) {
    const AtlasSprite* sprite = GetSprite();
    const Vector2 size{std::abs(Size().x), std::abs(Size().y)};
    // Written as a negation so that a fill of NaN draws nothing either. A size of zero would be
    // divided by below.
    if (!sprite || !(fillAmount > 0) || size.x == 0 || size.y == 0) return;
    const Paint paint{sprite->texture.get(), material.get()};
    const Rect outer = sprite->OuterUv();
    if (fillStyle == FillStyle::Radial && fillAmount < 1) {
        AddSweep(list, look.toWorld, LocalRect(), outer, fillReversed ? -fillAmount : fillAmount, color * look.tint,
                 paint);
        return;
    }

    const Rect shown = FilledPart(LocalRect());
    // Shrink lays the whole picture out in the filled part, borders included; the other styles lay
    // it out at full size and cut it off there.
    const Rect rect = fillStyle == FillStyle::Shrink ? shown : LocalRect();
    const Rect inner = sliced ? sprite->InnerUv() : outer;
    const Vector4 borders = sliced ? sprite->Borders() : Vector4{};
    // Borders are turned from the widget's units into its local space: 20 on a width of 200 is
    // 0.1.
    const auto across = Slices::Of(rect.x, rect.width, borders.x / size.x, borders.z / size.x,
                                   {outer.x, inner.x, inner.MaxX(), outer.MaxX()});
    // Runs from the bottom up, so the lower border and the largest v come first.
    const auto up = Slices::Of(rect.y, rect.height, borders.w / size.y, borders.y / size.y,
                               {outer.MaxY(), inner.MaxY(), inner.y, outer.y});
    AddSliced(list, look.toWorld, across, up, shown, color * look.tint, paint);
}

}  // namespace bramble
