#pragma once

#include <string>

namespace bramble {

class Clan;

/// A clan's figures as a table of plain text, for leaders who keep spreadsheets.
class ClanReporter {
public:
    enum class Format { CSV, Tab };

    /// Empty without a clan.
    static std::string Report(const Clan* clan, Format format);
    static void CopyClipboard(const Clan* clan, Format format);
    static void Email(const Clan* clan, Format format);

private:
    explicit ClanReporter(Format format) : separator(format == Format::CSV ? ',' : '\t') {}

    void Add(const std::string& key = {}, const std::string& value = {}, bool isValueNum = false);
    void Add(const std::string& key, int value) { Add(key, std::to_string(value), true); }
    void AddRecentWar(const Clan& clan);

    char separator;
    std::string text;
};

}  // namespace bramble
