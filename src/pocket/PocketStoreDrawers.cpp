#include "core/Localization.h"
#include "core/Text.h"
#include "pocket/PocketLogging.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

constexpr int kDrawerNameGraphemes = 60;
constexpr int kItemNameGraphemes = 500;

bool validFolderName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u':') && name != QLatin1String(".") && name != QLatin1String("..");
}

bool validLength(const QString& name, int limit) {
    return !name.isEmpty() && core::graphemeCount(name) <= limit;
}

// Line breaks and other control characters break the header and the folder name; direction marks make a name
// read otherwise than it is stored ("abc\u202Etxt.exe" shows as "abcexe.txt").
bool controlOrLineBreak(char32_t c) {
    return QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029;
}

bool betweenSymbols(const QList<uint>& characters, qsizetype at) {
    qsizetype before = at - 1;
    // Skin tones and presentation selectors stand between an emoji and its joiner.
    while (before >= 0 && (QChar::category(characters[before]) == QChar::Symbol_Modifier ||
                           QChar::category(characters[before]) == QChar::Mark_NonSpacing))
        --before;
    return before >= 0 && at + 1 < characters.size() && QChar::category(characters[before]) == QChar::Symbol_Other &&
           QChar::category(characters[at + 1]) == QChar::Symbol_Other;
}

bool betweenJoiningLetters(const QList<uint>& characters, qsizetype at) {
    const auto joiningLetter = [&](qsizetype i) {
        if (i < 0 || i >= characters.size() || !QChar::isLetter(characters[i])) return false;
        const QChar::Script script = QChar::script(characters[i]);
        return script != QChar::Script_Latin && script != QChar::Script_Greek && script != QChar::Script_Cyrillic;
    };
    return joiningLetter(at - 1) && joiningLetter(at + 1);
}

bool withinFlagTags(const QList<uint>& characters, qsizetype at) {
    qsizetype start = at;
    while (start > 0 && characters[start - 1] >= 0xE0020 && characters[start - 1] <= 0xE007F) --start;
    return start > 0 && characters[start - 1] == 0x1F3F4;
}

// Format characters draw nothing, so "İş" with a zero-width space, a byte-order mark or a soft hyphen in it reads
// as "İş" beside the drawer of that name. Only the ones that shape what is seen stay: a joiner inside an emoji
// sequence, a non-joiner between letters of a script that joins them, the tags of a subdivision flag.
bool invisibleFormatCharacter(const QList<uint>& characters, qsizetype at) {
    const uint c = characters[at];
    if (QChar::category(c) != QChar::Other_Format) return false;
    if (c == 0x200D) return !betweenSymbols(characters, at);
    if (c == 0x200C) return !betweenJoiningLetters(characters, at);
    if (c >= 0xE0020 && c <= 0xE007F) return !withinFlagTags(characters, at);
    return true;
}

// The refusal of a name that holds such a character, if it does.
std::optional<QString> hiddenCharacterRefusal(const QString& name) {
    const QList<uint> characters = name.toUcs4();
    for (qsizetype at = 0; at < characters.size(); ++at)
        if (controlOrLineBreak(characters[at]) || invisibleFormatCharacter(characters, at))
            return core::localized(
                "Çekmece adında satır sonu, sekme, denetim karakteri, yazı yönü işareti veya "
                "görünmez biçim karakteri olamaz.");
    return std::nullopt;
}

}  // namespace

bool PocketStore::nameTaken(const QString& name, const std::optional<QString>& exceptID) const {
    return std::any_of(drawers_.cbegin(), drawers_.cend(), [&](const PocketDrawer& drawer) {
        return drawer.id != exceptID && sameDrawerName(drawer.name, name);
    });
}

std::optional<QString> PocketStore::createDrawer(const QString& name) {
    const QString trimmed = name.trimmed();
    if (const auto refusal = hiddenCharacterRefusal(trimmed)) {
        setError(refusal);
        return std::nullopt;
    }
    if (!validLength(trimmed, kDrawerNameGraphemes) || nameTaken(trimmed, std::nullopt)) {
        setError(core::localized("Çekmeceye benzersiz, en fazla 60 karakterlik bir ad ver."));
        return std::nullopt;
    }
    // The folder this creation makes, taken back unless the drawer gets recorded.
    std::optional<QString> madeFolder;
    const DrawerFolderCreation creation = folderCreation();
    if (fileFolders_) {
        if (!validFolderName(trimmed)) {
            setError(core::localized("Çekmece adı klasör adı olarak geçerli değil."));
            return std::nullopt;
        }
        const QString folder = fileFolders_->directory(trimmed);
        if (!somethingAt(folder)) {
            if (const core::FileResult noted = creation.begin(folder); !noted) {
                qCWarning(lcPocket) << "A drawer folder cannot be noted before its creation:" << noted.error;
                setError(core::localized("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
                return std::nullopt;
            }
            madeFolder = folder;
        }
        try {
            fileFolders_->ensure(trimmed);
        } catch (const FileError& failure) {
            if (madeFolder) creation.abandon(*madeFolder);
            setError(failure.description());
            return std::nullopt;
        }
    }
    PocketSnapshot layout = snapshot();
    const PocketDrawer created = PocketDrawer::named(trimmed);
    layout.drawers.append(created);
    if (!drawer(selectedFolder_)) layout.selectedFolder = created.id;
    if (commit(layout)) {
        if (madeFolder) creation.finish();
        return created.id;
    }
    if (madeFolder) creation.abandon(*madeFolder);
    return std::nullopt;
}

bool PocketStore::renameDrawer(const QString& id, const QString& name) {
    const QString trimmed = name.trimmed();
    if (const auto refusal = hiddenCharacterRefusal(trimmed)) {
        setError(refusal);
        return false;
    }
    const PocketDrawer* renamed = drawer(id);
    if (!validLength(trimmed, kDrawerNameGraphemes) || !renamed || nameTaken(trimmed, id)) {
        setError(core::localized("Geçerli ve benzersiz bir çekmece adı yaz."));
        return false;
    }
    if (fileFolders_ && !validFolderName(trimmed)) {
        setError(core::localized("Çekmece adı klasör adı olarak geçerli değil."));
        return false;
    }
    PocketSnapshot layout = snapshot();
    std::optional<PocketFileMove> folderMove;
    if (fileFolders_) {
        QString oldFolder;
        try {
            oldFolder = fileFolders_->ensure(renamed->name);
        } catch (const FileError& failure) {
            setError(failure.description());
            return false;
        }
        const QString newFolder = fileFolders_->directory(trimmed);
        if (oldFolder != newFolder) {
            if (somethingAt(newFolder)) {
                setError(core::localized("Bu adla bir klasör zaten var."));
                return false;
            }
            try {
                folderMove = PocketFileMove{oldFolder, newFolder, services_.mover.move(oldFolder, newFolder)};
            } catch (const FileError& failure) {
                setError(failure.description());
                return false;
            }
            const PocketMachine here = machine();
            const QString prefix = oldFolder + u'/';
            for (PocketItem& item : layout.items) {
                const auto path = here.localPath(item);
                if (!path || !path->startsWith(prefix)) continue;
                item.value = newFolder + path->mid(oldFolder.size());
                item.localLocations.reset();
            }
        }
    }
    for (PocketDrawer& drawer : layout.drawers) {
        if (drawer.id == id) drawer.name = trimmed;
    }
    if (commit(layout)) {
        if (folderMove) {
            clearUndoRecord();
            if (folderMove->leftBehind) setError(folderMove->leftBehind->description());
        }
        return true;
    }
    if (folderMove) rollback({*folderMove});
    return false;
}

void PocketStore::deleteDrawer(const QString& id) {
    if (!drawer(id)) return;
    PocketSnapshot layout = snapshot();
    layout.drawers.removeIf([&](const PocketDrawer& drawer) { return drawer.id == id; });
    if (layout.drawers.isEmpty()) {
        layout.items.removeIf([&](const PocketItem& item) { return item.drawer() == id; });
        layout.selectedFolder.reset();
    } else {
        const QString fallback = layout.drawers.first().id;
        for (PocketItem& item : layout.items) {
            if (item.drawer() == id) item.drawerID = fallback;
        }
        if (selectedFolder_ == id) layout.selectedFolder = fallback;
    }
    commit(layout);
}

bool PocketStore::renameItem(const QUuid& id, const QString& name) {
    const QString trimmed = name.trimmed();
    const qsizetype index = indexOfItem(id);
    if (!validLength(trimmed, kItemNameGraphemes) || index < 0) {
        setError(core::localized("En fazla 500 karakterlik bir ad yaz."));
        return false;
    }
    QList<PocketItem> changed = items_;
    changed[index].displayName = trimmed;
    return commitItems(std::move(changed));
}

}  // namespace tavlo::pocket
