#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "KitFixture.h"
#include "platform/memory/MemoryCompositingWatch.h"
#include "support/ScreenshotFolder.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/WindowOutline.h"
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

// A wide field's list opens as wide as the field, whatever its labels ask; a narrow one as wide as its labels.
TEST(ZiboSelectFieldTest, TheListOpensAtLeastAsWideAsItsField) {
    KitAppearance look;
    for (const int width : {392, 120}) {
        SCOPED_TRACE(width);
        ZiboSelectField field(
            QStringLiteral("Cinsiyet"), QString(),
            {{QString(), QStringLiteral("Belirtmek istemiyorum")}, {QStringLiteral("x"), QStringLiteral("Diğer")}});
        field.setFixedWidth(width);
        field.show();
        field.click();
        ASSERT_TRUE(field.expanded());
        EXPECT_GE(field.popup()->width(), width);
        for (QAbstractButton* row : field.popup()->rows()) EXPECT_GE(row->width(), row->sizeHint().width());
        field.popup()->close();
    }
}

TEST(ZiboSelectFieldTest, TheCompactFieldIsTenLowerAndBothSchemesPaintTheField) {
    KitAppearance look;
    ZiboSelectField normal(QStringLiteral("Tema"), QStringLiteral("dark"), kThemes);
    ZiboSelectField compact(QStringLiteral("Tema"), QStringLiteral("dark"), kThemes, std::nullopt, true);
    EXPECT_EQ(normal.sizeHint().height() - compact.sizeHint().height(), 10);

    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(test::schemeName(scheme).toStdString());
        look.choose(scheme);
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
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
        const QColor card = test::blended(ui::roleColour(ui::ColourRole::card, scheme), base);
        const QColor plate = test::blended(withOpacity(vude::ZiboVudeAppearance::accent(), 0.045), card);
        EXPECT_TRUE(test::near(test::pixel(image, inside), plate)) << test::pixel(image, inside).name().toStdString();

        field->click();
        ASSERT_TRUE(field->expanded());
        test::screenshot(*field->popup(), QStringLiteral("select-popup-") + test::schemeName(scheme), base);
        field->popup()->close();
    }
}

// Without a compositing manager a translucent window shows black wherever it has no alpha: the popup is cut to its
// rounded plate and every pixel the cut leaves is painted opaque, at scale 1 and 2. A manager starting takes the cut
// away again.
TEST(ZiboSelectFieldTest, WithoutACompositorThePopupIsCutToItsPlateAndOpaqueInside) {
    KitAppearance look;
    platform::MemoryCompositingWatch compositing;
    useCompositingWatch(&compositing);
    ZiboSelectField field(QStringLiteral("Cinsiyet"), QStringLiteral("light"), kThemes);
    field.show();
    field.click();
    SelectPopup* popup = field.popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, 20'000));
    EXPECT_TRUE(popup->cutToShape());
    const QRegion shape = popup->mask();
    const QRect whole = popup->rect();
    EXPECT_TRUE(shape.contains(whole.center()));
    for (const QPoint corner : {whole.topLeft(), whole.topRight(), whole.bottomLeft(), whole.bottomRight()})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << ',' << corner.y();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image((QSizeF(popup->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        popup->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image.save(QDir(tavlo::test::screenshotFolder())
                       .filePath(ratio > 1 ? "select-popup-cut@2x.png" : "select-popup-cut.png"));
        int shown = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!shape.contains(QPoint(int(x / ratio), int(y / ratio)))) continue;
                ++shown;
                ASSERT_EQ(image.pixelColor(x, y).alpha(), 255) << "see-through at " << x << ',' << y << " @" << ratio;
            }
        EXPECT_GT(shown, image.width() * image.height() * 9 / 10);
    }

    compositing.set(true);
    EXPECT_FALSE(popup->cutToShape());
    EXPECT_TRUE(popup->mask().isEmpty());
    popup->close();
    useCompositingWatch(nullptr);
}

}  // namespace
}  // namespace tavlo::ui::kit
