#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;

namespace tavlo::ui {

// Makes a row of choices one Tab stop, as radio buttons are: Tab reaches the
// chosen one only (the first while none is chosen), and the arrow keys move
// to the next or previous choice and press it.
class RadioTabStop : public QObject {
    Q_OBJECT
public:
    // `chosen` answers the index of the chosen button, or -1.
    RadioTabStop(QList<QAbstractButton*> buttons, std::function<int()> chosen, QObject* parent);

    // Gives the Tab stop to the chosen button; called whenever the choice changes.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QAbstractButton>> buttons_;
    std::function<int()> chosen_;
};

}  // namespace tavlo::ui
