#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"
#include "support/ApplicationsTree.h"
#include "support/FileSizeLimit.h"
#include "support/ScreenshotFolder.h"
#include "support/TemporaryEnvironment.h"
#include "vude/PinnedApplicationList.h"
#include "vude/ZiboVudeApplicationSettings.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::vude {
namespace {

using tavlo::test::ApplicationsTree;
using tavlo::test::FileSizeLimit;
using tavlo::test::TemporaryEnvironment;

const QString kChooseApplication = QStringLiteral("Bir uygulama (.desktop) seçmelisin.");

struct ApplicationsFixture : ::testing::Test {
    ApplicationsFixture() {
        editor = ApplicationsTree::write(tree.systemFolder() + "/org.gnome.TextEditor.desktop",
                                         ApplicationsTree::entry("Text Editor", "Name[tr]=Metin Düzenleyici\n"));
        files = ApplicationsTree::write(tree.systemFolder() + "/org.gnome.Nautilus.desktop",
                                        ApplicationsTree::entry("Files", "Name[tr]=Dosyalar\n"));
        loose = ApplicationsTree::write(environment.path() + "/elsewhere/tool.desktop",
                                        "[Desktop Entry]\nType=Application\nExec=true\n");
        environment.set("LC_ALL", "tr_TR.UTF-8");
        environment.set("LANGUAGE", "tr");
    }

    std::unique_ptr<ZiboVudeApplications> make() {
        return std::make_unique<ZiboVudeApplications>(*preferences, workspace,
                                                      platform::ApplicationFolders::fromEnvironment());
    }
    QStringList ids() const {
        QStringList list;
        for (const auto& application : store->applications()) list << application.id;
        return list;
    }

    TemporaryEnvironment environment;
    ApplicationsTree tree{environment};
    QString editor, files, loose;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryWorkspace workspace;
    std::unique_ptr<ZiboVudeApplications> store = make();
};

TEST_F(ApplicationsFixture, AnEntryIsPinnedOnceUnderItsDesktopFileIdWithItsLocalizedName) {
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(editor)));
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(editor)));
    ASSERT_EQ(store->applications().size(), 1);
    const ZiboVudeApplication pinned = store->applications().first();
    EXPECT_EQ(pinned, (ZiboVudeApplication{"org.gnome.TextEditor.desktop", editor, "Metin Düzenleyici",
                                           QStringLiteral("org.gnome.TextEditor.desktop")}));

    // A copy of the same id in the user's folder counts as the same application.
    const QString copy = ApplicationsTree::write(tree.userFolder() + "/org.gnome.TextEditor.desktop",
                                                 ApplicationsTree::entry("Editor Copy"));
    EXPECT_TRUE(store->contains(QUrl::fromLocalFile(copy)));
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(copy)));
    EXPECT_EQ(store->applications().size(), 1);

    // An entry outside the applications folders is pinned by its path, without a bundle id,
    // and named after its file when it has no name.
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(environment.path() + "/elsewhere/../elsewhere/tool.desktop")));
    EXPECT_EQ(store->applications().last(), (ZiboVudeApplication{loose, loose, "tool", std::nullopt}));
    const QJsonArray stored = QJsonDocument::fromJson(*preferences->bytes(ZiboVudeApplications::key.name)).array();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_FALSE(stored.at(1).toObject().contains(QStringLiteral("bundleID")));

    // The list survives a restart in its order.
    store = make();
    EXPECT_EQ(ids(), (QStringList{"org.gnome.TextEditor.desktop", loose}));
}

TEST_F(ApplicationsFixture, OnlyExistingDesktopEntriesArePinned) {
    const QString upper =
        ApplicationsTree::write(environment.path() + "/Loud.DESKTOP", ApplicationsTree::entry("Loud"));
    const QString text = ApplicationsTree::write(environment.path() + "/notes.txt", "x");
    for (const QUrl& url : {QUrl::fromLocalFile(environment.path()), QUrl::fromLocalFile(text),
                            QUrl::fromLocalFile(environment.path() + "/missing.desktop"),
                            QUrl(QStringLiteral("https://example.org/a.desktop"))}) {
        EXPECT_FALSE(store->add(url)) << url.toString().toStdString();
        EXPECT_EQ(store->error(), kChooseApplication);
    }
    EXPECT_TRUE(store->applications().isEmpty());
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(upper)));
    EXPECT_EQ(store->error(), QString());  // a successful save clears it
}

TEST_F(ApplicationsFixture, MovingAndRemovingKeepTheOrderAndIgnoreWhatIsNotThere) {
    store->add(QUrl::fromLocalFile(editor));
    store->add(QUrl::fromLocalFile(files));
    store->add(QUrl::fromLocalFile(loose));
    store->move(QStringLiteral("org.gnome.Nautilus.desktop"), -1);
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop", "org.gnome.TextEditor.desktop", loose}));
    store->move(QStringLiteral("org.gnome.Nautilus.desktop"), -1);
    store->move(loose, 1);
    store->move(QStringLiteral("nothing"), 1);
    store->remove(QStringLiteral("nothing"));
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop", "org.gnome.TextEditor.desktop", loose}));
    store->remove(QStringLiteral("org.gnome.TextEditor.desktop"));
    store = make();
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop", loose}));
}

TEST_F(ApplicationsFixture, AnUnreadableListIsKeptAndNothingOverwritesIt) {
    preferences->set(ZiboVudeApplications::key.name, QByteArray("[{\"id\": 3}]"));
    store = make();
    EXPECT_TRUE(store->applications().isEmpty());
    EXPECT_EQ(store->error(), QStringLiteral("Vude uygulamaları okunamadı. Kayıt korunuyor."));
    EXPECT_FALSE(store->add(QUrl::fromLocalFile(editor)));
    store->remove(QStringLiteral("x"));
    EXPECT_EQ(preferences->bytes(ZiboVudeApplications::key.name), QByteArray("[{\"id\": 3}]"));
    EXPECT_TRUE(store->applications().isEmpty());
}

// A full disk fails the preferences file's write as a lowered file size limit does.
TEST_F(ApplicationsFixture, AListThePreferencesFileCannotTakeIsReportedAndNotShown) {
    store.reset();
    preferences = std::make_unique<core::Preferences>(environment.path() + "/config/preferences.json");
    store = make();
    ASSERT_TRUE(store->add(QUrl::fromLocalFile(editor)));
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(store->add(QUrl::fromLocalFile(files)));
        store->remove(QStringLiteral("org.gnome.TextEditor.desktop"));
    }
    EXPECT_EQ(store->error(), QStringLiteral("Vude uygulamaları kaydedilemedi."));
    EXPECT_EQ(ids(), QStringList{"org.gnome.TextEditor.desktop"});
    EXPECT_EQ(make()->applications(), store->applications());

    // A later save that the file takes clears the error.
    EXPECT_TRUE(store->add(QUrl::fromLocalFile(files)));
    EXPECT_EQ(store->error(), QString());
    EXPECT_EQ(make()->applications(), store->applications());
}

TEST_F(ApplicationsFixture, OpeningGoesThroughTheLaunchersOpenerAndFollowsTheInstalledEntry) {
    store->add(QUrl::fromLocalFile(editor));
    store->add(QUrl::fromLocalFile(loose));
    // The entry moved to the user's folder: its id finds it there.
    QFile::remove(editor);
    const QString moved = ApplicationsTree::write(tree.userFolder() + "/org.gnome.TextEditor.desktop",
                                                  ApplicationsTree::entry("Text Editor"));
    store->open(store->applications().at(0));
    QFile::remove(loose);
    store->open(store->applications().at(1));
    ASSERT_EQ(workspace.pendingOpens.size(), 2);
    EXPECT_EQ(workspace.pendingOpens.at(0).desktopFilePath, moved);
    EXPECT_EQ(workspace.pendingOpens.at(1).desktopFilePath, loose);
    workspace.answerOpens(false);
    EXPECT_EQ(store->error(), QStringLiteral("tool açılamadı. Uygulamanın konumunu kontrol et."));
}

TEST_F(ApplicationsFixture, TheIconIsTheInstalledEntrysAndNullWhenTheDesktopHasNone) {
    store->add(QUrl::fromLocalFile(editor));
    EXPECT_TRUE(store->icon(store->applications().at(0)).isNull());
    // The entry moved to the user's folder: the icon is the one it names there.
    QFile::remove(editor);
    const QString moved = ApplicationsTree::write(tree.userFolder() + "/org.gnome.TextEditor.desktop",
                                                  ApplicationsTree::entry("Text Editor"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    workspace.applicationIcons.insert(moved, QIcon(red));
    const QIcon icon = store->icon(store->applications().at(0));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(ApplicationsFixture, ApplicationsPinnedInTheDrawersMoveIntoTheVude) {
    core::FakeClock clock;
    pocket::NoPocketLibrary library;
    pocket::PocketStore drawers({environment.dataDir() + "/pocket.json",
                                 std::nullopt,
                                 *preferences,
                                 clock,
                                 clock,
                                 platform::ApplicationFolders::fromEnvironment(),
                                 library,
                                 {}});
    const QString note = ApplicationsTree::write(environment.path() + "/note.txt", "x");
    drawers.add({QUrl::fromLocalFile(files), QUrl::fromLocalFile(note)});
    drawers.add(QStringLiteral("https://example.org"), pocket::kInboxDrawerID);
    // Each update replaces the store's list: walk a copy.
    const QList<pocket::PocketItem> added = drawers.items();
    for (const pocket::PocketItem& item : added) drawers.update(item, std::nullopt, true);

    store->migratePinnedApplications(drawers);
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop"}));
    for (const pocket::PocketItem& item : drawers.items()) {
        const bool application = item.applicationID == QStringLiteral("org.gnome.Nautilus.desktop");
        EXPECT_EQ(item.isPinned(), !application) << item.value.toStdString();
    }
}

QImage renderAt(QWidget& widget, qreal scale) {
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

PinnedApplicationView* listOf(ZiboVudeApplicationSettings& section) {
    return section.findChild<PinnedApplicationView*>();
}

TEST_F(ApplicationsFixture, TheSettingsSectionListsRowsWithTheirButtonsAndTheError) {
    ZiboVudeApplicationSettings empty(*store);
    empty.resize(560, empty.sizeHint().height());
    auto* emptyText = empty.findChild<QLabel*>(QStringLiteral("emptyApplications"));
    ASSERT_NE(emptyText, nullptr);
    EXPECT_FALSE(emptyText->isHidden());
    EXPECT_TRUE(listOf(empty)->isHidden());

    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(0x3a, 0x7b, 0xd5));
    workspace.applicationIcons.insert(editor, QIcon(QPixmap::fromImage(icon)));
    store->add(QUrl::fromLocalFile(editor));
    store->add(QUrl::fromLocalFile(files));
    store->add(QUrl::fromLocalFile(environment.path() + "/missing.desktop"));
    ZiboVudeApplicationSettings section(*store);
    section.show();

    PinnedApplicationView* list = listOf(section);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->height() > 0; }, 20'000));
    section.resize(560, section.sizeHint().height());
    EXPECT_TRUE(section.findChild<QLabel*>(QStringLiteral("emptyApplications"))->isHidden());
    ASSERT_EQ(list->model()->rowCount(), 2);
    const auto row = [&](int at) { return list->model()->index(at, 0); };
    EXPECT_EQ(row(0).data().toString(), QStringLiteral("Metin Düzenleyici"));
    EXPECT_FALSE(
        PinnedApplicationDelegate::canDo(row(0), PinnedApplicationAction::earlier));  // the first moves no earlier
    EXPECT_TRUE(PinnedApplicationDelegate::canDo(row(0), PinnedApplicationAction::later));
    EXPECT_FALSE(PinnedApplicationDelegate::canDo(row(1), PinnedApplicationAction::later));  // the last no later
    const QRect remove = list->buttonRect(row(0), PinnedApplicationAction::remove);
    QHelpEvent tip(QEvent::ToolTip, remove.center(), list->viewport()->mapToGlobal(remove.center()));
    QCoreApplication::sendEvent(list->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Vude’den kaldır"));
    QToolTip::hideText();
    auto* error = section.findChild<QLabel*>(QStringLiteral("applicationsError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), kChooseApplication);

    for (qreal scale : {1.0, 2.0}) {
        const QImage picture = renderAt(section, scale);
        picture.save(QDir(tavlo::test::screenshotFolder())
                         .filePath(QStringLiteral("vude-applications-settings@%1x.png").arg(int(scale))));
        // The first row's icon stands 14 + 2 points in, inside the row's 10-point top padding.
        const QPoint inIcon =
            list->viewport()->mapTo(&section, list->visualRect(row(0)).topLeft() + QPoint(14 + 14, 10 + 14));
        EXPECT_EQ(picture.pixelColor(inIcon * scale), QColor(0x3a, 0x7b, 0xd5)) << scale;
        // The error is written in red.
        const QRect errorArea(error->mapTo(&section, QPoint(0, 0)) * scale, error->size() * scale);
        bool red = false;
        for (int y = errorArea.top(); y < errorArea.bottom() && !red; ++y) {
            for (int x = errorArea.left(); x < errorArea.right() && !red; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                red = pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
            }
        }
        EXPECT_TRUE(red) << scale;
    }

    // The row's own remove button unpins its application; the other row stays.
    const QPersistentModelIndex files = row(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, remove.center());
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop"}));
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(files.row(), 0);
    // A disabled button does nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->buttonRect(row(0), PinnedApplicationAction::earlier).center());
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop"}));
}

// "Uygulama ekle" opens the file dialog; the entry chosen in it is pinned.
TEST_F(ApplicationsFixture, TheEntryChosenInTheFileDialogIsPinned) {
    ZiboVudeApplicationSettings section(*store);
    section.show();
    section.findChild<QPushButton*>(QStringLiteral("addApplication"))->click();
    // The dialog deletes itself once closed.
    QPointer<QFileDialog> dialog = section.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 20'000));
    // Typed into the dialog's name field, as a user chooses there, and confirmed with Return.
    dialog->setDirectory(tree.systemFolder());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("org.gnome.TextEditor.desktop"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 20'000));
    EXPECT_EQ(ids(), QStringList{"org.gnome.TextEditor.desktop"});
    EXPECT_EQ(store->error(), QString());
}

// Pinning, renaming or moving one application touches no other row, and the
// keyboard chooses a row, moves it and unpins it.
TEST_F(ApplicationsFixture, PinnedApplicationsChangeRowByRowAndTheKeyboardMovesAndUnpinsOne) {
    store->add(QUrl::fromLocalFile(editor));
    store->add(QUrl::fromLocalFile(files));
    ZiboVudeApplicationSettings section(*store);
    section.resize(560, section.sizeHint().height());
    section.show();
    PinnedApplicationView* list = listOf(section);
    ASSERT_NE(list, nullptr);
    const QPersistentModelIndex editorRow = list->model()->index(0, 0), filesRow = list->model()->index(1, 0);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);

    const QString third = ApplicationsTree::write(tree.systemFolder() + "/org.gnome.Calculator.desktop",
                                                  ApplicationsTree::entry("Calculator"));
    ASSERT_TRUE(store->add(QUrl::fromLocalFile(third)));
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(editorRow.row(), 0);
    EXPECT_EQ(filesRow.row(), 1);
    EXPECT_EQ(changed.count(), 0);
    // A move takes out and puts in again one of the two rows it swaps; the rest stay.
    const QPersistentModelIndex calculatorRow = list->model()->index(2, 0);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), QModelIndex(filesRow));
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ids(), (QStringList{"org.gnome.Nautilus.desktop", "org.gnome.TextEditor.desktop",
                                  "org.gnome.Calculator.desktop"}));
    EXPECT_EQ(list->currentIndex().row(), 0);  // the keyboard stays with the moved row
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("Dosyalar"));
    EXPECT_EQ(editorRow.row(), 1);
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);  // the first moves no earlier
    EXPECT_EQ(ids().first(), QStringLiteral("org.gnome.Nautilus.desktop"));
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ids(), (QStringList{"org.gnome.TextEditor.desktop", "org.gnome.Nautilus.desktop",
                                  "org.gnome.Calculator.desktop"}));
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(ids(), (QStringList{"org.gnome.TextEditor.desktop", "org.gnome.Calculator.desktop"}));
    EXPECT_EQ(calculatorRow.row(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(resets.count(), 0);
}

}  // namespace
}  // namespace tavlo::vude
