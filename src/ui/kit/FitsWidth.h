#pragma once

#include <QResizeEvent>
#include <QWidget>

namespace tavlo::ui::kit {

// A kit piece whose content wraps and which does not grow taller than it
// prefers (a vertical Maximum policy). Qt's own preferred height is taken at
// the width Qt guesses (for a label about eighty characters), and a layout
// never gives such a widget more than it prefers; so once the widget stands
// narrower than that guess, its text is cut. Its preferred height is
// therefore the one it needs at the width it has, asked again whenever that
// width changes.
template <typename Base>
class FitsWidth : public Base {
public:
    using Base::Base;

    QSize sizeHint() const override {
        const QSize hint = Base::sizeHint();
        if (this->width() <= 0 || !this->hasHeightForWidth()) return hint;
        return {hint.width(), this->heightForWidth(this->width())};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        if (event->size().width() != event->oldSize().width() && this->hasHeightForWidth()) this->updateGeometry();
    }
};

}  // namespace tavlo::ui::kit
