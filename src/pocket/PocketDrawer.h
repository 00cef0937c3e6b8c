#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavlo::pocket {

// A named drawer. The inbox ("inbox", stored as "Gelenler") holds every item
// without a drawer of its own.
struct PocketDrawer {
    QString id;
    QString name;
    // Members a newer version wrote into the drawer's entry; written back as they were.
    QJsonObject unknownMembers{};

    friend bool operator==(const PocketDrawer&, const PocketDrawer&) = default;

    static PocketDrawer inbox();
    // A drawer with a fresh upper-case UUID as its id.
    static PocketDrawer named(const QString& name);
    // The stored default name follows the user's language; a chosen name shows as typed, without the direction
    // marks a name from the account may hold.
    QString title() const;
};

// "inbox" when `drawers` hold it, else the first of them, else "inbox".
QString defaultDrawerID(const QList<PocketDrawer>& drawers);

// Turkish casing ("FATURALAR" is "faturalar", "İ" is "i") and the common
// case folding ("I" is "i") both count, so no two drawers differ only in case.
bool sameDrawerName(const QString& a, const QString& b);

}  // namespace tavlo::pocket
