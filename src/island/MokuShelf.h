#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include "core/PreferenceKey.h"

namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::island {

// A file or folder parked on the shelf, referred to where it is.
struct MokuShelfItem {
    QUrl url;

    QString id() const { return url.path(); }
    QString name() const { return url.fileName(); }
    bool operator==(const MokuShelfItem&) const = default;
};

// The short list of files the user parks for later, newest first, kept
// as paths. Nothing here moves or changes the files.
// Main thread only.
class MokuShelf : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<MokuShelfItem> items READ items NOTIFY itemsChanged)

public:
    static constexpr int maxItems = 40;
    static inline const core::PreferenceKey<QStringList> storageKey{QStringLiteral("mokuNotchShelf"), {}};
    static inline const QString drawerID = QStringLiteral("inbox");

    static MokuShelf& shared();

    // Loads the stored paths whose files still exist; nothing is written back.
    MokuShelf(core::Preferences& preferences, pocket::PocketStore& pocket, QObject* parent = nullptr);

    const QList<MokuShelfItem>& items() const { return items_; }

    // Parks the file URLs not on the shelf yet at the front, in the given
    // order; returns how many were accepted, counting those the cap then cut.
    int add(const QList<QUrl>& urls);
    void remove(const MokuShelfItem& item);
    void clear();
    // Hands the items to the drawer "inbox"; returns how many the drawer store added.
    int saveToPocket(const QList<MokuShelfItem>& items);

signals:
    void itemsChanged();

private:
    void save();

    core::Preferences& preferences_;
    pocket::PocketStore& pocket_;
    QList<MokuShelfItem> items_;
};

}  // namespace tavlo::island
