#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace tavlo::settings {

// The first user-perceived character of `name`, upper-cased by Unicode's own
// mapping and no locale's ("i" gives "I", never "İ"); empty for an empty name.
QString accountInitial(const QString& name);

// The accent circle with the initial in bold accent ink of `initialSize`, or,
// without an initial, the brand image inset by `iconInset`.
void paintAccountAvatar(QPainter& painter, const QRectF& circle, const QString& initial, const QPixmap& brand,
                        double initialSize, double iconInset);

// The avatar of the account page's header.
class AccountAvatar : public QWidget {
    Q_OBJECT
public:
    AccountAvatar(QPixmap brand, double side, double initialSize, double iconInset, QWidget* parent = nullptr);
    void setInitial(const QString& initial);
    QString initial() const { return initial_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap brand_;
    double initialSize_;
    double iconInset_;
    QString initial_;
};

}  // namespace tavlo::settings
