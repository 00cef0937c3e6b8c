#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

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

}  // namespace tavlo::pocket
