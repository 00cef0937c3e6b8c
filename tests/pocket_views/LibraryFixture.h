#pragma once

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <QDir>
#include <QImage>

#include <stdexcept>

#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketFixture.h"
#include "pocket/views/RowList.h"
#include "server/MokuNotes.h"
#include "support/ScreenshotFolder.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::pocket::views {

// A drawer store without drawer folders, with its actions, an offline notes
// store and the vude's pinned applications, all over a temporary home and an
// in-memory desktop.
class LibraryFixture : public PocketFixture {
protected:
    platform::MemoryWorkspace workspace;
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    std::unique_ptr<PocketStore> store = makeUnmanagedStore();
    PocketActions actions{*store, {workspace, clipboard, thumbnails}};
    server::MokuNotes notes{[](QString, QString, std::optional<QJsonObject>) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("offline");
        co_return QByteArray();
    }};
    vude::ZiboVudeApplications applications{*preferences, workspace,
                                            platform::ApplicationFolders({environment.homeDir() + "/applications"})};

    static bool settles(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    QString addFile(const QString& name, const QString& drawerID = kInboxDrawerID) {
        store->add(QList<QUrl>{QUrl::fromLocalFile(outside(name))}, drawerID);
        return store->items().last().value;
    }
    PocketItem itemNamed(const QString& title) const {
        for (const PocketItem& item : store->items()) {
            if (item.title() == title) return item;
        }
        throw std::runtime_error("no such item");
    }

    // The titles the list shows, in order (items and notes).
    static QStringList shownTitles(RowListView& list) {
        QStringList titles;
        for (const Row& row : list.rowModel()->rows()) {
            if (row.kind == RowKind::item) titles << row.item.title();
            if (row.kind == RowKind::note) titles << row.note.title;
        }
        return titles;
    }
    static int rowOf(RowListView& list, RowKind kind, const QString& title = {}) {
        const auto& rows = list.rowModel()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].kind != kind) continue;
            if (title.isEmpty() || rows[i].item.title() == title || rows[i].note.title == title) return i;
        }
        return -1;
    }
    static QPoint centreOf(RowListView& list, int row) {
        QCoreApplication::processEvents();  // the list lays its rows out on a later turn
        return list.visualRect(list.rowModel()->index(row)).center();
    }

    // How a drag over a widget ends: dropped, taken away, or still held there.
    enum class Ending { drop, leave, hold };

    // A drag moved over the point of the widget and dropped there, as the
    // window system delivers it; returns whether the drop was taken.
    static bool dragAndDrop(QWidget& target, const QPoint& point, const QMimeData& data, Ending ending = Ending::drop) {
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        if (ending == Ending::hold) return false;
        if (ending == Ending::leave) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(&target, &leave);
            return false;
        }
        QDropEvent dropped(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &dropped);
        return dropped.isAccepted();
    }
    // A drag moved to the point of the window and dropped there, delivered to the window as the window system
    // delivers it, so the window picks the widget under the point; returns whether the drop was taken.
    static bool dragAndDropOnWindow(QWidget& window, const QPoint& point, const QMimeData& data) {
        QWindow* handle = window.windowHandle();
        if (!handle) throw std::runtime_error("the window is not shown");
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QDropEvent dropped(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &dropped);
        return dropped.isAccepted();
    }
    static std::unique_ptr<QMimeData> files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }
    // The widget painted at a device pixel ratio, saved under <build>/screenshots.
    static QImage render(QWidget& widget, qreal ratio, const QString& name) {
        widget.ensurePolished();
        QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        image.save(QDir(test::screenshotFolder()).filePath(name + (ratio > 1 ? "@2x.png" : ".png")));
        return image;
    }
    static QColor at(const QImage& image, QPointF point) {
        const QPointF scaled = point * image.devicePixelRatio();
        return image.pixelColor(int(scaled.x()), int(scaled.y()));
    }

    static std::unique_ptr<QMimeData> plainText(const QString& text) {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }

    // A notice of the store's put away by the keyboard in `view`, a window shown with the keyboard habits: Space on
    // "Tamam", which then hides itself, leaves the keys in the view's search field, not on the control after it,
    // whose Space would act on a drawer or an item.
    ::testing::AssertionResult puttingTheNoticeAwayLeavesTheKeysInTheSearch(QWidget& view) {
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view, 20'000)) return ::testing::AssertionFailure() << "never active";
        auto* dismiss = view.findChild<QWidget*>(QStringLiteral("dismissErrorLine"));
        if (dismiss == nullptr || !dismiss->isVisible()) return ::testing::AssertionFailure() << "no Tamam shown";
        dismiss->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dismiss, Qt::Key_Space);
        if (store->errorLine()) return ::testing::AssertionFailure() << "Tamam did not put the notice away";
        QWidget* search = view.findChild<QWidget*>(QStringLiteral("searchField"));
        if (QTest::qWaitFor([&] { return search != nullptr && QApplication::focusWidget() == search; }, 20'000))
            return ::testing::AssertionSuccess();
        QWidget* focused = QApplication::focusWidget();
        return ::testing::AssertionFailure()
               << "the keys went to "
               << (focused ? focused->metaObject()->className() + (u' ' + focused->objectName()).toStdString()
                           : std::string("no control"));
    }
};

}  // namespace tavlo::pocket::views
