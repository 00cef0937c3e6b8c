#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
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

QByteArray sourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

// The functions of a source that hand their first parameter, a `const char*`,
// to localized(): a literal passed to one of them ("refuse(\"…\")") is a
// shown text as much as one passed to localized() itself.
QList<QByteArray> forwardersOfLocalizedIn(const QByteArray& source) {
    static const QRegularExpression signature(
        QStringLiteral("\\b(\\w+)\\s*\\(\\s*const char\\s*\\*\\s*(\\w+)[^)]*\\)\\s*(?:const\\s*)?\\{"));
    const QString text = QString::fromUtf8(source);
    QList<QByteArray> names;
    for (auto match = signature.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        qsizetype end = found.capturedEnd() - 1;
        for (int depth = 0; end < text.size(); ++end) {
            depth += text[end] == u'{' ? 1 : text[end] == u'}' ? -1 : 0;
            if (depth == 0) break;
        }
        const QString body = text.mid(found.capturedEnd(), end - found.capturedEnd());
        const QRegularExpression handsOn(QStringLiteral("localized\\(\\s*%1\\s*\\)").arg(found.captured(2)));
        if (body.contains(handsOn)) names.append(found.captured(1).toUtf8());
    }
    return names;
}

// Every call of localized(), or of a function in `calls` that hands its first
// argument on to it, whose (first) argument is written as string literals
// (adjacent literals joined, as the compiler joins them).
QList<LocalizedText> localizedTextsIn(const QByteArray& source, const QString& shownPath,
                                      const QList<QByteArray>& calls = {}) {
    QList<LocalizedText> texts;
    for (const QByteArray& name : QList<QByteArray>{"localized"} + calls) {
        const QByteArray call = name + '(';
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
            const bool argumentEnds =
                at < source.size() && (source[at] == ')' || (name != "localized" && source[at] == ','));
            if (!sawLiteral || !argumentEnds) continue;
            const int line = source.left(found).count('\n') + 1;
            texts.append({text, shownPath + ':' + QString::number(line)});
        }
    }
    return texts;
}

QList<LocalizedText> localizedTextsUnder(const QString& root) {
    QMap<QString, QByteArray> sources;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        sources.insert(path.mid(root.size() + 1), sourceText(path));
    }
    QList<QByteArray> forwarders;
    for (const QByteArray& source : sources) forwarders += forwardersOfLocalizedIn(source);
    QList<LocalizedText> texts;
    for (auto source = sources.cbegin(); source != sources.cend(); ++source)
        texts += localizedTextsIn(source.value(), source.key(), forwarders);
    return texts;
}

// Every string literal of a C++ source outside comments and character
// literals, raw strings included, with the line it starts on.
QList<LocalizedText> stringLiteralsIn(const QByteArray& source, const QString& shownPath) {
    QList<LocalizedText> literals;
    int line = 1;
    for (qsizetype at = 0; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '\n') {
            ++line;
        } else if (source.mid(at, 2) == "//") {
            at = source.indexOf('\n', at) - 1;
            if (at < 0) break;
        } else if (source.mid(at, 2) == "/*") {
            const qsizetype end = source.indexOf("*/", at + 2);
            if (end < 0) break;
            line += int(source.mid(at, end - at).count('\n'));
            at = end + 1;
        } else if (c == 'R' && source.mid(at + 1, 1) == "\"" &&
                   (at == 0 || !(QChar::isLetterOrNumber(uchar(source[at - 1])) || source[at - 1] == '_'))) {
            const qsizetype open = source.indexOf('(', at + 2);
            if (open < 0) break;
            const QByteArray closing = ')' + source.mid(at + 2, open - at - 2) + '"';
            const qsizetype end = source.indexOf(closing, open + 1);
            if (end < 0) break;
            literals.append(
                {QString::fromUtf8(source.mid(open + 1, end - open - 1)), shownPath + ':' + QString::number(line)});
            line += int(source.mid(open, end - open).count('\n'));
            at = end + closing.size() - 1;
        } else if (c == '\'' && !(at > 0 && QChar::isLetterOrNumber(uchar(source[at - 1])))) {
            // A character literal; a digit separator (1'000) is not one.
            for (++at; at < source.size() && source[at] != '\''; ++at)
                if (source[at] == '\\') ++at;
        } else if (c == '"') {
            literals.append({readLiteral(source, at), shownPath + ':' + QString::number(line)});
            --at;
        }
    }
    return literals;
}

QList<LocalizedText> shownTextsUnder(const QString& root) {
    QList<LocalizedText> texts;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.tsv")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        const QByteArray content = file.readAll();
        const QString shownPath = path.mid(root.size() + 1);
        if (!path.endsWith(QStringLiteral(".tsv"))) {
            texts += stringLiteralsIn(content, shownPath);
            continue;
        }
        const QList<QByteArray> lines = content.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            texts.append({QString::fromUtf8(lines[i]), shownPath + ':' + QString::number(i + 1)});
    }
    return texts;
}

// The other system's names, each as a whole word ("Mac’te" counts, "Macar" does not), and the names of its
// settings, facilities and programs, in Turkish and English, that have other names (or none) on a Linux desktop:
// its search, its accessibility API ("AX") and the permission granted to a program for it (on Linux the desktop's
// accessibility bus serves every program), and its reminders program (a task program of the desktop's calendar
// store here), also where it is listed beside its calendar program as the place of events and tasks.
const QRegularExpression& otherSystemNames() {
    static const QRegularExpression names(QStringLiteral(
        "(?<![\\p{L}\\p{N}_])(Mac|macOS|Finder|AirDrop|Apple|iCloud|Sistem Ayarları|Anahtar Zinciri|Bildirim Merkezi|"
        "Tam Disk Erişimi|Sistem Sesi Kaydı|System Settings|Keychain|Notification Center|Full Disk Access|"
        "System Audio Recording|Spotlight|AX|Erişilebilirlik izn\\p{L}*|Accessibility permission granted|"
        "Grant Accessibility permission|Accessibility permission needed|does not have Accessibility permission|"
        "Anımsatıcılar uygulaması\\p{L}*|Anımsatıcılar’a|Anımsatıcılar erişimi|Reminders app|Takvim, Anımsatıcılar|"
        "Calendar, Reminders)(?![\\p{L}\\p{N}_])"));
    return names;
}

// Texts that promise a permission question of the other system's: the microphone, screen recording, the
// calendar or the reminders asked for at first use.
const QRegularExpression& promisedPermissionPrompts() {
    static const QRegularExpression promises(
        QStringLiteral("izni (ilk (\\p{L}+ )?kullanımda )?sorulur|[iİ]lk kullanımda [\\p{L} ]*izni "
                       "gerekir|(Takvim|Anımsatıcılar) izni "
                       "gerekir|permission is asked (on|the first|at)|permission is needed the first "
                       "time|(Calendar|Reminders) access is "
                       "needed"),
        QRegularExpression::CaseInsensitiveOption);
    return promises;
}

// A suffix after "Vude" as if the word ended in a consonant or had back vowels ("Vude’a", "Vude’tan", "Vude’u",
// "Vude’un", "Vude’ta"): the word is read as written, so its suffixes take front vowels and follow its last vowel
// ("Vude’ye", "Vude’den", "Vude’yi", "Vude’nin", "Vude’de", "Sistem Vude’si").
const QRegularExpression& suffixesAgainstVude() {
    static const QRegularExpression wrong(
        QStringLiteral("(?<![\\p{L}])Vude[’'](\\p{L}*[aıouAIOU]\\p{L}*|t[ae]n?|un\\p{L}*)(?![\\p{L}])"));
    return wrong;
}

// Places the texts send the user to that no window of tavlo has on Linux: a settings page named after another
// system's ("Çentik Adası", "Yetenekler") and a permission window no Linux desktop opens.
const QRegularExpression& placesThatAreNot() {
    static const QRegularExpression places(QStringLiteral(
        "Çentik Adası|Ayarlar → Yetenekler|izin penceresi|Notch Island|Settings → Capabilities|permission window"));
    return places;
}

// Every string literal under src/ and both columns of every translation table that `pattern` finds, with
// where each stands.
QStringList shownTextsMatching(const QRegularExpression& pattern) {
    const QString sources = qEnvironmentVariable("TAVLO_SOURCE_DIR");
    if (sources.isEmpty()) ADD_FAILURE() << "TAVLO_SOURCE_DIR names the src/ folder";
    const QList<LocalizedText> texts = shownTextsUnder(sources);
    if (texts.size() <= 1000) ADD_FAILURE() << "the scan found too few texts to be reading the sources";
    QStringList found;
    for (const LocalizedText& entry : texts)
        if (pattern.match(entry.text).hasMatch()) found << entry.place + "  " + entry.text;
    return found;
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
    const QList<LocalizedText> texts = localizedTextsIn(sourceText(file.fileName()), "Sample.cpp");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, QString("Bir iki\n"));
    EXPECT_EQ(texts[0].place, "Sample.cpp:1");
    EXPECT_EQ(texts[1].text, QString("%1 dosya"));
    EXPECT_EQ(texts[1].place, "Sample.cpp:5");
}

TEST(LocalizedTextsTest, TextsHandedToLocalizedThroughAFunctionOfTheSourcesAreScannedToo) {
    const QByteArray source =
        "void refuse(const char* turkish) {\n    throw Error(core::localized(turkish));\n}\n"
        "void refuse(const QString& text) { throw Error(text); }\n"
        "FileError FileError::system(const char* operationTurkish, const QString& path, int error) {\n"
        "    return {System, core::localized(operationTurkish).arg(path)};\n}\n"
        "void log(const char* text) { qInfo() << text; }\n"
        "void a() { refuse(\"Yalnızca https\"); refuse(name); log(\"günlük\"); }\n"
        "auto b = FileError::system(\"“%1” okunamadı: %2\", path, errno);\n";
    const QList<QByteArray> forwarders = forwardersOfLocalizedIn(source);
    EXPECT_EQ(forwarders, (QList<QByteArray>{"refuse", "system"}));
    const QList<LocalizedText> texts = localizedTextsIn(source, "Sample.cpp", forwarders);
    QStringList found;
    for (const LocalizedText& text : texts) found << text.text + " @" + text.place;
    EXPECT_EQ(found, (QStringList{QString::fromUtf8("Yalnızca https @Sample.cpp:9"),
                                  QString::fromUtf8("“%1” okunamadı: %2 @Sample.cpp:10")}));
}

// tavlo runs on Linux: nothing it shows, or tells the model, names another
// system's computer or programs. Every string literal under src/ counts
// (translation keys, catalogue names, model texts), and both columns of
// every translation table.
TEST(LocalizedTextsTest, NoTextNamesAnotherSystem) {
    const QStringList offending = shownTextsMatching(otherSystemNames());
    EXPECT_TRUE(offending.isEmpty()) << "texts naming another system:\n" << offending.join('\n').toStdString();
}

// No Linux desktop asks the user for the microphone, the screen, the calendar or the task lists, so no
// text may promise that such a question will come.
TEST(LocalizedTextsTest, NoTextPromisesAPermissionPromptLinuxDoesNotShow) {
    const QStringList offending = shownTextsMatching(promisedPermissionPrompts());
    EXPECT_TRUE(offending.isEmpty()) << "texts promising a permission prompt:\n" << offending.join('\n').toStdString();
}

// Turkish suffixes follow "Vude" as it is written; the English texts' possessive is no suffix.
TEST(LocalizedTextsTest, SuffixesAfterVudeFollowTheWordAsWritten) {
    const QStringList offending = shownTextsMatching(suffixesAgainstVude());
    EXPECT_TRUE(offending.isEmpty()) << "suffixes against the word:\n" << offending.join('\n').toStdString();
    for (const char* wrong : {"Vude’a ekle", "Zibo Vude’tan çık", "Vude’u taşı", "Vude’un yeri", "Vude’ta açık",
                              "Sistem Vude’unu gizle", "sistem Vude’u yok"})
        EXPECT_TRUE(suffixesAgainstVude().match(QString::fromUtf8(wrong)).hasMatch()) << wrong;
    for (const char* right : {"Vude’ye ekle", "Zibo Vude’den çık", "Vude’yi taşı", "Vude’nin yeri", "Vude’de açık",
                              "Sistem Vude’sini gizle", "sistem Vude’si yok", "Drag the Vude's handle", "Vude"})
        EXPECT_FALSE(suffixesAgainstVude().match(QString::fromUtf8(right)).hasMatch()) << right;
}

// Reminders have one name in every text, "anımsatıcı", the one most texts use; "Hatırlatma" alone is the time a
// reminder alerts at, another thing.
TEST(LocalizedTextsTest, RemindersHaveOneName) {
    static const QRegularExpression otherNames(QStringLiteral("[Hh]atırlatıcı|[Hh]atırlatmalar"));
    QStringList offending = shownTextsMatching(otherNames);
    // What the user may say or search by keeps the other name beside the one the texts use.
    offending.removeIf([](const QString& found) {
        return found.endsWith(QStringLiteral("  hatırlatıcıyı kaydet")) ||
               found.contains(QStringLiteral("anımsatıcı hatırlatıcı"));
    });
    EXPECT_TRUE(offending.isEmpty()) << "reminders by another name:\n" << offending.join('\n').toStdString();
}

// Every text speaks to the user as "sen", never in the formal second person.
TEST(LocalizedTextsTest, NoTextAddressesTheUserFormally) {
    static const QRegularExpression formal(QStringLiteral("\\w(?:manız|meniz|nızı|nizi|sınız|siniz)\\b"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QStringList offending = shownTextsMatching(formal);
    EXPECT_TRUE(offending.isEmpty()) << "formal texts:\n" << offending.join('\n').toStdString();
    for (const char* wrong : {"uygulamayı açmanız gerekir", "Toplantı uygulamanızı", "deneyebilirsiniz"})
        EXPECT_TRUE(formal.match(QString::fromUtf8(wrong)).hasMatch()) << wrong;
    for (const char* right : {"Toplantı uygulaman açıkken listede görünür.", "yalnız", "Deniz"})
        EXPECT_FALSE(formal.match(QString::fromUtf8(right)).hasMatch()) << right;
}

// Every page, section and window a text sends the user to is one the user can open.
TEST(LocalizedTextsTest, NoTextSendsTheUserToAPlaceThatIsNot) {
    const QStringList offending = shownTextsMatching(placesThatAreNot());
    EXPECT_TRUE(offending.isEmpty()) << "texts naming a place that is not:\n" << offending.join('\n').toStdString();
}

TEST(LocalizedTextsTest, PromisedPromptsAreFoundInBothLanguages) {
    for (const char* promise :
         {"Mikrofon izni ilk sesli kullanımda sorulur.", "Mikrofon izni ilk kullanımda sorulur.",
          "İlk kullanımda ekran kaydı izni gerekir.", "Günlük planını göstermek için Takvim izni gerekir.",
          "işlerini göstermek için Anımsatıcılar izni gerekir.", "Microphone permission is asked on first use.",
          "Screen recording permission is needed the first time.", "Calendar access is needed to show your daily plan.",
          "Reminders access is needed to show today's and overdue tasks."})
        EXPECT_TRUE(promisedPermissionPrompts().match(QString::fromUtf8(promise)).hasMatch()) << promise;
    for (const char* linuxText :
         {"Linux mikrofon izni sormaz; bir mikrofon bağlı olmalı.", "Linux asks no screen recording permission.",
          "Erişilebilirlik izni gerekir.", "Günlük planın Evolution takvimlerinden okunur; Linux izin sormaz."})
        EXPECT_FALSE(promisedPermissionPrompts().match(QString::fromUtf8(linuxText)).hasMatch()) << linuxText;
}

TEST(LocalizedTextsTest, LiteralScanSkipsCommentsAndFindsWholeWords) {
    const QByteArray source =
        "// \"Mac’te\" in a comment\n"
        "/* \"Apple\" in a block\n comment */ auto a = \"Bu Mac’te\";\n"
        "auto b = '\"'; auto c = 1'000; auto d = R\"x(macOS \"quoted\")x\";\n"
        "auto e = \"Macaristan \\\"AppleLanguages\\\" com.apple.mail\";\n";
    const QList<LocalizedText> literals = stringLiteralsIn(source, "Sample.cpp");
    ASSERT_EQ(literals.size(), 3);
    EXPECT_EQ(literals[0].text, QString::fromUtf8("Bu Mac’te"));
    EXPECT_EQ(literals[0].place, "Sample.cpp:3");
    EXPECT_EQ(literals[1].text, QString("macOS \"quoted\""));
    EXPECT_EQ(literals[1].place, "Sample.cpp:4");
    EXPECT_EQ(literals[2].place, "Sample.cpp:5");
    EXPECT_TRUE(otherSystemNames().match(literals[0].text).hasMatch());
    EXPECT_TRUE(otherSystemNames().match(literals[1].text).hasMatch());
    EXPECT_FALSE(otherSystemNames().match(literals[2].text).hasMatch());
    for (const char* named : {"Sistem Ayarları’nı aç",
                              "oturumu Anahtar Zinciri’ne",
                              "Bildirim Merkezi’nde",
                              "Tam Disk Erişimi gerekmez",
                              "Ekran ve Sistem Sesi Kaydı",
                              "in System Settings",
                              "the Keychain",
                              "Notification Center",
                              "Full Disk Access",
                              "Spotlight",
                              "AX izni yok",
                              "Zibo’nun Erişilebilirlik izni verilmiş olmalı",
                              "Erişilebilirlik izni gerekir.",
                              "Erişilebilirlik izni var · Bildirim olayları dinleniyor.",
                              "Erişilebilirlik iznini ver",
                              "İzin eksik · Erişilebilirlik izni gerekiyor",
                              "Zibo Erişilebilirlik iznini tanımıyor",
                              "Grant Accessibility permission",
                              "Accessibility permission needed",
                              "Anımsatıcılar uygulamasını aç",
                              "Anımsatıcılar uygulamasında",
                              "Anımsatıcılar’a kaydettim",
                              "Open the Reminders app",
                              "Takvim, Anımsatıcılar ve Zibo’nun bildirim izni",
                              "Calendar, Reminders and Zibo’s notification permission"})
        EXPECT_TRUE(otherSystemNames().match(QString::fromUtf8(named)).hasMatch()) << named;
    for (const char* linuxText :
         {"Masaüstü ayarlarını aç", "anahtarlığa", "MokuKeychainService", "bildirimler", "ZiboFocusSpotlight.h", "MAX",
          "Anımsatıcılar", "Erişilebilirlik", "erişilebilirlik veri yolu (AT-SPI)",
          "Takvim etkinlikleri, görevler ve Zibo’nun bildirim izni"})
        EXPECT_FALSE(otherSystemNames().match(QString::fromUtf8(linuxText)).hasMatch()) << linuxText;
}
