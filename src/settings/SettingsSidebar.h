#pragma once

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

#include "settings/SettingsPageCatalogue.h"

class QLineEdit;
class QScrollArea;

namespace tavlo::settings {

class SettingsView;

// The sidebar's account button: an avatar, the name or "Giriş yap", and the
// usage line; highlighted while the account page is shown without a search.
class AccountButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AccountButton(SettingsView& view, QWidget* parent);
    QString firstLine() const;
    QString secondLine() const;
    // The initial shown in the avatar; empty when the brand icon is shown.
    QString initial() const;
    bool highlighted() const;
    // Selected for assistive technology while the account page is chosen, search or not.
    bool accessiblySelected() const;
    QSize sizeHint() const override { return {198, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsView& view_;
};

// One page row of a navigation group.
class PageRow : public QAbstractButton {
    Q_OBJECT
public:
    PageRow(SettingsView& view, SettingsPage page, QWidget* parent);
    SettingsPage page() const { return page_; }
    bool highlighted() const;
    QSize sizeHint() const override { return {198, 30}; }
    // Where the title is drawn, and in which font: 13 points, smaller (to 11)
    // where a long title would not fit whole, so no language's title is cut.
    QRectF titleRect() const;
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsView& view_;
    SettingsPage page_;
};

// The settings window's left column: the account button, the search field,
// the page groups and the version footer. The groups scroll where the window
// is too short for them; the row with the focus, and the chosen one, are
// scrolled whole into view, a group's first row with its title.
class SettingsSidebar : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSidebar(SettingsView& view);

    AccountButton* accountButton() const { return account_; }
    QLineEdit* searchField() const { return search_; }
    QAbstractButton* clearButton() const { return clear_; }
    PageRow* row(SettingsPage page) const { return rows_.value(page); }
    // Follows the selection and the search text.
    void showSelection();
    void showAccount();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringIntoView(const PageRow& row);
    void bringChosenIntoView();
    QWidget* navigationGroup(const QString& title, const QList<SettingsPage>& pages);
    QWidget* searchBox();
    QWidget* versionFooter();

    SettingsView& view_;
    AccountButton* account_;
    QLineEdit* search_;
    QAbstractButton* clear_;
    QScrollArea* groups_;
    QMap<SettingsPage, PageRow*> rows_;
};

}  // namespace tavlo::settings
