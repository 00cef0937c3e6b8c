#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "server/MokuNote.h"

namespace tavlo::server {
class MokuNotes;
}

namespace tavlo::meetings {

// The meeting notes the list shows, in the store's order (newest first),
// filtered by the search over title and content. A change of the store that
// leaves the shown notes as they were changes nothing; one that keeps the
// same notes in the same order only updates their rows.
class MeetingListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole };

    explicit MeetingListModel(server::MokuNotes& notes, QObject* parent = nullptr);

    const QList<server::MokuNote>& meetings() const { return shown_; }
    const QString& search() const { return search_; }
    void setSearch(const QString& text);
    // Reads the store again.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<server::MokuNote> filtered() const;

    server::MokuNotes& notes_;
    QString search_;
    QList<server::MokuNote> shown_;
};

}  // namespace tavlo::meetings
