#include "meetings/MeetingListModel.h"

#include <QLocale>
#include <algorithm>

#include "meetings/MeetingSubtitle.h"
#include "server/MokuNotes.h"

namespace tavlo::meetings {
namespace {

const QString kMeetingNoteKind = QStringLiteral("meeting");

bool sameNotes(const QList<server::MokuNote>& a, const QList<server::MokuNote>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const server::MokuNote& x, const server::MokuNote& y) { return x.id == y.id; });
}

}  // namespace

MeetingListModel::MeetingListModel(server::MokuNotes& notes, QObject* parent)
    : QAbstractListModel(parent), notes_(notes), shown_(filtered()) {}

void MeetingListModel::setSearch(const QString& text) {
    if (search_ == text) return;
    search_ = text;
    refresh();
}

void MeetingListModel::refresh() {
    QList<server::MokuNote> next = filtered();
    if (next == shown_) return;
    if (!sameNotes(next, shown_)) {
        beginResetModel();
        shown_ = std::move(next);
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < next.size(); ++row) {
        if (next.at(row) == shown_.at(row)) continue;
        shown_[row] = next.at(row);
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

QList<server::MokuNote> MeetingListModel::filtered() const {
    const QLocale locale;
    const QString needle = locale.toLower(search_);
    QList<server::MokuNote> kept;
    for (const auto& note : notes_.notes()) {
        if (note.kind != kMeetingNoteKind) continue;
        if (!search_.isEmpty() && !locale.toLower(note.title).contains(needle) &&
            !locale.toLower(note.content).contains(needle)) {
            continue;
        }
        kept.append(note);
    }
    return kept;
}

int MeetingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant MeetingListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_.size()) return {};
    const server::MokuNote& note = shown_.at(index.row());
    switch (role) {
        case IdRole:
            return note.id;
        case Qt::DisplayRole:
        case TitleRole:
            return note.title;
        case SubtitleRole:
            return meetingSubtitle(note);
        case Qt::AccessibleTextRole:
            return QStringLiteral("%1, %2").arg(note.title, meetingSubtitle(note));
        default:
            return {};
    }
}

}  // namespace tavlo::meetings
