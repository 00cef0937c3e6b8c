#pragma once

#include <QAbstractButton>

namespace tavlo::ui::kit {

// The accent button in its two looks: the large rounded one and the small
// capsule of the settings pages. The plate dims while pressed and more while
// disabled, pressed or not.
class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { zibo, settings };

    PrimaryButton(const QString& text, Look look, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The plate's opacity in the button's present state.
    double plateOpacity() const;
    // Sets the title at the leading edge and `symbol` at the trailing one, and
    // lets the button take all the width its row gives it.
    void setTrailingSymbol(const QString& symbol);
    QString trailingSymbol() const { return trailingSymbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QString trailingSymbol_;
};

}  // namespace tavlo::ui::kit
