#pragma once

#include <QAbstractButton>

class QLabel;

namespace tavlo::ui {
class SymbolView;
}

namespace tavlo::onboarding::welcome {

using ui::SymbolView;

// A check-box choice on a rounded card: the square box, a symbol and a title. The
// card turns to the accent's faint tint while checked (or while `tinted`
// says so), else a faint primary.
class CheckCard : public QAbstractButton {
    Q_OBJECT
public:
    CheckCard(const QString& symbol, const QString& title, QWidget* parent = nullptr);
    // The card keeps its faint primary whatever the check says.
    void setTintsWhenChecked(bool tints);
    QString title() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool tints_ = true;
    SymbolView* box_;
    QLabel* title_;
};

}  // namespace tavlo::onboarding::welcome
