// Export and import of the JSON text against the parts they are made of: our parser alone, a tree library's
// parser and tree writer for the same text, and a plain copy of the finished text.
#include "demo_dump.h"
#include "dump_json.h"
#include "json_document.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace orvo {

namespace {

const std::string& DemoText()
{
    static const std::string text = DumpToJson(MakeDemoDump(), 0);
    return text;
}

void BM_Export(benchmark::State& state)
{
    const DumpImage image = MakeDemoDump();
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpToJson(image, 0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DemoText().size()));
}
BENCHMARK(BM_Export);

// The least a streamed writer of the same text can cost: its bytes appended to a reserved string.
void BM_PlainWriterOfTheSameText(benchmark::State& state)
{
    const std::string& text = DemoText();
    for (auto _ : state) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t at = 0; at < text.size(); at += 64)
            out.append(text, at, 64);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PlainWriterOfTheSameText);

void BM_TreeLibraryWritesTheSameText(benchmark::State& state)
{
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(DemoText());
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.dump(2));
}
BENCHMARK(BM_TreeLibraryWritesTheSameText);

void BM_Import(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpFromJson(DemoText()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DemoText().size()));
}
BENCHMARK(BM_Import);

void BM_ParserAlone(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseJson(DemoText(), JsonLimits{7, 1 << 16}));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DemoText().size()));
}
BENCHMARK(BM_ParserAlone);

void BM_TreeLibraryParses(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(DemoText()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DemoText().size()));
}
BENCHMARK(BM_TreeLibraryParses);

}  // namespace

}  // namespace orvo

BENCHMARK_MAIN();
