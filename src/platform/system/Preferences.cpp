/*
 * Keeps the preferences as one JSON object in memory and writes it back as a whole file. Reads go
 * through Find; changes go through Edit, which marks the store as changed and books a save for the
 * end of the frame, so many changes in a row cost one write. A last save at shutdown picks up what
 * is still unwritten.
 */
#include "platform/system/Preferences.h"

#include <nlohmann/json.hpp>

#include "foundation/AppWide.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "platform/system/Files.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {
namespace {

class Store {
public:
    Store() {
        Load();
        Application::AtShutdown(&Preferences::Save);
    }

    // The pointer leads into `values`, so it must not be kept across an edit.
    const Json* Find(std::string_view key) const {
        const auto entry = values.find(std::string(key));
        return entry == values.end() ? nullptr : &*entry;
    }

    Json& Edit() {
        if (!std::exchange(saveIsDue, true)) FrameScheduler::AtEndOfFrame(&Preferences::Save);
        changed = true;
        return values;
    }

    // What could not be written is tried again with the next change, and at the end.
    void Save() {
        // Cleared even when there is nothing to write, so that the next edit can book a save
        // again.
        saveIsDue = false;
        if (!std::exchange(changed, false)) return;
        try {
            Files::Write(path, JsonWrapper::Serialize(values, {.PrettyPrint = true}));
        } catch (const std::system_error& error) {
            changed = true;
            Logger::Error(ErrorCode::ENGINE_ERROR_NON_FATAL, "The preferences were not saved: ", error);
        }
    }

private:
    void Load() {
        const auto text = Files::Read(path);
        if (!text) return;
        // With exceptions off, bad text parses to a discarded value. That is no object, so it is
        // set aside just like valid JSON of another shape, such as an array.
        if (Json stored = Json::parse(*text, nullptr, false); stored.is_object()) {
            values = std::move(stored);
        } else {
            Files::SetAside(path);
            Logger::Warn("The preferences file was damaged and has been set aside");
        }
    }

    const Files::Path path = Files::DataFolder() / "preferences.json";
    Json values = Json::object();
    bool changed = false;
    bool saveIsDue = false;
};

Store& TheStore() { return AppWide<Store>::Get(); }

void Set(std::string_view key, Json value) {
    const Json* old = TheStore().Find(key);
    // Setting a value equal to the stored one books no save.
    if (!old || *old != value) TheStore().Edit()[std::string(key)] = std::move(value);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* value = TheStore().Find(key);
    // A stored 2.5 or "7" is not an integer, so it gives the fallback.
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = TheStore().Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Preferences::DeleteKey(std::string_view key) {
    if (HasKey(key)) TheStore().Edit().erase(std::string(key));
}

void Preferences::DeleteAll() { TheStore().Edit().clear(); }

void Preferences::Save() { TheStore().Save(); }

}  // namespace bramble
