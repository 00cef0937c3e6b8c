#include "core/Preferences.h"

#include <QStandardPaths>

#include <array>
#include <cmath>

#include "core/JsonSalvage.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/StrictJson.h"

namespace tavlo::core {

namespace {

// The file holds {"<key>": {"type": "<type>", "value": <value>}}, so that every
// value comes back with the type it was stored with.
const QString kTypeKey = QStringLiteral("type");
const QString kValueKey = QStringLiteral("value");

using Value = Preferences::Value;
// Indexed like the alternatives of Preferences::Value.
constexpr std::array<const char*, std::variant_size_v<Value>> kTypeNames = {
    "bool", "integer", "real", "string", "stringList", "object", "array", "bytes",
};

QString typeNameOf(const Value& value) {
    return QLatin1String(kTypeNames[value.index()]);
}

QJsonValue encodeValue(const Value& value) {
    return std::visit(
        [](const auto& v) -> QJsonValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QStringList>)
                return QJsonArray::fromStringList(v);
            else if constexpr (std::is_same_v<T, QByteArray>)
                return QString::fromLatin1(v.toBase64());
            else
                return QJsonValue(v);
        },
        value);
}

QJsonDocument encode(const QMap<QString, Value>& values) {
    QJsonObject root;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        root.insert(it.key(), QJsonObject{{kTypeKey, typeNameOf(*it)}, {kValueKey, encodeValue(*it)}});
    return QJsonDocument(root);
}

Value decodeEntry(const JsonObjectReader& entry) {
    const QString type = entry.string(kTypeKey);
    if (type == QLatin1String("bool")) return entry.boolean(kValueKey);
    if (type == QLatin1String("integer")) return entry.int64(kValueKey);
    if (type == QLatin1String("real")) return entry.number(kValueKey);
    if (type == QLatin1String("string")) return entry.string(kValueKey);
    if (type == QLatin1String("stringList")) return entry.stringList(kValueKey);
    if (type == QLatin1String("object")) return entry.object(kValueKey);
    if (type == QLatin1String("array")) return entry.array(kValueKey);
    if (type == QLatin1String("bytes")) {
        const auto decoded =
            QByteArray::fromBase64Encoding(entry.string(kValueKey).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) throw JsonDecodeError(entry.pathOf(kValueKey) + QStringLiteral(": invalid base64"));
        return *decoded;
    }
    throw JsonDecodeError(entry.pathOf(kTypeKey) + QStringLiteral(": unknown type \"%1\"").arg(type));
}

struct Decoded {
    QMap<QString, Value> values;
    QList<std::pair<QString, QString>> dropped;  // key, why
};

// Each key decodes on its own, so a damaged value costs only itself.
Decoded decode(const QJsonDocument& document) {
    const JsonObjectReader root(requireObject(document));
    Decoded decoded;
    const QStringList keys = document.object().keys();
    for (const QString& key : keys) {
        try {
            decoded.values.insert(key, decodeEntry(root.objectReader(key)));
        } catch (const JsonDecodeError& error) {
            decoded.dropped.append({key, error.message()});
        }
    }
    return decoded;
}

// What the user is told about a file that did not read whole.
QString damagedFileMessage(bool keptSome, const std::optional<QString>& copy) {
    QString message = keptSome ? localized("Ayarların bir kısmı okunamadı; okunabilenler korundu.")
                               : localized("Ayarlar okunamadı; tüm ayarlar varsayılana döndü.");
    message += QLatin1Char(' ');
    message += copy ? localized("Hasarlı dosya %1 olarak saklandı.").arg(*copy)
                    : localized("Hasarlı dosya yerinde bırakıldı; ayar değişiklikleri kaydedilmeyecek.");
    return message;
}

// What the user is told about a file that could not be read at all.
QString unreadableFileMessage(const QString& path, JsonFileRead::Obstacle obstacle) {
    QString why;
    switch (obstacle) {
        case JsonFileRead::Obstacle::Folder:
            why = localized("dosyanın yerinde bir klasör var");
            break;
        case JsonFileRead::Obstacle::NotPermitted:
            why = localized("dosyayı okuma iznin yok");
            break;
        case JsonFileRead::Obstacle::None:
        case JsonFileRead::Obstacle::ReadFailed:
            why = localized("dosya okunurken bir hata oluştu");
            break;
    }
    return localized(
               "Ayarlar dosyası %1 okunamadı: %2. Ayarlar varsayılan değerleriyle açıldı; dosyaya "
               "dokunulmadı ve ayar değişiklikleri kaydedilmeyecek.")
        .arg(path, why);
}

}  // namespace

Preferences& Preferences::shared() {
    static Preferences instance(sharedFilePath());
    return instance;
}

QString Preferences::sharedFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavlo/preferences.json");
}

Preferences::Preferences(QString filePath, QObject* parent)
    : QObject(parent), m_file(std::in_place, filePath, FilePrivacy::Private) {
    load();
}

Preferences::Preferences() = default;

std::unique_ptr<Preferences> Preferences::inMemory() {
    return std::unique_ptr<Preferences>(new Preferences());
}

void Preferences::load() {
    const JsonFileRead read = m_file->load();
    switch (read.state) {
        case JsonFileRead::State::Missing:
            return;
        case JsonFileRead::State::Unreadable:
            // Nothing is known about its content, so it stays untouched and no change is saved over it.
            qCWarning(lcApp).noquote() << "Preferences cannot be read and will not be saved:" << read.error;
            m_unreadable = read.obstacle;
            return;
        case JsonFileRead::State::Damaged:
            // The members that still parse keep their values, as a wrong-typed value costs only itself.
            keepDecodable(QJsonDocument(readableMembers(read.text)));
            break;
        case JsonFileRead::State::Loaded:
            try {
                if (keepDecodable(read.document)) return;
                m_file->markDamaged(QStringLiteral("%1 holds values that cannot be decoded").arg(m_file->path()));
            } catch (const JsonDecodeError& error) {
                m_file->markDamaged(QStringLiteral("%1 cannot be decoded: %2").arg(m_file->path(), error.message()));
            }
            break;
    }
    const QString backupPath = unusedBackupPath(m_file->path() + QStringLiteral(".damaged"));
    const QString reason = m_file->preservedReason();
    const FileResult moved = m_file->moveDamagedAside(backupPath);
    m_damagedRead = DamagedRead{!m_values.isEmpty(), moved ? std::optional(backupPath) : std::nullopt};
    if (!moved) {
        qCWarning(lcApp).noquote() << "Preferences are damaged and will not be saved:" << reason << "-" << moved.error;
        return;
    }
    qCWarning(lcApp).noquote() << "Preferences were damaged and were moved to" << backupPath << "-" << reason;
    // The values that decoded would otherwise live only until the next change.
    if (m_values.isEmpty()) return;
    if (const FileResult written = m_file->write(encode(m_values)); !written)
        qCWarning(lcApp).noquote() << "Preferences kept from the damaged file were not saved:" << written.error;
}

bool Preferences::keepDecodable(const QJsonDocument& document) {
    Decoded decoded = decode(document);
    m_values = std::move(decoded.values);
    for (const auto& [key, why] : std::as_const(decoded.dropped))
        qCWarning(lcApp).noquote() << QStringLiteral("Preference %1 was dropped: %2").arg(key, why);
    return decoded.dropped.isEmpty();
}

std::optional<QString> Preferences::readReport() const {
    if (m_unreadable) return unreadableFileMessage(m_file->path(), *m_unreadable);
    if (!m_damagedRead) return std::nullopt;
    return damagedFileMessage(m_damagedRead->keptSome, m_damagedRead->copy);
}

bool Preferences::contains(const QString& key) const {
    QMutexLocker lock(&m_stateMutex);
    return m_values.contains(key);
}

template <typename T>
std::optional<T> Preferences::read(const QString& key) const {
    QMutexLocker lock(&m_stateMutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) return std::nullopt;
    if (const T* value = std::get_if<T>(&*it)) return *value;
    return std::nullopt;
}

std::optional<bool> Preferences::boolean(const QString& key) const {
    return read<bool>(key);
}

std::optional<qint64> Preferences::integer(const QString& key) const {
    return read<qint64>(key);
}

std::optional<double> Preferences::real(const QString& key) const {
    if (const auto value = read<double>(key)) return value;
    if (const auto value = read<qint64>(key)) return static_cast<double>(*value);
    return std::nullopt;
}

std::optional<QString> Preferences::string(const QString& key) const {
    return read<QString>(key);
}

std::optional<QStringList> Preferences::stringList(const QString& key) const {
    return read<QStringList>(key);
}

std::optional<QJsonValue> Preferences::json(const QString& key) const {
    if (const auto object = read<QJsonObject>(key)) return QJsonValue(*object);
    if (const auto array = read<QJsonArray>(key)) return QJsonValue(*array);
    return std::nullopt;
}

std::optional<QByteArray> Preferences::bytes(const QString& key) const {
    return read<QByteArray>(key);
}

bool Preferences::set(const QString& key, bool value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, qint64 value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, int value) {
    return store(key, Value(qint64(value)));
}

bool Preferences::set(const QString& key, double value) {
    if (!std::isfinite(value)) {
        qCWarning(lcApp) << "Preference" << key << "not changed: a non-finite number cannot be stored";
        return false;
    }
    return store(key, Value(value));
}

bool Preferences::set(const QString& key, const QString& value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, const char* utf8) {
    return store(key, Value(QString::fromUtf8(utf8)));
}
bool Preferences::set(const QString& key, const QStringList& value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, const QJsonObject& value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, const QJsonArray& value) {
    return store(key, Value(value));
}
bool Preferences::set(const QString& key, const QByteArray& value) {
    return store(key, Value(value));
}
bool Preferences::remove(const QString& key) {
    return store(key, std::nullopt);
}

bool Preferences::store(const QString& key, std::optional<Value> value) {
    QMutexLocker fileLock(&m_fileMutex);
    QJsonDocument snapshot;
    std::optional<Value> stored;
    {
        QMutexLocker lock(&m_stateMutex);
        const auto it = m_values.find(key);
        if (it != m_values.end()) stored = *it;
        if (value) {
            if (stored == value) return true;
            m_values.insert(key, std::move(*value));
        } else {
            if (!stored) return true;
            m_values.erase(it);
        }
        if (m_file) snapshot = encode(m_values);
    }
    if (m_file) {
        const FileResult written = m_file->write(snapshot);
        if (!written) {
            qCWarning(lcApp).noquote() << "Preference" << key << "not changed: it could not be saved:" << written.error;
            // The file keeps the old value, and so does every reader: what shows is what the next start reads.
            {
                QMutexLocker lock(&m_stateMutex);
                if (stored) {
                    m_values.insert(key, std::move(*stored));
                } else {
                    m_values.remove(key);
                }
            }
            fileLock.unlock();
            setSaveError(written.error);
            emit notSaved(key);
            return false;
        }
    }
    fileLock.unlock();
    setSaveError(std::nullopt);
    emit changed(key);
    return true;
}

std::optional<QString> Preferences::saveError() const {
    QMutexLocker lock(&m_stateMutex);
    return m_saveError;
}

void Preferences::setSaveError(std::optional<QString> error) {
    bool began = false;
    bool ended = false;
    {
        QMutexLocker lock(&m_stateMutex);
        began = !m_saveError && error;
        ended = m_saveError && !error;
        m_saveError = std::move(error);
    }
    // One report while writes keep failing, whatever each one's reason.
    if (began || ended) emit saveErrorChanged();
}

}  // namespace tavlo::core
