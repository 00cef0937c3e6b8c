#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "support/ScreenshotFolder.h"
#include "ui/DestructiveQuestion.h"

namespace tavlo::ui {
namespace {

TEST(DestructiveQuestionTest, ReturnAndEscapeTakeTheSafeAnswerAndOnlyAChoiceDestroys) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QMessageBox box;
        box.setText(QStringLiteral("Silinsin mi?"));
        const DestructiveChoices choices = addDestructiveChoices(box, QStringLiteral("Sil"), QStringLiteral("Vazgeç"));
        box.open();
        // The key goes where a user's would: to the control that has the focus.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
        EXPECT_EQ(box.clickedButton(), choices.keep) << key;
        EXPECT_FALSE(box.isVisible()) << key;
    }
    QMessageBox box;
    const DestructiveChoices choices = addDestructiveChoices(box, QStringLiteral("Sil"), QStringLiteral("Vazgeç"));
    EXPECT_EQ(box.defaultButton(), choices.keep);
    EXPECT_EQ(box.escapeButton(), choices.keep);
    box.open();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage picture((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        box.render(&picture);
        picture.save(QDir(test::screenshotFolder())
                         .filePath(ratio > 1 ? "destructive-question@2x.png" : "destructive-question.png"));
    }
    choices.destroy->click();
    EXPECT_EQ(box.clickedButton(), choices.destroy);
}

}  // namespace
}  // namespace tavlo::ui
