/*
 * Times the record codec on one synthetic content document, in both directions. The document is
 * generated by walking the codec's own field descriptions, encoded once, and its bytes are kept
 * for the whole process, so every benchmark here starts from the same input. With
 * BRAMBLE_BENCH_STOCK defined, those bytes also go through the stock library for comparison, and
 * its encoder must first reproduce them exactly.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <random>

#include "proto/codec/RecordRef.h"
#include "proto/content/GameConfig.pb.h"

#ifdef BRAMBLE_BENCH_STOCK
#include "bench/stock/StockCodec.h"
#endif

namespace bramble {
namespace {

// Sets about two fields in five, with short ids and longer paths, as authored templates do.
void FillLikeATemplate(RecordRef record, std::mt19937& random) {
    for (const FieldInfo& info : record.Info().fields) {
        const FieldRef field = record.Field(info);
        // Nested records are entered without a draw. A record type that held itself through such a
        // field would recurse without end.
        if (field.IsRecord()) FillLikeATemplate(field.AddRecord(), random);
        if (!field.IsScalar() || random() % 5 >= 2) continue;
        const auto number = random() % 5000;
        switch (info.type) {
            case FieldType::Bool: field.SetText("true"); break;
            case FieldType::String:
                // Three numbers in four give a short id, such as id_4321; a multiple of 4 gives a
                // path, such as UI/images/sprite_4320.
                field.SetText(fmt::format("{}_{}", number % 4 ? "id" : "UI/images/sprite", number));
                break;
            default: field.SetText(std::to_string(number));
        }
    }
}

// About 1 MB: mostly buildings, troops and texts, with a few rows in every other table.
GameConfigTo MakeContent() {
    // The fixed seed gives the same document in every run, so that results can be compared.
    std::mt19937 random(1);
    GameConfigTo content;
    FillLikeATemplate(content, random);
    for (const FieldInfo& info : GameConfigTo::recordInfo.fields) {
        const FieldRef list = RecordRef(content).Field(info);
        const int rows = info.name == "buildings" ? 950 : info.name == "troops" ? 450 : 40;
        // A field that is not a list fails the condition at once and gets no rows.
        for (int row = 0; list.IsList() && row < rows; ++row) FillLikeATemplate(list.AddRecord(), random);
    }
    for (int text = 0; text < 4000; ++text) {
        content.defaultLocale->lang.push_back({fmt::format("TextKey_{}", text), std::string(10 + random() % 80, 'x')});
    }
    return content;
}

const std::string& ContentBytes() {
    static const std::string bytes = Encode(MakeContent());
    return bytes;
}

template <class Operation>
void Measure(benchmark::State& state, Operation operation) {
    // Asking for the size here also builds the bytes on the first call, outside the timed loop.
    const std::size_t size = ContentBytes().size();
    for (auto _ : state) operation();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.counters["bytes"] = static_cast<double>(size);
}

void DecodeContent(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(Decode<GameConfigTo>(ContentBytes())); });
}
BENCHMARK(DecodeContent)->Name("Codec/decode")->Unit(benchmark::kMillisecond);

void EncodeContent(benchmark::State& state) {
    const auto content = Decode<GameConfigTo>(ContentBytes());
    Measure(state, [&] { benchmark::DoNotOptimize(Encode(content)); });
}
BENCHMARK(EncodeContent)->Name("Codec/encode")->Unit(benchmark::kMillisecond);

#ifdef BRAMBLE_BENCH_STOCK
void DecodeContentWithStock(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(StockContent(ContentBytes())); });
}
BENCHMARK(DecodeContentWithStock)->Name("Codec/stock_decode")->Unit(benchmark::kMillisecond);

void EncodeContentWithStock(benchmark::State& state) {
    const StockContent content(ContentBytes());
    // After SkipWithError the timed loop runs no iterations, so codecs that disagree give an error
    // and not a time.
    if (content.Encode() != ContentBytes()) state.SkipWithError("The two codecs disagree");
    Measure(state, [&] { benchmark::DoNotOptimize(content.Encode()); });
}
BENCHMARK(EncodeContentWithStock)->Name("Codec/stock_encode")->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace bramble
