#pragma once

#include <QListView>

#include "ui/DrawnParts.h"

namespace tavlo::ui {

// A list whose rows open something: a row opens on a click, on Return or the keypad's Enter while the keyboard is
// on it, and on the press action assistive technology offers for it, each once. Every one of them comes as the
// view's `activated`, which `opened` follows, whatever the style says of single clicks. Its rows are heard as list
// items named by their accessible text, else their display text.
class OpeningListView : public QListView, public DrawnParts {
    Q_OBJECT
public:
    explicit OpeningListView(QWidget* parent = nullptr);

    QAccessible::Role wholeRole() const override { return QAccessible::List; }
    int partCount() const override;
    QString partName(int part) const override;
    QAccessible::Role partRole(int) const override { return QAccessible::ListItem; }
    QRect partRect(int part) const override;
    int focusedPart() const override;
    void pressPart(int part) override;

signals:
    void opened(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool styleActivatesOnSingleClick() const;

    QPersistentModelIndex pressed_;
};

}  // namespace tavlo::ui
