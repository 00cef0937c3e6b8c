#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavlo::test {

// Gathers what the process log receives while it lives.
class LogLines {
public:
    LogLines() : previous_(qInstallMessageHandler(&collect)) { lines().clear(); }
    ~LogLines() { qInstallMessageHandler(previous_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The first line that starts with the prefix, or an empty text.
    QString startingWith(const QString& prefix) const {
        for (const QString& line : lines()) {
            if (line.startsWith(prefix)) return line;
        }
        return {};
    }

    int countStartingWith(const QString& prefix) const {
        int count = 0;
        for (const QString& line : lines()) count += line.startsWith(prefix) ? 1 : 0;
        return count;
    }

private:
    static QStringList& lines() {
        static QStringList gathered;
        return gathered;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

}  // namespace tavlo::test
