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

// The whole array or nothing: one entry without "name" or "type", a value of
// the wrong type, an "id" that is not a UUID or an incomplete "usage" fails
// the decode with core::JsonDecodeError. Entries without "id" get a new one.
QList<Item> decodeItems(const QByteArray& bytes);

QByteArray encodeFolderNames(const QStringList& names);
// Nullopt unless the bytes are a JSON array of texts.
std::optional<QStringList> decodeFolderNames(const QByteArray& bytes);

}  // namespace tavlo::launcher
