#include "core/Text.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>

namespace {

using namespace tavlo::core;

constexpr int kNameCount = 10000;

// Names shaped like the ones users give files, drawers and apps: Turkish words
// in mixed case, numbers, and now and then an emoji or a flag.
const QStringList& generatedNames() {
    static const QStringList names = [] {
        const QStringList words{
            QStringLiteral(u"Işık"),     QStringLiteral(u"İSTANBUL"), QStringLiteral(u"Gözlük"),
            QStringLiteral(u"çalışma"),  QStringLiteral(u"Şehir"),    QStringLiteral(u"DOSYALARIM"),
            QStringLiteral(u"Fatura"),   QStringLiteral(u"ağaç"),     QStringLiteral(u"Notes"),
            QStringLiteral(u"Uygulama"), QStringLiteral(u"hâlâ"),     QStringLiteral(u"Öğrenci"),
        };
        const QStringList decorations{
            QString(),
            QStringLiteral(u" \U0001F468\u200D\U0001F469\u200D\U0001F467"),
            QStringLiteral(u" \U0001F1F9\U0001F1F7"),
            QStringLiteral(u" e\u0301"),
        };
        QStringList result;
        result.reserve(kNameCount);
        for (int i = 0; i < kNameCount; ++i) {
            result.append(words[i % words.size()] + QLatin1Char(' ') + words[(i * 7 + 3) % words.size()] +
                          QLatin1Char(' ') + QString::number(i % 137) + decorations[(i / 5) % decorations.size()]);
        }
        return result;
    }();
    return names;
}

template <auto transform>
void BM_EachName(benchmark::State& state) {
    const QStringList& names = generatedNames();
    for (auto _ : state) {
        for (const QString& name : names) benchmark::DoNotOptimize(transform(name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK_TEMPLATE(BM_EachName, fold)->Name("BM_FoldNames")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EachName, turkishLower)->Name("BM_TurkishLowerNames")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_EachName, graphemeCount)->Name("BM_GraphemeCountNames")->Unit(benchmark::kMillisecond);

void BM_NaturalSortNames(benchmark::State& state) {
    const QStringList& names = generatedNames();
    for (auto _ : state) {
        QStringList sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), naturalLess);
        benchmark::DoNotOptimize(sorted);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_NaturalSortNames)->Unit(benchmark::kMillisecond);

}  // namespace
