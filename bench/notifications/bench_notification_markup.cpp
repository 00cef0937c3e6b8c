// Reading a notification another program sent with a body of a megabyte, the most a sender on the bus may
// think of: a tag that never closes, a comment that never closes, and a megabyte of tags (goal: one notification
// read in under 10 ms, so that the capture's one thread goes on to the next at once).
#include <benchmark/benchmark.h>

#include "../TimeGoals.h"
#include "notifications/NotificationMarkup.h"
#include "notifications/VisibleNotificationParser.h"

namespace {

using namespace tavlo::notifications;

const bool kGoalMegabyteBody = tavlo::bench::timeGoal("BM_MegabyteBody", tavlo::bench::IterationClock::processor, 10,
                                                      benchmark::kMillisecond, "a notification of a megabyte read");
const bool kGoalMegabyteMarkup =
    tavlo::bench::timeGoal("BM_MegabyteMarkup", tavlo::bench::IterationClock::processor, 50, benchmark::kMillisecond,
                           "the plain text of a megabyte of markup");

constexpr int kMegabyte = 1024 * 1024;

QString megabyteBody(int64_t kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("<a") + QString(kMegabyte, u'x');
        case 1:
            return QStringLiteral("<!--") + QString(kMegabyte, u'-');
        default:
            return QStringLiteral("<b>bir</b>").repeated(kMegabyte / 10);
    }
}

// The whole road of one call: the sender matched, the body cut to what is read, its markup stripped.
void BM_MegabyteBody(benchmark::State& state) {
    const VisibleNotificationParser parser(
        {{QStringLiteral("whatsapp"), {QStringLiteral("WhatsApp"), {QStringLiteral("WhatsApp")}, {}}}});
    const tavlo::platform::NotificationCalls::Call call{QStringLiteral("6F1C2B1E-3A7D-4E55-9A10-0C5B2A9E7D11"),
                                                        false,
                                                        QStringLiteral("WhatsApp"),
                                                        {},
                                                        QStringLiteral("Büyük"),
                                                        megabyteBody(state.range(0))};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) benchmark::DoNotOptimize(parser.entry(call, {QStringLiteral("whatsapp")}, now));
}
BENCHMARK(BM_MegabyteBody)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The stripping alone over the whole megabyte, uncut: its time grows with the body, never with its square.
void BM_MegabyteMarkup(benchmark::State& state) {
    const QString body = megabyteBody(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(plainTextOfNotificationMarkup(body));
}
BENCHMARK(BM_MegabyteMarkup)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
