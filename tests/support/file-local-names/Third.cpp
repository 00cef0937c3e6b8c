// Names this source shares with First.cpp without making them its own: none of them is a clash.
#include <QString>

namespace tavlo::sample {

namespace {
using Count = int;  // the same alias of the same type
class Outside;      // a declaration of a class defined elsewhere
}  // namespace

class Shelf {
public:
    static int kRadius;
    static QString quoted(const QString& text);
    int gap = 3;
};

int Shelf::kRadius = 12;
QString Shelf::quoted(const QString& text) {
    const int padding = 2;
    return text.left(padding);
}

inline constexpr int kShared = 1;

}  // namespace tavlo::sample
