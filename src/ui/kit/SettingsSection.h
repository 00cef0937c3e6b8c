#pragma once

#include <QWidget>

#include "ui/kit/FitsWidth.h"

namespace tavlo::ui::kit {

class KitLabel;
class SettingsCard;

// An optional caption, a card holding the content, and an optional footer,
// 7 apart.
class SettingsSection : public FitsWidth<QWidget> {
    Q_OBJECT
public:
    explicit SettingsSection(const QString& title, const QString& footer = {}, QWidget* parent = nullptr);

    SettingsCard* card() const { return card_; }
    void addWidget(QWidget* widget);
    KitLabel* titleLabel() const { return title_; }
    KitLabel* footerLabel() const { return footer_; }

private:
    KitLabel* title_ = nullptr;
    SettingsCard* card_;
    KitLabel* footer_ = nullptr;
};

}  // namespace tavlo::ui::kit
