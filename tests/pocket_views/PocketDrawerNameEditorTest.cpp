#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "pocket/views/PocketDrawerNameEditor.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"

namespace tavlo::pocket::views {
namespace {

struct EditorFixture : ::testing::Test {
    int saves = 0;
    int cancels = 0;
    PocketDrawerNameEditor editor{QStringLiteral("Yeni çekmece"), QStringLiteral("Faturalar"), [this] { ++saves; },
                                  [this] { ++cancels; }};
    QLineEdit* field() { return editor.findChild<QLineEdit*>(QStringLiteral("nameField")); }

    void showAndSettle() {
        editor.resize(420, editor.sizeHint().height());
        editor.show();
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, 20'000));
        QCoreApplication::processEvents();
    }
};

TEST_F(EditorFixture, TheFieldHasTheKeyboardOnceShown) {
    showAndSettle();
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("Klasör adı"));
    EXPECT_EQ(field()->accessibleName(), QStringLiteral("Klasör adı"));
    EXPECT_EQ(editor.name(), QStringLiteral("Faturalar"));
}

TEST_F(EditorFixture, ReturnSavesEvenAnEmptyNameAndEscapeCancels) {
    showAndSettle();
    field()->clear();
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(cancels, 0);
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(EditorFixture, TheButtonsSaveAndCancel) {
    showAndSettle();
    QTest::mouseClick(editor.findChild<QAbstractButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QAbstractButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(EditorFixture, TypingReportsTheName) {
    showAndSettle();
    QString reported;
    QObject::connect(&editor, &PocketDrawerNameEditor::nameEdited, [&](const QString& name) { reported = name; });
    field()->clear();
    QTest::keyClicks(field(), QStringLiteral("Fatura 2"));
    EXPECT_EQ(reported, QStringLiteral("Fatura 2"));
    // Set by a screen reader or dictation (SetTextContents), the name is reported as a typed one.
    test::setTextAsScreenReader(*field(), QStringLiteral("Sözleşmeler"));
    EXPECT_EQ(reported, QStringLiteral("Sözleşmeler"));
    test::saveScreenshot(editor, QStringLiteral("pocket-name-editor"));
}

}  // namespace
}  // namespace tavlo::pocket::views
