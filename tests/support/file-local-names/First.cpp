// Each name below is local to this source and declared again by Second.cpp.
#include <QString>

namespace tavlo::sample {
namespace {

constexpr int kRadius = 12;
constexpr double padding = 7, gap = 7;
const QString kService = QStringLiteral("org.example.First");

struct RecordingDot {
    int side = 0;
};

QString quoted(const QString& text) {
    return text;
}

using Phase = int;
using Count = int;

}  // namespace

static int counted() {
    return 1;
}

}  // namespace tavlo::sample

namespace {

TEST(SampleTest, Runs) {}

}  // namespace
