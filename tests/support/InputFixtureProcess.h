#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QTest>

#include "support/ReportingProcess.h"

namespace tavlo::test {

// Runs tavlo_input_fixture (tests/platform_x11/fixture) as another X client
// and collects what it reports: its window, its field's text, the Return
// presses with their modifiers, the button's clicks and every press of a
// pointer button in its window.
class InputFixtureProcess {
public:
    // A window kept above stays over the others when they are activated.
    enum class Stacking { Normal, KeptAbove };

    InputFixtureProcess(const QString& program, const QString& title, const QRect& geometry, const QColor& colour,
                        Stacking stacking = Stacking::Normal)
        : process_(program,
                   QStringList{title, QString::number(geometry.x()), QString::number(geometry.y()),
                               QString::number(geometry.width()), QString::number(geometry.height()), colour.name()} +
                       (stacking == Stacking::KeptAbove ? QStringList{QStringLiteral("above")} : QStringList{}),
                   [this](const QByteArray& word, const QByteArray& rest) { take(word, rest); }) {}

    // The fixture's top-level window once it has been shown: a start under the sanitizers on a loaded machine has
    // taken over 10 s.
    bool waitUntilReady() {
        return QTest::qWaitFor([this] { return window_ != 0; }, 20000);
    }
    quint32 window() const { return window_; }
    // Whether the fixture's window is the active one, as the fixture itself sees it.
    bool active() const { return active_; }
    qint64 processId() const { return process_.processId(); }
    const QString& text() const { return text_; }
    // The keyboard modifiers (Qt::KeyboardModifiers as a number) of every Return press.
    const QList<int>& returns() const { return returns_; }
    int clicks() const { return clicks_; }
    int presses() const { return presses_; }
    // The button's centre in the window's own coordinates.
    QPoint button() const { return button_; }

    // Asks the window manager to activate the window once it lists it, again
    // each second until the fixture sees it active.
    template <typename Windows>
    bool activate(Windows& windows) {
        if (!waitUntilListed(windows, window_)) return false;
        for (int attempt = 0; attempt < 15 && !active_; ++attempt) {
            windows.activate(window_);
            (void)QTest::qWaitFor([this] { return active_; }, 1000);
        }
        return active_;
    }

    void move(const QPoint& to) { process_.write(QStringLiteral("move %1 %2\n").arg(to.x()).arg(to.y()).toUtf8()); }
    void hide() { process_.write("hide\n"); }

private:
    void take(const QByteArray& word, const QByteArray& rest) {
        if (word == "ready") window_ = rest.toUInt();
        if (word == "text") text_ = QString::fromUtf8(QByteArray::fromHex(rest));
        if (word == "return") returns_.append(rest.toInt());
        if (word == "clicked") ++clicks_;
        if (word == "pressed") ++presses_;
        if (word == "active") active_ = rest == "1";
        if (word == "button") {
            const QList<QByteArray> numbers = rest.split(' ');
            button_ = QPoint(numbers.value(0).toInt(), numbers.value(1).toInt());
        }
    }

    ReportingProcess process_;
    quint32 window_ = 0;
    QString text_;
    QList<int> returns_;
    int clicks_ = 0;
    int presses_ = 0;
    bool active_ = false;
    QPoint button_;
};

}  // namespace tavlo::test
