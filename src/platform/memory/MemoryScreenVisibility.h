#pragma once

#include <QSet>

#include "platform/ScreenVisibility.h"

namespace tavlo::platform {

// A screen and windows that a test blanks and covers by hand.
class MemoryScreenVisibility : public ScreenVisibility {
public:
    using ScreenVisibility::ScreenVisibility;

    bool screenBlanked() const override { return blanked_; }
    void follow(quint32 window) override { followed.insert(window); }
    bool covered(quint32 window) const override { return covered_.contains(window); }

    void setScreenBlanked(bool blanked) {
        if (blanked == blanked_) return;
        blanked_ = blanked;
        emit screenBlankedChanged(blanked);
    }
    void setCovered(quint32 window, bool covered) {
        if (covered == covered_.contains(window)) return;
        if (covered) {
            covered_.insert(window);
        } else {
            covered_.remove(window);
        }
        emit coveredChanged(window, covered);
    }

    QSet<quint32> followed;

private:
    bool blanked_ = false;
    QSet<quint32> covered_;
};

}  // namespace tavlo::platform
