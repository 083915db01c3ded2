/*
 * Looks up a few built-in loading-screen texts by key, in Japanese, Korean or English according to
 * the device's language. The named methods each ask for one fixed key, and the two that show
 * progress also put the sizes into the text.
 */
#include "config/HardCodedText.h"

#include "config/Lang.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

struct Translations {
    std::string_view key;
    const char* english;
    const char* japanese;
    const char* korean;
};

// Each key that a named method uses needs a row here, because those methods call value() on the
// result, which throws when there is none. The placeholders must be spelled the same in all three
// languages, or WithSizes will leave them unfilled.
constexpr Translations HardCodedTranslations[] = {
    {HardCodedText::LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLE_MANIFEST_KEY, "Checking for additional game content",
     "ゲームの追加コンテンツをチェック中", "추가 게임 콘텐츠를 확인하는 중입니다"},
    {HardCodedText::LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_KEY, "Downloading additional game content",
     "ゲームの追加コンテンツをダウンロード中", "추가 게임 콘텐츠를 다운로드하는 중입니다"},
    {HardCodedText::LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_WITH_SIZE_KEY,
     "Downloading additional game content ([donesize]MB/[totalsize]MB)",
     "ゲームの追加コンテンツをダウンロード中  ([donesize]MB/[totalsize]MB)",
     "추가 게임 콘텐츠를 다운로드하는 중입니다  ([donesize]MB/[totalsize]MB)"},
    {HardCodedText::LOADING_SCREEN_CACHED_ASSET_BUNDLES_WITH_SIZE_KEY,
     "Checking additional game content ([donesize]MB/[totalsize]MB)",
     "追加コンテンツをチェックしています  ([donesize]MB/[totalsize]MB)",
     "추가 게임 콘텐츠를 확인하는 중입니다  ([donesize]MB/[totalsize]MB)"},
};

std::string WithSizes(std::string_view textKey, float doneSize, float totalSize) {
    return StringUtils::ReplaceParametersInString(
        HardCodedText::GetString(textKey).value(),
        {{"donesize", NumberFormat::Fixed(doneSize, 2)}, {"totalsize", NumberFormat::Fixed(totalSize, 2)}});
}

}  // namespace

std::optional<std::string> HardCodedText::GetString(std::string_view textKey) {
    for (const Translations& text : HardCodedTranslations) {
        if (text.key != textKey) continue;
        // Read on each call, so a language saved in the preferences counts from the next text on.
        // The codes must match exactly: "ja-JP" would give English.
        const std::string language = Lang::GetDeviceLangKey();
        if (language == "ja") return text.japanese;
        return language == "ko" ? text.korean : text.english;
    }
    return std::nullopt;
}

std::string HardCodedText::LoadingScreenDownloadingAssetBundleManifest() {
    return GetString(LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLE_MANIFEST_KEY).value();
}

std::string HardCodedText::LoadingScreenDownloadingAssetBundles() {
    return GetString(LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_KEY).value();
}

std::string HardCodedText::LoadingScreenDownloadingAssetBundlesWithSize(float doneSize, float totalSize) {
    return WithSizes(LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_WITH_SIZE_KEY, doneSize, totalSize);
}

std::string HardCodedText::LoadingScreenCachedAssetBundlesWithSize(float doneSize, float totalSize) {
    return WithSizes(LOADING_SCREEN_CACHED_ASSET_BUNDLES_WITH_SIZE_KEY, doneSize, totalSize);
}

}  // namespace bramble
