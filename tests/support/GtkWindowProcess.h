#pragma once

#include <QHash>
#include <QStringList>
#include <QTest>

#include "support/BuildPaths.h"
#include "support/ReportingProcess.h"

namespace tavlo::test {

// Runs tests/support/gtk-window-fixture.py, a GTK 3 or GTK 4 window with a
// label, a text field, a check box and the buttons "Kaydet", "Vazgeç" and
// "Sil" (disabled), as another X client, and collects what it reports; it
// changes the window when asked.
class GtkWindowProcess {
public:
    // A palette: a second window "Palet" of the program (buttons "Kalem" and "Silgi"), shown in front of the first.
    // A list: the rows "Öğe bir" and "Öğe üç". Pages: a notebook of the buttons "A düğmesi" and "B düğmesi" and a
    // stack of "C düğmesi" and "D düğmesi", each on a page of its own, the first of each shown.
    // Fields: a read-only text field "Salt okunur" holding "sabit" and a text field "Odaksız" that takes no keyboard
    // focus. A label: the label "Yalnız etiket" alone, in place of all the rest. In an overlay: the form lies in an
    // overlay ("overlay" lays the button "Örtü" over "Kaydet"), with a disabled box holding the button "İçerdeki".
    // Boxed pages: the pages, the notebook's each a box of a label ("İçerik A", "İçerik B") over its button.
    // Every change: the list, the boxed pages, the overlay and the disabled box together.
    enum class Content {
        Form,
        FormAndTable,
        FormAndPalette,
        FormAndList,
        FormAndPages,
        FormAndListAndPages,
        FormAndFields,
        Label,
        FormInOverlay,
        FormAndBoxedPages,
        FormWithEveryChange
    };

    // `programClass` becomes the window's class (WM_CLASS). A table adds a
    // tree view with the columns "Ad" and "Şehir" and the rows "Ayşe" ·
    // "Ankara" and "Mehmet" · "İzmir". `extraButtons` more buttons "B0", "B1"... follow.
    GtkWindowProcess(int gtkMajor, const QString& programClass, const QString& title, Content content = Content::Form,
                     int extraButtons = 0)
        : process_(QString::fromUtf8(tavlo::build_paths::kGtkFixture),
                   QStringList{QString::number(gtkMajor), programClass, title} +
                       (content == Content::FormAndTable     ? QStringList{QStringLiteral("table")}
                        : content == Content::FormAndPalette ? QStringList{QStringLiteral("palette")}
                        : content == Content::FormAndList    ? QStringList{QStringLiteral("list")}
                        : content == Content::FormAndPages   ? QStringList{QStringLiteral("pages")}
                        : content == Content::FormAndFields  ? QStringList{QStringLiteral("fields")}
                        : content == Content::Label          ? QStringList{QStringLiteral("label")}
                        : content == Content::FormAndBoxedPages
                            ? QStringList{QStringLiteral("pages"), QStringLiteral("boxed")}
                        : content == Content::FormInOverlay
                            ? QStringList{QStringLiteral("overlay"), QStringLiteral("container")}
                        : content == Content::FormAndListAndPages
                            ? QStringList{QStringLiteral("list"), QStringLiteral("pages")}
                        : content == Content::FormWithEveryChange
                            ? QStringList{QStringLiteral("list"), QStringLiteral("pages"), QStringLiteral("boxed"),
                                          QStringLiteral("overlay"), QStringLiteral("container")}
                            : QStringList{}) +
                       (extraButtons > 0 ? QStringList{QStringLiteral("many"), QString::number(extraButtons)}
                                         : QStringList{}),
                   [this](const QByteArray& word, const QByteArray& rest) { take(word, rest); }) {}

    // The window once it has been shown; generous, since a loaded machine
    // takes seconds to start a GTK program.
    bool waitUntilReady() {
        return QTest::qWaitFor([this] { return window_ != 0; }, 30000);
    }
    quint32 window() const { return window_; }
    // The palette once it has been shown.
    bool waitForPalette() {
        return QTest::qWaitFor([this] { return palette_ != 0; }, 30000);
    }
    quint32 palette() const { return palette_; }

    // Asks the window manager to activate the window once it lists it, again
    // each second until it is the active one.
    template <typename Windows>
    bool activate(Windows& windows) {
        if (!waitUntilListed(windows, window_)) return false;
        for (int attempt = 0; attempt < 15; ++attempt) {
            windows.activate(window_);
            if (QTest::qWaitFor([&] { return windows.activeWindow() == window_; }, 1000)) return true;
        }
        return false;
    }
    qint64 processId() const { return process_.processId(); }
    const QString& text() const { return text_; }
    int activations() const { return activations_; }
    // The labels of the clicked buttons, in order.
    const QStringList& clicks() const { return clicks_; }
    // "entry" or a button's label: where the keyboard focus went last.
    const QString& focus() const { return focus_; }
    // Gives the window one of the fixture's changes ("add", "rename", "disable", "hide", "enable", "show", "modal",
    // "cover", "uncover", "close", "reopen", "rename-item", "tab", "overlay", "popover", "popdown").
    void change(const QByteArray& command) { process_.write(command + '\n'); }
    // Every line it reported, its text fields' texts decoded, in order.
    const QStringList& said() const { return said_; }
    // The changes that took effect, in order.
    const QStringList& changed() const { return changed_; }
    // Waits until the change `command` took effect once more; generous, as waitUntilReady().
    bool waitForChange(const QString& command) {
        const qsizetype before = told_[command]++;
        return QTest::qWaitFor([&] { return changed_.count(command) > before; }, 30000);
    }

private:
    // A reported line with the text of a field decoded.
    static QString readable(const QByteArray& word, const QByteArray& rest) {
        if (word == "text") return QStringLiteral("text ") + QString::fromUtf8(QByteArray::fromHex(rest));
        if (word != "edited") return QString::fromUtf8(word + ' ' + rest);
        const qsizetype space = rest.indexOf(' ');
        return QString::fromUtf8("edited " + rest.left(space) + ' ' + QByteArray::fromHex(rest.mid(space + 1)));
    }
    void take(const QByteArray& word, const QByteArray& rest) {
        said_.append(readable(word, rest));
        if (word == "ready") window_ = rest.toUInt();
        if (word == "palette") palette_ = rest.toUInt();
        if (word == "text") text_ = QString::fromUtf8(QByteArray::fromHex(rest));
        if (word == "activate") ++activations_;
        if (word == "clicked") clicks_.append(QString::fromUtf8(rest));
        if (word == "focus") focus_ = QString::fromUtf8(rest);
        if (word == "changed") changed_.append(QString::fromUtf8(rest));
    }

    ReportingProcess process_;
    quint32 window_ = 0;
    quint32 palette_ = 0;
    QString text_;
    int activations_ = 0;
    QStringList clicks_;
    QString focus_;
    QStringList changed_;
    QStringList said_;
    QHash<QString, qsizetype> told_;
};

}  // namespace tavlo::test
