#include <QString>

#include "core/Localization.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {

void PocketStore::move(const PocketItem& item, const QString& drawerID) {
    const PocketDrawer* target = drawer(drawerID);
    if (!target) return;
    const qsizetype index = indexOfItem(item.id);
    if (index < 0 || items_.at(index).drawer() == drawerID) return;
    const QList<PocketItem> earlier = items_;
    QList<PocketItem> changed = items_;

    QList<PocketFileMove> moves;
    // Only a file this machine put in the drawer folders itself goes along: any other item changes drawer in the
    // layout alone, so a layout from the account cannot carry the user's files into the drawer folders.
    const PocketMachine here = machine();
    const auto path = here.movablePath(item);
    if (fileFolders_ && path && fileFolders_->holds(*path)) {
        try {
            const QString folder = fileFolders_->ensure(target->name);
            if (const auto moved = fileFolders_->place(*path, folder, drawerNames())) {
                moves.append(*moved);
                changed[index].value = moved->destination;
                changed[index].localLocations.reset();
            }
        } catch (const FileError& failure) {
            setError(failure.description());
            return;
        }
    }
    changed[index].drawerID = drawerID;
    const QString key = changed.at(index).key();
    changed.removeIf([&](const PocketItem& other) {
        return other.id != item.id && other.drawer() == drawerID && other.key() == key;
    });
    if (!commitItems(std::move(changed))) {
        rollback(moves);
        return;
    }
    if (!moves.isEmpty()) {
        lastFileMoves_ = moves;
        lastFileItems_ = {earlier.at(index)};
        setCanUndoFileMove(true);
        if (const auto leftBehind = leftBehindText(moves)) setError(leftBehind);
    }
}

void PocketStore::rollback(const QList<PocketFileMove>& moves) {
    for (auto move = moves.crbegin(); move != moves.crend(); ++move) {
        try {
            if (const auto leftBehind = move->undo(services_.mover)) setError(leftBehind->description());
        } catch (const FileError& failure) {
            setError(core::localized("Dosya geri taşınamadı; Zibo klasöründe korundu: %1").arg(failure.description()));
        }
    }
}

void PocketStore::undoFileMove() {
    if (!canUndoFileMove_) return;
    const PocketMachine here = machine();
    QStringList leftBehind;
    const auto report = [&] {
        if (leftBehind.isEmpty()) return;
        if (error()) leftBehind.prepend(*error());
        setError(leftBehind.join(u'\n'));
    };
    while (!lastFileMoves_.isEmpty()) {
        if (!undoLastMove(here, leftBehind)) return report();
    }
    lastFileItems_.clear();
    setCanUndoFileMove(false);
    persist();
    report();
}

// Undoes the newest move of the record and writes the items; false when the
// undo has to stop with the record still armed.
bool PocketStore::undoLastMove(const PocketMachine& here, QStringList& leftBehind) {
    const PocketFileMove move = lastFileMoves_.last();
    std::optional<FileError> stayed;
    try {
        stayed = move.undo(services_.mover);
    } catch (const FileError& failure) {
        setError(failure.description());
        return false;
    }
    QList<PocketItem> changed = items_;
    changed.removeIf([&](const PocketItem& item) { return here.localPath(item) == move.destination; });
    for (const PocketItem& item : lastFileItems_) {
        if (here.localPath(item) == move.source) changed.append(item);
    }
    if (commitItems(std::move(changed))) {
        lastFileMoves_.removeLast();
        if (stayed) leftBehind.append(stayed->description());
        return true;
    }
    try {
        if (const auto back = services_.mover.move(move.source, move.destination))
            leftBehind.append(back->description());
    } catch (const FileError& failure) {
        setError(core::localized("Dosya eski konumunda korundu; kayıt güncellenemedi: %1").arg(failure.description()));
    }
    return false;
}

}  // namespace tavlo::pocket
