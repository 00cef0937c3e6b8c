#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"

namespace tavlo::platform {
namespace {

DesktopEntry parsed(const QByteArray& text) {
    QString error;
    const auto entry = DesktopEntry::parse(text, &error);
    EXPECT_TRUE(entry) << error.toStdString();
    return entry.value_or(DesktopEntry());
}

TEST(DesktopEntryTest, ReadsGroupsKeysLocalesAndTypedValues) {
    const DesktopEntry entry = parsed(
        "# comment\n"
        "\n"
        "[Desktop Entry]\r\n"
        "Type = Application\n"
        "Name=Text Editor\n"
        "Name[tr]=Metin Düzenleyici\n"
        "Name[sr@latin]=Uređivač\n"
        "Comment=\\sLeading space\\tand tab\\\\ and \\q kept\n"
        "Categories=Utility;TextEditor;\n"
        "Keywords=a\\;b;c\n"
        "NoDisplay=true\n"
        "Terminal=yes\n"
        "Hidden=1 \n"
        "StartupNotify=0\n"
        "\n"
        "[Desktop Action new-window]\n"
        "Name=New Window\n");
    EXPECT_EQ(entry.groups(), QStringList({"Desktop Entry", "Desktop Action new-window"}));
    EXPECT_EQ(entry.type(), "Application");
    EXPECT_EQ(entry.string("Name"), "Text Editor");
    EXPECT_EQ(entry.rawValue("Name", "tr"), "Metin Düzenleyici");
    EXPECT_EQ(entry.string("Comment"), " Leading space\tand tab\\ and \\q kept");
    EXPECT_EQ(entry.stringList("Categories"), QStringList({"Utility", "TextEditor"}));
    EXPECT_EQ(entry.stringList("Keywords"), QStringList({"a;b", "c"}));
    EXPECT_EQ(entry.boolean("NoDisplay"), true);
    EXPECT_FALSE(entry.boolean("Terminal"));  // only "true", "false" and the older "1" and "0" are booleans
    EXPECT_EQ(entry.boolean("Hidden"), true);
    EXPECT_EQ(entry.boolean("StartupNotify"), false);
    EXPECT_FALSE(entry.string("Missing"));
    EXPECT_EQ(entry.rawValue("Name", {}, "Desktop Action new-window"), "New Window");
}

TEST(DesktopEntryTest, LocaleStringsFollowTheSpecificationsMatchOrder) {
    const DesktopEntry entry = parsed(
        "[Desktop Entry]\n"
        "Name=Files\n"
        "Name[tr]=Dosyalar\n"
        "Name[tr_TR]=Dosyalar (TR)\n"
        "Name[de@formal]=Dateien (Sie)\n"
        "Name[de]=Dateien\n");
    struct Case {
        QStringList languages;
        QString expected;
    };
    const Case cases[] = {
        {{"tr_TR.UTF-8"}, "Dosyalar (TR)"},
        {{"tr-CY"}, "Dosyalar"},
        {{"tr"}, "Dosyalar"},
        {{"de_AT@formal"}, "Dateien (Sie)"},
        {{"de_AT"}, "Dateien"},
        {{"fr", "tr"}, "Dosyalar"},
        {{"fr"}, "Files"},
        {{"en_US", "tr"}, "Files"},  // the plain value is the English one
        {{}, "Files"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry.localeString("Name", c.languages), c.expected) << c.languages.join(",").toStdString();
    }
}

// Files in the wild that the desktop's menu shows: the bad line goes, the entry stays.
TEST(DesktopEntryTest, SkipsTheLinesItCannotReadAndKeepsTheEntry) {
    const QByteArray damaged[] = {
        "Name=before any group\n[Desktop Entry]\nName=Editor\n",
        "[Desktop Entry]\njust text\nName=Editor\n",
        "[Desktop Entry]\n=no key\nName=Editor\n",
        "[Desktop Entry]\nName[tr=x\nName=Editor\n",
        "[Desktop Entry]\nName[t r]=x\nName=Editor\n",
        "[Desktop Entry]\nComment=caf\xe9 latin-1\nName=Editor\n",
        "[Desktop Entry]\n# caf\xe9 in a comment\nName=Editor\n",
        "[Desktop Entry]\n[Broken header\nExec=hidden\n[Desktop Entry]\nName=Editor\n",
    };
    for (const QByteArray& text : damaged) {
        const DesktopEntry entry = parsed(text);
        EXPECT_EQ(entry.string("Name"), "Editor") << text.toStdString();
        EXPECT_FALSE(entry.string("Exec")) << text.toStdString();
        EXPECT_EQ(entry.rawValue("Name", "tr"), std::nullopt);
    }
    EXPECT_EQ(parsed("[Desktop Entry]\nComment=caf\xe9\nName=Editor\n").skippedLines(),
              QStringList{"line 2: not UTF-8 text"});
}

TEST(DesktopEntryTest, ARepeatedGroupContinuesAndAKeyWithASpaceIsRead) {
    const DesktopEntry entry = parsed(
        "[Desktop Entry]\nName=Editor\n"
        "[Desktop Action new]\nName=New\n"
        "[Desktop Entry]\nExec=editor\nX-Vendor Key=1\n");
    EXPECT_EQ(entry.groups(), QStringList({"Desktop Entry", "Desktop Action new"}));
    EXPECT_EQ(entry.string("Name"), "Editor");
    EXPECT_EQ(entry.string("Exec"), "editor");
    EXPECT_EQ(entry.string("X-Vendor Key"), "1");
}

TEST(DesktopEntryTest, RefusesTextWithoutAnyGroup) {
    for (const QByteArray& text : {QByteArray("# only a comment\n"), QByteArray(), QByteArray("Name=x\n")}) {
        QString error;
        EXPECT_FALSE(DesktopEntry::parse(text, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DesktopEntryTest, ExpandsExecWithQuotingAndFieldCodes) {
    ExecContext context;
    context.urls = {QUrl::fromLocalFile("/tmp/a b.txt"), QUrl("https://example.com/x?y=1"),
                    QUrl::fromLocalFile("/tmp/c.txt")};
    context.icon = "editor";
    context.localizedName = "Metin Düzenleyici";
    context.desktopFilePath = "/usr/share/applications/editor.desktop";
    struct Case {
        QString exec;
        QStringList expected;
    };
    const Case cases[] = {
        {"editor %F", {"editor", "/tmp/a b.txt", "/tmp/c.txt"}},
        {"editor %U", {"editor", "file:///tmp/a%20b.txt", "https://example.com/x?y=1", "file:///tmp/c.txt"}},
        {"editor %f", {"editor", "/tmp/a b.txt"}},
        {"editor --open=%u", {"editor", "--open=file:///tmp/a%20b.txt"}},
        {"editor %i --title %c %k",
         {"editor", "--icon", "editor", "--title", "Metin Düzenleyici", context.desktopFilePath}},
        {"editor 100%% %d%D%n%N%v%m", {"editor", "100%"}},
        {R"("/opt/My App/run" "a \"quoted\" \`word\` \$HOME \\ end")",
         {"/opt/My App/run", R"(a "quoted" `word` $HOME \ end)"}},
        {"sh -c 'echo one two'", {"sh", "-c", "echo one two"}},
        {"  spaced\targs  ", {"spaced", "args"}},
        {R"(run "")", {"run", ""}},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(expandExec(c.exec, context, &error), c.expected) << c.exec.toStdString() << error.toStdString();
    }
}

TEST(DesktopEntryTest, DropsLoneCodesThatStandForNothing) {
    EXPECT_EQ(expandExec("viewer %f %U %i", ExecContext{}), QStringList({"viewer"}));
    EXPECT_EQ(expandExec("viewer --file=%f", ExecContext{}), QStringList({"viewer", "--file="}));
}

TEST(DesktopEntryTest, RefusesInvalidCommandLines) {
    const QString invalid[] = {
        "editor %x",      "editor --files=%F", "editor a%U", "editor --%i", "editor 50%",
        "\"unterminated", "'unterminated",     "",           "   ",         "%f",
    };
    for (const QString& exec : invalid) {
        QString error;
        EXPECT_FALSE(expandExec(exec, ExecContext{}, &error)) << exec.toStdString();
        EXPECT_FALSE(error.isEmpty()) << exec.toStdString();
    }
}

TEST(DesktopEntryTest, QuotedArgumentsAndEscapedStringsReadBackUnchanged) {
    const QStringList arguments = {"/opt/tavlo 2/bin/tavlo", "plain", "100%", "a\"b`c$d\\e", "~user", ""};
    QStringList exec;
    for (const QString& argument : arguments) exec << quoteExecArgument(argument);
    const QString written = escapeDesktopString(exec.join(' '));
    const auto entry = DesktopEntry::parse(("[Desktop Entry]\nExec=" + written + "\n").toUtf8());
    ASSERT_TRUE(entry);
    EXPECT_EQ(expandExec(*entry->string("Exec"), ExecContext{}), arguments);

    const QString text = " lead\nline\ttab\\slash ";
    EXPECT_EQ(unescapeDesktopString(escapeDesktopString(text)), text);
}

TEST(DesktopEntryTest, EscapesAreWrittenAndReadAsTheRulesSpellThem) {
    struct Case {
        QString text, written;
    };
    const Case cases[] = {
        {" lead", "\\slead"},          {"a b", "a b"},
        {"line\nnext", "line\\nnext"}, {"tab\there", "tab\\there"},
        {"cr\rhere", "cr\\rhere"},     {"back\\slash", "back\\\\slash"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeDesktopString(c.text), c.written) << c.text.toStdString();
        EXPECT_EQ(unescapeDesktopString(c.written), c.text) << c.written.toStdString();
    }
    // What is no escape reads as it stands: an unknown letter and a backslash at the end.
    EXPECT_EQ(unescapeDesktopString(u"a\\qb\\"), QStringLiteral("a\\qb\\"));
    EXPECT_EQ(unescapeDesktopString(u"inner\\sspace"), QStringLiteral("inner space"));
}

}  // namespace
}  // namespace tavlo::platform
