#pragma once

#include <QByteArray>

#include <optional>

#include "pocket/PocketCoding.h"
#include "pocket/PocketSnapshot.h"

// The records of the account sync, in the drawer records' JSON forms:
// compact, keys are the field names, decoding strict (core::JsonDecodeError).
namespace tavlo::pocket {

// What the per-account file holds: the layout, the server revision it is
// based on, and whether it holds changes the server has not accepted yet.
struct PocketCache {
    PocketSnapshot snapshot;
    qint64 revision = 0;
    bool pending = false;

    friend bool operator==(const PocketCache&, const PocketCache&) = default;
};

// The server's answer to a fetch or a store: its current revision and, when
// the account has one, the layout stored at that revision.
struct PocketSyncResponse {
    qint64 revision = 0;
    std::optional<PocketSnapshot> snapshot;

    friend bool operator==(const PocketSyncResponse&, const PocketSyncResponse&) = default;
};

// What the per-account file records of the sync besides the layout.
struct AccountSyncState {
    // Below every revision a server gives, so a layout based on it always meets the account's as a conflict.
    static constexpr qint64 kNoServerRevision = -1;

    qint64 revision = 0;
    bool pending = false;
};

// What switching to an account's file gave: the sync state it records, or why it cannot be used.
struct AccountFileOpening {
    enum class Refusal {
        none,
        // The account's file does not read and cannot be set aside: it stays as it is.
        unreadable,
        // The local drawer, to be taken into the account, does not read: it stays as it is.
        localDrawerKept,
    };
    Refusal refusal = Refusal::none;
    AccountSyncState state;
};

QByteArray cacheBytes(const PocketCache& cache);
// All three members are required; the snapshot may have any version.
PocketCache cacheFromBytes(const QByteArray& bytes);

QByteArray syncResponseBytes(const PocketSyncResponse& response);
// "snapshot" absent or null reads as no layout; a negative "revision" does not read.
PocketSyncResponse syncResponseFromBytes(const QByteArray& bytes);

// The body of a store: {"revision": the revision the layout is based on, "snapshot": the layout}.
QByteArray uploadBytes(qint64 revision, const PocketSnapshot& snapshot);

// The conflict backup: {"local": this machine's layout, "remote": the server's answer}.
QByteArray conflictBackupBytes(const PocketSnapshot& local, const PocketSyncResponse& remote);

}  // namespace tavlo::pocket
