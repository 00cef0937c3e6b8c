#include "ui/DrawnParts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tavlo::ui {
namespace {

// One drawn part as assistive technology sees it: read live from the widget,
// so it stays true as the widget changes, and invalid once the part is gone.
class PartElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartElement(QWidget& widget, int part) : widget_(&widget), part_(part) {}

    bool isValid() const override { return parts() && part_ < parts()->partCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? parts()->partName(part_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = parts()->partRect(part_);
        return {widget_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return isValid() ? parts()->partRole(part_) : QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.focused = widget_->hasFocus() && parts()->focusedPart() == part_;
        state.invisible = !widget_->isVisible() || !widget_->rect().intersects(parts()->partRect(part_));
        state.disabled = !widget_->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) parts()->pressPart(part_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QWidget* widget() const { return widget_; }
    int part() const { return part_; }

private:
    // Asked anew each time: a widget on its way out is no longer its parts.
    DrawnParts* parts() const { return widget_ ? drawnParts(*widget_) : nullptr; }

    QPointer<QWidget> widget_;
    int part_;
};

// The widget as assistive technology sees it: its parts are its children.
class PartsElement : public QAccessibleWidget {
public:
    PartsElement(QWidget& widget, QAccessible::Role role) : QAccessibleWidget(&widget, role) {}
    ~PartsElement() override {
        for (const QAccessible::Id id : std::as_const(children_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return parts() ? parts()->partCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto known = children_.constFind(index); known != children_.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* element = new PartElement(*widget(), index);
        children_.insert(index, QAccessible::registerAccessibleInterface(element));
        return element;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* element = dynamic_cast<const PartElement*>(child);
        return element && element->widget() == widget() ? element->part() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index)
            if (parts()->partRect(index).contains(local)) return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!widget()->hasFocus() || !parts()) return nullptr;
        return child(parts()->focusedPart());
    }

private:
    DrawnParts* parts() const { return drawnParts(*widget()); }

    mutable QHash<int, QAccessible::Id> children_;
};

QAccessibleInterface* drawnPartsElement(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    DrawnParts* parts = widget ? drawnParts(*widget) : nullptr;
    return parts ? new PartsElement(*widget, parts->wholeRole()) : nullptr;
}

}  // namespace

void hearDrawnParts(QWidget& widget) {
    static const bool installed = [] {
        QAccessible::installFactory(drawnPartsElement);
        return true;
    }();
    Q_UNUSED(installed);
    // Made while the widget was only its base class, the element cached then reads none of its parts.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
        made && !dynamic_cast<PartsElement*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void tellPartFocused(QWidget& widget, int part) {
    QAccessibleEvent event(&widget, QAccessible::Focus);
    event.setChild(part);
    QAccessible::updateAccessibility(&event);
}

DrawnParts* drawnParts(QWidget& widget) {
    return dynamic_cast<DrawnParts*>(&widget);
}

}  // namespace tavlo::ui
