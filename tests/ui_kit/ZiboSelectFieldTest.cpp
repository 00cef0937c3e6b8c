#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "KitFixture.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::ui::kit {
namespace {

using ui::kit::test::KitAppearance;
using vude::ColorScheme;

const QList<SelectOption> kThemes = {{QStringLiteral("system"), QStringLiteral("Sisteme göre")},
                                     {QStringLiteral("light"), QStringLiteral("Açık")},
                                     {QStringLiteral("dark"), QStringLiteral("Koyu")}};

QStringList checkedRows(const ZiboSelectField& field) {
    QStringList checked;
    for (QAbstractButton* row : field.popup()->rows())
        if (row->property("checkMark").toBool()) checked << row->text();
    return checked;
}

TEST(ZiboSelectFieldTest, ShowsTheChoiceTheDisplayTitleOrTheTitle) {
    KitAppearance look;
    struct Case {
        const char* name;
        QString selection;
        QList<SelectOption> options;
        std::optional<QString> displayTitle;
        QString shown;
        QString value;
    };
    const QList<SelectOption> twins = {{QStringLiteral("x"), QStringLiteral("Birinci")},
                                       {QStringLiteral("x"), QStringLiteral("İkinci")}};
    const Case cases[] = {
        {"chosen", QStringLiteral("dark"), kThemes, std::nullopt, QStringLiteral("Koyu"), QStringLiteral("Koyu")},
        {"unknown value", QStringLiteral("sepia"), kThemes, std::nullopt, QStringLiteral("Tema"), QString()},
        {"display title", QStringLiteral("dark"), kThemes, QStringLiteral("Seç"), QStringLiteral("Seç"),
         QStringLiteral("Koyu")},
        {"no options", QString(), {}, std::nullopt, QStringLiteral("Tema"), QString()},
        {"shared value", QStringLiteral("x"), twins, std::nullopt, QStringLiteral("Birinci"),
         QStringLiteral("Birinci")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZiboSelectField field(QStringLiteral("Tema"), c.selection, c.options, c.displayTitle);
        EXPECT_EQ(field.shownText(), c.shown);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&field);
        EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Tema"));
        EXPECT_EQ(access->text(QAccessible::Value), c.value);
    }
}

TEST(ZiboSelectFieldTest, PickingWritesTheValueClosesThePopupAndKeepsTheDisplayTitle) {
    KitAppearance look;
    QWidget host;
    auto* field = new ZiboSelectField(QStringLiteral("Tema"), QStringLiteral("system"), kThemes,
                                      QStringLiteral("Görünüm"), false, &host);
    host.show();
    QSignalSpy chosen(field, &ZiboSelectField::chosen);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->expanded());
    EXPECT_EQ(checkedRows(*field), QStringList{QStringLiteral("Sisteme göre")});
    QTest::mouseClick(field->popup()->rows().at(2), Qt::LeftButton);
    EXPECT_FALSE(field->expanded());
    EXPECT_EQ(field->selection(), QStringLiteral("dark"));
    EXPECT_EQ(field->shownText(), QStringLiteral("Görünüm"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("dark"));

    // The chosen option again: written again, and the popup closes.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(checkedRows(*field), QStringList{QStringLiteral("Koyu")});
    QTest::mouseClick(field->popup()->rows().at(2), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_FALSE(field->expanded());

    // A second click on the field closes an open popup.
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->expanded());
    field->click();
    EXPECT_FALSE(field->expanded());
}

TEST(ZiboSelectFieldTest, EscapeClosesThePopupWithoutWriting) {
    KitAppearance look;
    QWidget host;
    auto* field =
        new ZiboSelectField(QStringLiteral("Tema"), QStringLiteral("light"), kThemes, std::nullopt, false, &host);
    host.show();
    QSignalSpy chosen(field, &ZiboSelectField::chosen);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->expanded());
    QTest::keyClick(field->popup(), Qt::Key_Escape);
    EXPECT_FALSE(field->expanded());
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(field->selection(), QStringLiteral("light"));
}

TEST(ZiboSelectFieldTest, TwinValuesCheckBothRowsAndAnUnknownValueChecksNone) {
    KitAppearance look;
    QWidget host;
    auto* twins =
        new ZiboSelectField(QStringLiteral("T"), QStringLiteral("x"),
                            {{QStringLiteral("x"), QStringLiteral("A")}, {QStringLiteral("x"), QStringLiteral("B")}},
                            std::nullopt, false, &host);
    auto* unknown =
        new ZiboSelectField(QStringLiteral("T"), QStringLiteral("sepia"), kThemes, std::nullopt, false, &host);
    host.show();
    twins->click();
    EXPECT_EQ(checkedRows(*twins), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    twins->popup()->close();
    unknown->click();
    EXPECT_TRUE(checkedRows(*unknown).isEmpty());
    for (QAbstractButton* row : unknown->popup()->rows()) EXPECT_GE(row->sizeHint().width(), 180);
}

TEST(ZiboSelectFieldTest, TheCompactFieldIsTenLowerAndBothSchemesPaintTheField) {
    KitAppearance look;
    ZiboSelectField normal(QStringLiteral("Tema"), QStringLiteral("dark"), kThemes);
    ZiboSelectField compact(QStringLiteral("Tema"), QStringLiteral("dark"), kThemes, std::nullopt, true);
    EXPECT_EQ(normal.sizeHint().height() - compact.sizeHint().height(), 10);

    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(test::schemeName(scheme).toStdString());
        look.choose(scheme);
        const QColor base = themeColour(ThemeColour::base, scheme);
        QWidget page;
        page.resize(380, 230);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 20, 20, 20);
        auto* section = new SettingsSection(QStringLiteral("Tema"));
        auto* field = new ZiboSelectField(QStringLiteral("Vude görünümü"), QStringLiteral("dark"), kThemes);
        field->setFixedWidth(180);
        section->addWidget(new SettingsRow(QStringLiteral("circle.lefthalf.filled"), QStringLiteral("Vude görünümü"),
                                           QString(), field));
        column->addWidget(section);
        column->addStretch();
        page.show();
        page.layout()->activate();
        const QImage image = test::screenshot(page, QStringLiteral("select-field-") + test::schemeName(scheme), base);
        // Inside the field: the faint accent plate over the card over the window.
        const QPoint inside = field->mapTo(&page, QPoint(field->width() / 2, 3));
        const QColor card = test::blended(themeColour(ThemeColour::card, scheme), base);
        const QColor plate = test::blended(withOpacity(vude::ZiboVudeAppearance::accent(), 0.045), card);
        EXPECT_TRUE(test::near(test::pixel(image, inside), plate)) << test::pixel(image, inside).name().toStdString();

        field->click();
        ASSERT_TRUE(field->expanded());
        test::screenshot(*field->popup(), QStringLiteral("select-popup-") + test::schemeName(scheme), base);
        field->popup()->close();
    }
}

}  // namespace
}  // namespace tavlo::ui::kit
