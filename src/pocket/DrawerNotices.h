#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavlo::pocket {

// The standing notices beside the drawers' own error: what other stores, or
// the drawer file's reading, had to tell the user at the start or since. Each
// belongs to the source that told it, so one source's success never takes
// another's notice away; a notice leaves when its own source withdraws it or
// when the user has seen and dismissed the line. In the order first told.
class DrawerNotices {
public:
    // Tells the source's notice, or replaces the one it told before in place.
    void tell(const QString& source, const QString& text);
    // The source's cause is gone.
    void withdraw(const QString& source);
    void clear() { notices_.clear(); }

    bool isEmpty() const { return notices_.isEmpty(); }
    QStringList texts() const;

    friend bool operator==(const DrawerNotices&, const DrawerNotices&) = default;

private:
    struct Notice {
        QString source;
        QString text;
        friend bool operator==(const Notice&, const Notice&) = default;
    };
    QList<Notice> notices_;
};

}  // namespace tavlo::pocket
