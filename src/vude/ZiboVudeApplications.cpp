#include "vude/ZiboVudeApplications.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "launcher/ApplicationNames.h"
#include "platform/Workspace.h"
#include "pocket/PocketMachine.h"
#include "pocket/PocketStore.h"

namespace tavlo::vude {
namespace {

QJsonObject encoded(const ZiboVudeApplication& application) {
    QJsonObject object{{QStringLiteral("id"), application.id},
                       {QStringLiteral("path"), application.path},
                       {QStringLiteral("name"), application.name}};
    if (application.bundleID) object.insert(QStringLiteral("bundleID"), *application.bundleID);
    return object;
}

std::optional<QList<ZiboVudeApplication>> decoded(const QByteArray& data) {
    QJsonParseError parsing;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parsing);
    if (parsing.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    QList<ZiboVudeApplication> applications;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const QJsonValue id = object.value(QStringLiteral("id"));
        const QJsonValue path = object.value(QStringLiteral("path"));
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue bundleID = object.value(QStringLiteral("bundleID"));
        if (!value.isObject() || !id.isString() || !path.isString() || !name.isString() ||
            !(bundleID.isUndefined() || bundleID.isNull() || bundleID.isString()))
            return std::nullopt;
        applications.append({id.toString(), path.toString(), name.toString(),
                             bundleID.isString() ? std::optional(bundleID.toString()) : std::nullopt});
    }
    return applications;
}

QString cleanPath(const QUrl& url) {
    return QDir::cleanPath(url.toLocalFile());
}

}  // namespace

const core::PreferenceKey<QByteArray> ZiboVudeApplications::key{QStringLiteral("mokuVude.applications"), {}};

ZiboVudeApplications::ZiboVudeApplications(core::Preferences& preferences, platform::Workspace& workspace,
                                           platform::ApplicationFolders folders, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      workspace_(workspace),
      folders_(std::move(folders)),
      opener_(workspace) {
    const std::optional<QByteArray> stored = key.stored(preferences_);
    if (!stored) return;
    if (const auto list = decoded(*stored)) {
        applications_ = *list;
        return;
    }
    readable_ = false;
    error_ = core::localized("Vude uygulamaları okunamadı. Kayıt korunuyor.");
}

std::optional<QString> ZiboVudeApplications::idOf(const QString& path) const {
    const QFileInfo file(path);
    if (file.suffix().toLower() != QLatin1String("desktop") || !file.isFile()) return std::nullopt;
    return pocket::PocketMachine{QString(), folders_}.applicationID(path).value_or(path);
}

bool ZiboVudeApplications::add(const QUrl& url) {
    const QString path = cleanPath(url);
    const std::optional<QString> id = url.isLocalFile() ? idOf(path) : std::nullopt;
    if (!id) {
        setError(core::localized("Bir uygulama (.desktop) seçmelisin."));
        return false;
    }
    for (const ZiboVudeApplication& pinned : applications_) {
        if (pinned.id == *id) return true;
    }
    const bool installed = *id != path;
    QList<ZiboVudeApplication> changed = applications_;
    changed.append(
        {*id, path, launcher::ApplicationNames::names(path).name, installed ? std::optional(*id) : std::nullopt});
    return save(changed);
}

bool ZiboVudeApplications::contains(const QUrl& url) const {
    const std::optional<QString> id = url.isLocalFile() ? idOf(cleanPath(url)) : std::nullopt;
    return id && std::any_of(applications_.cbegin(), applications_.cend(),
                             [&](const ZiboVudeApplication& pinned) { return pinned.id == *id; });
}

void ZiboVudeApplications::remove(const QString& id) {
    QList<ZiboVudeApplication> changed = applications_;
    changed.removeIf([&](const ZiboVudeApplication& pinned) { return pinned.id == id; });
    save(changed);
}

void ZiboVudeApplications::move(const QString& id, int offset) {
    const auto found = std::find_if(applications_.cbegin(), applications_.cend(),
                                    [&](const ZiboVudeApplication& pinned) { return pinned.id == id; });
    if (found == applications_.cend()) return;
    const qsizetype from = found - applications_.cbegin();
    const qsizetype to = from + offset;
    if (to < 0 || to >= applications_.size()) return;
    QList<ZiboVudeApplication> changed = applications_;
    changed.swapItemsAt(from, to);
    save(changed);
}

void ZiboVudeApplications::migratePinnedApplications(pocket::PocketStore& drawers) {
    const pocket::PocketMachine machine = drawers.machine();
    const QList<pocket::PocketItem> items = drawers.items();
    for (const pocket::PocketItem& item : items) {
        if (!item.isPinned() || item.kind != pocket::PocketItem::Kind::File) continue;
        const std::optional<QString> path = machine.localPath(item);
        if (!path || !path->toLower().endsWith(QLatin1String(".desktop"))) continue;
        if (add(QUrl::fromLocalFile(*path))) drawers.update(item, std::nullopt, false);
    }
}

void ZiboVudeApplications::chooseApplications(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, core::localized("Vude’ye uygulama ekle"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(core::localized("Uygulamalar (*.desktop)"));
    // Where the installed applications lie, as a file manager would first show them.
    const QString system = QStringLiteral("/usr/share/applications");
    dialog->setDirectory(
        folders_.folders().contains(system) || folders_.folders().isEmpty() ? system : folders_.folders().constFirst());
    // Qt's own dialog announces files and a desktop's dialog announces addresses; the selection holds either.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        for (const QUrl& url : dialog->selectedUrls()) add(url);
    });
    dialog->open();
}

QString ZiboVudeApplications::location(const ZiboVudeApplication& application) const {
    if (application.bundleID) {
        if (const auto installed = folders_.findById(*application.bundleID)) return *installed;
    }
    return application.path;
}

const QString ZiboVudeApplications::kApplicationSymbol = QStringLiteral("app.badge");

QIcon ZiboVudeApplications::icon(const ZiboVudeApplication& application) const {
    return workspace_.applicationIcon(location(application));
}

void ZiboVudeApplications::open(const ZiboVudeApplication& application) {
    const QString name = application.name;
    opener_.open(QUrl::fromLocalFile(location(application)), this, [this, name](bool opened) {
        if (!opened) setError(name + core::localized(" açılamadı. Uygulamanın konumunu kontrol et."));
    });
}

bool ZiboVudeApplications::save(const QList<ZiboVudeApplication>& applications) {
    if (!readable_) return false;
    QJsonArray array;
    for (const ZiboVudeApplication& application : applications) array.append(encoded(application));
    if (!key.write(preferences_, QJsonDocument(array).toJson(QJsonDocument::Compact))) {
        // The list shown stays the one stored.
        setError(core::localized("Vude uygulamaları kaydedilemedi."));
        return false;
    }
    if (applications_ != applications) {
        applications_ = applications;
        emit applicationsChanged();
    }
    setError(QString());
    return true;
}

void ZiboVudeApplications::setError(const QString& error) {
    if (error == error_) return;
    error_ = error;
    emit errorChanged();
}

}  // namespace tavlo::vude
