#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tavlo::ui::kit {
class PrimaryButton;
class ZiboTextField;
}  // namespace tavlo::ui::kit

namespace tavlo::pocket::views {

// The small inline editor in which a drawer, folder or item gets a name: a
// heading, one field that has the keyboard as soon as it shows, "Vazgeç"
// (Escape) and "Kaydet" (Return). It judges nothing: the owner's save decides
// whether the name is taken and whether the editor goes away.
class PocketDrawerNameEditor : public QWidget {
    Q_OBJECT
public:
    PocketDrawerNameEditor(const QString& title, const QString& name, std::function<void()> save,
                           std::function<void()> cancel, QWidget* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    void setTitle(const QString& title);
    // What the field holds, as its hint while empty and as the name a screen reader gives it.
    void setFieldName(const QString& name);
    QString title() const;
    QWidget* field() const;

signals:
    void nameEdited(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    ui::kit::ZiboTextField* field_;
    std::function<void()> save_;
    std::function<void()> cancel_;
};

}  // namespace tavlo::pocket::views
