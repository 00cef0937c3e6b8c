#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavlo::notifications {

struct AppNoticeSource;
class AppNotificationCapability;
class VisibleNotificationCapture;

// What the card's two shortcut buttons open; the page that shows the card decides.
struct AppNotificationsCardActions {
    // Asks for the permission capture depends on.
    std::function<void()> requestAccess;
    // Opens the desktop's notification settings: empty when they opened, else what to tell the user.
    std::function<QString()> openNotificationSettings;
};

// The card in which the user chooses the applications whose notifications are
// followed: every source with the state of its badge and content capture, a
// switch, ways to pick, add and remove applications, and the permission and
// settings shortcuts. Folds under a header that counts the sources on.
class AppNotificationsCard : public QWidget {
    Q_OBJECT
public:
    AppNotificationsCard(AppNotificationCapability& model, VisibleNotificationCapture& capture,
                         AppNotificationsCardActions actions, bool expanded, QWidget* parent = nullptr);

    // The one-line state of a source.
    QString sourceStatus(const AppNoticeSource& source) const;

    bool expanded() const { return expanded_; }
    QPushButton* header() const { return header_; }
    // The row of a source, named after its id.
    QWidget* row(const QString& id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a source's row shows: a row is built again only when its controls change, else its texts are set.
    struct ShownSource {
        QString id, name, status;
        bool located = false, on = false, removable = false;
        bool sameControls(const ShownSource& other) const {
            return id == other.id && located == other.located && removable == other.removable;
        }
    };

    void showHeader();
    void showSources();
    ShownSource shownSource(const AppNoticeSource& source) const;
    void buildRows(const QList<ShownSource>& sources);
    void updateRow(const ShownSource& source);

    AppNotificationCapability& model_;
    VisibleNotificationCapture& capture_;
    AppNotificationsCardActions actions_;
    bool expanded_;
    QPushButton* header_;
    QWidget* details_;
    QVBoxLayout* rows_;
    QPushButton* accessButton_;
    // Why the desktop's notification settings did not open.
    QLabel* settingsNote_;
    QList<ShownSource> shown_;
    // Sources changed while the page was closed: they are shown as it opens.
    bool stale_ = false;
};

}  // namespace tavlo::notifications
