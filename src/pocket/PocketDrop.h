#pragma once

#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>
#include <variant>

#include "pocket/PocketItem.h"

namespace tavlo::pocket {

// What a drop or a paste delivers to the drawers: addresses (files and web
// links alike, in the given order) or a non-blank text, kept as read.
struct PocketDrop {
    std::variant<QList<QUrl>, QString> payload;

    // Addresses win over text; nothing when the data holds neither addresses nor non-blank text.
    static std::optional<PocketDrop> read(const QMimeData& data);
};

// The in-app drag type that carries an existing item between drawer views.
inline constexpr char kPocketItemType[] = "com.velnar.pocket-item";
inline constexpr char kUriListType[] = "text/uri-list";
inline constexpr char kUtf8TextType[] = "text/plain;charset=utf-8";

// The data of a drag of one drawer item. Only this class carries the in-app
// type that is honoured, so the same bytes from another program count for nothing.
class PocketItemMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit PocketItemMimeData(const QUuid& itemID);
    QUuid itemID() const { return itemID_; }

private:
    QUuid itemID_;
};

// The item id of a drag of a drawer item from this process, if that is what the data is.
std::optional<QUuid> draggedItemID(const QMimeData& data);

// A drag of the item out of a drawer view: a file or link address as a URI
// list (an unreadable link as "about:blank"), a text as UTF-8 text, and the
// in-app item type for drawer views of this process.
std::unique_ptr<PocketItemMimeData> dragMimeData(const PocketItem& item);

}  // namespace tavlo::pocket
