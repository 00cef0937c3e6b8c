#include "assistant/tools/WindowReader.h"

#include <QHash>
#include <QStringList>
#include <QThread>

#include "core/Text.h"

namespace tavlo::assistant::tools {
namespace {

using platform::AccessibleElement;
using platform::AccessibleRole;

// Requests sent together in one round; the walk reads ahead this far on its stack.
constexpr qsizetype kBatch = 48;
// Elements a walk reads ahead of where it is, at most, from one round of its stack on.
constexpr qsizetype kReadAhead = 400;
constexpr int kNameCap = 120;
constexpr int kRowTextCap = 90;

std::optional<QString> roleLabel(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Button:
            return QStringLiteral("button");
        case AccessibleRole::TextField:
            return QStringLiteral("text field");
        case AccessibleRole::TextArea:
            return QStringLiteral("text area");
        case AccessibleRole::ComboBox:
            return QStringLiteral("combo box");
        case AccessibleRole::CheckBox:
            return QStringLiteral("checkbox");
        case AccessibleRole::RadioButton:
            return QStringLiteral("radio button");
        case AccessibleRole::PopUpButton:
            return QStringLiteral("pop-up button");
        case AccessibleRole::MenuButton:
            return QStringLiteral("menu button");
        case AccessibleRole::Link:
            return QStringLiteral("link");
        case AccessibleRole::Row:
            return QStringLiteral("row");
        case AccessibleRole::StaticText:
            return QStringLiteral("text");
        case AccessibleRole::Heading:
            return QStringLiteral("heading");
        case AccessibleRole::Tab:
            return QStringLiteral("tab");
        case AccessibleRole::Disclosure:
            return QStringLiteral("disclosure");
        default:
            return std::nullopt;
    }
}

// Their children are never visited.
bool isLeaf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Row:
        case AccessibleRole::Button:
        case AccessibleRole::Link:
        case AccessibleRole::StaticText:
        case AccessibleRole::PopUpButton:
        case AccessibleRole::CheckBox:
        case AccessibleRole::RadioButton:
            return true;
        default:
            return false;
    }
}

// Walked into even when they lie outside the window.
bool isSeeThrough(AccessibleRole role) {
    return role == AccessibleRole::WebArea || role == AccessibleRole::ScrollArea;
}

// Whether a walk may go on below the element: not below one of no size, which shows nothing (a page switched away,
// as a toolkit's place tells it).
bool walkedBelow(const WindowReader::Info& info) {
    return !info.frame || isSeeThrough(info.role) || (info.frame->width() >= 1 && info.frame->height() >= 1);
}

QString keyOf(const AccessibleElement& element) {
    return element.service + QLatin1Char('\n') + element.path;
}

QString cappedQuote(const QString& text, int cap) {
    return QLatin1Char('"') + core::graphemePrefix(text, cap) + QLatin1Char('"');
}

}  // namespace

const QString WindowReader::kPixelHint = QStringLiteral(
    "Look at a screenshot of the window instead (look_at_screen in a live conversation, capture_screen in chat) and "
    "act by pixels (zibo_task in a live conversation, the computer tool in chat).");

// One walk's reads: an element is read once, together with the next ones
// waiting on the stack, so that their requests travel in one round. A walk of
// a whole window reads ahead too, one level at a time, into what the walk will
// go on into below them: a deep tree (GTK 4's) would otherwise take a round
// for every few elements, and a toolkit's round may cost several exchanges
// (GTK 4's climb each element's containers).
class WindowReader::Walk {
public:
    enum class Ahead { StackOnly, Below };
    explicit Walk(platform::Accessibility::ElementReads reads, Ahead ahead = Ahead::StackOnly)
        : reads_(std::move(reads)), ahead_(ahead) {}

    std::optional<Info> info(const QList<AccessibleElement>& stack) {
        const AccessibleElement& top = stack.last();
        if (const auto known = cache_.constFind(keyOf(top)); known != cache_.cend()) return *known;
        QList<AccessibleElement> batch;
        for (qsizetype i = stack.size() - 1; i >= 0 && batch.size() < kBatch; --i) {
            if (!cache_.contains(keyOf(stack.at(i)))) batch.append(stack.at(i));
        }
        qsizetype read = 0;
        while (!batch.isEmpty()) {
            const QList<std::optional<platform::AccessibleInfo>> raw = reads_(batch);
            QList<AccessibleElement> below;
            for (qsizetype i = 0; i < batch.size(); ++i) {
                const auto& answered = i < raw.size() ? raw.at(i) : std::nullopt;
                std::optional<Info> info = answered ? std::optional(infoOf(*answered)) : std::nullopt;
                if (ahead_ == Ahead::Below && info && walkedBelow(*info)) {
                    // A row's children hold the texts that name it.
                    const bool into = !isLeaf(info->role) || info->role == AccessibleRole::Row;
                    below += into ? info->children : info->popovers;
                }
                cache_.insert(keyOf(batch.at(i)), std::move(info));
            }
            read += batch.size();
            batch.clear();
            for (const AccessibleElement& element : std::as_const(below)) {
                if (read + batch.size() >= kReadAhead) break;
                if (!cache_.contains(keyOf(element))) batch.append(element);
            }
        }
        return cache_.value(keyOf(top));
    }

    static void pushChildren(QList<AccessibleElement>& stack, const Info& info) {
        for (auto child = info.children.crbegin(); child != info.children.crend(); ++child) stack.append(*child);
    }
    // A control listed alone may have opened a popover, which hangs below it.
    static void pushPopovers(QList<AccessibleElement>& stack, const Info& info) {
        for (auto popover = info.popovers.crbegin(); popover != info.popovers.crend(); ++popover) {
            stack.append(*popover);
        }
    }

    // The static texts below a row, joined; the row's own name when it has none. A GTK 3 tree's row has no name
    // and holds its columns as cells of their own, named by what they show.
    QString rowText(const AccessibleElement& row, const Info& rowInfo) {
        QStringList texts;
        QList<AccessibleElement> stack{row};
        int visited = 0;
        while (!stack.isEmpty() && visited < kMaxRowVisits && texts.size() < kMaxRowTexts) {
            const std::optional<Info> info = this->info(stack);
            const bool below = !(stack.takeLast() == row);
            ++visited;
            if (!info) continue;
            if (info->role == AccessibleRole::StaticText ||
                (below && info->role == AccessibleRole::Row && rowInfo.name.isEmpty())) {
                const QString text = info->value.isEmpty() ? info->name : info->value;
                if (!text.isEmpty() && !texts.contains(text)) texts.append(core::graphemePrefix(text, kRowTextCap));
            }
            pushChildren(stack, *info);
        }
        // List and tree items carry their text themselves rather than in texts below them.
        if (texts.isEmpty()) return core::graphemePrefix(rowInfo.name, kRowTextCap);
        return texts.join(QStringLiteral(" · "));
    }

    // What the list shows of the element: a row under the texts below it, a static text as its value.
    struct Shown {
        QString name;
        QString value;
        // What tells the element apart: the shown name, else the shown value.
        QString identifying() const { return name.isEmpty() ? value : name; }
    };
    Shown shown(const AccessibleElement& element, const Info& info) {
        if (info.role == AccessibleRole::Row) return {rowText(element, info), QString()};
        if (info.role == AccessibleRole::StaticText) return {QString(), info.value.isEmpty() ? info.name : info.value};
        return {info.name, info.value};
    }

private:
    platform::Accessibility::ElementReads reads_;
    Ahead ahead_;
    QHash<QString, std::optional<Info>> cache_;
};

bool WindowReader::isField(AccessibleRole role) {
    return role == AccessibleRole::TextField || role == AccessibleRole::TextArea || role == AccessibleRole::ComboBox;
}

WindowReader::WindowReader(platform::Accessibility& accessibility, Pause pause)
    : accessibility_(accessibility), pause_(std::move(pause)) {}

void WindowReader::sleep(std::chrono::milliseconds duration) {
    QThread::msleep(duration.count());
}

QString WindowReader::cleaned(const QString& text) {
    QString result = text.trimmed();
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

WindowReader::Info WindowReader::infoOf(const platform::AccessibleInfo& raw) {
    Info info;
    info.role = raw.role;
    info.name = cleaned(raw.name);
    if (info.name.isEmpty()) info.name = cleaned(raw.description);
    if (info.name.isEmpty()) info.name = cleaned(raw.placeholder);
    if (raw.value) {
        info.value = cleaned(*raw.value);
    } else if (raw.checked && (raw.role == AccessibleRole::CheckBox || raw.role == AccessibleRole::RadioButton)) {
        info.value = *raw.checked ? QStringLiteral("on") : QStringLiteral("off");
    }
    info.frame = raw.frame;
    info.focused = raw.focused;
    info.enabled = raw.enabled;
    info.children = raw.children;
    info.popovers = raw.popovers;
    return info;
}

std::optional<WindowReader::Info> WindowReader::attributes(const AccessibleElement& element) {
    const std::optional<AccessibleElement> window = table().element;
    const auto raw = window ? accessibility_.readInWindow(*window, {element}) : accessibility_.read({element});
    if (raw.isEmpty() || !raw.first()) return std::nullopt;
    return infoOf(*raw.first());
}

std::pair<std::optional<WindowReader::Current>, std::optional<WindowReader::Info>> WindowReader::current(
    const AccessibleElement& element) {
    const std::optional<AccessibleElement> window = table().element;
    // Read as the walk reads, so that a row's texts are those the list would show now.
    Walk walk([&](const QList<AccessibleElement>& elements) {
        return window ? accessibility_.readInWindow(*window, elements) : accessibility_.read(elements);
    });
    QList<AccessibleElement> stack{element};
    if (window) stack.prepend(*window);
    std::optional<Current> now;
    if (const std::optional<Info> info = walk.info(stack))
        now = Current{*info, walk.shown(element, *info).identifying()};
    if (!window) return {now, std::nullopt};
    stack.removeLast();
    return {now, walk.info(stack)};
}

WindowReader::Table WindowReader::table() const {
    std::lock_guard lock(mutex_);
    return table_;
}

QString WindowReader::read(qint64 pid, quint32 window, const QString& title, int limit) {
    accessibility_.switchOnApplications();
    // Looked up at each attempt: a program may join the accessibility bus only once asked.
    const auto attempt = [&]() -> std::optional<Listed> {
        const auto application = accessibility_.application(pid);
        if (!application) return std::nullopt;
        return list(*application, pid, window, title, limit);
    };
    // Applications often build their tree only once someone asks for it: a few elements are the window as it is
    // once the next attempt lists no more.
    std::optional<Listed> few;
    for (int tried = 0; tried < 4; ++tried) {
        if (tried > 0) pause_(kRetryPause);
        const std::optional<Listed> listed = attempt();
        if (!listed) continue;
        if (!listed->few || (few && listed->count <= few->count)) return listed->text;
        few = listed;
    }
    if (few) return few->text;
    return QStringLiteral("Accessibility shows nothing useful in “") + title + QStringLiteral("”. ") + kPixelHint;
}

std::optional<WindowReader::Listed> WindowReader::list(const AccessibleElement& application, qint64 pid, quint32 window,
                                                       const QString& title, int limit) {
    const auto element = accessibility_.window(application, window, title);
    if (!element) return std::nullopt;
    // Places matter here only to leave out what is not shown; clicks read them anew.
    Walk walk(accessibility_.windowReads(*element, platform::WindowPlaces::whereStatesDoNotTell), Walk::Ahead::Below);
    QList<AccessibleElement> stack{*element};
    const std::optional<Info> windowInfo = walk.info(stack);
    if (!windowInfo) return std::nullopt;
    const QRect windowRect =
        windowInfo->frame.value_or(QRect(QPoint(INT_MIN / 2, INT_MIN / 2), QSize(INT_MAX, INT_MAX)));
    const bool dialog = windowInfo->role == AccessibleRole::Dialog;
    const int textCap = limit < 300 ? 120 : 200;

    QStringList lines;
    QList<Entry> entries;
    int taken = 0;
    int actionable = 0;
    while (!stack.isEmpty()) {
        if (taken >= kMaxTaken || entries.size() >= limit) break;
        const std::optional<Info> info = walk.info(stack);
        const AccessibleElement element = stack.takeLast();
        ++taken;
        if (!info) continue;
        if (info->frame && !isSeeThrough(info->role) &&
            (info->frame->width() < 1 || info->frame->height() < 1 || !info->frame->intersects(windowRect))) {
            continue;
        }
        const std::optional<QString> label = roleLabel(info->role);
        if (!label) {
            Walk::pushChildren(stack, *info);
            continue;
        }
        const Walk::Shown shown = walk.shown(element, *info);
        const QString& shownName = shown.name;
        const QString& shownValue = shown.value;
        if (!shownName.isEmpty() || !shownValue.isEmpty() || isField(info->role)) {
            QString line = QString::number(entries.size()) + QLatin1Char(' ') + *label;
            if (!shownName.isEmpty()) line += QLatin1Char(' ') + cappedQuote(shownName, kNameCap);
            if (!shownValue.isEmpty()) {
                line += info->role == AccessibleRole::StaticText
                            ? QLatin1Char(' ') + cappedQuote(shownValue, textCap)
                            : QStringLiteral(" = ") + cappedQuote(shownValue, kNameCap);
            }
            if (info->focused) line += QStringLiteral(" [focused]");
            if (!info->enabled) line += QStringLiteral(" [disabled]");
            lines.append(line);
            entries.append({element, info->role, shown.identifying()});
            if (info->role != AccessibleRole::StaticText && info->enabled) ++actionable;
        }
        if (isLeaf(info->role)) {
            Walk::pushPopovers(stack, *info);
        } else {
            Walk::pushChildren(stack, *info);
        }
    }

    if (entries.isEmpty()) return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        table_ = Table{entries, pid, *element, window};
    }
    QString text = QStringLiteral("Window “") + title +
                   QStringLiteral(
                       "”, read through Accessibility. Elements as id role \"name\" = \"value\"; use the "
                       "ids with ui_action:\n") +
                   lines.join(QLatin1Char('\n'));
    if (entries.size() >= limit) {
        text += QStringLiteral("\n(List cut at %1 elements; scroll or look_at_screen for the rest.)").arg(limit);
    }
    return Listed{text, entries.size(), entries.size() <= 5 && !(dialog && actionable > 0)};
}

}  // namespace tavlo::assistant::tools
