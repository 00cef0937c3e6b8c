#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::ui::kit {
class KitLabel;
class PrimaryButton;
}  // namespace tavlo::ui::kit

// The pieces every welcome page is built from: the heading, the primary
// button, the selectable choice row, the static pillar row and the labelled
// profile field. They show the texts they are given as they stand; the pages
// pass texts already localised.
namespace tavlo::ui {
class SymbolView;
}

namespace tavlo::onboarding::welcome {

using ui::SymbolView;

// The column a page stacks its sections in, `spacing` apart, without margins.
QVBoxLayout* pageColumn(QWidget* page, int spacing = 18);

// Title (31, semibold) over a wrapping subtitle (14, secondary), 12 apart.
class PageHeading : public QWidget {
    Q_OBJECT
public:
    PageHeading(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    ui::kit::KitLabel* title() const { return title_; }
    ui::kit::KitLabel* subtitle() const { return subtitle_; }

private:
    ui::kit::KitLabel* title_;
    ui::kit::KitLabel* subtitle_;
};

// The filled accent button with its title at the leading edge and an arrow at
// the trailing one, as wide as its row; dimmed and deaf while the account is busy.
ui::kit::PrimaryButton* primaryButton(const QString& title, server::MokuAccount& account, QWidget* parent = nullptr);
// Keeps `widget` disabled while the account is busy, from when it shows.
void disableWhileBusy(QWidget* widget, server::MokuAccount& account);

// A selectable card: symbol, title over a wrapping detail, and the selection
// mark; a click anywhere in its rounded rectangle runs `clicked`.
class ChoiceRow : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceRow(const QString& title, const QString& detail, const QString& symbol, QWidget* parent = nullptr);
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    QString title() const;
    // "Seçili" or "Seçili değil".
    QString accessibleValue() const;
    SymbolView* mark() const { return mark_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    ui::kit::KitLabel* title_;
    SymbolView* mark_;
};

// A static card: the symbol on a tinted tile, the title over a wrapping detail.
class PillarRow : public QWidget {
    Q_OBJECT
public:
    PillarRow(const QString& title, const QString& detail, const QString& symbol, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded plate in the welcome accent around content. A field's plate has a
// faint border that turns to the accent at 1.5 while `focusSource` has the
// keyboard; a box's has none.
class FieldPlate : public QWidget {
    Q_OBJECT
public:
    enum class Border { none, field };

    explicit FieldPlate(QWidget* focusSource = nullptr, QWidget* parent = nullptr);
    // Radius 12, the accent at 4.5 % and a field's border unless set otherwise.
    void setLook(double radius, double fillOpacity, Border border);
    bool highlighted() const;
    // A field the step's check found wanting: its border in the error colour, wider while it has the keyboard.
    void setFlagged(bool flagged);
    bool flagged() const { return flagged_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* focusSource_;
    double radius_ = 12;
    double fillOpacity_ = 0.045;
    Border border_ = Border::field;
    bool flagged_ = false;
};

// A title over a borderless field with its symbol, on a tinted plate.
class ProfileField : public QWidget {
    Q_OBJECT
public:
    ProfileField(const QString& title, const QString& placeholder, const QString& symbol, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }
    FieldPlate* plate() const { return plate_; }
    // Says right under the field what is wrong with it, and marks it; an empty text clears both.
    void setError(const QString& text);
    QLabel* error() const { return error_; }

private:
    QLineEdit* field_;
    FieldPlate* plate_;
    QLabel* error_;
};

}  // namespace tavlo::onboarding::welcome
