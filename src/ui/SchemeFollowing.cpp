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

class PaletteWatch;

// A child of the widget holding its restyle, so the restyle ends with it.
class SchemeFollower : public QObject {
public:
    SchemeFollower(QWidget& widget, const QString& aspect);
    ~SchemeFollower() override;
    void setRestyle(std::function<void()> restyle) { restyle_ = std::move(restyle); }
    void restyle() const { restyle_(); }

private:
    std::function<void()> restyle_;
    // Gone when the application took the watch with it before this widget.
    QPointer<PaletteWatch> watch_;
};

// The application's one watch of its palette. The application hears of a new
// palette before its widgets take it, so the followers run on the next turn.
// A follower leaves it as it ends: the views opened and closed all day would
// otherwise leave an entry each until the next change of palette.
class PaletteWatch : public QObject {
public:
    static PaletteWatch& shared() {
        static auto* watch = new PaletteWatch;
        return *watch;
    }
    void add(SchemeFollower* follower) { followers_.append(follower); }
    void remove(SchemeFollower* follower) { followers_.removeOne(follower); }
    qsizetype held() const { return followers_.size(); }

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
        // A restyle may add followers (a rebuilt row), which took the new colours as they were made, or end others.
        const QList<QPointer<SchemeFollower>> now(followers_.cbegin(), followers_.cend());
        for (const QPointer<SchemeFollower>& follower : now)
            if (follower) follower->restyle();
    }

    QList<SchemeFollower*> followers_;
    bool pending_ = false;
};

SchemeFollower::SchemeFollower(QWidget& widget, const QString& aspect)
    : QObject(&widget), watch_(&PaletteWatch::shared()) {
    setObjectName(kFollowerPrefix + aspect);
    watch_->add(this);
}

SchemeFollower::~SchemeFollower() {
    if (watch_) watch_->remove(this);
}

SchemeFollower& schemeFollowerFor(QWidget& widget, std::function<void()> restyle, const QString& aspect) {
    restyle();
    // Only a SchemeFollower carries a name with the prefix.
    auto* follower =
        static_cast<SchemeFollower*>(widget.findChild<QObject*>(kFollowerPrefix + aspect, Qt::FindDirectChildrenOnly));
    if (!follower) follower = new SchemeFollower(widget, aspect);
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

qsizetype heldSchemeFollowers() {
    return PaletteWatch::shared().held();
}

void rebuildOnSchemeChange(QWidget& view, const Appearance& appearance, std::function<void()> rebuild) {
    auto* rebuilds = new AfterPressReleased(std::move(rebuild), &view);
    QObject::connect(&appearance, &Appearance::schemeChanged, rebuilds, &AfterPressReleased::request);
}

}  // namespace tavlo::ui
