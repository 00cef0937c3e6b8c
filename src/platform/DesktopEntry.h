#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tavlo::platform {

// One parsed XDG desktop entry file (.desktop): its groups and their keys,
// with locale suffixes kept apart ("Name[tr_TR]" is key "Name", locale "tr_TR").
// Read as the desktop reads it: a line it cannot read (not UTF-8, a bad key or
// group header, no "=") is skipped with the keys under a bad header, a repeated
// group continues the earlier one, and a repeated key: the last wins.
class DesktopEntry {
public:
    static inline const QString kMainGroup = QStringLiteral("Desktop Entry");

    // Nullopt with `error` set when the text holds no group at all.
    static std::optional<DesktopEntry> parse(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<DesktopEntry> load(const QString& path, QString* error = nullptr);

    QStringList groups() const { return m_groupOrder; }
    bool hasGroup(const QString& group) const { return m_groups.contains(group); }
    // The raw text after "=", with no escapes undone; nullopt when absent.
    std::optional<QString> rawValue(const QString& key, const QString& locale = {},
                                    const QString& group = kMainGroup) const;

    // Typed reads of the main group. A value that breaks its type reads as absent.
    std::optional<QString> string(const QString& key) const;
    // The best match for the first of `languages` that has one ("tr_TR" tries
    // tr_TR, then tr; modifiers in the Desktop Entry order), then the
    // unlocalised value.
    std::optional<QString> localeString(const QString& key, const QStringList& languages) const;
    std::optional<QStringList> stringList(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;

    QString type() const { return string(QStringLiteral("Type")).value_or(QString()); }
    // "line N: why" for each line that was skipped.
    QStringList skippedLines() const { return m_skippedLines; }

private:
    using Key = QPair<QString, QString>;  // key, locale
    QStringList m_groupOrder;
    QMap<QString, QMap<Key, QString>> m_groups;
    QStringList m_skippedLines;
};

// Undoes the escapes of string values: \s \n \t \r and \\. Any other
// backslash stays as written, since Exec quoting gives it a second meaning.
QString unescapeDesktopString(QStringView raw);
// The inverse of unescapeDesktopString, for writing a string value.
QString escapeDesktopString(const QString& text);
// Splits a list value at unescaped ";" (a trailing one is optional) and undoes escapes.
QStringList splitDesktopList(QStringView raw);

// What the field codes of an Exec line stand for at one launch.
struct ExecContext {
    QList<QUrl> urls;         // %f %F (local files only), %u %U
    QString icon;             // %i
    QString localizedName;    // %c
    QString desktopFilePath;  // %k
};

// The program and its arguments for the Exec value (escapes already undone):
// double-quoted arguments with \" \` \$ \\ inside, field codes expanded.
// Nullopt with `error` set for an unterminated quote, an unknown field code,
// %F/%U/%i inside a longer argument, or an empty command.
std::optional<QStringList> expandExec(const QString& exec, const ExecContext& context, QString* error = nullptr);

// One argument written so that expandExec reads it back unchanged (before
// escapeDesktopString is applied for the file).
QString quoteExecArgument(const QString& argument);

// "tr-TR", "tr_TR.UTF-8" → "tr_TR"; the form desktop files use for locales.
QString desktopLocaleName(const QString& language);

}  // namespace tavlo::platform
