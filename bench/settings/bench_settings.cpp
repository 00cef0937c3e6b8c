// The settings search runs on every keystroke and rebuilds its result list:
// one keystroke over all pages, results shown, should take well under 2 ms.
// Opening the settings window, from nothing to its first painted frame,
// should take well under 100 ms.
#include <benchmark/benchmark.h>
#include <QImage>
#include <QLayout>
#include <QPainter>

#include "SettingsFixture.h"

namespace {

using tavlo::settings::SettingsPage;
using tavlo::settings::test::SettingsFixture;

void BM_SearchKeystrokeWithResultsRebuilt(benchmark::State& state) {
    SettingsFixture fixture(SettingsPage::meeting);
    fixture.view->show();
    const QStringList typed = {QStringLiteral("s"),    QStringLiteral("se"),    QStringLiteral("ses"),
                               QStringLiteral("ses "), QStringLiteral("ses k"), QStringLiteral("ses ka")};
    qsizetype at = 0;
    for (auto _ : state) {
        fixture.view->setSearch(typed.at(at));
        at = (at + 1) % typed.size();
        fixture.view->layout()->activate();
        benchmark::DoNotOptimize(fixture.view->content());
        // The replaced list goes on the next turn, as it would between keystrokes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_SearchKeystrokeWithResultsRebuilt)->Unit(benchmark::kMicrosecond);

void BM_SearchMatchingAlone(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tavlo::settings::page::results(QStringLiteral("ses ka")));
}
BENCHMARK(BM_SearchMatchingAlone)->Unit(benchmark::kMicrosecond);

void BM_OpenSettingsToFirstPaint(benchmark::State& state) {
    QImage frame(880, 640, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SettingsFixture fixture;
        fixture.view->show();
        fixture.view->layout()->activate();
        QPainter painter(&frame);
        fixture.view->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        fixture.view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSettingsToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
