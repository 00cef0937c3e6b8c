#pragma once

#include <QAbstractButton>
#include <QWidget>

class QVBoxLayout;

namespace tavlo::settings {

// A folded group of settings cards: a row-shaped header whose chevron turns
// a quarter while open, and the content below it, 12 apart. Starts folded.
class NotificationSettingsGroup : public QWidget {
    Q_OBJECT
public:
    NotificationSettingsGroup(const QString& title, const QString& symbol, const QString& detail,
                              QList<QWidget*> content, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    QAbstractButton* header() const { return header_; }
    QWidget* content() const { return content_; }

private:
    void setExpanded(bool expanded);

    bool expanded_ = false;
    QAbstractButton* header_;
    QWidget* content_;
};

}  // namespace tavlo::settings
