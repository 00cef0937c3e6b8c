#include "settings/SettingsPageCatalogue.h"

#include <QRegularExpression>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::settings::page {
namespace {

struct Entry {
    const char* raw;
    const char* title;
    const char* symbol;
    const char* subtitle;
    const char* terms;
    // Texts kept as stored, outside the localisation table.
    bool storedTitle = false;
    bool storedSubtitle = false;
    bool storedTerms = false;
};

// One row per page, in declaration order.
const Entry& entry(SettingsPage page) {
    static const Entry entries[] = {
        {"moku", "Zibo AI", "sparkles", "Zibo’nun görünümünü, davranışını ve AI özelliklerini yönet.",
         "zibo ai görünüm boyut hareket kenar konum"},
        {"chat", "Zibo AI", "sparkles",
         "Konuşma tarzını, sesli görevleri, yardım şeklini ve Zibo’nun hafızasını yönet.",
         "zibo ai sohbet ses mikrofon konuşma tarz üslup hafıza hatırla unut ekran görme okuma araştırma internet "
         "dosya arama araç görev eylem canlı"},
        {"meeting", "Zibo Meet", "waveform", "Toplantılarını kaydet, notlarını çıkar ve sonuçlarını tek yerde tut.",
         "zibo meet toplantı kayıt ses mikrofon özet karar aksiyon yapılacak notlar geçmiş"},
        {"menu", "Çekmece", "archivebox.fill", "Uygulamalarını, bağlantılarını ve dosyalarını düzenle.",
         "site bağlantı chrome safari uygulama dosya klasör klavye kısayol"},
        {"pocket", "Çekmece", "archivebox.fill", "Projelerini, dosyalarını, bağlantılarını ve notlarını düzenle.",
         "klasör dosya not metin saklama çekmece proje site bağlantı chrome safari uygulama klavye kısayol"},
        {"notifications", "Bildirimler", "bell.badge.fill",
         "Tüm haberlerin tek yerde. Zibo’nun neleri takip edeceğini seç.",
         "bildirim uygulama pıt ses uyarı takvim anımsatıcı hatırlatıcı pil güç ağ bağlantısı sabah özet yardımcı "
         "izin"},
        {"account", "Hesabım", "person.fill", "Profilin ve kullanım hakkın.",
         "hesap profil isim meslek kullanım giriş çıkış"},
        {"privacy", "Gizlilik ve İzinler", "hand.raised.fill", "Zibo’nun erişimlerini ve paylaşım tercihlerini yönet.",
         "gizlilik izin erişilebilirlik ekran kaydı veri paylaşım"},
        {"general", "Genel", "gearshape.fill", "Bu bilgisayara ait uygulama tercihlerin.",
         "dil language english türkçe başlangıç oturum güncelleme sürüm destek klavye kısayol günüm", false, false,
         true},
        {"island", "Zibo Vude", "rectangle.bottomthird.inset.filled",
         "Çekmecelerin ve günlük araçların, seçtiğin konumda tek bir yerde.",
         "vude ekran konum tema açık koyu boyut çekmece klasör sürükle", true, true, true},
        {"widgets", "Widget’lar", "square.grid.2x2.fill", "Günlük araçlarını seç; her widget’ı ayrı ayrı yönet.",
         "widget widgetlar günüm müzik takvim odak hava şehir konum pil", true, true, true},
    };
    return entries[int(page)];
}

QString shownText(const char* text, bool stored) {
    const QString utf8 = QString::fromUtf8(text);
    return stored ? utf8 : core::localized(utf8);
}

}  // namespace

const QList<SettingsPage>& allCases() {
    static const QList<SettingsPage> pages = {SettingsPage::moku,    SettingsPage::chat,    SettingsPage::meeting,
                                              SettingsPage::menu,    SettingsPage::pocket,  SettingsPage::notifications,
                                              SettingsPage::account, SettingsPage::privacy, SettingsPage::general,
                                              SettingsPage::island,  SettingsPage::widgets};
    return pages;
}

const QList<SettingsPage>& searchable() {
    static const QList<SettingsPage> pages = [] {
        QList<SettingsPage> kept;
        for (const SettingsPage page : allCases())
            if (page != SettingsPage::moku && page != SettingsPage::menu) kept << page;
        return kept;
    }();
    return pages;
}

QString rawValue(SettingsPage page) {
    return QString::fromLatin1(entry(page).raw);
}

std::optional<SettingsPage> fromRawValue(const QString& raw) {
    for (const SettingsPage page : allCases())
        if (rawValue(page) == raw) return page;
    return std::nullopt;
}

QString title(SettingsPage page) {
    return shownText(entry(page).title, entry(page).storedTitle);
}

QString tileSymbol(SettingsPage page) {
    return QString::fromLatin1(entry(page).symbol);
}

QString subtitle(SettingsPage page) {
    return shownText(entry(page).subtitle, entry(page).storedSubtitle);
}

QString searchTerms(SettingsPage page) {
    return shownText(entry(page).terms, entry(page).storedTerms);
}

QString searchKey(const QString& text) {
    return core::fold(text);
}

bool matches(SettingsPage page, const QString& query) {
    if (page == SettingsPage::moku || page == SettingsPage::menu) return false;
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = searchKey(query).split(whitespace, Qt::SkipEmptyParts);
    if (words.isEmpty()) return true;
    const QString haystack =
        searchKey(title(page) + QLatin1Char(' ') + subtitle(page) + QLatin1Char(' ') + searchTerms(page));
    for (const QString& word : words)
        if (!haystack.contains(word)) return false;
    return true;
}

QList<SettingsPage> results(const QString& query) {
    QList<SettingsPage> found;
    for (const SettingsPage page : searchable())
        if (matches(page, query)) found << page;
    return found;
}

SettingsPage shown(SettingsPage page) {
    if (page == SettingsPage::moku) return SettingsPage::chat;
    if (page == SettingsPage::menu) return SettingsPage::pocket;
    return page;
}

}  // namespace tavlo::settings::page
