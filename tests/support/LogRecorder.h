#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Logger.h"

namespace bramble {

/// A log sink that keeps what it is given.
class LogRecorder : public Loggable {
public:
    struct Line {
        LogLevel level;
        std::string channel;
        int code;
        std::string text;
    };

    /// Makes a recorder the only sink.
    static std::shared_ptr<LogRecorder> Install() {
        auto recorder = std::make_shared<LogRecorder>();
        Logger::Init({recorder});
        return recorder;
    }

    void Write(const LogCall& call) override {
        const std::scoped_lock guard(lock);
        lines.push_back(
            {call.level, std::string(call.channel.value_or("")), call.error ? call.error->code : 0, call.Text()});
    }

    std::vector<Line> Lines(LogLevel lowest = LogLevel::Log) const {
        const std::scoped_lock guard(lock);
        std::vector<Line> wanted = lines;
        std::erase_if(wanted, [lowest](const Line& line) { return line.level < lowest; });
        return wanted;
    }

    std::vector<std::string> Texts(LogLevel lowest = LogLevel::Log) const {
        std::vector<std::string> texts;
        for (const auto& line : Lines(lowest)) texts.push_back(line.text);
        return texts;
    }

    bool Has(ErrorCode code) const {
        return std::ranges::any_of(Lines(LogLevel::Error),
                                   [code](const Line& line) { return line.code == static_cast<int>(code); });
    }

    bool Has(std::string_view piece) const {
        return std::ranges::any_of(Lines(),
                                   [piece](const Line& line) { return line.text.find(piece) != std::string::npos; });
    }

    void Clear() {
        const std::scoped_lock guard(lock);
        lines.clear();
    }

private:
    mutable std::mutex lock;
    std::vector<Line> lines;
};

}  // namespace bramble
