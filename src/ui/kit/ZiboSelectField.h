#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <optional>

namespace tavlo::ui::kit {

class SelectPopup;
class WindowOutline;

struct SelectOption {
    QString value;
    QString label;
};

// The drop-down field: a rounded field showing the choice with a chevron; a
// click opens a popup at least as wide as the field, listing the options with
// a check mark beside the chosen one. The choice is a value the caller owns: `chosen` reports a pick.
class ZiboSelectField : public QAbstractButton {
    Q_OBJECT
public:
    ZiboSelectField(const QString& title, QString selection, QList<SelectOption> options,
                    std::optional<QString> displayTitle = std::nullopt, bool compact = false,
                    QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString selection() const { return selection_; }
    // Shows a value set elsewhere; announces nothing.
    void setSelection(const QString& value);
    void setOptions(QList<SelectOption> options);
    const QList<SelectOption>& options() const { return options_; }
    // The text in the closed field.
    QString shownText() const;
    // The label of the first option with the selected value; empty when none.
    QString accessibleValue() const;
    bool expanded() const;
    SelectPopup* popup() const { return popup_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user picked an option (also the one already chosen).
    void chosen(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Down and Alt+Down open the popup, as they do a desktop drop-down list.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleExpanded();
    void pick(const QString& value);

    QString title_;
    QString selection_;
    QList<SelectOption> options_;
    std::optional<QString> displayTitle_;
    bool compact_;
    QPointer<SelectPopup> popup_;
};

// One option of the popup: its label, room, and a check mark beside the
// chosen one that keeps its width when hidden. The row the keyboard is on is
// drawn as the one under the pointer is, with the focus ring round it.
class SelectOptionRow : public QAbstractButton {
    Q_OBJECT
public:
    SelectOptionRow(const SelectOption& option, bool chosen, QWidget* parent);
    bool chosen() const { return chosen_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int checkSide() const;
    bool chosen_;
};

// The popup of a select field: one row per option, 4 apart, padded 8. It
// opens with the keyboard on the chosen row (the first when none is); Up and
// Down move it, Home and End go to the ends, Return or Space picks.
class SelectPopup : public QWidget {
    Q_OBJECT
public:
    SelectPopup(const QList<SelectOption>& options, const QString& selection, QWidget* parent);
    // The rows in option order.
    QList<QAbstractButton*> rows() const { return rows_; }
    // Gives the keyboard to the chosen row; called once shown.
    void focusChosen();
    // True while no compositing manager runs: the popup is cut to its rounded plate and paints behind it, since a
    // translucent window shows black where it has no alpha.
    bool cutToShape() const;

signals:
    void picked(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QAbstractButton*> rows_;
    WindowOutline* shape_ = nullptr;
};

}  // namespace tavlo::ui::kit
