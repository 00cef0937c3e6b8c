#include "pocket/PocketClipboard.h"

#include <QStringList>

namespace tavlo::pocket {

platform::ClipboardContent clipboardContent(const QList<PocketItem>& items) {
    platform::ClipboardContent content;
    QStringList texts;
    for (const PocketItem& item : items) {
        switch (item.kind) {
            case PocketItem::Kind::File:
                content.urls.append(QUrl::fromLocalFile(item.value));
                break;
            case PocketItem::Kind::Url: {
                const QUrl url(item.value, QUrl::StrictMode);
                if (url.isValid()) content.urls.append(url);
                texts.append(item.value);
                break;
            }
            case PocketItem::Kind::Text:
                texts.append(item.value);
                break;
        }
    }
    if (!texts.isEmpty()) content.text = texts.join(u'\n');
    return content;
}

}  // namespace tavlo::pocket
