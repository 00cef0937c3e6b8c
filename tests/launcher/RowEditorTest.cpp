#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "LauncherFixture.h"
#include "launcher/views/AppPicker.h"
#include "launcher/views/OpenPanel.h"
#include "launcher/views/RowEditor.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"

namespace tavlo::launcher::views {
namespace {

// Answers each chooser with what the test put in, and records what it was asked.
class ScriptedOpenPanel : public OpenPanel {
public:
    QList<QUrl> runModal(const OpenPanelRequest& request) override {
        requests.append(request);
        auxiliaryWhileShown = drawer ? drawer->auxiliaryPresented() : false;
        return answers.isEmpty() ? QList<QUrl>{} : answers.takeFirst();
    }
    void open(const OpenPanelRequest& request, std::function<void(QList<QUrl>)> done) override {
        requests.append(request);
        pending = std::move(done);
    }

    QList<QList<QUrl>> answers;
    QList<OpenPanelRequest> requests;
    std::function<void(QList<QUrl>)> pending;
    ChooserHost* drawer = nullptr;
    bool auxiliaryWhileShown = false;
};

class RecordingChooserHost : public ChooserHost {
public:
    bool auxiliaryPresented() const override { return auxiliary; }
    void setAuxiliaryPresented(bool presented) override { auxiliary = presented; }
    void activateApplication() override { ++activations; }

    bool auxiliary = false;
    int activations = 0;
};

class RowEditorTest : public ::testing::Test {
protected:
    RowEditorTest() {
        calculator = launcher.addApplication(QStringLiteral("org.example.Calculator"), QStringLiteral("Hesap"));
        store = launcher.makeStore();
        panel.drawer = &drawer;
    }

    RowEditor& edit(const Item& item, qsizetype at = 0) {
        QList<Item> items = store->items();
        items.insert(at, item);
        store->setItems(items);
        editor =
            std::make_unique<RowEditor>(*store, picker, ItemBinding::inStore(*store, item.id), [this] { ++deletes; });
        editor->resize(560, 200);
        editor->show();
        return *editor;
    }
    Item stored(const QUuid& id) const {
        for (const Item& item : store->items()) {
            if (item.id == id) return item;
        }
        return {};
    }

    test::LauncherFixture launcher;
    QString calculator;
    std::unique_ptr<Store> store;
    RecordingChooserHost drawer;
    ScriptedOpenPanel panel;
    AppPicker picker{panel, drawer};
    std::unique_ptr<RowEditor> editor;
    int deletes = 0;
};

TEST_F(RowEditorTest, ASeparatorShowsOnlyItsNameKindAndActions) {
    store->setItems({});
    RowEditor& row = edit(Item(QStringLiteral("Çizgi"), item_types::kSeparator));
    row.setExpanded(true);
    EXPECT_EQ(row.title(), QStringLiteral("Ayraç"));
    EXPECT_TRUE(row.subtitle().isEmpty());
    EXPECT_EQ(row.typeName(), QStringLiteral("Ayraç"));
    EXPECT_TRUE(row.bodyVisible());
    EXPECT_FALSE(row.locationVisible());
    EXPECT_FALSE(row.folderPicker()->isVisibleTo(&row));
    EXPECT_EQ(row.kindPicker()->currentText(), QStringLiteral("Ayraç"));
}

TEST_F(RowEditorTest, AnUnknownKindReadsAsSeparatorButKeepsItsLocationWithTheFileChooser) {
    RowEditor& row = edit(Item(QStringLiteral("Eski"), QStringLiteral("widget"), QStringLiteral("/tmp")));
    row.setExpanded(true);
    EXPECT_EQ(row.typeName(), QStringLiteral("Ayraç"));
    EXPECT_EQ(row.kindPicker()->currentIndex(), -1);
    EXPECT_TRUE(row.locationVisible());
    EXPECT_EQ(row.locationCaption()->text(), QStringLiteral("Konum"));
    ASSERT_TRUE(row.chooseButton()->isVisibleTo(&row));
    QTest::mouseClick(row.chooseButton(), Qt::LeftButton);
    ASSERT_EQ(panel.requests.size(), 1);
    EXPECT_FALSE(panel.requests.first().applicationsOnly);
    EXPECT_TRUE(panel.requests.first().canChooseFolders);
}

TEST_F(RowEditorTest, ChoosingAnApplicationNamesANewEntryAfterIt) {
    Item added(QStringLiteral("Yeni öğe"), item_types::kApp);
    RowEditor& row = edit(added);
    panel.answers = {{QUrl::fromLocalFile(calculator)}};
    row.chooseLocation();
    ASSERT_EQ(panel.requests.size(), 1);
    EXPECT_TRUE(panel.requests.first().applicationsOnly);
    EXPECT_EQ(panel.requests.first().message, QStringLiteral("Eklemek istediğin uygulamayı seç"));
    EXPECT_EQ(panel.requests.first().prompt, QStringLiteral("Seç"));
    EXPECT_EQ(stored(added.id).value, calculator);
    EXPECT_EQ(stored(added.id).name, QStringLiteral("Hesap"));  // the entry's Name, not its file name
    EXPECT_EQ(row.subtitle(), calculator);
    // The drawer stayed open while the chooser was up, and got its state back.
    EXPECT_TRUE(panel.auxiliaryWhileShown);
    EXPECT_FALSE(drawer.auxiliaryPresented());
    EXPECT_EQ(drawer.activations, 1);
}

TEST_F(RowEditorTest, ChoosingAFileKeepsANameTheUserTypedAndCancelChangesNothing) {
    Item file(QStringLiteral("Rapor"), item_types::kFile, QStringLiteral("/eski/yol"));
    RowEditor& row = edit(file);
    row.setExpanded(true);
    QTest::keyClicks(row.nameField(), QStringLiteral(" 2024"));
    EXPECT_EQ(stored(file.id).name, QStringLiteral("Rapor 2024"));
    EXPECT_EQ(row.title(), QStringLiteral("Rapor 2024"));

    panel.answers = {{}};
    row.chooseLocation();
    EXPECT_EQ(stored(file.id).value, QStringLiteral("/eski/yol"));
    panel.answers = {{QUrl::fromLocalFile(QStringLiteral("/belgeler/rapor.pdf"))}};
    row.chooseLocation();
    EXPECT_EQ(stored(file.id).value, QStringLiteral("/belgeler/rapor.pdf"));
    EXPECT_EQ(stored(file.id).name, QStringLiteral("Rapor 2024"));
}

// A screen reader or dictation sets the whole text without a key: the name and the address are stored all the same.
TEST_F(RowEditorTest, ANameAndAnAddressSetByAScreenReaderAreStored) {
    Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com"));
    RowEditor& row = edit(link);
    row.setExpanded(true);
    ::tavlo::test::setTextAsScreenReader(*row.nameField(), QStringLiteral("Oda"));
    ::tavlo::test::setTextAsScreenReader(*row.locationField(), QStringLiteral("https://oda.example"));
    EXPECT_EQ(stored(link.id).name, QStringLiteral("Oda"));
    EXPECT_EQ(stored(link.id).value, QStringLiteral("https://oda.example"));
    EXPECT_EQ(row.title(), QStringLiteral("Oda"));
}

TEST_F(RowEditorTest, ClearingTheLocationStoresEmptyTextAndHidesTheSubtitle) {
    Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com"));
    RowEditor& row = edit(link);
    row.setExpanded(true);
    EXPECT_EQ(row.locationCaption()->text(), QStringLiteral("Web adresi"));
    EXPECT_FALSE(row.chooseButton()->isVisibleTo(&row));
    row.locationField()->selectAll();
    QTest::keyClick(row.locationField(), Qt::Key_Backspace);
    EXPECT_EQ(stored(link.id).value, std::optional<QString>(QString()));
    EXPECT_TRUE(row.subtitle().isEmpty());
}

TEST_F(RowEditorTest, ABlankGroupShowsGeneralAndChoosingAFolderWritesItsName) {
    Item item(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://example.com"));
    item.group = QStringLiteral("  ");
    store->createShortcutFolder(QStringLiteral("İş"));
    RowEditor& row = edit(item);
    row.setExpanded(true);
    EXPECT_EQ(row.folderPicker()->currentData().toString(), QStringLiteral("Genel"));
    const int work = row.folderPicker()->findData(QStringLiteral("İş"));
    ASSERT_GE(work, 0);
    row.folderPicker()->activated(work);
    EXPECT_EQ(stored(item.id).group, QStringLiteral("İş"));
}

TEST_F(RowEditorTest, MovesStopAtTheEndsAndDoneCollapses) {
    store->setItems({});
    Item first(QStringLiteral("Bir"), item_types::kUrl, QStringLiteral("https://example.com/1"));
    RowEditor& only = edit(first);
    EXPECT_FALSE(only.canMoveUp());
    EXPECT_FALSE(only.canMoveDown());

    Item second(QStringLiteral("İki"), item_types::kUrl, QStringLiteral("https://example.com/2"));
    RowEditor& row = edit(second, 1);
    EXPECT_TRUE(row.canMoveUp());
    EXPECT_FALSE(row.canMoveDown());
    row.moveDown();
    EXPECT_EQ(store->items().at(1).id, second.id);
    row.moveUp();
    EXPECT_EQ(store->items().at(0).id, second.id);
    EXPECT_FALSE(row.canMoveUp());
    row.moveUp();
    EXPECT_EQ(store->items().at(0).id, second.id);

    row.setExpanded(true);
    QTest::mouseClick(row.doneButton(), Qt::LeftButton);
    EXPECT_FALSE(row.expanded());
    row.setExpanded(true);
    QTest::mouseClick(row.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(deletes, 1);
}

TEST_F(RowEditorTest, ALongNameOrLocationStaysOnOneLineWithoutWideningTheEditor) {
    const QString longText = QString(300, QChar('a')) + QStringLiteral(" son");
    RowEditor& row = edit(Item(longText, item_types::kUrl, QStringLiteral("https://example.com/") + longText));
    EXPECT_EQ(row.title(), longText);
    EXPECT_LT(row.minimumSizeHint().width(), 560);
}

TEST_F(RowEditorTest, ScreenshotOfAnOpenEditor) {
    Item app(QStringLiteral("Hesap Makinesi"), item_types::kApp, calculator);
    RowEditor& row = edit(app);
    row.setExpanded(true);
    row.resize(560, row.sizeHint().height());
    EXPECT_TRUE(tavlo::test::saveScreenshot(row, QStringLiteral("launcher-editor")));
    // The picture is of the open editor: every field of an application entry shows.
    EXPECT_TRUE(row.nameField()->isVisibleTo(&row));
    EXPECT_EQ(row.nameField()->text(), QStringLiteral("Hesap Makinesi"));
    EXPECT_EQ(row.kindPicker()->currentText(), QStringLiteral("Uygulama"));
    EXPECT_TRUE(row.folderPicker()->isVisibleTo(&row));
    EXPECT_TRUE(row.chooseButton()->isVisibleTo(&row));
    EXPECT_EQ(row.subtitle(), calculator);
}

TEST_F(RowEditorTest, PickersRestoreTheDrawersEarlierStateAndCancelGivesNothing) {
    drawer.setAuxiliaryPresented(true);
    EXPECT_TRUE(picker.pick(true).isEmpty());
    EXPECT_FALSE(picker.pickFile());
    EXPECT_TRUE(drawer.auxiliaryPresented());
    EXPECT_TRUE(panel.requests.at(0).allowsMultiple);
    EXPECT_FALSE(panel.requests.at(1).allowsMultiple);
    EXPECT_EQ(panel.requests.at(1).message, QStringLiteral("Eklemek istediğin dosya veya klasörü seç"));

    drawer.setAuxiliaryPresented(false);
    QList<QList<QUrl>> results;
    picker.choose(false, true, [&](QList<QUrl> chosen) {
        results.append(chosen);
        EXPECT_FALSE(drawer.auxiliaryPresented());  // put back before the completion runs
    });
    EXPECT_TRUE(drawer.auxiliaryPresented());
    EXPECT_TRUE(results.isEmpty());
    ASSERT_TRUE(panel.pending);
    panel.pending({});
    EXPECT_EQ(results, QList<QList<QUrl>>{{}});
    EXPECT_TRUE(panel.requests.last().canChooseFolders);
    EXPECT_TRUE(panel.requests.last().startFolder.isEmpty());
}

TEST(FileDialogOpenPanel, ApplicationsAreDesktopFilesInTheApplicationsFolder) {
    OpenPanelRequest applications{.allowsMultiple = true,
                                  .applicationsOnly = true,
                                  .startFolder = QDir::tempPath(),
                                  .message = QStringLiteral("m"),
                                  .prompt = QStringLiteral("Seç")};
    std::unique_ptr<QFileDialog> dialog(FileDialogOpenPanel::createDialog(applications));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_TRUE(dialog->nameFilters().first().contains(QStringLiteral("*.desktop")));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::tempPath());
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Seç"));
    std::unique_ptr<QFileDialog> single(FileDialogOpenPanel::createDialog({.canChooseFolders = true}));
    EXPECT_EQ(single->fileMode(), QFileDialog::ExistingFile);
}

}  // namespace
}  // namespace tavlo::launcher::views
