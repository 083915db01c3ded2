/*
 * Bakes an asset folder into an output folder and redoes only what has changed. Under a lock on
 * the output it copies the plain files, bakes the art sources on several threads, then removes the
 * output of sources that are gone. A stamp for each source remembers two hashes and the files
 * made: unchanged inputs skip the source altogether, and an unchanged look skips the drawing.
 * Errors of single sources are collected in the report while the others go on.
 */
#include "Bakery.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "FileTools.h"
#include "Sheet.h"

namespace bramble::baker {
namespace {

namespace fs = std::filesystem;

// Raise it when the same sources should give different output.
constexpr int kFormatVersion = 1;
// Lies inside the output folder, so deleting the output also forgets the stamps and everything is
// baked anew.
constexpr std::string_view kStampFolder = ".stamps";
constexpr std::string_view kCompiledFolders[] = {"art", "content", "sound"};

// The version is part of the text, as in 1-ff for a hash of 255, so raising it makes every stored
// hash of an art source differ.
std::string Hash(const std::string& text) {
    return fmt::format("{}-{:x}", kFormatVersion, std::hash<std::string>{}(text));
}

/// What a source last made, and from what.
struct Stamp {
    /// Of the source and all shared files: when it is unchanged, the source need not even be expanded.
    std::string inputs;
    /// Of the expanded drawings: when it is unchanged, nothing need be drawn.
    std::string look;
    std::vector<std::string> outputs;

    static Stamp Read(const fs::path& file) {
        const std::vector<std::string> lines = SplitWords(ReadFile(file), "\n");
        // The empty stamp returned here matches no source, because a real hash has at least the
        // version and a dash.
        if (lines.size() < 2) return {};
        return {lines[0], lines[1], {lines.begin() + 2, lines.end()}};
    }
    void Write(const fs::path& file) const {
        WriteFile(file, fmt::format("{}\n{}\n{}\n", inputs, look, fmt::join(outputs, "\n")));
    }
};

// Names are added to the fingerprints, which lack them, so renaming a sprite counts as a change.
// Clips count too, although they have no pixels of their own.
std::string LookOf(const ArtFile& art) {
    std::string hashes;
    for (const auto* drawings : {&art.sprites, &art.pictures}) {
        for (const Drawing& drawing : *drawings) hashes += Hash(drawing.name + drawing.Fingerprint());
    }
    for (const ClipSource& clip : art.clips) {
        hashes += fmt::format("{} {} {} {}", clip.name, clip.fps, clip.wrap, fmt::join(clip.sprites, " "));
        for (const auto& event : clip.events) hashes += fmt::format(" {}:{}", event.first, event.second);
    }
    return Hash(hashes);
}

/// Makes a second baker wait for the first.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        fs::create_directories(folder);
        // The folder has to exist before it can be opened. The descriptor is closed on exec, so
        // that a started program cannot go on holding the lock.
        descriptor = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
        flock(descriptor, LOCK_EX);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Closing the descriptor also gives up the lock.
    ~FolderLock() { close(descriptor); }

private:
    int descriptor = -1;
};

class Bakery {
public:
    Bakery(fs::path assetFolder, fs::path outputFolder)
        : assets(std::move(assetFolder)), output(std::move(outputFolder)), stamps(output / kStampFolder) {}

    BakeReport Run() {
        const FolderLock lock(output);
        CopyPlainFiles();
        BakeArt();
        // Has to follow the baking, because it reads the stamps that the baking has just written.
        RemoveOrphans();
        return report;
    }

private:
    // Writes the stamp last. If the run stops earlier, the old stamp still lists the removed
    // files, so the next run finds them missing and draws again.
    void Replace(const fs::path& stampFile, const Stamp& old, const Stamp& fresh) const {
        const std::set<std::string> kept(fresh.outputs.begin(), fresh.outputs.end());
        for (const std::string& file : old.outputs) {
            if (!kept.contains(file)) fs::remove(output / file);
        }
        fresh.Write(stampFile);
    }

    void CopyPlainFiles() {
        // Plain files are copied on every run, so the two hashes only fill their lines and the
        // list of outputs is what counts.
        Stamp copies{"copied", "copied", {}};
        for (const fs::path& file : FilesBelow(assets)) {
            const fs::path relative = file.lexically_relative(assets);
            const std::string folder = relative.begin()->string();
            if (std::count(std::begin(kCompiledFolders), std::end(kCompiledFolders), folder) > 0) continue;
            if (file.extension() == ".md" || file.filename() == "CMakeLists.txt") continue;
            WriteFile(output / relative, ReadFile(file));
            copies.outputs.push_back(relative.string());
        }
        // Views name their colours from the palette too.
        if (fs::exists(assets / "art/shared/palette.svg")) {
            // Copied separately, because the loop above leaves out the whole art folder.
            WriteFile(output / "palette.svg", ReadFile(assets / "art/shared/palette.svg"));
        }
        Replace(stamps / "copies", Stamp::Read(stamps / "copies"), copies);
    }

    void BakeArt() {
        const ArtReader reader = OpenArt(assets, report.errors);
        // Goes into the inputs of each source, so any edit to a shared file expands them all
        // again. It is complete before the threads start and is only read after that.
        for (const fs::path& file : FilesBelow(assets / "art/shared", ".svg")) sharedHash += Hash(ReadFile(file));
        std::vector<fs::path> sources = FilesBelow(assets / "art/atlases", ".svg");
        for (const fs::path& file : FilesBelow(assets / "art/pictures", ".svg")) sources.push_back(file);

        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            // The atomic counter gives each index to exactly one thread, so a slow source does not
            // hold up the rest.
            for (std::size_t i = next++; i < sources.size(); i = next++) {
                try {
                    BakeSource(reader, sources[i]);
                } catch (const std::exception& error) {
                    // Caught inside the loop, since an exception that leaves a thread's function
                    // would end the program.
                    const std::scoped_lock guard(reportLock);
                    report.errors.emplace_back(error.what());
                }
            }
        };
        std::vector<std::jthread> workers;
        // Starts at 1 because the calling thread works as well; if the number of processors is
        // unknown and given as 0, it works alone. The threads are joined when the vector is
        // destroyed, before the counter and the lambda they use.
        for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i) workers.emplace_back(work);
        work();
    }

    void BakeSource(const ArtReader& reader, const fs::path& source) {
        const fs::path stampFile = stamps / source.lexically_relative(assets);
        const Stamp old = Stamp::Read(stampFile);
        const bool intact = std::all_of(old.outputs.begin(), old.outputs.end(),
                                        [this](const std::string& file) { return fs::exists(output / file); });
        // Starts with the old look and outputs, so if the look proves unchanged, the stamp merely
        // gets the new inputs.
        Stamp fresh{Hash(ReadFile(source) + sharedHash), old.look, old.outputs};
        if (intact && fresh.inputs == old.inputs) return;

        const ArtFile art = reader.Read(source);
        fresh.look = LookOf(art);
        // A missing output forces a redraw even when the look is the same.
        if (!intact || fresh.look != old.look) fresh.outputs = Draw(art, source);
        Replace(stampFile, old, fresh);
    }

    std::vector<std::string> Draw(const ArtFile& art, const fs::path& source) {
        BakedFiles files = BakePictures(art);
        // A source with only pictures needs no sheet, so it may lie outside art/atlases without
        // SheetStem refusing it.
        if (!art.sprites.empty() || !art.clips.empty()) files.merge(BakeSheet(art, SheetStem(source)));
        std::vector<std::string> names;
        for (const auto& file : files) {
            WriteFile(output / file.first, file.second);
            names.push_back(file.first);
        }
        // Several threads count here, so the counter shares the lock of the error list.
        const std::scoped_lock guard(reportLock);
        ++report.redrawn;
        return names;
    }

    /// art/atlases/Icons/army/spells.svg gives atlases/Icons/army-spells.
    std::string SheetStem(const fs::path& source) const {
        std::string stem = source.lexically_relative(assets / "art/atlases").replace_extension().string();
        const std::size_t atlasEnd = stem.find('/');
        // A file directly in art/atlases has no slash left, and one from elsewhere begins with two
        // dots.
        if (atlasEnd == std::string::npos || stem.starts_with("..")) {
            throw std::runtime_error(source.string() + ": sprites belong in a folder of art/atlases");
        }
        // Starts behind the first slash, which keeps the atlas folder apart from the sheet's name.
        std::replace(stem.begin() + static_cast<std::ptrdiff_t>(atlasEnd) + 1, stem.end(), '/', '-');
        return "atlases/" + stem;
    }

    void RemoveOrphans() const {
        std::set<std::string> claimed;
        std::vector<std::string> orphans;
        // The stamp of the plain copies has no .svg ending and is therefore not taken for a source
        // here.
        for (const fs::path& stampFile : FilesBelow(stamps, ".svg")) {
            const Stamp stamp = Stamp::Read(stampFile);
            if (fs::exists(assets / stampFile.lexically_relative(stamps))) {
                claimed.insert(stamp.outputs.begin(), stamp.outputs.end());
            } else {
                orphans.insert(orphans.end(), stamp.outputs.begin(), stamp.outputs.end());
                fs::remove(stampFile);
            }
        }
        // Deletes only after all stamps are read: when a source is renamed, the new one may claim
        // the same files, and its stamp may come later than the old one.
        for (const std::string& file : orphans) {
            if (!claimed.contains(file)) fs::remove(output / file);
        }
    }

    const fs::path assets;
    const fs::path output;
    // Has to stay below output, from which the constructor builds it, since members are
    // initialised in the order of their declaration.
    const fs::path stamps;
    std::string sharedHash;
    std::mutex reportLock;
    BakeReport report;
};

}  // namespace

ArtReader OpenArt(const fs::path& assets, std::vector<std::string>& errors) {
    std::vector<fs::path> files = FilesBelow(assets / "art/shared", ".svg");
    // Every other shared file may build on the palette.
    std::stable_partition(files.begin(), files.end(), [](const fs::path& file) { return file.stem() == "palette"; });
    ArtReader reader;
    for (const fs::path& file : files) {
        try {
            // A file that fails is noted and the rest are still loaded, so one run can report
            // several broken files.
            reader.AddShared(file);
        } catch (const std::exception& error) {
            errors.emplace_back(error.what());
        }
    }
    return reader;
}

BakeReport Bake(const fs::path& assets, const fs::path& output) { return Bakery(assets, output).Run(); }

}  // namespace bramble::baker
