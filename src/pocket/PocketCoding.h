#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

#include "core/StrictJson.h"
#include "pocket/PocketSnapshot.h"

// The JSON forms of the drawer records: keys are the field names, optional
// fields are written only when present and read absent when missing or null,
// UUIDs are upper-case text and time points are seconds since 2001-01-01 UTC.
// Decoding is strict: one missing or wrongly typed value fails the whole
// document with core::JsonDecodeError.
namespace tavlo::pocket {

// How an optional member that does not read is met: strictly, failing the
// record that holds it, or, for what is left of a damaged file, leniently:
// the member is left absent (a map keeps its entries that read) and the
// record stays, remembered as having lost something.
class OptionalMembers {
public:
    static OptionalMembers strict() { return OptionalMembers(false); }
    static OptionalMembers lenient() { return OptionalMembers(true); }

    // The member as `read` gives it; nullopt for one that does not read, when lenient.
    template <typename Read>
    auto read(Read read) -> decltype(read()) {
        try {
            return read();
        } catch (const core::JsonDecodeError& failure) {
            drop(failure);
            return std::nullopt;
        }
    }
    // A part of an optional member that does not read: rethrown when strict.
    void drop(const core::JsonDecodeError& failure);
    bool dropped() const { return dropped_; }

private:
    explicit OptionalMembers(bool lenient) : lenient_(lenient) {}

    bool lenient_;
    bool dropped_ = false;
};

PocketItem decodeItem(const QJsonObject& object, const QString& path = {});
PocketItem decodeItem(const QJsonObject& object, const QString& path, OptionalMembers& optional);
PocketDrawer decodeDrawer(const QJsonObject& object, const QString& path = {});
PocketSnapshot decodeSnapshot(const QJsonObject& object);
// The snapshot's members beside its drawers and items: the launcher import's bookkeeping and the selections.
void decodeSnapshotChoices(const QJsonObject& object, PocketSnapshot& snapshot, OptionalMembers& optional);

// Compact JSON of one item object, and of the snapshot object.
QByteArray itemBytes(const PocketItem& item);
QByteArray snapshotBytes(const PocketSnapshot& snapshot);
// The whole document as a snapshot object, of any version.
PocketSnapshot snapshotFromBytes(const QByteArray& bytes);
// The older drawer file: a bare array of items.
QList<PocketItem> itemListFromBytes(const QByteArray& bytes);

}  // namespace tavlo::pocket
