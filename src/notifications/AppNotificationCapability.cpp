#include "notifications/AppNotificationCapability.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "core/Uuid.h"
#include "core/ZiboLanguage.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/ApplicationPicker.h"
#include "notifications/MainThread.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/DesktopEntry.h"

namespace tavlo::notifications {

struct AppNotificationCapability::NameTable {
    mutable QMutex mutex;
    QMap<QString, NotificationSender> names;
};

namespace {

QThreadPool& badgeQueue() {
    static auto* queue = [] {
        auto* pool = new QThreadPool();  // lives as long as the process, like the shared capability
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *queue;
}

QList<AppNoticeSource> storedSources(const core::Preferences& preferences) {
    const std::optional<QByteArray> data = AppNotificationCapability::sourcesPreference.stored(preferences);
    if (!data) return {};
    std::optional<QList<AppNoticeSource>> decoded = AppNoticeSource::decodeList(*data);
    if (!decoded) {
        qCWarning(lcApp) << "The stored notification sources cannot be read; the built-in list is used";
        return {};
    }
    return *decoded;
}

QList<AppNoticeSource> mergedSources(const QList<AppNoticeSource>& stored) {
    QList<AppNoticeSource> sources;
    QSet<QString> taken;
    // Of a built-in source only the user's own choice is kept: its name and desktop ids are the
    // catalogue's, so a stored copy written by an earlier catalogue never keeps an outdated name.
    for (AppNoticeSource builtIn : AppNoticeSource::catalog()) {
        const auto copy = std::find_if(stored.cbegin(), stored.cend(),
                                       [&](const AppNoticeSource& source) { return source.id == builtIn.id; });
        if (copy != stored.cend()) builtIn.path = copy->path;
        sources.append(builtIn);
        taken.insert(builtIn.id);
    }
    // An id repeated by a hand-edited list keeps its first record only.
    for (const AppNoticeSource& source : stored) {
        if (taken.contains(source.id)) continue;
        taken.insert(source.id);
        sources.append(source);
    }
    return sources;
}

QSet<QString> knownIds(const QList<AppNoticeSource>& sources) {
    QSet<QString> ids;
    for (const AppNoticeSource& source : sources) ids.insert(source.id);
    return ids;
}

}  // namespace

AppNotificationCapability::AppNotificationCapability(AppCapabilityEnvironment environment, bool observing)
    : env_(std::move(environment)), observing_(observing), names_(std::make_shared<NameTable>()) {
    sources_ = mergedSources(storedSources(env_.preferences));
    const QSet<QString> known = knownIds(sources_);
    for (const QString& id : core::profileChoices::notificationSources.read(env_.preferences))
        if (known.contains(id)) enabled_.insert(id);
    publishNames();
    trusted_ = env_.backend.trusted();
    configure();
    if (observing_)
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) refresh();
            });
}

AppNotificationCapability::~AppNotificationCapability() {
    timer_.cancel();
    // A read in flight still uses the backend, which may go with its owner.
    badgeQueue().waitForDone();
}

NotificationSourceNames AppNotificationCapability::sourceNames() const {
    return [names = names_] {
        QMutexLocker lock(&names->mutex);
        return names->names;
    };
}

void AppNotificationCapability::publishNames() {
    QMap<QString, NotificationSender> names;
    for (const AppNoticeSource& source : sources_) names.insert(source.id, source.sender());
    QMutexLocker lock(&names_->mutex);
    names_->names = names;
}

void AppNotificationCapability::configure() {
    timer_.cancel();
    if (!observing_ || enabled_.isEmpty()) return;
    refresh();
    timer_ = env_.scheduler.repeating(std::chrono::duration_cast<std::chrono::milliseconds>(kPollInterval), this,
                                      [this] { refresh(); });
}

void AppNotificationCapability::refresh() {
    requireMainThread();
    trusted_ = env_.backend.trusted();
    if (trusted_ && !waitingForAccess_.isEmpty()) {
        const QSet<QString> waiting = std::exchange(waitingForAccess_, {});
        for (const QString& id : waiting) setEnabled(id, true);
    }
    if (!trusted_) {
        ++generation_;
        loading_ = false;
        readings_.clear();
        events_.clear();
        emit changed();
        return;
    }
    if (enabled_.isEmpty() || loading_) {
        emit changed();
        return;
    }
    QMap<QString, QUrl> urls;
    for (const AppNoticeSource& source : sources_)
        if (enabled_.contains(source.id))
            if (const std::optional<QUrl> located = url(source)) urls.insert(source.id, *located);
    resolvedURLs_ = urls;
    const int generation = generation_;
    loading_ = true;
    QPointer<AppNotificationCapability> self(this);
    AppBadgeBackend& backend = env_.backend;
    badgeQueue().start([self, &backend, urls, generation] {
        QMap<QString, VudeBadge> result = backend.read(urls);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result = std::move(result), generation] {
                if (!self || self->generation_ != generation) return;
                self->loading_ = false;
                if (self->env_.backend.trusted()) {
                    self->accept(result, self->env_.clock.now());
                } else {
                    self->trusted_ = false;
                    self->readings_.clear();
                    self->events_.clear();
                }
                emit self->changed();
            },
            Qt::QueuedConnection);
    });
    emit changed();
}

void AppNotificationCapability::accept(const QMap<QString, VudeBadge>& result, const QDateTime& date) {
    for (const QString& id : enabled_) {
        const VudeBadge current = result.value(id, VudeBadge::unavailable());
        const auto previous = readings_.constFind(id);
        if (previous != readings_.cend() && current.increased(*previous)) {
            events_.insert(
                id, capabilities::CapabilityEvent(core::localized("Bildirim göstergesi değişti"), current.label(), date,
                                                  capabilities::CapabilityReaction::appNotification));
        } else if (previous == readings_.cend() || !(*previous == current)) {
            events_.remove(id);
        }
        readings_.insert(id, current);
    }
}

void AppNotificationCapability::setEnabled(const QString& id, bool on) {
    requireMainThread();
    if (!knownIds(sources_).contains(id)) return;
    if (on && !env_.backend.trusted()) {
        // Nothing can be granted from here: the source starts once badges can be read.
        waitingForAccess_.insert(id);
        emit changed();
        return;
    }
    if (!on) waitingForAccess_.remove(id);
    ++generation_;
    loading_ = false;
    if (on)
        enabled_.insert(id);
    else
        enabled_.remove(id);
    readings_.remove(id);
    events_.remove(id);
    storeEnabled();
    configure();
    if (observing_ && env_.synchronizeCapture) env_.synchronizeCapture();
    emit changed();
}

void AppNotificationCapability::replaceSelection(const QSet<QString>& ids) {
    requireMainThread();
    const QSet<QString> selection = ids & knownIds(sources_);
    ++generation_;
    loading_ = false;
    enabled_ = selection;
    for (auto it = readings_.begin(); it != readings_.end();)
        it = selection.contains(it.key()) ? std::next(it) : readings_.erase(it);
    for (auto it = events_.begin(); it != events_.end();)
        it = selection.contains(it.key()) ? std::next(it) : events_.erase(it);
    storeEnabled();
    configure();
    if (env_.synchronizeCapture) env_.synchronizeCapture();
    emit changed();
}

void AppNotificationCapability::chooseApplication(const std::optional<QString>& id) {
    if (!env_.pickApplication) return;
    if (const std::optional<QString> path = env_.pickApplication()) adoptApplication(id, *path);
}

void AppNotificationCapability::adoptApplication(const std::optional<QString>& id, const QString& desktopEntryPath) {
    requireMainThread();
    QString error;
    const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::load(desktopEntryPath, &error);
    if (!entry || entry->string(QStringLiteral("Type")) != QLatin1String("Application")) {
        qCInfo(lcApp) << "Not an application's desktop entry:" << desktopEntryPath << error;
        return;
    }
    const QString name = entry->localeString(QStringLiteral("Name"), {core::ZiboLanguage::locale().name()})
                             .value_or(QFileInfo(desktopEntryPath).completeBaseName());
    const QUrl chosen = QUrl::fromLocalFile(QFileInfo(desktopEntryPath).absoluteFilePath());
    if (id) {
        const auto source = std::find_if(sources_.begin(), sources_.end(),
                                         [&](const AppNoticeSource& candidate) { return candidate.id == *id; });
        if (source != sources_.end()) {
            source->path = chosen.toLocalFile();
            setEnabled(*id, false);
            saveSources();
            return;
        }
    }
    for (const AppNoticeSource& source : sources_) {
        const std::optional<QUrl> located = url(source);
        if (located && comparisonPath(*located) == comparisonPath(chosen)) return;
    }
    sources_.append({core::newUuidText(), name, {}, chosen.toLocalFile()});
    saveSources();
}

void AppNotificationCapability::remove(const QString& id) {
    requireMainThread();
    if (AppNoticeSource::isCatalogId(id)) return;
    setEnabled(id, false);
    sources_.removeIf([&](const AppNoticeSource& source) { return source.id == id; });
    saveSources();
}

void AppNotificationCapability::saveSources() {
    sourcesPreference.write(env_.preferences, AppNoticeSource::encodeList(sources_));
    publishNames();
    emit changed();
}

void AppNotificationCapability::storeEnabled() {
    QStringList ids(enabled_.cbegin(), enabled_.cend());
    std::sort(ids.begin(), ids.end());
    core::profileChoices::notificationSources.write(env_.preferences, ids);
}

QList<capabilities::CapabilityNotice> AppNotificationCapability::notices(const QDateTime& now) const {
    QList<capabilities::CapabilityNotice> notices;
    QSet<QString> seenPaths;
    for (const AppNoticeSource& source : sources_) {
        if (!enabled_.contains(source.id)) continue;
        const auto resolved = resolvedURLs_.constFind(source.id);
        if (resolved != resolvedURLs_.cend()) {
            const QString path = comparisonPath(*resolved);
            if (seenPaths.contains(path)) continue;
            seenPaths.insert(path);
        }
        const VudeBadge reading = readings_.value(source.id, VudeBadge::unavailable());
        std::optional<capabilities::CapabilityEvent> event;
        if (trusted_)
            if (const auto found = events_.constFind(source.id); found != events_.cend() && found->active(now))
                event = *found;
        const int count = trusted_ && reading.kind() == VudeBadge::Kind::value ? reading.notificationCount() : 0;
        capabilities::CapabilityNotice notice;
        notice.kind = capabilities::CapabilityKind::appNotifications;
        notice.title = core::ZiboStoredText::display(source.name);
        notice.detail = !trusted_   ? core::localized("Uygulama rozetleri dinlenemiyor")
                        : count > 0 ? reading.notificationLabel()
                                    : reading.label();
        notice.signature =
            trusted_ && count > 0 ? QStringLiteral("badge:") + reading.label() : QStringLiteral("status");
        notice.urgent = false;
        notice.countsAsNotification = trusted_ && count > 0;
        if (event) notice.reaction = event->reaction();
        notice.sourceID = source.id;
        if (trusted_ && resolved != resolvedURLs_.cend()) notice.applicationURL = *resolved;
        notice.notificationCount = count;
        notices.append(notice);
    }
    return notices;
}

}  // namespace tavlo::notifications
