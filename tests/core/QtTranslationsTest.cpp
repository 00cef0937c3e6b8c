#include <gtest/gtest.h>
#include <QCoreApplication>

#include "core/QtTranslations.h"

using tavlo::core::useQtTranslations;

namespace {

// Texts of Qt's own file chooser and message boxes, as Qt writes them.
QString fileChooserLabel() {
    return QCoreApplication::translate("QFileDialog", "Look in:");
}
QString cancelButton() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

}  // namespace

TEST(QtTranslationsTest, QtsOwnTextsFollowTheInterfaceLanguage) {
    ASSERT_TRUE(useQtTranslations("tr"));
    EXPECT_NE(fileChooserLabel(), "Look in:");
    EXPECT_EQ(cancelButton(), QString::fromUtf8("İptal"));

    // A new choice replaces the Turkish catalogue rather than sitting under it.
    ASSERT_TRUE(useQtTranslations("en"));
    EXPECT_EQ(fileChooserLabel(), "Look in:");
    EXPECT_EQ(cancelButton(), "Cancel");
}
