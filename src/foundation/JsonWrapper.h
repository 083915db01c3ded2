#pragma once

#include <exception>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace bramble {

/// Keeps members in the order they were added. A .cpp file that reads or builds one includes <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

struct JsonSettings {
    bool PrettyPrint = false;
};

/// The one door for JSON text. A failure is logged and gives an empty result, or is thrown when `logError` is false.
/// T is Json itself or any type with to_json and from_json.
class JsonWrapper {
public:
    template <class T, class Document = Json>
    static std::string Serialize(const T& obj, JsonSettings settings = {}, bool logError = true) {
        try {
            return Dump(Document(obj), settings);
        } catch (const std::exception& error) {
            if (!logError) throw;
            LogFailure("Error serializing ", typeid(T).name(), error);
            return {};
        }
    }

    /// A failure logs the input, so pass false for a text that holds secrets.
    template <class T, class Document = Json>
    static std::optional<T> Deserialize(std::string_view str, bool logError = true) {
        try {
            Document document;
            Parse(str, document);
            return std::optional<T>(std::in_place, document.template get<T>());
        } catch (const std::exception& error) {
            if (!logError) throw;
            LogFailure("Error deserializing ", str, error);
            return std::nullopt;
        }
    }

    /// "[1, 2]" or "1,2". A bad piece is logged and ends the list.
    static std::vector<int> CsvToIntList(std::string csvString);
    static std::string IntListToCsv(const std::vector<int>& intList);

private:
    static std::string Dump(const Json& document, JsonSettings settings);
    static void Parse(std::string_view text, Json& document);
    static void LogFailure(const char* what, std::string_view subject, const std::exception& error);
};

}  // namespace bramble
