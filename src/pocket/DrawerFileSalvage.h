#pragma once

#include <QByteArray>

#include <optional>

#include "pocket/PocketSnapshot.h"

namespace tavlo::pocket {

// What still reads of a drawer file that does not decode whole, and what that cost.
struct SalvagedSnapshot {
    PocketSnapshot snapshot;
    // Drawers and items read from the file; the inbox a layout without its drawers falls back to is not among them.
    qsizetype drawersKept = 0;
    // Entries of the drawer and item lists that are there but do not read.
    qsizetype drawersLost = 0;
    qsizetype itemsLost = 0;
    // Kept items whose drawer did not read: they are in the inbox now.
    qsizetype itemsRehomed = 0;
    // Kept items of which an optional member did not read and was left out.
    qsizetype itemsIncomplete = 0;
    // Drawers and items that carried the id of one before them and were given a new one.
    qsizetype drawerIDsRenewed = 0;
    qsizetype itemIDsRenewed = 0;
    // The text ends before the layout closes, so what followed is gone without a count.
    bool cut = false;
    // The file decoded whole: nothing was lost, only set right.
    bool readWhole = false;

    qsizetype itemsKept() const { return snapshot.items.size(); }
    bool keptSome() const { return drawersKept > 0 || itemsKept() > 0; }
};

// Each drawer, each item and each other member is read on its own, so a wrong
// value costs only the record holding it, and a wrong optional value of an
// item only that value; a repeated id is renewed as in settledSnapshot(); of a text that is no longer JSON, every
// member and list entry that still parses is read, also those before a cut. An item whose drawer is gone is put in the
// inbox, so that every kept item shows. A bare array reads as the older file's items. Nullopt for a snapshot of another
// version: no damage, but a form this program does not know.
std::optional<SalvagedSnapshot> salvageSnapshot(const QByteArray& bytes);

// A layout that decoded whole, set right where an action could not tell its
// records apart or show them: a drawer or item carrying the id of one before
// it gets a new id, and an item whose drawer is missing goes to the inbox.
// Nullopt when nothing needed setting right.
std::optional<SalvagedSnapshot> settledSnapshot(PocketSnapshot snapshot);

// The drawer file names a version above this program's: a newer tavlo wrote it.
bool writtenByNewerVersion(const QByteArray& bytes);

// The layout that still reads of a per-account file that does not decode
// whole, salvaged as a drawer file's is; nullopt for a layout of another version.
std::optional<SalvagedSnapshot> salvageCache(const QByteArray& bytes);

}  // namespace tavlo::pocket
