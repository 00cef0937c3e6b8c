#include "ui/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <mutex>

namespace tavlo::ui {
namespace {

// A window keeps its last few notifications while it shows: a reader that asks for a text late still finds it.
constexpr int kKeptNotices = 4;

class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    SpokenNotice(QWidget& window, const QString& text) : QWidget(&window), text_(text) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        window.installEventFilter(this);
    }
    const QString& text() const { return text_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A notice is heard once, as it happens: one kept would show again with its window, and be heard again.
        if (watched == parent() && event->type() == QEvent::Hide) {
            hide();
            deleteLater();
        }
        return false;
    }

private:
    QString text_;
};

class SpokenNoticeAccessible : public QAccessibleWidget {
public:
    explicit SpokenNoticeAccessible(SpokenNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<SpokenNotice*>(widget())->text();
        return {};
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* spokenNoticeInterface(const QString&, QObject* object) {
    if (auto* notice = qobject_cast<SpokenNotice*>(object)) return new SpokenNoticeAccessible(notice);
    return nullptr;
}

}  // namespace

void announce(QWidget& within, const QString& text) {
    QWidget* window = within.window();
    if (text.isEmpty() || !window->isVisible()) return;
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(spokenNoticeInterface); });
    QList<SpokenNotice*> kept = window->findChildren<SpokenNotice*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i + kKeptNotices <= kept.size(); ++i) kept[i]->deleteLater();
    // Showing it is the event the screen reader speaks.
    (new SpokenNotice(*window, text))->show();
}

}  // namespace tavlo::ui

#include "SpokenNotice.moc"
