#include "pocket/DamagedDrawerFile.h"

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "pocket/PocketLogging.h"

namespace tavlo::pocket {

DamagedDrawerFile::DamagedDrawerFile(SalvagedSnapshot salvaged, QString copyPath)
    : salvaged_(std::move(salvaged)), copyPath_(std::move(copyPath)) {}

std::optional<DamagedDrawerFile> DamagedDrawerFile::setAside(const QString& path, SalvagedSnapshot salvaged) {
    const QString copy = core::unusedBackupPath(path + QStringLiteral(".damaged"));
    if (const core::FileResult kept = core::moveAside(path, copy); !kept) {
        qCWarning(lcPocket) << "The damaged drawer file cannot be moved aside:" << kept.error;
        return std::nullopt;
    }
    qCWarning(lcPocket) << "The damaged drawer file was moved to" << copy;
    return DamagedDrawerFile(std::move(salvaged), copy);
}

namespace {

// What was set right of records an action could not tell apart.
QStringList renewedSentences(const SalvagedSnapshot& salvaged) {
    QStringList told;
    if (salvaged.drawerIDsRenewed > 0)
        told << core::localized("Başka bir çekmeceyle aynı kimliği taşıyan %1 çekmeceye yeni kimlik verildi.")
                    .arg(salvaged.drawerIDsRenewed);
    if (salvaged.itemIDsRenewed > 0)
        told << core::localized(
                    "Başka bir öğeyle aynı kimliği taşıyan %1 öğeye yeni kimlik verildi; her biri artık "
                    "ayrı kaldırılıp taşınabilir.")
                    .arg(salvaged.itemIDsRenewed);
    return told;
}

}  // namespace

QString DamagedDrawerFile::notice() const {
    if (salvaged_.readWhole) {
        QStringList told{core::localized("Çekmece dosyasındaki bazı kayıtlar düzeltildi.")};
        told << renewedSentences(salvaged_);
        if (salvaged_.itemsRehomed > 0)
            told << core::localized("Çekmecesi dosyada olmayan %1 öğe Gelenler’e kondu.").arg(salvaged_.itemsRehomed);
        told << core::localized("Dosyanın önceki hali %1 olarak saklandı.").arg(copyPath_);
        return told.join(u' ');
    }
    if (!salvaged_.keptSome()) {
        return core::localized("Çekmece dosyası okunamadı; çekmeceler boş açıldı.") + u' ' +
               core::localized("Hasarlı dosya %1 olarak saklandı.").arg(copyPath_);
    }
    QStringList told{core::localized("Çekmece dosyasının bir kısmı okunamadı. Korunan: %1 çekmece, %2 öğe; "
                                     "okunamayan: %3 çekmece, %4 öğe.")
                         .arg(salvaged_.drawersKept)
                         .arg(salvaged_.itemsKept())
                         .arg(salvaged_.drawersLost)
                         .arg(salvaged_.itemsLost)};
    if (salvaged_.cut) told << core::localized("Dosya yarıda kesilmiş; kesildiği yerden sonrası okunamadı.");
    if (salvaged_.itemsRehomed > 0)
        told << core::localized("Çekmecesi okunamayan %1 öğe Gelenler’e kondu.").arg(salvaged_.itemsRehomed);
    told << renewedSentences(salvaged_);
    if (salvaged_.itemsIncomplete > 0)
        told << core::localized("%1 öğenin okunamayan ayrıntıları boş bırakıldı.").arg(salvaged_.itemsIncomplete);
    told << core::localized("Hasarlı dosya %1 olarak saklandı.").arg(copyPath_);
    return told.join(u' ');
}

QString DamagedDrawerFile::keptInPlaceNotice(const QString& path) {
    return core::localized(
               "Çekmece dosyası %1 olduğu gibi korunuyor; çekmecedeki değişiklikler kaydedilmeyecek. Dosyayı başka "
               "bir yere taşıyıp Zibo’yu kapatıp yeniden açarsan çekmeceler bu dosyadaki kayıtlar olmadan, yeni bir "
               "dosyayla açılır ve değişiklikler yeniden kaydedilir.")
        .arg(path);
}

QString DamagedDrawerFile::newerVersionNotice(const QString& path) {
    return core::localized(
               "Çekmece dosyası %1 Zibo’nun daha yeni bir sürümüyle yazılmış; bu sürüm onu okuyamadığı için dosya "
               "olduğu gibi korunuyor ve çekmecedeki değişiklikler kaydedilmeyecek. Zibo’nun yeni sürümünü "
               "kullanırsan çekmecelerin olduğu gibi açılır.")
        .arg(path);
}

QString DamagedDrawerFile::accountFileKeptInPlaceNotice(const QString& path) {
    return core::localized(
               "Hesabın çekmece dosyası %1 olduğu gibi korunuyor; çekmecedeki değişiklikler kaydedilmeyecek ve "
               "hesapla eşitlenmeyecek.")
        .arg(path);
}

}  // namespace tavlo::pocket
