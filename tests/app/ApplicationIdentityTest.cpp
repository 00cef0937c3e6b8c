#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "app/ApplicationIdentity.h"
#include "app/StartRefusal.h"
#include "core/QtTranslations.h"
#include "support/ScreenshotFolder.h"

TEST(ApplicationIdentityTest, DialogsAreTitledByTheProductAndSpeakTheInterfaceLanguage) {
    tavlo::app::setUpApplicationIdentity();
    // The folders the program keeps its files in stay named after the program.
    EXPECT_EQ(QApplication::applicationName(), "tavlo");

    // The test program's interface language is Turkish: so are Qt's own buttons.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("İptal"));
    // A dialog without a title of its own is shown to the desktop under the product's name.
    box.show();
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->title(), "Zibo");
    box.close();
    tavlo::core::useQtTranslations("en");
}

// A start that cannot make sure it is the only copy names the product, as every other dialog does.
TEST(ApplicationIdentityTest, TheStartRefusalNamesTheProduct) {
    tavlo::core::useQtTranslations("tr");
    QMessageBox* box = tavlo::app::startRefusal(QStringLiteral("instance.running is held"));
    box->show();
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Zibo açılamadı"));
    EXPECT_EQ(box->text(), QString::fromUtf8("Zibo açılamadı"));
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("Zibo")));
    for (const QString& text : {box->windowTitle(), box->text(), box->informativeText()})
        EXPECT_FALSE(text.contains(QStringLiteral("tavlo"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(box->detailedText(), QStringLiteral("instance.running is held"));
    for (const qreal ratio : {1.0, 2.0}) {
        QImage picture((QSizeF(box->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        box->render(&picture);
        EXPECT_TRUE(picture.save(
            QDir(tavlo::test::screenshotFolder()).filePath(ratio > 1 ? "start-refusal@2x.png" : "start-refusal.png")));
    }
    box->close();
    tavlo::core::useQtTranslations("en");
}
