#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/OpeningListView.h"

namespace tavlo::ui {
namespace {

// A desktop style whose lists activate a row on its single click, as some do; Fusion waits for the double click.
class SingleClickStyle : public QProxyStyle {
public:
    SingleClickStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_ItemView_ActivateItemOnSingleClick) return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

QPoint centreOfRow(OpeningListView& list, int row) {
    return list.visualRect(list.model()->index(row, 0)).center();
}

// Each way a user opens a row opens it once, with the mouse, the keyboard or a screen reader's press, whichever the
// style's habit for single clicks.
TEST(OpeningListViewTest, EachWayOfOpeningARowOpensItOnce) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    SingleClickStyle singleClick;
    const struct {
        const char* style;
        QStyle* used;
    } styles[] = {{"double-click activation", fusion.get()}, {"single-click activation", &singleClick}};
    const struct {
        const char* way;
        std::function<void(OpeningListView&)> open;
    } ways[] = {
        {"click",
         [](OpeningListView& list) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOfRow(list, 1)); }},
        {"double click",
         [](OpeningListView& list) {
             // As the window system sends it: the second press comes as the double click.
             const QPoint row = centreOfRow(list, 1);
             QTest::mousePress(list.viewport(), Qt::LeftButton, {}, row);
             QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, row);
             QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
             QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, row);
         }},
        {"Return",
         [](OpeningListView& list) {
             list.setCurrentIndex(list.model()->index(1, 0));
             QTest::keyClick(&list, Qt::Key_Return);
         }},
        {"keypad Enter",
         [](OpeningListView& list) {
             list.setCurrentIndex(list.model()->index(1, 0));
             QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
         }},
        {"screen reader's press",
         [](OpeningListView& list) {
             QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&list)->child(1);
             ASSERT_NE(row, nullptr);
             ASSERT_NE(row->actionInterface(), nullptr);
             row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }},
    };
    for (const auto& style : styles) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.way) + ", " + style.style);
            QStringListModel rows({QStringLiteral("Notlar"), QStringLiteral("Adres"), QStringLiteral("Plan")});
            OpeningListView list;
            list.setStyle(style.used);
            list.setModel(&rows);
            list.resize(200, 120);
            list.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, 20'000));
            QSignalSpy opened(&list, &OpeningListView::opened);
            QSignalSpy activated(&list, &QAbstractItemView::activated);
            way.open(list);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first().first().toModelIndex().data().toString(), QStringLiteral("Adres"));
            EXPECT_EQ(activated.size(), 1) << "an opening that is not the view's activation";
        }
    }
}

}  // namespace
}  // namespace tavlo::ui
