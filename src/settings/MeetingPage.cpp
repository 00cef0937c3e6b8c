#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/PageFrame.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsView.h"
#include "ui/Typography.h"
#include "ui/kit/AccessoryRowLayout.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"

namespace tavlo::settings {
namespace {

struct FixedRow {
    const char* symbol;
    QString title;
    QString detail;
};

QWidget* fixedSection(const QString& title, const QString& footer, const QList<FixedRow>& rows) {
    auto* section = new ui::kit::SettingsSection(title, footer);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) section->addWidget(new ui::kit::SettingsDivider(47));
        section->addWidget(
            new ui::kit::SettingsRow(QString::fromLatin1(rows[i].symbol), rows[i].title, rows[i].detail));
    }
    return section;
}

QWidget* introduction(SettingsView& view) {
    auto* card = new ui::kit::SettingsCard;
    auto* content = new QWidget(card);
    auto* line = new ui::kit::AccessoryRowLayout(content, {.leading = 0, .room = 8, .accessory = 14, .stacked = 12});
    line->setContentsMargins(14, 14, 14, 14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new ui::kit::KitLabel(core::localized("Toplantını Zibo’ya bırak"), ui::font(14, QFont::DemiBold),
                                           ui::ColourRole::text, content));
    texts->addWidget(ui::kit::wrappingLabel(
        core::localized("Seçtiğin toplantı uygulamasının sesini ve mikrofonunu kaydeder; görüşme bitince özet, "
                        "kararlar ve yapılacakları hazırlar."),
        ui::font(12), ui::ColourRole::secondaryText, content));
    line->setTexts(texts);
    auto* open =
        new ui::kit::PrimaryButton(core::localized("Zibo Meet’i aç"), ui::kit::PrimaryButton::Look::settings, content);
    open->setObjectName(QStringLiteral("openMeeting"));
    QObject::connect(open, &QAbstractButton::clicked, &view, [&view] {
        if (view.services().desktop.orderOutKeyWindow) view.services().desktop.orderOutKeyWindow();
        view.services().requests.showMeeting();
    });
    line->setAccessory(open);
    card->addWidget(content);
    return card;
}

}  // namespace

QWidget* meetingPage(SettingsView& view) {
    PageFrame frame;
    frame.add(introduction(view));
    frame.add(fixedSection(
        core::localized("Nasıl çalışır"), QString(),
        {{"macwindow", core::localized("Toplantı uygulamasını seç"),
          core::localized("Ekranda açık olan Zoom, Google Meet, Microsoft Teams veya başka bir toplantı uygulamasını "
                          "seç.")},
         {"record.circle", core::localized("Kaydı sen yönet"),
          core::localized("Kaydı başlat, duraklat, devam ettir veya bitir. Zibo kendiliğinden kayıt başlatmaz.")},
         {"checklist", core::localized("Sonucu düzenle"),
          core::localized("Özeti, kararları ve yapılacakları incele; notu düzenle ve kaydı yeniden dinle.")}}));
    frame.add(fixedSection(
        core::localized("Kayıt ve saklama"),
        core::localized("Mikrofon ve toplantı uygulamasının sesi, bilgisayarın ses sunucusundan alınır."),
        {{"waveform", core::localized("Uygulama sesi ve mikrofon"), core::localized("İki ses kaynağı ayrı alınır.")},
         {"clock.fill", core::localized("30 dakikaya kadar"),
          core::localized("Her toplantı özeti 1 AI hakkı kullanır.")},
         {"lock.fill", core::localized("Hesabında saklanır"),
          core::localized("Ses ve düzenlenebilir not hesabında kalır; toplantıyı silince ikisi birlikte silinir. Tam "
                          "döküm saklanmaz.")}}));
    return frame.finish();
}

}  // namespace tavlo::settings
