#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Localization.h"

using tavlo::core::Localization;

namespace {

struct LocalizedText {
    QString text;
    QString place;  // file:line
};

// Reads the C++ string literal starting at `at` (the opening quote); returns its
// text and moves `at` past the closing quote.
QString readLiteral(const QByteArray& source, qsizetype& at) {
    QByteArray bytes;
    for (++at; at < source.size() && source[at] != '"'; ++at) {
        if (source[at] != '\\' || at + 1 == source.size()) {
            bytes += source[at];
            continue;
        }
        const char escaped = source[++at];
        switch (escaped) {
            case 'n':
                bytes += '\n';
                break;
            case 't':
                bytes += '\t';
                break;
            default:
                bytes += escaped;
                break;
        }
    }
    ++at;
    return QString::fromUtf8(bytes);
}

void skipSpaceAndComments(const QByteArray& source, qsizetype& at) {
    while (at < source.size()) {
        if (QChar::isSpace(uchar(source[at]))) {
            ++at;
        } else if (source.mid(at, 2) == "//") {
            at = source.indexOf('\n', at);
            if (at < 0) at = source.size();
        } else if (source.mid(at, 2) == "/*") {
            at = source.indexOf("*/", at);
            at = at < 0 ? source.size() : at + 2;
        } else {
            return;
        }
    }
}

// Every `localized("…")` call whose argument is written as string literals
// (adjacent literals joined, as the compiler joins them).
QList<LocalizedText> localizedTextsIn(const QString& path, const QString& shownPath) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QByteArray source = file.readAll();
    QList<LocalizedText> texts;
    static const QByteArray call = "localized(";
    for (qsizetype found = source.indexOf(call); found >= 0; found = source.indexOf(call, found + 1)) {
        if (found > 0 && (QChar::isLetterOrNumber(uchar(source[found - 1])) || source[found - 1] == '_')) continue;
        qsizetype at = found + call.size();
        QString text;
        bool sawLiteral = false;
        for (skipSpaceAndComments(source, at); at < source.size() && source[at] == '"';
             skipSpaceAndComments(source, at)) {
            text += readLiteral(source, at);
            sawLiteral = true;
        }
        if (!sawLiteral || at >= source.size() || source[at] != ')') continue;
        const int line = source.left(found).count('\n') + 1;
        texts.append({text, shownPath + ':' + QString::number(line)});
    }
    return texts;
}

QList<LocalizedText> localizedTextsUnder(const QString& root) {
    QList<LocalizedText> texts;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        texts += localizedTextsIn(path, path.mid(root.size() + 1));
    }
    return texts;
}

}  // namespace

// An English session must never show Turkish: every text the sources send
// through localized() has an English line in some folder's table. The scan
// covers every folder under src/, including folders added later.
TEST(LocalizedTextsTest, EveryLocalizedTextInTheSourcesHasAnEnglishLine) {
    const QString sources = qEnvironmentVariable("TAVLO_SOURCE_DIR");
    ASSERT_FALSE(sources.isEmpty()) << "TAVLO_SOURCE_DIR names the src/ folder";
    const QList<LocalizedText> texts = localizedTextsUnder(sources);
    ASSERT_GT(texts.size(), 100) << "the scan found too few texts to be reading the sources";

    const Localization english("en");
    QStringList missing;
    for (const LocalizedText& entry : texts) {
        if (english.translate(entry.text) == entry.text) missing << entry.place + "  " + entry.text;
    }
    EXPECT_TRUE(missing.isEmpty()) << "no English line for:\n" << missing.join('\n').toStdString();
}

TEST(LocalizedTextsTest, ScanJoinsAdjacentLiteralsAndSkipsOtherArguments) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("Sample.cpp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "auto a = core::localized(\"Bir \" /* yorum */\n    \"iki\\n\");\n"
        "auto b = localized(kind.label);\n"
        "auto c = notlocalized(\"Yok\");\n"
        "auto d = core::localized(\"%1 dosya\").arg(3);\n");
    file.close();
    const QList<LocalizedText> texts = localizedTextsIn(file.fileName(), "Sample.cpp");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, QString("Bir iki\n"));
    EXPECT_EQ(texts[0].place, "Sample.cpp:1");
    EXPECT_EQ(texts[1].text, QString("%1 dosya"));
    EXPECT_EQ(texts[1].place, "Sample.cpp:5");
}
