/*
 * Packs, opens and searches asset archives. Open keeps the whole archive in the bundle and cuts it
 * up with a Cursor, whose views become the names and contents in `files`, so no asset is copied.
 * Pack writes the parts in the order in which Open reads them.
 */
#include "services/bundles/AssetBundle.h"

#include <zlib.h>

namespace bramble {
namespace {

constexpr std::string_view kSignature = "BRMB1";

// Once it has run out of bytes it stays failed and gives empty values.
struct Cursor {
    std::string_view rest;
    bool failed = false;

    std::string_view Take(std::size_t count) {
        // Compares with what is left instead of adding to a position, so a huge length cannot
        // overflow.
        failed = failed || count > rest.size();
        if (failed) return {};
        return std::exchange(rest, rest.substr(count)).substr(0, count);
    }

    std::uint32_t Number() {
        std::uint32_t number = 0;
        // The bytes 00 00 01 02 give 258. Without the unsigned cast a byte from 80 up would set
        // all the higher bits.
        for (const char byte : Take(4)) number = number << 8 | static_cast<unsigned char>(byte);
        return number;
    }

    std::string_view Block() { return Take(Number()); }
};

void AppendNumber(std::string& archive, std::size_t number) {
    for (const int shift : {24, 16, 8, 0}) archive.push_back(static_cast<char>(number >> shift));
}

void AppendBlock(std::string& archive, std::string_view bytes) {
    AppendNumber(archive, bytes.size());
    archive.append(bytes);
}

}  // namespace

std::shared_ptr<const AssetBundle> AssetBundle::Open(std::string archive) {
    auto bundle = std::make_shared<AssetBundle>();
    bundle->archive = std::move(archive);
    // The views are taken after the move, since moving a short string would leave them pointing
    // into the old one.
    Cursor cursor{bundle->archive};
    if (cursor.Take(kSignature.size()) != kSignature) return nullptr;

    bundle->mainAsset = cursor.Block();
    for (std::uint32_t left = cursor.Number(); left > 0; --left) {
        const std::string_view name = cursor.Block();
        bundle->files[name] = cursor.Block();
        // Checked in each round, so a wild count ends at the first missing byte.
        if (cursor.failed || name.empty() || name.find('/') != std::string_view::npos) return nullptr;
    }
    return cursor.failed || !cursor.rest.empty() ? nullptr : bundle;
}

std::string AssetBundle::Pack(const std::map<std::string, std::string>& files, std::string_view mainAsset) {
    std::string archive(kSignature);
    AppendBlock(archive, mainAsset);
    AppendNumber(archive, files.size());
    for (const auto& [name, bytes] : files) {
        AppendBlock(archive, name);
        AppendBlock(archive, bytes);
    }
    return archive;
}

std::uint32_t AssetBundle::Crc(std::string_view archive) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(archive.data()), archive.size()));
}

bool AssetBundle::Contains(std::string_view name) const {
    // Cuts at the last dot: "shield.big.png" is found as "shield.big". A name without a dot is
    // compared whole.
    return std::ranges::any_of(
        files, [name](const auto& file) { return file.first.substr(0, file.first.rfind('.')) == name; });
}

std::optional<std::string_view> AssetBundle::Load(std::string_view name, std::string_view kind) const {
    const auto file = files.find(std::string(name).append(kind));
    return file == files.end() ? std::nullopt : std::optional(file->second);
}

}  // namespace bramble
