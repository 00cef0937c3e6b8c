#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

#include "pocket/PocketSnapshot.h"

// The JSON forms of the drawer records: keys are the field names, optional
// fields are written only when present and read absent when missing or null,
// UUIDs are upper-case text and time points are seconds since 2001-01-01 UTC.
// Decoding is strict: one missing or wrongly typed value fails the whole
// document with core::JsonDecodeError.
namespace tavlo::pocket {

PocketItem decodeItem(const QJsonObject& object, const QString& path = {});
PocketDrawer decodeDrawer(const QJsonObject& object, const QString& path = {});
PocketSnapshot decodeSnapshot(const QJsonObject& object);

// Compact JSON of one item object, and of the snapshot object.
QByteArray itemBytes(const PocketItem& item);
QByteArray snapshotBytes(const PocketSnapshot& snapshot);
// The whole document as a snapshot object, of any version.
PocketSnapshot snapshotFromBytes(const QByteArray& bytes);
// The older drawer file: a bare array of items.
QList<PocketItem> itemListFromBytes(const QByteArray& bytes);

// What still reads of a drawer file that does not decode whole.
struct SalvagedSnapshot {
    PocketSnapshot snapshot;
    // Whether any drawer or item of the file was read.
    bool keptSome = false;
};
// Each drawer, each item and each other member is read on its own, so a wrong
// value costs only the record holding it; of a text that is no longer JSON,
// the members that still parse are read. A bare array reads as the older
// file's items. Nullopt for a snapshot of another version: no damage, but a
// form this program does not know.
std::optional<SalvagedSnapshot> salvageSnapshot(const QByteArray& bytes);
// The same for a snapshot object that has already been taken apart.
std::optional<SalvagedSnapshot> salvageSnapshot(const QJsonObject& object);

}  // namespace tavlo::pocket
