#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "launcher/Item.h"

// The launcher's file forms: the items file is a JSON array of item objects
// whose keys keep a fixed order and leave absent values out; the folders file
// is a JSON array of names. Both are written indented, with "/" unescaped.
namespace tavlo::launcher {

// Nullopt with `error` set when an item cannot be written (a launch date that
// is not a valid time).
std::optional<QByteArray> encodeItems(const QList<Item>& items, QString* error);

// An entry without "name" or "type", with a value of the wrong type, an "id"
// that is not a UUID or an incomplete "usage" cannot be read. Entries without
// "id" get a new one.
struct DecodedItems {
    QList<Item> items;       // every entry that could be read, in file order
    QStringList unreadable;  // why each of the others could not
};
// Each entry on its own; core::JsonDecodeError only when the bytes are not a
// JSON array.
DecodedItems decodeItemsEntryByEntry(const QByteArray& bytes);
// The whole array or nothing: the first unreadable entry fails the decode
// with core::JsonDecodeError.
QList<Item> decodeItems(const QByteArray& bytes);

QByteArray encodeFolderNames(const QStringList& names);
// Nullopt unless the bytes are a JSON array of texts.
std::optional<QStringList> decodeFolderNames(const QByteArray& bytes);

}  // namespace tavlo::launcher
