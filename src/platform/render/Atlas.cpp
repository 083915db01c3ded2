/*
 * Loads atlases from baked sheets on first request and answers look-ups of sprites and clips by
 * name. `Atlas::Find` lists the sheets of a folder, and `ReadSheets` turns their tab-separated
 * lines into pages, sprites and clips. The results stay in one application-wide map, whose entries
 * keep their addresses when others are added, so pointers to a loaded atlas stay valid as more are
 * loaded.
 */
#include "platform/render/Atlas.h"

#include <set>

#include "foundation/AppWide.h"
#include "platform/render/PageCache.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

constexpr std::string_view kFolder = "atlases/";
constexpr std::string_view kWorld = "WorldSprites";

struct LoadedAtlases {
    std::map<std::string, Atlas, std::less<>> byName;
    Atlas empty;
};

/// One line of a baked sheet; tools/baker/Sheet.h has the format.
class SheetLine {
public:
    explicit SheetLine(std::string_view text) : rest(text) {}

    bool AtEnd() const { return rest.empty(); }
    // Takes the text up to the next tab and drops that tab too. At the end of the line it returns
    // an empty string, so a missing field does not fail here.
    std::string Word() {
        const std::size_t end = std::min(rest.find('\t'), rest.size());
        std::string word(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return word;
    }
    float Number() { return static_cast<float>(ToNumber(Word()).value_or(0)); }

private:
    std::string_view rest;
};

std::shared_ptr<Texture> ReadPage(SheetLine& line, const std::string& key) {
    const auto width = static_cast<int>(line.Number());
    const auto height = static_cast<int>(line.Number());
    auto page = Texture::DeferredPng(width, height, key);
    page->name = key;
    page->mipmapped = true;
    page->layout = std::make_shared<PageLayout>();
    return page;
}

AtlasSprite ReadSprite(SheetLine& line, const std::vector<std::shared_ptr<Texture>>& pages) {
    AtlasSprite sprite;
    sprite.name = line.Word();
    // `at` throws for a page that has not been read yet, so page lines must precede the sprites
    // that lie on them.
    sprite.texture = pages.at(static_cast<std::size_t>(line.Number()));
    // The braces matter: they make the reads run from left to right, in the order of the fields on
    // the line.
    const Rect outer{line.Number(), line.Number(), line.Number(), line.Number()};
    const float density = line.Number();
    const Vector2 anchor{line.Number(), line.Number()};
    const Vector4 borders{line.Number(), line.Number(), line.Number(), line.Number()};
    sprite.outer = outer;
    // An outer rect of 10, 20, 100, 60 with borders 8 left, 6 top, 12 right and 4 bottom gives the
    // inner rect 18, 26, 80, 50.
    sprite.inner = {outer.x + borders.x, outer.y + borders.y, outer.width - borders.x - borders.z,
                    outer.height - borders.y - borders.w};
    sprite.size = Vector2{outer.width, outer.height} / density;
    // The sheet counts the anchor from the top: with height 60, density 2 and anchor y 45, it ends
    // up (60 - 45) / 2 = 7.5 above the bottom.
    sprite.anchor = Vector2{anchor.x, outer.height - anchor.y} / density;
    return sprite;
}

SpriteClip ReadClip(SheetLine& line, const Atlas& atlas) {
    // After the name, speed and wrap mode come pairs of sprite and event. A sprite that is not
    // found still gets its frame, with a null pointer.
    SpriteClip clip{line.Word(), line.Number(), ParseEnum<ClipWrap>(line.Word()).value_or(ClipWrap::Loop), {}};
    while (!line.AtEnd()) clip.frames.push_back({atlas.GetSprite(line.Word()), line.Word()});
    return clip;
}

void ReadSheets(const std::vector<std::string>& keys, Atlas& atlas) {
    // A clip may use the sprites of any sheet, so clips come last.
    std::vector<std::string> clipLines;
    for (const std::string& key : keys) {
        // Page numbers start again at 0 in each sheet, while the sprites of all sheets share one
        // map, where a later one of the same name wins.
        std::vector<std::shared_ptr<Texture>> pages;
        for (std::string& text : SplitWords(Resources::Load(key, ".sheet").value_or(""), "\n")) {
            SheetLine line(text);
            const std::string kind = line.Word();
            if (kind == "page") pages.push_back(ReadPage(line, key + "." + std::to_string(pages.size())));
            if (kind == "clip") clipLines.push_back(text.substr(kind.size() + 1));
            if (kind != "sprite") continue;
            const AtlasSprite sprite = ReadSprite(line, pages);
            sprite.texture->layout->AddSprite(sprite.outer, sprite.name);
            atlas.sprites[sprite.name] = sprite;
        }
    }
    for (const std::string& text : clipLines) {
        SheetLine line(text);
        const SpriteClip clip = ReadClip(line, atlas);
        atlas.clips[clip.name] = clip;
    }
}

template <class Map>
const typename Map::mapped_type* FindOrReport(const Map& map, std::string_view name, std::string_view kind,
                                              const std::string& atlas) {
    if (const auto found = map.find(name); found != map.end()) return &found->second;
    if (!name.empty()) MissingAssets::Report(kind, atlas + "." + std::string(name));
    return nullptr;
}

}  // namespace

Rect AtlasSprite::ToUv(const Rect& rect) const {
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

Vector4 AtlasSprite::Borders() const {
    // Logical pixels per texture pixel: a size of 50 for 100 texture pixels gives 0.5, which turns
    // a border of 8 into 4.
    const float scale = size.x / outer.width;
    return {(inner.x - outer.x) * scale, (inner.y - outer.y) * scale, (outer.MaxX() - inner.MaxX()) * scale,
            (outer.MaxY() - inner.MaxY()) * scale};
}

const Atlas* Atlas::Find(std::string_view name) {
    // Replaced before the look-up so that both names share one loaded atlas.
    if (name == "WorldAnimations") name = kWorld;
    auto& loaded = AppWide<LoadedAtlases>::Get().byName;
    if (const auto known = loaded.find(name); known != loaded.end()) return &known->second;
    if (name.empty()) return nullptr;

    const std::vector<std::string> sheets = Resources::List(std::string(kFolder).append(name), ".sheet");
    if (sheets.empty()) return nullptr;
    // Added only once sheets are known to exist, so an unknown name leaves no empty atlas behind.
    // The name is set before reading because misses in clips are reported with it.
    Atlas& atlas = loaded[std::string(name)];
    atlas.name = name;
    ReadSheets(sheets, atlas);
    return &atlas;
}

const AtlasSprite* Atlas::SpriteAtPath(std::string_view path) {
    const std::size_t dot = path.find('.');
    const Atlas* atlas = dot == std::string_view::npos ? nullptr : Find(path.substr(0, dot));
    if (atlas) return atlas->GetSprite(path.substr(dot + 1));
    if (!path.empty()) MissingAssets::Report("sprite", path);
    return nullptr;
}

std::vector<std::string> Atlas::AllNames() {
    std::set<std::string> names;
    for (const std::string& key : Resources::List("atlases", ".sheet")) {
        // From "atlases/Icons/main" this takes the 5 characters between position 8 and the last
        // slash, "Icons". The set merges the sheets of one atlas.
        names.insert(key.substr(kFolder.size(), key.rfind('/') - kFolder.size()));
    }
    return {names.begin(), names.end()};
}

const Atlas& Atlas::World() {
    const Atlas* world = Find(kWorld);
    return world ? *world : AppWide<LoadedAtlases>::Get().empty;
}

std::shared_ptr<Atlas> Atlas::OfTexture(std::shared_ptr<Texture> texture, Vector2 anchor) {
    // This atlas is not entered in the loaded map, so `Find` does not know it and it lives only as
    // long as its owners. Size and name are read before the texture is moved away.
    auto atlas = std::make_shared<Atlas>();
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const Vector2 size = Vector2{whole.width, whole.height} / texture->density;
    atlas->name = texture->name;
    atlas->sprites[atlas->name] = {atlas->name, std::move(texture), whole, whole, size, Vector2::Scale(size, anchor)};
    return atlas;
}

const AtlasSprite* Atlas::GetSprite(std::string_view sprite) const {
    // A replacement gives the answer, but a miss is reported under this atlas's own name.
    return FindOrReport(Source().sprites, sprite, "sprite", name);
}

const SpriteClip* Atlas::GetClip(std::string_view clip) const {
    return FindOrReport(Source().clips, clip, "clip", name);
}

}  // namespace bramble
