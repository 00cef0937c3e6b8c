// The same names as First.cpp, declared in each of the ways a source makes a name its own.
#include <QString>

namespace tavlo::sample::nested {
namespace {

constexpr int kRadius = 14;
constexpr double spacing = 4, gap = 2;
QString quoted(const QString& text, int cap) {
    return text.left(cap);
}

class RecordingDot final : public QObject {
public:
    static int count;
};

using Phase = long;

}  // namespace

const QString kService = QStringLiteral("org.example.Second");
static double padding() {
    return 0;
}
static int counted = 2;

}  // namespace tavlo::sample::nested

namespace {

TEST(SampleTest, Runs) {}

}  // namespace
