#include "platform/DesktopEntry.h"

#include <QFile>
#include <QStringDecoder>

namespace tavlo::platform {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isValidGroupName(QStringView name) {
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return !name.isEmpty();
}

// Blanks inside a key are accepted, as the desktop's own reader accepts them;
// the ones around it were trimmed already.
bool isValidKeyName(QStringView key) {
    if (key.isEmpty()) return false;
    for (const QChar c : key) {
        if (c == u'[' || c == u']' || c == u'=' || c.unicode() < 0x20) return false;
    }
    return true;
}

bool isValidLocale(QStringView locale) {
    if (locale.isEmpty()) return false;
    for (const QChar c : locale) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_' && c != u'@' && c != u'.' && c != u'-') {
            return false;
        }
    }
    return true;
}

void setError(QString* error, const QString& message) {
    if (error) *error = message;
}

// lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang: the order in which
// the Desktop Entry rules match a locale against a key's suffixes.
QStringList localeCandidates(const QString& language) {
    const QString locale = desktopLocaleName(language);
    QString rest = locale;
    QString modifier;
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    QString lang = rest;
    QString country;
    if (const qsizetype underscore = rest.indexOf(u'_'); underscore >= 0) {
        lang = rest.left(underscore);
        country = rest.mid(underscore + 1);
    }
    QStringList candidates;
    if (!country.isEmpty() && !modifier.isEmpty()) candidates << lang + u'_' + country + u'@' + modifier;
    if (!country.isEmpty()) candidates << lang + u'_' + country;
    if (!modifier.isEmpty()) candidates << lang + u'@' + modifier;
    if (!lang.isEmpty()) candidates << lang;
    return candidates;
}

// The unlocalised value is the English one, so English stops the search there
// instead of falling through to a later preferred language.
bool isEnglishOrPlain(const QString& language) {
    const QString lang = desktopLocaleName(language).section(u'_', 0, 0).section(u'@', 0, 0);
    return lang == u"en" || lang == u"C" || lang == u"POSIX";
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& bytes, QString* error) {
    DesktopEntry entry;
    // None before the first group and after a header that cannot be read, whose keys are skipped with it.
    std::optional<QString> currentGroup;
    qsizetype lineNumber = 0;
    for (const QByteArray& bytesOfLine : bytes.split('\n')) {
        ++lineNumber;
        const auto skip = [&](const QString& why) {
            entry.m_skippedLines.append(QStringLiteral("line %1: %2").arg(lineNumber).arg(why));
        };
        // Each line is decoded alone, so one line in another encoding costs only that line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytesOfLine);
        QStringView line(text);
        if (line.endsWith(u'\r')) line.chop(1);
        while (!line.isEmpty() && isBlank(line.front())) line = line.mid(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (decoder.hasError()) {
            skip(QStringLiteral("not UTF-8 text"));
            continue;
        }

        if (line.startsWith(u'[')) {
            while (isBlank(line.back())) line.chop(1);
            const QStringView name = line.mid(1, line.size() - 2);
            if (!line.endsWith(u']') || !isValidGroupName(name)) {
                currentGroup.reset();
                skip(QStringLiteral("invalid group header"));
                continue;
            }
            currentGroup = name.toString();
            // A repeated group continues the earlier one.
            if (!entry.m_groups.contains(*currentGroup)) {
                entry.m_groupOrder.append(*currentGroup);
                entry.m_groups.insert(*currentGroup, {});
            }
            continue;
        }
        if (!currentGroup) {
            skip(QStringLiteral("key outside a group"));
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            skip(QStringLiteral("neither a key nor a group"));
            continue;
        }
        QStringView key = line.left(equals);
        while (!key.isEmpty() && isBlank(key.back())) key.chop(1);
        QStringView value = line.mid(equals + 1);
        while (!value.isEmpty() && isBlank(value.front())) value = value.mid(1);

        QStringView locale;
        if (key.endsWith(u']')) {
            const qsizetype open = key.indexOf(u'[');
            if (open < 0) {
                skip(QStringLiteral("invalid key"));
                continue;
            }
            locale = key.mid(open + 1, key.size() - open - 2);
            key = key.left(open);
            if (!isValidLocale(locale)) {
                skip(QStringLiteral("invalid locale"));
                continue;
            }
        }
        if (!isValidKeyName(key)) {
            skip(QStringLiteral("invalid key"));
            continue;
        }
        // A suffix that names an encoding ("Name[de_DE.UTF-8]") stands for its locale.
        const QString localeName = locale.isEmpty() ? QString() : desktopLocaleName(locale.toString());
        entry.m_groups[*currentGroup].insert({key.toString(), localeName}, value.toString());
    }
    if (entry.m_groupOrder.isEmpty()) {
        setError(error, QStringLiteral("no group"));
        return std::nullopt;
    }
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

std::optional<QString> DesktopEntry::rawValue(const QString& key, const QString& locale, const QString& group) const {
    const auto groupIt = m_groups.constFind(group);
    if (groupIt == m_groups.constEnd()) return std::nullopt;
    const auto it = groupIt->constFind({key, locale});
    if (it == groupIt->constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> DesktopEntry::string(const QString& key) const {
    const auto raw = rawValue(key);
    if (!raw) return std::nullopt;
    return unescapeDesktopString(*raw);
}

std::optional<QString> DesktopEntry::localeString(const QString& key, const QStringList& languages) const {
    for (const QString& language : languages) {
        for (const QString& candidate : localeCandidates(language)) {
            if (const auto raw = rawValue(key, candidate)) return unescapeDesktopString(*raw);
        }
        if (isEnglishOrPlain(language)) break;
    }
    return string(key);
}

std::optional<QStringList> DesktopEntry::stringList(const QString& key) const {
    const auto raw = rawValue(key);
    if (!raw) return std::nullopt;
    return splitDesktopList(*raw);
}

std::optional<bool> DesktopEntry::boolean(const QString& key) const {
    const auto raw = rawValue(key);
    if (!raw) return std::nullopt;
    // "1" and "0" are the older spelling, still read by the desktop's own reader.
    const QStringView value = QStringView(*raw).trimmed();
    if (value == u"true" || value == u"1") return true;
    if (value == u"false" || value == u"0") return false;
    return std::nullopt;
}

namespace {

// The escapes of the Desktop Entry rules: the letter after the backslash and
// the character it stands for.
struct Escape {
    char16_t letter;
    char16_t character;
};
constexpr Escape kEscapes[] = {{u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};

}  // namespace

QString unescapeDesktopString(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        const Escape* escape = nullptr;
        if (c == u'\\' && i + 1 < raw.size()) {
            for (const Escape& candidate : kEscapes)
                if (raw[i + 1] == candidate.letter) escape = &candidate;
        }
        if (escape == nullptr) {
            out.append(c);
            continue;
        }
        out.append(QChar(escape->character));
        ++i;
    }
    return out;
}

QString escapeDesktopString(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const Escape* escape = nullptr;
        for (const Escape& candidate : kEscapes)
            if (c == candidate.character) escape = &candidate;
        // Only a leading space needs its escape: elsewhere it is read back as it stands.
        if (escape == nullptr || (c == u' ' && i != 0)) {
            out.append(c);
            continue;
        }
        out.append(u'\\');
        out.append(QChar(escape->letter));
    }
    return out;
}

QStringList splitDesktopList(QStringView raw) {
    QStringList items;
    QString current;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'\\' && i + 1 < raw.size() && raw[i + 1] == u';') {
            current.append(u';');
            ++i;
        } else if (c == u'\\' && i + 1 < raw.size()) {
            current.append(unescapeDesktopString(raw.mid(i, 2)));
            ++i;
        } else if (c == u';') {
            items.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty()) items.append(current);
    return items;
}

namespace {

// Splits the Exec value into arguments with quoting undone: double quotes
// as the Desktop Entry rules write them, plus the single quotes and bare
// backslashes that shell-minded authors use and other launchers accept.
std::optional<QStringList> splitExecArguments(const QString& exec, QString* error) {
    QStringList arguments;
    const qsizetype n = exec.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (isBlank(exec[i]) || exec[i] == u'\n')) ++i;
        if (i == n) break;
        QString argument;
        while (i < n && !isBlank(exec[i]) && exec[i] != u'\n') {
            const QChar c = exec[i];
            if (c == u'"') {
                ++i;
                while (i < n && exec[i] != u'"') {
                    if (exec[i] == u'\\' && i + 1 < n && QStringView(u"\"`$\\").contains(exec[i + 1])) ++i;
                    argument.append(exec[i++]);
                }
                if (i == n) {
                    setError(error, QStringLiteral("unterminated double quote"));
                    return std::nullopt;
                }
                ++i;
            } else if (c == u'\'') {
                const qsizetype close = exec.indexOf(u'\'', i + 1);
                if (close < 0) {
                    setError(error, QStringLiteral("unterminated single quote"));
                    return std::nullopt;
                }
                argument.append(QStringView(exec).mid(i + 1, close - i - 1));
                i = close + 1;
            } else if (c == u'\\' && i + 1 < n) {
                argument.append(exec[i + 1]);
                i += 2;
            } else {
                argument.append(c);
                ++i;
            }
        }
        arguments.append(argument);
    }
    return arguments;
}

QStringList localFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

QStringList urlTexts(const QList<QUrl>& urls) {
    QStringList texts;
    for (const QUrl& url : urls) texts.append(url.toString(QUrl::FullyEncoded));
    return texts;
}

}  // namespace

std::optional<QStringList> expandExec(const QString& exec, const ExecContext& context, QString* error) {
    const auto arguments = splitExecArguments(exec, error);
    if (!arguments) return std::nullopt;

    const QStringList files = localFiles(context.urls);
    const QStringList urls = urlTexts(context.urls);
    QStringList command;
    for (const QString& argument : *arguments) {
        if (argument == u"%F") {
            command << files;
            continue;
        }
        if (argument == u"%U") {
            command << urls;
            continue;
        }
        if (argument == u"%i") {
            if (!context.icon.isEmpty()) command << QStringLiteral("--icon") << context.icon;
            continue;
        }
        QString expanded;
        bool literal = false;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != u'%') {
                expanded.append(argument[i]);
                literal = true;
                continue;
            }
            if (i + 1 == argument.size()) {
                setError(error, QStringLiteral("a lone % at the end of an argument"));
                return std::nullopt;
            }
            switch (argument[++i].unicode()) {
                case u'f':
                    expanded.append(files.value(0));
                    break;
                case u'u':
                    expanded.append(urls.value(0));
                    break;
                case u'c':
                    expanded.append(context.localizedName);
                    break;
                case u'k':
                    expanded.append(context.desktopFilePath);
                    break;
                case u'%':
                    expanded.append(u'%');
                    literal = true;
                    break;
                case u'd':
                case u'D':
                case u'n':
                case u'N':
                case u'v':
                case u'm':
                    break;  // deprecated, dropped
                case u'F':
                case u'U':
                case u'i':
                    setError(error, QStringLiteral("%%1 must be an argument of its own").arg(argument[i]));
                    return std::nullopt;
                default:
                    setError(error, QStringLiteral("unknown field code %%1").arg(argument[i]));
                    return std::nullopt;
            }
        }
        // Codes that stood for nothing leave no empty argument behind; "" stays.
        if (!literal && expanded.isEmpty() && !argument.isEmpty()) continue;
        command << expanded;
    }
    if (command.isEmpty() || command.front().isEmpty()) {
        setError(error, QStringLiteral("no program to run"));
        return std::nullopt;
    }
    return command;
}

QString quoteExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#`()");
    QString escapedPercent = argument;
    escapedPercent.replace(u'%', QStringLiteral("%%"));
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes) return escapedPercent;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : escapedPercent) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted.append(u'\\');
        quoted.append(c);
    }
    quoted.append(u'"');
    return quoted;
}

QString desktopLocaleName(const QString& language) {
    QString locale = language;
    locale.replace(u'-', u'_');
    // The encoding part ("tr_TR.UTF-8@euro") plays no role in matching.
    const qsizetype dot = locale.indexOf(u'.');
    if (dot >= 0) {
        const qsizetype at = locale.indexOf(u'@', dot);
        locale = locale.left(dot) + (at >= 0 ? locale.mid(at) : QString());
    }
    return locale;
}

}  // namespace tavlo::platform
