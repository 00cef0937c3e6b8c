// The file search reads all the PDFs of one search through one start of the
// PDF text program, beside its text files, and a file that breaks or stops
// the program loses only its own text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileTreeFixture.h"
#include "assistant/tools/PdfTexts.h"
#include "assistant/tools/ZiboFileSearch.h"
#include "support/BuildPaths.h"

namespace tavlo::assistant {
namespace {

using test::FileTree;

QDateTime batchFileDay(int dayOfMonth) {
    return QDateTime(QDate(2025, 3, dayOfMonth), QTime(12, 0));
}

QStringList batchMatchNames(const ZiboFileSearch::Output& output) {
    QStringList list;
    for (const auto& match : output.matches) list << QFileInfo(match.path).fileName();
    return list;
}

// Stands in for the PDF text program while it lives: a script that counts
// its starts and runs the built program; when a file's name holds "cokuyor"
// or "takiliyor", it hands the files one at a time to the built program
// instead, and crashes at a "cokuyor" file or hangs at a "takiliyor" one.
class CountedPdfProgram {
public:
    CountedPdfProgram() : previous_(qgetenv(kPdfTextProgramVariable)) {
        EXPECT_TRUE(dir_.isValid());
        QFile script(dir_.filePath(QStringLiteral("pdf-text.sh")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo started >> '%1'\n"
                                    "case \"$*\" in\n"
                                    "    *cokuyor*|*takiliyor*) ;;\n"
                                    "    *) exec '%2' \"$@\" ;;\n"
                                    "esac\n"
                                    "pages=$1\n"
                                    "shift\n"
                                    "for file in \"$@\"; do\n"
                                    "    case \"$file\" in\n"
                                    "        *cokuyor*) kill -SEGV $$ ;;\n"
                                    "        *takiliyor*) exec sleep 600 ;;\n"
                                    "    esac\n"
                                    "    '%2' \"$pages\" \"$file\" || exit $?\n"
                                    "done\n")
                         .arg(startsFile(), QString::fromUtf8(build_paths::kPdfTextProgram))
                         .toUtf8());
        script.close();
        EXPECT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        qputenv(kPdfTextProgramVariable, QFile::encodeName(script.fileName()));
    }
    ~CountedPdfProgram() { qputenv(kPdfTextProgramVariable, previous_); }
    CountedPdfProgram(const CountedPdfProgram&) = delete;
    CountedPdfProgram& operator=(const CountedPdfProgram&) = delete;

    qsizetype starts() const {
        QFile file(startsFile());
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return file.readAll().count('\n');
    }

private:
    QString startsFile() const { return dir_.filePath(QStringLiteral("starts")); }

    QTemporaryDir dir_;
    QByteArray previous_;
};

TEST(PdfBatchReading, OneStartReadsEveryPdfOfASearch) {
    FileTree tree;
    for (int index = 0; index < 4; ++index) {
        tree.pdf(QStringLiteral("belge%1.pdf").arg(index), {"konu burada"}, batchFileDay(20 - 2 * index));
    }
    tree.text("arada.txt", "konu burada", batchFileDay(17));
    const CountedPdfProgram program;
    const auto output = ZiboFileSearch::search({tree.root()}, "konu", "all", {}, {}, 60);
    EXPECT_EQ(batchMatchNames(output),
              QStringList({"belge0.pdf", "belge1.pdf", "arada.txt", "belge2.pdf", "belge3.pdf"}));
    EXPECT_EQ(output.contentChecked, 5);
    EXPECT_FALSE(output.limited);
    EXPECT_EQ(program.starts(), 1);
}

TEST(PdfBatchReading, NonPdfLockedAndMissingFilesHaveNoTextAndTheNextFilesAreStillRead) {
    FileTree tree;
    const QString first = tree.pdf("ilk.pdf", {"birinci belge", "ikinci sayfa"});
    const QString broken = tree.text("bozuk.pdf", "%PDF-1.7\nyarim kalmis bir dosya");
    const QString locked = tree.locked(first, "kilitli.pdf");
    const QString last = tree.pdf("son.pdf", {"sonuncu belge"});
    const auto texts = readPdfTexts({first, broken, locked, tree.path("yok.pdf"), last},
                                    core::systemClock().uptime() + std::chrono::seconds(60), core::systemClock());
    ASSERT_EQ(texts.size(), 5);
    for (qsizetype index : {1, 2, 3}) EXPECT_EQ(texts.at(index), QString()) << index;
    ASSERT_TRUE(texts.at(0) && texts.at(4));
    EXPECT_TRUE(texts.at(0)->contains(u"birinci belge") && texts.at(0)->contains(u"ikinci sayfa"))
        << texts.at(0)->toStdString();
    EXPECT_TRUE(texts.at(4)->contains(u"sonuncu belge")) << texts.at(4)->toStdString();
}

// A file that crashes the program, or fills its text before its last page,
// loses only what the program did not write, and a second start reads the
// files after it; one that hangs the program until the deadline leaves the
// files after it unread.
TEST(PdfBatchReading, AFileThatEndsTheProgramCutsOnlyItself) {
    // Eight pages of 8,000 characters: the seventh passes 60,000.
    QStringList densePages(8, QStringList(80, QString(100, u'x')).join(u'\n'));
    densePages[0].prepend(u"konu burada\n");
    struct Case {
        QString middle;
        QStringList pages;
        double deadline;
        QStringList found;
        int checked;
        bool limited;
        qsizetype starts;
    };
    const QList<Case> cases{
        {"cokuyor.pdf", {"konu burada"}, 60, {"once.pdf", "sonra.pdf"}, 3, false, 2},
        {"dolu.pdf", densePages, 60, {"once.pdf", "dolu.pdf", "sonra.pdf"}, 3, false, 2},
        {"takiliyor.pdf", {"konu burada"}, 3, {"once.pdf"}, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.middle.toStdString());
        FileTree tree;
        tree.pdf("once.pdf", {"konu burada"}, batchFileDay(20));
        tree.pdf(c.middle, c.pages, batchFileDay(19));
        tree.pdf("sonra.pdf", {"konu burada"}, batchFileDay(18));
        const CountedPdfProgram program;
        const auto output = ZiboFileSearch::search({tree.root()}, "konu", "all", {}, {}, c.deadline);
        EXPECT_EQ(batchMatchNames(output), c.found);
        EXPECT_EQ(output.contentChecked, c.checked);
        EXPECT_EQ(output.limited, c.limited);
        EXPECT_EQ(program.starts(), c.starts);
    }
}

// The PDF program reads on a thread of its own: a PDF that holds it until the
// deadline leaves no text file unread, whether newer or older than the PDF,
// and each keeps its place among the results.
TEST(PdfBatchReading, TextFilesAreReadWhileAPdfHoldsTheProgram) {
    FileTree tree;
    tree.text("yeni.txt", "konu burada", batchFileDay(21));
    tree.pdf("takiliyor.pdf", {"konu burada"}, batchFileDay(20));
    tree.text("eski.txt", "konu burada", batchFileDay(19));
    tree.text("ilgisiz.txt", "baska bir sey", batchFileDay(18));
    const CountedPdfProgram program;
    const auto output = ZiboFileSearch::search({tree.root()}, "konu", "all", {}, {}, 3);
    EXPECT_EQ(batchMatchNames(output), QStringList({"yeni.txt", "eski.txt"}));
    // The held PDF keeps the pages read by the deadline: none.
    EXPECT_EQ(output.contentChecked, 4);
    EXPECT_TRUE(output.limited);
    EXPECT_EQ(program.starts(), 1);
}

// A PDF read whole is not read again while it stays as it was: the assistant searches the same folders again and
// again. One written anew, even with its modification time set back, is read anew, and so is one that a crash of
// the program cut short.
TEST(PdfBatchReading, APdfIsReadAgainOnlyOnceItChangesOrWasCutShort) {
    FileTree tree;
    tree.pdf("belge.pdf", {"konu burada"}, batchFileDay(20));
    const CountedPdfProgram program;
    const auto found = [&](const QString& words) {
        return batchMatchNames(ZiboFileSearch::search({tree.root()}, words, "all", {}, {}, 60));
    };
    EXPECT_EQ(found("konu"), QStringList{"belge.pdf"});
    EXPECT_EQ(found("burada"), QStringList{"belge.pdf"});
    EXPECT_EQ(program.starts(), 1);

    tree.pdf("belge.pdf", {"yeni metin"}, batchFileDay(20));
    EXPECT_EQ(found("konu"), QStringList());
    EXPECT_EQ(found("yeni"), QStringList{"belge.pdf"});
    EXPECT_EQ(program.starts(), 2);

    tree.pdf("cokuyor.pdf", {"yeni sayfa"}, batchFileDay(19));
    EXPECT_EQ(found("yeni"), QStringList{"belge.pdf"});
    EXPECT_EQ(found("yeni"), QStringList{"belge.pdf"});
    EXPECT_EQ(program.starts(), 4) << "the cut file is read at each search, and only it";
}

QByteArray batchFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct stat batchFileStatus(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// A program that saves by writing over the file it opened, and then sets the time back, leaves a PDF of another text
// at the same device, inode, size and modification time: only its change time tells, and it is read anew.
TEST(PdfBatchReading, APdfWrittenOverInPlaceAtItsSizeAndTimeIsReadAgain) {
    FileTree tree;
    FileTree drafts;
    const QString path = tree.pdf("belge.pdf", {"konu burada"}, batchFileDay(20));
    QByteArray before = batchFileBytes(path);
    QByteArray after = batchFileBytes(drafts.pdf("belge.pdf", {"yeni burada"}, batchFileDay(20)));
    ASSERT_NE(before, after);
    // Readers take a PDF from its end marker back: blank lines after it change nothing of what reads.
    const qsizetype size = std::max(before.size(), after.size());
    before.append(size - before.size(), '\n');
    after.append(size - after.size(), '\n');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(before), size);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(batchFileDay(20), QFileDevice::FileModificationTime));
    }
    const CountedPdfProgram program;
    const auto found = [&](const QString& words) {
        return batchMatchNames(ZiboFileSearch::search({tree.root()}, words, "all", {}, {}, 60));
    };
    EXPECT_EQ(found("konu"), QStringList{"belge.pdf"});
    const struct stat read = batchFileStatus(path);

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(after), size);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(batchFileDay(20), QFileDevice::FileModificationTime));
    }
    const struct stat written = batchFileStatus(path);
    ASSERT_EQ(written.st_dev, read.st_dev);
    ASSERT_EQ(written.st_ino, read.st_ino);
    ASSERT_EQ(written.st_size, read.st_size);
    ASSERT_EQ(written.st_mtim.tv_sec, read.st_mtim.tv_sec);
    ASSERT_EQ(written.st_mtim.tv_nsec, read.st_mtim.tv_nsec);
    EXPECT_EQ(found("konu"), QStringList());
    EXPECT_EQ(found("yeni"), QStringList{"belge.pdf"});
    EXPECT_EQ(program.starts(), 2);
}

}  // namespace
}  // namespace tavlo::assistant
