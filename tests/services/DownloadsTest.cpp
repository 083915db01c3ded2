/*
 * Runs the download code against a scripted web and checks what was asked for, what was kept and
 * how failures are reported. A test puts pages in `web.pages`, starts a loader and runs frames,
 * then compares `web.urls` or `web.queries` with the addresses it expects. Pages have to be in
 * place before the frames run, or the request finds nothing. A refusal is often proved by the
 * absence of a request, so a page may be served just to show that it was not fetched.
 */
#include <gmock/gmock.h>

#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "services/TimeoutWWW.h"
#include "services/bundles/AssetBundle.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "services/streaming/StreamingContentLoader.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedWeb.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Has to equal the `assetBundle` address in the fixture's JSON: the loader takes the address from
// that resource, while `StartUpWith` serves the manifest here.
constexpr char kManifest[] = "http://cdn/manifest";

class Downloads : public GameFixture {
protected:
    Downloads() {
        Resources::Provide("envconfig.local", ".json",
                           R"({"assetBundle": "http://cdn/manifest", "streamedAssets": "cdn"})");
    }

    // Serves a packed bundle at `url` as a side effect and returns the manifest entry for it, with
    // the checksum of the stored page. With text "oak" the bundle holds shield.txt and oak.txt,
    // both reading "oak": the shared name shows which bundle wins, the name of its own shows that
    // the bundle was loaded at all.
    std::string Entry(const std::string& url, const std::string& text,
                      const std::string& when = R"("shouldLoadOnStartup": true)") {
        web.pages[url] = AssetBundle::Pack({{"shield.txt", text}, {text + ".txt", text}});
        return fmt::format(R"({{"url": "{}", "crc": {}, {}}})", url, AssetBundle::Crc(web.pages[url]), when);
    }

    void StartUpWith(const std::string& manifest) {
        web.pages[kManifest] = manifest;
        InstallContent();
        GameManager::GetRoutineHelper().StartRoutine(bundles().LoadAssetBundlesForStartUpRoutine());
        RunFrames(200);
    }

    // Appends to the installed content, so the tests call `InstallContent` first. The new item is
    // the last in the list, which lets a test adjust it through `back()`.
    void Stream(const std::string& id, int priority, const std::string& url) {
        StreamedContentTemplate& item = config().streamedContent().emplace_back();
        item.id = id;
        item.priority = priority;
        item.url = url;
        item.type = "jpg";
    }

    static AssetBundleManager& bundles() { return AssetBundleManager::Instance(); }

    ScriptedWeb& web = InstallPresenter<Web, ScriptedWeb>();
};

TEST(AssetBundleArchive, IsRefusedWhenCutShortPaddedOrNamingAFolder) {
    const std::string archive = AssetBundle::Pack({{"a.png", "one"}, {"b.xml", "two"}}, "b");
    ASSERT_TRUE(AssetBundle::Open(archive));
    EXPECT_EQ(AssetBundle::Open(archive)->Load("b", ".xml"), "two");
    // Tries each shorter length, from the empty string up to one byte short, so that no cut can
    // pass for a smaller archive.
    for (std::size_t size = 0; size < archive.size(); ++size)
        EXPECT_FALSE(AssetBundle::Open(archive.substr(0, size))) << size;
    EXPECT_FALSE(AssetBundle::Open(archive + "x"));
    EXPECT_FALSE(AssetBundle::Open(AssetBundle::Pack({{"../a.png", "one"}})));
}

TEST_F(Downloads, TheFirstBundleWinsAndALanguagesBundleWaitsForItsLanguage) {
    const std::string first = Entry("http://cdn/a", "oak"), second = Entry("http://cdn/b", "elm");
    StartUpWith(fmt::format(R"({{"entries": [{}, {}, {}]}})", first, second,
                            Entry("http://cdn/c", "yew", R"("shouldLoadOnLanguage": ["ja"])")));
    // All three bundles hold shield.txt, and the first in the manifest answers for it, even when a
    // folder stands in front of the name. elm.txt proves that the second bundle was loaded too and
    // merely lost the shared name.
    EXPECT_EQ(ResourceLoader::Load("UI/icons/shield", ".txt"), "oak");
    EXPECT_EQ(ResourceLoader::Load("elm", ".txt"), "elm");
    EXPECT_FALSE(ResourceLoader::Load("yew", ".txt"));

    Lang::OnLanguageChange().Raise("ja");
    RunFrames(3);
    EXPECT_EQ(ResourceLoader::Load("yew", ".txt"), "yew");
    // Reading the flag clears it, so the second call returns false.
    EXPECT_TRUE(bundles().GetAndClearIfBackgroundAssetBundleLoaded());
    EXPECT_FALSE(bundles().GetAndClearIfBackgroundAssetBundleLoaded());
}

TEST_F(Downloads, AManifestWithoutEntriesIsTriedThreeTimes) {
    // A missing `entries` key is asked for again, three requests in all. The empty list in the
    // next test ends after one request, with the same code 11003.
    StartUpWith("{}");
    EXPECT_THAT(web.urls, SizeIs(3));
    EXPECT_EQ(RestartCode(), 11003);
}

TEST_F(Downloads, AnEmptyListFailsAtOnce) {
    StartUpWith(R"({"entries": []})");
    EXPECT_THAT(web.urls, SizeIs(1));
    EXPECT_EQ(RestartCode(), 11003);
}

TEST_F(Downloads, AManifestFromTheWebCannotNameALocalFileAndAFailureEndsTheLoad) {
    const std::string local = Entry("file:///etc/a", "oak");
    StartUpWith(fmt::format(R"({{"entries": [{}, {}]}})", local, Entry("http://cdn/b", "elm")));
    // Just the manifest was requested: the local entry is refused although a page is served for
    // it, and the good entry after it is not tried.
    EXPECT_THAT(web.urls, ElementsAre(kManifest));
    EXPECT_EQ(RestartCode(), 11001);
}

TEST_F(Downloads, StreamedItemsComeByPriorityAndAgainWhenTheirVersionChanges) {
    InstallContent();
    Stream("low", 1, "http://cdn/low");
    // A page exists at this address, so it is the id that keeps the item out. Ids become part of a
    // file name under `streamed/`, and this one would step out of that folder.
    Stream("../out", 7, "http://cdn/out");
    Stream("secret", 6, "file:///etc/passwd");
    // The address names the legacy host, yet the request goes to `cdn`, the `streamedAssets` host
    // from the fixture's JSON.
    Stream("high", 9, std::string("http://") + StreamingContentLoader::kLegacyHost + "/high");
    web.pages = {{"http://cdn/high", "picture"}, {"http://cdn/out", "picture"}};
    StreamingContentLoader::Init("me");
    RunFrames(12);
    // Priority 9 goes before 1, although "low" was added first; 7 and 6 cause no request. "low" is
    // requested but has no page, so it does not count as loaded.
    EXPECT_THAT(web.urls, ElementsAre("http://cdn/high?clide=me", "http://cdn/low?clide=me"));
    EXPECT_TRUE(StreamingContentLoader::Instance().IsLoaded("high"));
    EXPECT_FALSE(StreamingContentLoader::Instance().IsLoaded("low"));

    // `back()` is "high", added last. The version is part of the stored file's name, so version 2
    // ends up as `2_high`.
    config().streamedContent().back().version = 2;
    RunFrames(12);
    EXPECT_EQ(Files::Read(Files::DataFolder() / "streamed/2_high"), "picture");
}

// A bundle is judged by how its download went: a missing page says its error, and a page that holds no bundle is
// not reported as loaded.
TEST_F(Downloads, AStreamedBundleIsLoadedOnlyWhenItsDownloadBringsOne) {
    InstallContent();
    // One id for each outcome: "good" gets a bundle, "gone" has no page, and "junk" gets a page
    // that is no bundle.
    for (const char* id : {"good", "gone", "junk"}) {
        Stream(id, 1, std::string("http://cdn/") + id);
        config().streamedContent().back().type = "bundle";
    }
    web.pages = {{"http://cdn/good", AssetBundle::Pack({{"a.txt", "acorn"}})}, {"http://cdn/junk", "not a bundle"}};
    StreamingContentLoader::Init("me");
    RunFrames(20);
    EXPECT_TRUE(log->Has("Loaded Bundle: good @ http://cdn/good"));
    EXPECT_TRUE(log->Has("Failed to download asset bundle at url: http://cdn/gone "));
    EXPECT_TRUE(log->Has(std::string("Failed to download asset bundle at url: http://cdn/junk ") + kNotABundle));
    EXPECT_FALSE(log->Has("Loaded Bundle: junk"));
    EXPECT_TRUE(StreamingContentLoader::Instance().IsLoaded("good"));
    EXPECT_FALSE(StreamingContentLoader::Instance().IsLoaded("junk"));
}

TEST_F(Downloads, AWebImageIsFetchedOnceAndAFailureCallsNobodyBack) {
    InstallContent();
    web.pages["http://cdn/a-b_c.png"] = "picture";
    std::vector<std::string> arrived;
    // The repeated address calls back twice from a single fetch. "gone" is requested but calls
    // nobody, and ".." is not even requested, so four calls make two requests.
    for (const char* url : {"http://cdn/a-b_c.png", "http://cdn/gone", "..", "http://cdn/a-b_c.png"})
        CachedURLImageLoader::Instance().Load(url,
                                              [&arrived](const std::string& loaded) { arrived.push_back(loaded); });
    RunFrames(10);
    EXPECT_THAT(arrived, ElementsAre("http://cdn/a-b_c.png", "http://cdn/a-b_c.png"));
    EXPECT_THAT(web.urls, SizeIs(2));
    // The file name is the address without its colon and slashes; dash, underscore and dot stay.
    EXPECT_TRUE(Files::Exists(Files::DataFolder() / "imgs/httpcdna-b_c.png"));
    // Of 129 characters the last 128 are kept, so the leading "x" goes.
    EXPECT_EQ(CachedURLImageLoader::GetFileName("x" + std::string(128, 'y')), std::string(128, 'y'));
}

TEST_F(Downloads, ATimedDownloadSucceedsOrGivesUp) {
    // Holds every request, as a server that never answers would, until the back end gives up on it.
    struct SilentWeb : Web {
        std::shared_ptr<WebRequest> Send(const WebQuery& query) override {
            timeouts.push_back(query.timeoutMilliseconds);
            return requests.emplace_back(std::make_shared<WebRequest>());
        }
        std::vector<int> timeouts;
        std::vector<std::shared_ptr<WebRequest>> requests;
    };
    InstallContent();
    web.pages["http://cdn/a"] = "text";
    // The request leaves from the constructor: the query is checked below before any frame has
    // run, with a default timeout of 5000 milliseconds.
    TimeoutWWW quick("http://cdn/a");
    std::vector<float> reported;
    quick.OnDownloadProgress = [&reported](float progress) { reported.push_back(progress); };
    EXPECT_THAT(web.queries, ElementsAre(testing::Field(&WebQuery::timeoutMilliseconds, 5000)));
    // `quick` has already sent its request to the scripted web, so the new presenter serves just
    // the downloads started from here on.
    auto& silent = InstallPresenter<Web, SilentWeb>();
    const TimeoutWWW stuck("http://cdn/a", 1000);
    TimeoutWebClient().DownloadData("http://cdn/b");
    RunFrames(9);
    EXPECT_EQ(quick.bytes, "text");
    EXPECT_EQ(quick.text, "text");
    EXPECT_THAT(reported, ElementsAre(1));
    EXPECT_NO_THROW(quick.responseHeaders());
    EXPECT_THAT(silent.timeouts, ElementsAre(1000, 60000));
    EXPECT_FALSE(stuck.isDone());
    // Headers can be read only once the download is done; before that the call throws.
    EXPECT_THROW(stuck.responseHeaders(), std::logic_error);
    *silent.requests.front() = {.isDone = true, .error = "Timeout was reached"};
    RunFrames(1);
    EXPECT_EQ(stuck.status, DownloadStatus::Error);
    EXPECT_EQ(stuck.error, "Timeout was reached");
}

// It leaves the game only by the way that checks every address.
TEST_F(Downloads, ATimedDownloadThatCannotStartFailsAndSaysWhy) {
    struct BrokenWeb : Web {
        std::shared_ptr<WebRequest> Send(const WebQuery&) override { throw std::runtime_error("no sockets left"); }
    };
    InstallContent();
    const TimeoutWWW local("file:///etc/hostname");
    RunFrames(1);
    EXPECT_EQ(local.error, "Only http and https addresses are downloaded.");
    EXPECT_TRUE(web.queries.empty());
    InstallPresenter<Web, BrokenWeb>();
    const TimeoutWWW broken("http://cdn/a");
    // No frame has run since the constructor, so it deals with the exception itself and sets the
    // status at once. `error` gets a fixed text, not the message that was thrown.
    EXPECT_EQ(broken.status, DownloadStatus::Error);
    EXPECT_EQ(broken.error, "Download cancelled.");
    EXPECT_TRUE(log->Has(ErrorCode::WWW_ERROR));
}

}  // namespace

}  // namespace bramble
