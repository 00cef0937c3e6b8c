#include "surfaces/WidgetRules.h"

#include "core/Localization.h"

namespace tavlo::surfaces::widgets {

QString todayFocus(int minutes) {
    if (minutes < 1) return core::localized("Bugün henüz odak yok");
    return core::localized("Bugün %1 dk").arg(minutes);
}

WeatherStatusView weatherStatus(vude::ZiboWeather::Status status) {
    using Status = vude::ZiboWeather::Status;
    switch (status) {
        case Status::needsLocation:
            return {core::localized("Hava durumunu göstermek için konumunu kullanabilirim."), true};
        case Status::denied:
            return {core::localized("Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin.")};
        case Status::noPosition:
            return {core::localized("Konum bulunamadı: masaüstü birkaç saniye içinde konum bildirmedi. Şehrini "
                                    "Ayarlar’daki Şehir alanına yazabilirsin."),
                    true};
        case Status::cityNotFound:
            return {core::localized("Ayarlardaki şehri bulamadım.")};
        case Status::failed:
            return {core::localized("Hava durumu alınamadı.")};
        case Status::idle:
        case Status::loading:
        case Status::ready:
            break;
    }
    return {};
}

QString weatherPlace(const QString& place) {
    return place.isEmpty() ? core::localized("Hava") : place;
}

QString degrees(int temperature) {
    return QStringLiteral("%1°").arg(temperature);
}

QString highAndLow(int high, int low) {
    return core::localized("En yüksek %1° · En düşük %2°").arg(high).arg(low);
}

}  // namespace tavlo::surfaces::widgets
