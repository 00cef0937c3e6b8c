#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace tavlo::server {
class MokuMemories;
}

namespace tavlo::ui::kit {
class KitLabel;
class MessageBanner;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class MemoryListModel;
class MemoryRowDelegate;
class MemoryRowEditor;

struct MemoryViewActions {
    // Leaves the manager for the chat page's own content.
    std::function<void()> back;
    // Shows the welcome window, where signing in happens.
    std::function<void()> signIn;
};

// The manager of what the assistant remembers: how much, a search, a composer
// for a new fact, and each fact with its editing, pinning and forgetting.
// Every read and change goes through the memories store; the view keeps only
// its texts and flags. The list paints only the rows in view.
class MokuMemoryView : public QWidget {
    Q_OBJECT
public:
    MokuMemoryView(server::MokuMemories& store, bool signedIn, MemoryViewActions actions, bool initiallyAdding = false,
                   QWidget* parent = nullptr);
    ~MokuMemoryView() override;

    bool canAdd() const;
    bool adding() const { return adding_; }
    void setSearch(const QString& search);
    void openComposer();
    void addMemory();

    QAbstractButton* refreshButton() const { return refresh_; }
    ui::kit::KitLabel* overviewTitle() const { return overviewTitle_; }
    QPlainTextEdit* composer() const { return composer_; }
    ui::kit::KitLabel* counter() const { return counter_; }
    QPushButton* cancelButton() const { return cancel_; }
    QAbstractButton* rememberButton() const { return remember_; }
    ui::kit::MessageBanner* status() const { return status_; }
    QWidget* searchRow() const { return searchRow_; }
    QLineEdit* searchField() const { return search_; }
    ui::kit::KitLabel* resultCount() const { return resultCount_; }
    QListView* list() const { return list_; }
    MemoryListModel& model() const { return *model_; }
    QWidget* emptyState() const { return empty_; }
    ui::kit::KitLabel* emptyTitle() const { return emptyTitle_; }
    QWidget* loading() const { return loading_; }
    QWidget* signedOutCard() const { return signedOut_; }
    // The editor of a row being edited, or null.
    MemoryRowEditor* editor(const QString& id) const;
    // What the actions menu of a row offers and does, by its entries.
    void beginEditing(const QString& id);
    void togglePinned(const QString& id);
    // Asks first; forgets only after "Evet, unuttur".
    void confirmForget(const QString& id);

signals:
    void forgetConfirmationShown(QWidget* confirmation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSignedOutCard();
    QWidget* buildOverview();
    QWidget* buildComposer();
    QWidget* buildSearchRow();
    QWidget* buildEmptyState();
    void closeComposer();
    void showActions(const QString& id, const QPoint& position);
    void saveEdit(const QString& id);
    void endEditing(const QString& id);
    void follow();
    void followComposer();

    server::MokuMemories& store_;
    bool signedIn_;
    MemoryViewActions actions_;
    bool adding_;
    QString searchText_;

    QAbstractButton* refresh_ = nullptr;
    QWidget* signedOut_ = nullptr;
    QWidget* body_ = nullptr;
    ui::kit::KitLabel* overviewTitle_ = nullptr;
    QAbstractButton* addButton_ = nullptr;
    QWidget* composerCard_ = nullptr;
    QPlainTextEdit* composer_ = nullptr;
    ui::kit::KitLabel* counter_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QAbstractButton* remember_ = nullptr;
    ui::kit::MessageBanner* status_ = nullptr;
    QWidget* searchRow_ = nullptr;
    QLineEdit* search_ = nullptr;
    QAbstractButton* clearSearch_ = nullptr;
    ui::kit::KitLabel* resultCount_ = nullptr;
    QListView* list_ = nullptr;
    MemoryListModel* model_ = nullptr;
    MemoryRowDelegate* delegate_ = nullptr;
    QWidget* empty_ = nullptr;
    ui::kit::KitLabel* emptyTitle_ = nullptr;
    ui::kit::KitLabel* emptyDetail_ = nullptr;
    QAbstractButton* emptyAdd_ = nullptr;
    QWidget* loading_ = nullptr;
};

}  // namespace tavlo::settings
