#pragma once

#include <QString>

#include "pocket/PocketItem.h"
#include "server/MokuNote.h"

namespace tavlo::pocket::views {

// The kinds of rows the library lists hold; each list paints the ones it uses.
enum class RowKind {
    item,         // a drawer item
    note,         // an account note (its heading)
    noteContent,  // the text of an opened note
    endStrip,     // the clear strip that takes a dragged item to the end
    entry,        // an entry of a folder on disk
    group,        // a drawer's heading in the tree
    caption,      // a small heading or a message between rows
};

// One row: what it shows, by kind. Only the fields of its kind are used.
struct Row {
    RowKind kind = RowKind::item;
    PocketItem item;
    // Made without an id of its own: a new note's generated id would cost every item row.
    server::MokuNote note{QString(), QString()};
    QString path;       // entry: its path; group: the drawer id; note rows: the id of the group that lists them
    QString text;       // caption, group name
    bool flag = false;  // entry: a directory; group and note: opened
    int count = 0;      // group: items and notes

    static Row of(RowKind kind, QString path = {}, QString text = {}, bool flag = false) {
        Row row;
        row.kind = kind;
        row.path = std::move(path);
        row.text = std::move(text);
        row.flag = flag;
        return row;
    }
    static Row ofItem(PocketItem item, QString group = {}) {
        Row row = of(RowKind::item, std::move(group));
        row.item = std::move(item);
        return row;
    }
    static Row ofNote(server::MokuNote note, RowKind kind, QString group = {}, bool open = false) {
        Row row = of(kind, std::move(group), {}, open);
        row.note = std::move(note);
        return row;
    }
};

}  // namespace tavlo::pocket::views
