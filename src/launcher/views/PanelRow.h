#pragma once

#include <QIcon>
#include <functional>
#include "launcher/views/HighlightButton.h"

class QLabel;

namespace tavlo::launcher::views {

class ReadableIcon;

// One launcher entry in the list layout: icon and title on the full width,
// lit while the pointer is over it or while its host highlights it; a click
// anywhere on it runs its action once.
class PanelRow : public HighlightButton {
    Q_OBJECT
public:
    // With neither image nor symbol the title starts at the padding, with no icon slot.
    PanelRow(const QString& title, const QIcon& image, const QString& systemImage, bool highlighted,
             std::function<void()> action, QWidget* parent = nullptr);

    bool hasIconSlot() const { return icon_ != nullptr; }
    QLabel* titleLabel() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReadableIcon* icon_ = nullptr;
    QLabel* title_;
};

}  // namespace tavlo::launcher::views
