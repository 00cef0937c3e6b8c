#pragma once

#include <QHash>
#include <QStringList>
#include <memory>

#include "AccessibleFixture.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {

// A window of one toolkit that the tests change under the assistant's feet:
// the Qt fixture (toolkit 0) or the GTK 3 or GTK 4 one, with its list, its
// pages or its fields that take no typing when asked, and what it heard.
// Everything: the list and the pages, with the Qt window's menu bar and second
// window, or the GTK window's overlay and disabled box, the pages boxed.
class ChangingProgram {
public:
    enum class Extra { None, List, Pages, ListAndPages, Fields, Everything };

    ChangingProgram(int toolkit, Extra extra) {
        if (toolkit == 0) {
            QStringList arguments{QStringLiteral("--many"), QStringLiteral("8")};
            const bool everything = extra == Extra::Everything;
            if (extra == Extra::List || extra == Extra::ListAndPages || everything)
                arguments << QStringLiteral("--list");
            if (extra == Extra::Pages || extra == Extra::ListAndPages || everything)
                arguments << QStringLiteral("--pages");
            if (extra == Extra::Fields) arguments << QStringLiteral("--fields");
            if (everything) arguments << QStringLiteral("--menubar") << QStringLiteral("--second");
            qt_ = std::make_unique<AccessibleFixture>(arguments);
            return;
        }
        gtk_ = std::make_unique<GtkWindowProcess>(
            toolkit, QStringLiteral("org.example.Changing"), kGtkTitle,
            extra == Extra::List           ? GtkWindowProcess::Content::FormAndList
            : extra == Extra::Pages        ? GtkWindowProcess::Content::FormAndPages
            : extra == Extra::Fields       ? GtkWindowProcess::Content::FormAndFields
            : extra == Extra::ListAndPages ? GtkWindowProcess::Content::FormAndListAndPages
            : extra == Extra::Everything   ? GtkWindowProcess::Content::FormWithEveryChange
                                           : GtkWindowProcess::Content::Form);
    }

    bool started() { return qt_ ? qt_->started() : gtk_->waitUntilReady(); }
    qint64 pid() const { return qt_ ? qt_->pid() : gtk_->processId(); }
    quint32 window() const { return qt_ ? qt_->window() : gtk_->window(); }
    QString title() const { return qt_ ? QStringLiteral("Erişim") : kGtkTitle; }
    // Makes the change and waits until it took effect.
    bool change(const QByteArray& command) {
        if (gtk_) {
            gtk_->change(command);
            return gtk_->waitForChange(QString::fromLatin1(command));
        }
        qt_->send(command);
        // The fixture tells of a window it brings up or takes away as a cover, and of each change every time.
        const QString name = QString::fromLatin1(command);
        const bool covers = command == "modal" || command == "palette" || command == "overlay";
        const QString line = command == "uncover" ? QStringLiteral("uncovered")
                             : covers             ? QStringLiteral("covered ") + name
                                                  : QStringLiteral("changed ") + name;
        return qt_->waitForLine(line, ++told_[line]);
    }
    // Every line it reported, in order.
    QStringList said() { return gtk_ ? gtk_->said() : qt_->lines(); }
    // The controls it heard pressed or clicked, by their texts, in order.
    QStringList heard() {
        if (gtk_) return gtk_->clicks();
        QStringList heard;
        for (const QString& line : qt_->lines()) {
            if (line.startsWith(QStringLiteral("clicked:"))) heard.append(line.mid(8));
        }
        return heard;
    }

    // The texts its text field ("Ad" in Qt, the one unnamed field in GTK) held after each change, in order.
    QStringList typed() {
        const QString start = gtk_ ? QStringLiteral("text ") : QStringLiteral("edited:Ad:");
        QStringList texts;
        for (const QString& line : said()) {
            if (line.startsWith(start)) texts.append(line.mid(start.size()));
        }
        return texts;
    }
    // How often the keyboard focus moved to its text field.
    qsizetype fieldFocused() { return said().count(gtk_ ? QStringLiteral("focus entry") : QStringLiteral("focus:Ad")); }

private:
    inline static const QString kGtkTitle = QStringLiteral("Değişen");
    std::unique_ptr<AccessibleFixture> qt_;
    std::unique_ptr<GtkWindowProcess> gtk_;
    QHash<QString, int> told_;
};

}  // namespace tavlo::test
