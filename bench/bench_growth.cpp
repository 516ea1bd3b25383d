// How the time of a build grows with the words of the list: the
// intricate method on 20 to 150 words, the quick one beside it, on a field
// that holds them with room to spare (40 by 40 up to 60 words, 60 by 60
// beyond).  The words come from the English banks, in bank order, those of
// capitals alone that neither hold another taken word nor lie in one, and
// are sorted as lexigrv-make sorts a list.  Build n uses seed n, so every
// run builds the same puzzles.
// Counters:
//   complete  share of the builds in which every word was placed
//
//   build/bench/bench_growth --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_lists.h"
#include "lists/banks.h"

namespace {

constexpr const char *BANKS[] = {"animals", "plants", "food", "jobs", "countries", "sports"};

bool capitals_only(const std::string &w) {
    return w.size() >= 3 && w.size() <= 12 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool nested_in_any(const std::string &w, const std::vector<std::string> &taken) {
    return std::any_of(taken.begin(), taken.end(), [&w](const std::string &t) {
        const std::string back(w.rbegin(), w.rend());
        return t.find(w) != std::string::npos || w.find(t) != std::string::npos || t.find(back) != std::string::npos ||
               back.find(t) != std::string::npos;
    });
}

std::vector<std::string> bank_words(std::size_t n) {
    std::vector<std::string> taken;
    for (const char *name : BANKS) {
        const lists::word_bank *bank = lists::bank_named(name);
        if (!bank) continue;
        for (const std::string &w : lists::list_entries(bank->text))
            if (taken.size() < n && capitals_only(w) && !nested_in_any(w, taken)) taken.push_back(w);
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

void BM_growth(benchmark::State &state) {
    const engine::build_method &method = engine::BUILD_METHODS[static_cast<std::size_t>(state.range(0))];
    const auto n = static_cast<std::size_t>(state.range(1));
    const int side = static_cast<int>(state.range(2));
    const std::vector<std::string> words = bank_words(n);
    if (words.size() != n) {
        state.SkipWithError("the banks hold too few words");
        return;
    }
    engine::puzzle p(side, side);
    std::vector<engine::word_record> records(words.begin(), words.end());
    p.set_words(std::move(records));
    p.blocked = lists::blocked_index();
    unsigned seed = 0;
    double complete = 0;
    for (auto _ : state) {
        p.random.seed(++seed);
        engine::make_puzzle(p, method);
        complete += p.puzzle_flag;
    }
    state.counters["complete"] = complete / static_cast<double>(seed);
    state.SetLabel(std::string(method.name) + "/" + std::to_string(n) + "w/" + std::to_string(side));
}

void sizes(benchmark::internal::Benchmark *b) {
    constexpr int SIZES[][2] = {{20, 40}, {40, 40}, {60, 40}, {100, 60}, {150, 60}};
    for (const char *method : {"intricate", "quick"})
        for (const auto &[words, side] : SIZES) b->Args({bench::method_index(method), words, side});
}

}  // namespace

BENCHMARK(BM_growth)
    ->Apply(sizes)
    ->ArgNames({"method", "words", "side"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
