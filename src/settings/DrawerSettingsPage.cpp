#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "core/Localization.h"
#include "settings/PageFrame.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsView.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"

namespace tavlo::settings {
namespace {

QWidget* filesSection(SettingsView& view) {
    auto* section = new ui::kit::SettingsSection(
        core::localized("Dosyaların"),
        core::localized("Yeni bıraktığın dosyalar çekmecenin gerçek klasörüne taşınır. Aynı adlı dosyaların üzerine "
                        "yazılmaz. Mevcut kısayollar ve uygulamalar yerlerinde kalır."));
    SettingsDesktop& desktop = view.services().desktop;
    QLabel* note = failureNote(QStringLiteral("drawerFolderNote"));
    // The home is read at click time.
    auto* open = standardButton(core::localized("Dosya yöneticisinde aç"), [&desktop, note] {
        if (!desktop.openFolder) return;
        desktop.openFolder(QDir::home().filePath(QStringLiteral("Zibo")), note,
                           [note](platform::Workspace::Opening opening) {
                               showFailure(*note, opening == platform::Workspace::Opening::Opened
                                                      ? QString()
                                                      : platform::folderNotShownText(opening));
                           });
    });
    open->setObjectName(QStringLiteral("openDrawerFolder"));
    section->addWidget(new ui::kit::SettingsRow(QStringLiteral("folder"), core::localized("Zibo klasörü"),
                                                QStringLiteral("~/Zibo"), open));
    section->addWidget(note);
    return section;
}

QString countsDetail(const SettingsDrawers& drawers) {
    return QString::number(drawers.drawerCount()) + QStringLiteral(" çekmece · ") +
           QString::number(drawers.itemCount()) + QStringLiteral(" öğe");
}

QWidget* editingSection(SettingsView& view) {
    SettingsServices& services = view.services();
    auto* section = new ui::kit::SettingsSection(
        core::localized("Düzenleme"), core::localized("Çekmece oluşturma, ad değiştirme, sıralama ve öğeleri taşıma "
                                                      "işlemleri tek bir editörde yapılır."));
    auto* edit =
        new ui::kit::PrimaryButton(core::localized("Çekmeceleri düzenle"), ui::kit::PrimaryButton::Look::settings);
    edit->setObjectName(QStringLiteral("editDrawers"));
    QObject::connect(edit, &QAbstractButton::clicked, section, [&services] {
        if (services.desktop.presentDrawerEditor) services.desktop.presentDrawerEditor();
    });
    auto* counts = new ui::kit::SettingsRow(QStringLiteral("tray.2"), core::localized("Çekmeceler"),
                                            countsDetail(services.drawers), edit);
    counts->setObjectName(QStringLiteral("drawerCounts"));
    section->addWidget(counts);
    auto* divider = new ui::kit::SettingsDivider(47);
    section->addWidget(divider);
    auto* undo = standardButton(core::localized("Geri al"), [&services] { services.drawers.undoFileMove(); });
    undo->setObjectName(QStringLiteral("undoMove"));
    auto* undoRow = new ui::kit::SettingsRow(QStringLiteral("arrow.uturn.backward"), core::localized("Son taşıma"),
                                             QString(), undo);
    undoRow->setObjectName(QStringLiteral("undoRow"));
    section->addWidget(undoRow);
    const auto follow = [&services, counts, divider, undoRow] {
        counts->setDetail(countsDetail(services.drawers));
        divider->setVisible(services.drawers.canUndoFileMove());
        undoRow->setVisible(services.drawers.canUndoFileMove());
    };
    QObject::connect(&services.drawers, &SettingsDrawers::changed, section, follow);
    follow();
    return section;
}

}  // namespace

QWidget* drawerSettingsPage(SettingsView& view) {
    PageFrame frame;
    frame.add(filesSection(view));
    frame.add(editingSection(view));
    return frame.finish();
}

}  // namespace tavlo::settings
