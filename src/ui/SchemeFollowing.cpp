#include "ui/SchemeFollowing.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "ui/AfterPressReleased.h"
#include "ui/Appearance.h"

namespace tavlo::ui {
namespace {

const QString kFollowerPrefix = QStringLiteral("schemeFollower:");

// A child of the widget holding its restyle, so the restyle ends with it.
class SchemeFollower : public QObject {
public:
    SchemeFollower(QWidget& widget, const QString& aspect) : QObject(&widget) {
        setObjectName(kFollowerPrefix + aspect);
    }
    void setRestyle(std::function<void()> restyle) { restyle_ = std::move(restyle); }
    void restyle() const { restyle_(); }

private:
    std::function<void()> restyle_;
};

// The application's one watch of its palette. The application hears of a new
// palette before its widgets take it, so the followers run on the next turn.
class PaletteWatch : public QObject {
public:
    static PaletteWatch& shared() {
        static auto* watch = new PaletteWatch;
        return *watch;
    }
    void add(SchemeFollower* follower) { followers_.append(follower); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { restyleAll(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    explicit PaletteWatch() : QObject(qApp) { qApp->installEventFilter(this); }

    void restyleAll() {
        pending_ = false;
        followers_.removeIf([](const QPointer<SchemeFollower>& follower) { return follower.isNull(); });
        // A restyle may add followers (a rebuilt row); they took the new colours as they were made.
        const QList<QPointer<SchemeFollower>> now = followers_;
        for (const QPointer<SchemeFollower>& follower : now)
            if (follower) follower->restyle();
    }

    QList<QPointer<SchemeFollower>> followers_;
    bool pending_ = false;
};

}  // namespace

namespace {

SchemeFollower& schemeFollowerFor(QWidget& widget, std::function<void()> restyle, const QString& aspect) {
    restyle();
    // Only a SchemeFollower carries a name with the prefix.
    auto* follower =
        static_cast<SchemeFollower*>(widget.findChild<QObject*>(kFollowerPrefix + aspect, Qt::FindDirectChildrenOnly));
    if (!follower) {
        follower = new SchemeFollower(widget, aspect);
        PaletteWatch::shared().add(follower);
    }
    follower->setRestyle(std::move(restyle));
    return *follower;
}

std::function<void()> schemeTextRestyle(QWidget& widget, std::function<QColor()> colour) {
    return [&widget, colour = std::move(colour)] {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, colour());
        widget.setPalette(palette);
    };
}

const QString kSchemeTextAspect = QStringLiteral("text");

}  // namespace

void followScheme(QWidget& widget, std::function<void()> restyle, const QString& aspect) {
    schemeFollowerFor(widget, std::move(restyle), aspect);
}

void followScheme(QWidget& widget, const Appearance& appearance, std::function<void()> restyle, const QString& aspect) {
    SchemeFollower& following = schemeFollowerFor(widget, std::move(restyle), aspect);
    QObject::connect(&appearance, &Appearance::schemeChanged, &following, &SchemeFollower::restyle,
                     Qt::UniqueConnection);
}

void followSchemeText(QWidget& widget, std::function<QColor()> colour) {
    followScheme(widget, schemeTextRestyle(widget, std::move(colour)), kSchemeTextAspect);
}

void followSchemeText(QWidget& widget, const Appearance& appearance, std::function<QColor()> colour) {
    followScheme(widget, appearance, schemeTextRestyle(widget, std::move(colour)), kSchemeTextAspect);
}

void rebuildOnSchemeChange(QWidget& view, const Appearance& appearance, std::function<void()> rebuild) {
    auto* rebuilds = new AfterPressReleased(std::move(rebuild), &view);
    QObject::connect(&appearance, &Appearance::schemeChanged, rebuilds, &AfterPressReleased::request);
}

}  // namespace tavlo::ui
