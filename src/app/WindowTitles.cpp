#include "app/WindowTitles.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

namespace tavlo::app {
namespace {

// Qt's own separator between a title and the program's name on X11 and Wayland.
const QString kSeparator = QStringLiteral(" — ");

// Qt would follow every title that does not end with the application's display name by that name, so "Zibo Vude —
// Ayarlar" would read "Zibo Vude — Ayarlar — Zibo". The display name stays unset and the windows' own handles carry
// the title the desktop shows.
class ProductTitles : public QObject {
public:
    ProductTitles(QString product, QObject* parent) : QObject(parent), product_(std::move(product)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Shown: the handle exists from then on, before the window is mapped; a title changed later comes after.
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange) return false;
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->windowHandle() == nullptr) return false;
        widget->windowHandle()->setTitle(titleNamingTheProduct(widget->windowTitle(), product_));
        return false;
    }

private:
    QString product_;
};

}  // namespace

QString titleNamingTheProduct(const QString& title, const QString& product) {
    if (title.isEmpty()) return product;
    const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(product)),
                                   QRegularExpression::UseUnicodePropertiesOption);
    return named.match(title).hasMatch() ? title : title + kSeparator + product;
}

void nameTheProductInEveryWindowTitle(const QString& product) {
    const QString name = QStringLiteral("productTitles");
    if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* titles = new ProductTitles(product, qApp);
    titles->setObjectName(name);
    qApp->installEventFilter(titles);
}

}  // namespace tavlo::app
