#include "vude/VudeVisibility.h"

#include <QCborMap>
#include <QCborParserError>
#include <QCborValue>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "platform/SystemDockSettings.h"

namespace tavlo::vude {
namespace {

constexpr double kYearSeconds = 31'536'000.0;

QString failureText(const QString& description) {
    return core::localized("Vude ayarı uygulanamadı: ") + description;
}

}  // namespace

const core::PreferenceKey<QByteArray> VudeVisibility::backup{QStringLiteral("vudeVisibilityBackup"), {}};
const QStringList VudeVisibility::keys = {QStringLiteral("autohide"), QStringLiteral("autohide-delay")};

VudeVisibility::VudeVisibility(core::Preferences& preferences, platform::SystemDockSettings& dock, QObject* parent)
    : QObject(parent), preferences_(preferences), dock_(dock), hidden_(backup.stored(preferences).has_value()) {}

void VudeVisibility::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    setError(QString());
    if (hidden)
        hide();
    else
        show();
}

void VudeVisibility::hide() {
    QString failure;
    const std::optional<QVariantMap> current = dock_.read(keys, &failure);
    if (!current) {
        setError(failureText(failure));
        return;
    }
    // The backup is a binary record that keeps each value's type (Boolean, real) as read.
    for (auto value = current->cbegin(); value != current->cend(); ++value) {
        const QCborValue encoded = QCborValue::fromVariant(value.value());
        if (encoded.isUndefined() || encoded.isInvalid()) {
            setError(failureText(core::localized("“%1” değeri saklanamıyor.").arg(value.key())));
            return;
        }
    }
    backup.write(preferences_, QCborMap::fromVariantMap(*current).toCborValue().toCbor());
    publishHidden(true);
    if (!dock_.write(keys, {{keys[0], true}, {keys[1], kYearSeconds}})) {
        setError(core::localized("Vude ayarı kaydedilemedi. Anahtarı kapatarak önceki ayarları geri yükleyebilirsin."));
        return;
    }
    restart();
}

QString VudeVisibility::unreachableReason() const {
    QString failure;
    if (dock_.read(keys, &failure)) return {};
    return failureText(failure);
}

void VudeVisibility::show() {
    const std::optional<QByteArray> data = backup.stored(preferences_);
    QCborValue stored;
    if (data) {
        QCborParserError parsing;
        stored = QCborValue::fromCbor(*data, &parsing);
        if (parsing.error != QCborError::NoError) {
            setError(failureText(parsing.errorString()));
            return;
        }
    }
    const bool stringKeys = stored.isMap() && std::all_of(stored.toMap().cbegin(), stored.toMap().cend(),
                                                          [](const auto& entry) { return entry.first.isString(); });
    if (!data || !stringKeys) {
        setError(
            core::localized("Önceki Vude ayarları okunamadı. Masaüstünün kendi Vude ayarlarını "
                            "kullanabilirsin."));
        return;
    }
    if (!dock_.write(keys, stored.toMap().toVariantMap())) {
        setError(core::localized("Önceki Vude ayarları geri yüklenemedi. Tekrar deneyebilirsin."));
        return;
    }
    backup.remove(preferences_);
    publishHidden(false);
    restart();
}

void VudeVisibility::restart() {
    QString failure;
    switch (dock_.restart(&failure)) {
        case platform::SystemDockSettings::Restart::done:
            break;
        case platform::SystemDockSettings::Restart::notLaunched:
            setError(failureText(failure));
            break;
        case platform::SystemDockSettings::Restart::exitedWithFailure:
            setError(core::localized("Ayar kaydedildi. Uygulanması için oturumu kapatıp yeniden açman gerekebilir."));
            break;
    }
}

void VudeVisibility::setError(const QString& error) {
    if (error == error_) return;
    error_ = error;
    emit errorChanged();
}

void VudeVisibility::publishHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    emit hiddenChanged();
}

}  // namespace tavlo::vude
