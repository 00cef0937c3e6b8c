#include "launcher/FirstRunItems.h"

#include "platform/ApplicationEntries.h"

namespace tavlo::launcher {
namespace {

struct Role {
    QStringList mimeTypes;  // the user's default for the first of these wins
    QString category;       // else the first installed application of this category
};

struct Chosen {
    const InstalledApplication* application = nullptr;
    QString id;
};

Chosen applicationFor(const Role& role, const QList<InstalledApplication>& installed, const QStringList& desktops) {
    for (const QString& mimeType : role.mimeTypes) {
        for (const QString& id : platform::defaultApplicationIds(mimeType, desktops)) {
            for (const InstalledApplication& application : installed) {
                if (application.ids.contains(id)) return {&application, id};
            }
        }
    }
    for (const InstalledApplication& application : installed) {
        if (application.categories.contains(role.category)) return {&application, application.ids.first()};
    }
    return {};
}

}  // namespace

QList<Item> firstRunItems(const QList<InstalledApplication>& installed) {
    const QStringList desktops = platform::currentDesktops();
    const Role roles[] = {
        {{QStringLiteral("x-scheme-handler/https"), QStringLiteral("x-scheme-handler/http"),
          QStringLiteral("text/html")},
         QStringLiteral("WebBrowser")},
        {{QStringLiteral("text/plain")}, QStringLiteral("TextEditor")},
        {{}, QStringLiteral("TerminalEmulator")},
    };
    QList<Item> items;
    for (const Role& role : roles) {
        const Chosen chosen = applicationFor(role, installed, desktops);
        if (chosen.application) items.append(Item(chosen.application->name, item_types::kApp, chosen.id));
    }
    return items;
}

}  // namespace tavlo::launcher
