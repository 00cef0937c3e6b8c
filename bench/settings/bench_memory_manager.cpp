// Opening the memory manager over 1,000 remembered facts, from nothing to its
// first painted frame, should take well under 50 ms: the list paints only the
// rows in view.
#include <benchmark/benchmark.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QPainter>

#include "server/MokuMemories.h"
#include "settings/MokuMemoryView.h"

namespace {

using tavlo::server::MokuMemories;
using tavlo::server::MokuMemory;

QByteArray thousandMemories() {
    const QStringList kinds{"preference", "fact", "decision", "event", "explicit"};
    QJsonArray memories;
    for (int i = 0; i < 1000; ++i) {
        const MokuMemory memory{QString::number(i),
                                kinds.at(i % kinds.size()),
                                QStringLiteral("Hatırlanan bilgi %1: sabahları kısa ve net bir özet tercih eder, "
                                               "toplantı notlarını akşam okur.")
                                    .arg(i),
                                i % 7 == 0,
                                QStringLiteral("2024-01-01T00:00:00.000Z"),
                                QStringLiteral("2024-05-01T12:00:00.250Z")};
        memories.append(memory.toJson());
    }
    return QJsonDocument(QJsonObject{{"memories", memories}}).toJson(QJsonDocument::Compact);
}

void BM_OpenMemoryManagerWithAThousandMemoriesToFirstPaint(benchmark::State& state) {
    const QByteArray reply = thousandMemories();
    MokuMemories store(
        [reply](QString, QString, std::optional<QJsonObject>) -> QCoro::Task<QByteArray> { co_return reply; });
    store.refresh(true);
    QCoreApplication::processEvents();
    if (store.memories().size() != 1000) state.SkipWithError("the memories did not load");
    QImage frame(620, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto view = std::make_unique<tavlo::settings::MokuMemoryView>(store, true,
                                                                      tavlo::settings::MemoryViewActions{[] {}, [] {}});
        view->resize(620, 720);
        view->show();
        view->layout()->activate();
        QPainter painter(&frame);
        view->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMemoryManagerWithAThousandMemoriesToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
