#include "foundation/Logger.h"

#include <algorithm>
#include <mutex>

#include "foundation/AppWide.h"
#include "foundation/NumberFormat.h"

namespace bramble {
namespace {

// A change publishes a new list, so that a worker in the middle of a call keeps the one it began with.
class SinkList {
public:
    std::shared_ptr<const Logger::Sinks> Snapshot() {
        const std::scoped_lock guard(lock);
        return sinks;
    }

    void Publish(Logger::Sinks replacement) {
        auto published = std::make_shared<const Logger::Sinks>(std::move(replacement));
        const std::scoped_lock guard(lock);
        sinks.swap(published);
    }

    SinkList() = default;
    // Emptied first, because a sink may log as it goes.
    ~SinkList() { Publish({}); }

private:
    std::mutex lock;
    std::shared_ptr<const Logger::Sinks> sinks = std::make_shared<const Logger::Sinks>();
};

template <class Action>
void ForEachSink(Action action) {
    const auto sinks = AppWide<SinkList>::Get().Snapshot();
    for (const auto& sink : *sinks) action(*sink);
}

}  // namespace

std::string LogValue::RenderReal(float value) { return NumberFormat::General(value); }
std::string LogValue::RenderReal(double value) { return NumberFormat::General(value); }

std::string LogCall::Text(std::string_view separator) const {
    std::string text;
    for (const auto& value : values) text.append(&value == values.data() ? "" : separator).append(value.text);
    return text;
}

void Logger::Init(Sinks loggers) {
    AppWide<SinkList>::Get().Publish(std::move(loggers));
    ForEachSink([](Loggable& sink) { sink.Init(); });
}

Logger::Sinks Logger::CurrentSinks() { return *AppWide<SinkList>::Get().Snapshot(); }

void Logger::Swap(const Loggable* old, std::shared_ptr<Loggable> replacement) {
    Sinks sinks = CurrentSinks();
    const auto found = std::ranges::find_if(sinks, [old](const auto& sink) { return sink.get() == old; });
    if (found != sinks.end()) sinks.erase(found);
    sinks.push_back(replacement);
    AppWide<SinkList>::Get().Publish(std::move(sinks));
    replacement->Init();
}

void Logger::StartSession() {
    ForEachSink([](Loggable& sink) { sink.StartSession(); });
}

void Logger::EndSession() {
    ForEachSink([](Loggable& sink) { sink.EndSession(); });
}

void Logger::Write(LogLevel level, std::optional<std::string_view> channel, const ErrorCodeDetails* error,
                   std::initializer_list<LogValue> values) {
    const LogCall call{level, channel, error, values};
    ForEachSink([&call](Loggable& sink) { sink.Write(call); });
}

}  // namespace bramble
