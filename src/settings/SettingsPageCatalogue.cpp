#include "settings/SettingsPageCatalogue.h"

#include <QRegularExpression>
#include <algorithm>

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

QStringList wordsOf(const QString& text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(whitespace, Qt::SkipEmptyParts);
}

bool plainAscii(const QString& word) {
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// An English word ("AI", "PRIVACY") lowers its I to i; every other word lowers as Turkish does, so ı and i stay
// apart ("pil" is not in "yapılacak").
QString wordKey(const QString& word) {
    return plainAscii(word) ? word.toLower() : core::stripDiacritics(core::turkishLower(word));
}

// A query word in plain ASCII with a capital I may be English ("ZIBO") or Turkish typed in capitals ("KAYIT"): it
// is looked for with i and with ı.
QStringList queryKeys(const QString& word) {
    QStringList keys{wordKey(word)};
    if (plainAscii(word) && word.contains(u'I')) keys << core::turkishLower(word);
    return keys;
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
    QStringList keys;
    for (const QString& word : wordsOf(text)) keys << wordKey(word);
    return keys.join(QLatin1Char(' '));
}

bool matches(SettingsPage page, const QString& query) {
    if (page == SettingsPage::moku || page == SettingsPage::menu) return false;
    const QStringList words = wordsOf(query);
    if (words.isEmpty()) return true;
    QString texts = title(page) + QLatin1Char(' ') + subtitle(page) + QLatin1Char(' ') + searchTerms(page);
    // Stored search words stay Turkish on screen, yet an English interface is searched in English.
    if (const QString english = core::localized(searchTerms(page)); english != searchTerms(page))
        texts += QLatin1Char(' ') + english;
    const QString haystack = searchKey(texts);
    for (const QString& word : words) {
        const QStringList keys = queryKeys(word);
        if (std::none_of(keys.cbegin(), keys.cend(), [&](const QString& key) { return haystack.contains(key); }))
            return false;
    }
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
