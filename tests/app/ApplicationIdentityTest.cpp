#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/ApplicationIdentity.h"
#include "core/QtTranslations.h"

TEST(ApplicationIdentityTest, DialogsAreTitledByTheProductAndSpeakTheInterfaceLanguage) {
    tavlo::app::setUpApplicationIdentity();
    EXPECT_EQ(QApplication::applicationDisplayName(), "Zibo");
    // The folders the program keeps its files in stay named after the program.
    EXPECT_EQ(QApplication::applicationName(), "tavlo");

    // The test program's interface language is Turkish: so are Qt's own buttons.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("İptal"));
    tavlo::core::useQtTranslations("en");
}
