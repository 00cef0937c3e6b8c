#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace tavlo::settings {

// A folded group of settings cards: a row-shaped header whose chevron turns
// a quarter while open, and the content below it, 12 apart. The content is
// built on the first opening only, so a group that stays folded costs nothing.
class NotificationSettingsGroup : public QWidget {
    Q_OBJECT
public:
    using Content = std::function<QList<QWidget*>()>;

    NotificationSettingsGroup(const QString& title, const QString& symbol, const QString& detail, Content content,
                              bool expanded = false, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    QAbstractButton* header() const { return header_; }
    // Null until the group is first opened.
    QWidget* content() const { return content_; }

private:
    void setExpanded(bool expanded);

    bool expanded_ = false;
    Content build_;
    QAbstractButton* header_;
    QWidget* content_ = nullptr;
};

}  // namespace tavlo::settings
