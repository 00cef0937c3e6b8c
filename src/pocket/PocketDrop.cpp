#include "pocket/PocketDrop.h"

#include <algorithm>

#include "core/Uuid.h"

namespace tavlo::pocket {
namespace {

QUrl itemUrl(const PocketItem& item) {
    if (item.kind == PocketItem::Kind::File) return QUrl::fromLocalFile(item.value);
    const QUrl url(item.value, QUrl::StrictMode);
    return url.isValid() ? url : QUrl(QStringLiteral("about:blank"));
}

void putExternal(QMimeData& data, const PocketItem& item) {
    if (item.kind == PocketItem::Kind::Text) {
        data.setData(QString::fromLatin1(kUtf8TextType), item.value.toUtf8());
        data.setText(item.value);
    } else {
        data.setUrls({itemUrl(item)});
    }
}

}  // namespace

std::optional<PocketDrop> PocketDrop::read(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty() && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isValid(); })) {
        return PocketDrop{urls};
    }
    const QString text = data.text();
    if (!text.trimmed().isEmpty()) return PocketDrop{text};
    return std::nullopt;
}

PocketItemMimeData::PocketItemMimeData(const QUuid& itemID) : itemID_(itemID) {
    setData(QString::fromLatin1(kPocketItemType), core::uuidText(itemID).toUtf8());
}

std::optional<QUuid> draggedItemID(const QMimeData& data) {
    const auto* own = qobject_cast<const PocketItemMimeData*>(&data);
    if (!own) return std::nullopt;
    return core::parseUuid(QString::fromUtf8(own->data(QString::fromLatin1(kPocketItemType))));
}

std::unique_ptr<PocketItemMimeData> dragMimeData(const PocketItem& item) {
    auto data = std::make_unique<PocketItemMimeData>(item.id);
    putExternal(*data, item);
    return data;
}

}  // namespace tavlo::pocket
