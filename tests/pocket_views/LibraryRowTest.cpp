#include <gtest/gtest.h>

// Only the row type: a list that holds rows needs neither the list view nor the sidebar tree.
#include "pocket/views/LibraryRow.h"

namespace tavlo::pocket::views {
namespace {

TEST(LibraryRowTest, EachFactoryFillsOnlyTheFieldsOfItsKind) {
    const PocketItem item = PocketItem::made(PocketItem::Kind::Text, QStringLiteral("not"), {});
    const server::MokuNote note(QStringLiteral("n1"), QStringLiteral("Başlık"));
    struct Case {
        const char* name;
        Row row;
        RowKind kind;
        QString path;
        QString text;
        bool flag;
        QUuid itemID;
        QString noteID;
    };
    const Case cases[] = {
        {"group heading",
         Row::of(RowKind::group, "d1", "Belgeler", true),
         RowKind::group,
         "d1",
         "Belgeler",
         true,
         {},
         {}},
        {"caption", Row::of(RowKind::caption, {}, "Klasör boş"), RowKind::caption, {}, "Klasör boş", false, {}, {}},
        {"item in a group", Row::ofItem(item, "d1"), RowKind::item, "d1", {}, false, item.id, {}},
        {"opened note", Row::ofNote(note, RowKind::note, "d2", true), RowKind::note, "d2", {}, true, {}, "n1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.row.kind, c.kind);
        EXPECT_EQ(c.row.path, c.path);
        EXPECT_EQ(c.row.text, c.text);
        EXPECT_EQ(c.row.flag, c.flag);
        EXPECT_EQ(c.row.item.id, c.itemID);
        EXPECT_EQ(c.row.note.id, c.noteID);
        EXPECT_EQ(c.row.count, 0);
    }
}

}  // namespace
}  // namespace tavlo::pocket::views
