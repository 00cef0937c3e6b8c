#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <clocale>

#include "AssistantFixture.h"
#include "assistant/AssistantError.h"
#include "assistant/AttachmentReader.h"
#include "support/WithoutModules.h"

namespace tavlo::test {
namespace {

using assistant::readAttachment;
using assistant::ZiboAssistantAttachment;

const QString kChooseText = QStringLiteral("PDF, görsel veya en fazla 60.000 karakterlik UTF-8 metin seç.");
const QString kPdfText = QStringLiteral("PDF kilitli veya 40 sayfadan uzun. İlgili sayfaları ayrı ekle.");

// The text of the failure `path` gives, or "" when it is accepted.
QString refusal(const QString& path) {
    try {
        readAttachment(path);
    } catch (const assistant::AssistantError& error) {
        return error.message();
    }
    return QString();
}

class AttachmentTest : public AssistantTest {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = environment.path() + QLatin1Char('/') + name;
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    QByteArray png(int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString pdf(const QString& name, int pages) {
        const QString path = environment.path() + QLatin1Char('/') + name;
        QPdfWriter writer(path);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            painter.drawText(100, 100, QString::number(page));
        }
        return path;
    }
    static QSize jpegSize(const ZiboAssistantAttachment& attachment) {
        return QImage::fromData(QByteArray::fromBase64(attachment.data.toLatin1()), "JPEG").size();
    }
};

TEST_F(AttachmentTest, TheSizeLimitIsInclusive) {
    // Trailing bytes after a PNG's end leave it readable, so the limit is all that differs.
    QByteArray exact = png(8, 8);
    exact.append(QByteArray(2'800'000 - exact.size(), '\0'));
    EXPECT_EQ(refusal(file("exact.png", exact)), QString());
    EXPECT_EQ(refusal(file("big.png", exact + "x")), QStringLiteral("big.png büyük. 2,8 MB’dan küçük bir dosya seç."));
}

TEST_F(AttachmentTest, OnlyRegularFilesAreRead) {
    const QString fifo = environment.path() + "/pipe.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Would block for ever on a FIFO without a writer if it were opened for reading as usual.
    EXPECT_EQ(refusal(fifo), QStringLiteral("pipe.txt bir dosya değil; yalnızca dosyalar eklenebilir."));
    EXPECT_EQ(refusal("/dev/zero"), QStringLiteral("zero bir dosya değil; yalnızca dosyalar eklenebilir."));
    EXPECT_EQ(refusal(environment.path()), QFileInfo(environment.path()).fileName() +
                                               QStringLiteral(" bir dosya değil; yalnızca dosyalar eklenebilir."));
    EXPECT_TRUE(refusal(environment.path() + "/missing.txt").startsWith("missing.txt okunamadı: "));
}

// What read_file hands the model is English whatever the system's language, and names the true cause: the
// system's own description of an error included, and a missing part of the program.
TEST_F(AttachmentTest, TheModelReadsEachRefusalInEnglish) {
    if (!runsWithoutModules("AttachmentTest.TheModelReadsEachRefusalInEnglish")) return;
    environment.set("LANGUAGE", "tr");
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const struct {
        QString path;
        QString english;
    } cases[] = {
        {environment.path() + "/missing.txt", "Couldn't read missing.txt: No such file or directory"},
        {pdf("plain.pdf", 1),
         "A part of Zibo (tavlo-pdf-pages) is not installed on this computer or could not be "
         "opened; reinstall Zibo."},
    };
    for (const auto& [path, english] : cases) {
        try {
            readAttachment(path);
            ADD_FAILURE() << "read " << qPrintable(path);
        } catch (const assistant::AssistantError& error) {
            EXPECT_EQ(error.english(), english);
        }
    }
    std::setlocale(LC_MESSAGES, messages.c_str());
}

TEST_F(AttachmentTest, PdfsUpToFortyUnlockedPages) {
    const QString forty = pdf("forty.PDF", 40);
    const ZiboAssistantAttachment attachment = readAttachment(forty);
    EXPECT_EQ(attachment.mime, "application/pdf");
    EXPECT_EQ(attachment.name, "forty.PDF");
    QFile original(forty);
    original.open(QIODevice::ReadOnly);
    EXPECT_EQ(attachment.data.toLatin1(), original.readAll().toBase64());

    EXPECT_EQ(refusal(pdf("long.pdf", 41)), kPdfText);
    EXPECT_EQ(refusal(file("fake.Pdf", "just text")), kPdfText);

    const QString locked = environment.path() + "/locked.pdf";
    QProcess qpdf;
    qpdf.start("qpdf", {"--encrypt", "user-pw", "owner-pw", "256", "--", pdf("plain.pdf", 1), locked});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();
    EXPECT_EQ(refusal(locked), kPdfText);
}

TEST_F(AttachmentTest, ImagesBecomeJpegsOfAtMost1280Pixels) {
    const ZiboAssistantAttachment wide = readAttachment(file("wide.png", png(4000, 1000)));
    EXPECT_EQ(wide.name, "wide.png");
    EXPECT_EQ(wide.mime, "image/jpeg");
    EXPECT_EQ(jpegSize(wide), QSize(1280, 320));
    EXPECT_EQ(jpegSize(readAttachment(file("small.png", png(640, 480)))), QSize(640, 480));
    EXPECT_EQ(jpegSize(assistant::imageAttachment(QImage(5000, 2, QImage::Format_RGB32), "thin")), QSize(1280, 1));
}

TEST_F(AttachmentTest, TextUpToSixtyThousandCharactersOfUtf8) {
    // Each "é" written as e + combining accent is one character of two code points.
    const QByteArray character = QStringLiteral("e\u0301").toUtf8();
    const QByteArray limit = character.repeated(60'000);
    const ZiboAssistantAttachment text = readAttachment(file("notes", limit));
    EXPECT_EQ(text.mime, "text/plain");
    EXPECT_EQ(QByteArray::fromBase64(text.data.toLatin1()), limit);
    EXPECT_EQ(refusal(file("long.txt", limit + "x")), kChooseText);
    EXPECT_EQ(refusal(file("latin1.txt", "caf\xe9")), kChooseText);
}

TEST_F(AttachmentTest, TheComposerAddsAllChosenFilesOrNone) {
    const QString a = file("a.txt", "a");
    const QString b = file("b.txt", "b");
    const QString big = file("big.txt", QByteArray(2'800'001, 'x'));
    assistant->addAttachments({a, b});
    ASSERT_EQ(assistant->attachments().size(), 2);

    assistant->addAttachments({a, b});
    EXPECT_EQ(assistant->error(), QStringLiteral("Bir mesaja en fazla 3 dosya ekleyebilirsin."));
    EXPECT_EQ(assistant->attachments().size(), 2);

    assistant->setAttachments({});
    assistant->addAttachments({a, big, b});
    EXPECT_TRUE(assistant->attachments().isEmpty());
    EXPECT_TRUE(assistant->error()->startsWith("big.txt büyük."));

    // The chooser's answer goes the same way; a dismissed chooser changes nothing.
    QList<bool> auxiliary;
    assistant->setAuxiliaryPresenter([&](bool presented) { auxiliary.append(presented); });
    chooser.answer = QStringList{a};
    assistant->chooseAttachments();
    EXPECT_EQ(assistant->attachments().size(), 1);
    EXPECT_FALSE(assistant->error().has_value());
    EXPECT_EQ(auxiliary, (QList<bool>{true, false}));
    EXPECT_TRUE(chooser.requests.last().multiple);
    chooser.answer.reset();
    assistant->chooseAttachments();
    EXPECT_EQ(assistant->attachments().size(), 1);
}

TEST_F(AttachmentTest, SharingTheScreenAddsACaptureUpToThreeAttachments) {
    const QString a = file("a.txt", "a");
    assistant->addAttachments({a, a});
    assistant->addScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->attachments().size() == 3; }, 20'000));
    EXPECT_EQ(assistant->attachments().last().name, QStringLiteral("Editor · Ekran"));
    EXPECT_EQ(assistant->attachments().last().mime, QStringLiteral("image/jpeg"));
    EXPECT_FALSE(assistant->error().has_value());
    EXPECT_EQ(tools.glowEnds, 0) << "the glow stays around a shared screen";

    // A fourth never captures: the error says so and the glow ends.
    assistant->addScreen();
    EXPECT_EQ(assistant->error(), QStringLiteral("En fazla 3 ek kullanabilirsin."));
    EXPECT_EQ(assistant->attachments().size(), 3);
    EXPECT_EQ(tools.captures, 1);
    EXPECT_EQ(tools.glowEnds, 1);

    // A failed capture shows its own text and ends the glow.
    assistant->setAttachments({});
    tools.captureFailure = QStringLiteral("Pencere artık görünür değil.");
    assistant->addScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.glowEnds == 2; }, 20'000));
    EXPECT_EQ(assistant->error(), QStringLiteral("Pencere artık görünür değil."));
    EXPECT_TRUE(assistant->attachments().isEmpty());
}

TEST_F(AttachmentTest, SearchFoldersAreResolvedKeptOnceAndWritten) {
    const QString real = environment.path() + "/real";
    QDir().mkpath(real);
    QFile::link(real, environment.path() + "/link");
    const QString resolved = QFileInfo(real).canonicalFilePath();

    chooser.answer = QStringList{environment.path() + "/link"};
    assistant->chooseFolder();
    EXPECT_TRUE(chooser.requests.last().folders);
    assistant->addSearchFolder(real);
    EXPECT_EQ(assistant->searchFolders(), QStringList{resolved});
    EXPECT_EQ(prefs->stringList("ziboAssistantSearchFolders"), QStringList{resolved});

    // Inside the folder, also through the link; never the folder itself or a sibling with its name as prefix.
    QFile(real + "/a.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(real + "-other");
    QFile(real + "-other/b.txt").open(QIODevice::WriteOnly);
    EXPECT_TRUE(assistant->isAllowed(environment.path() + "/link/a.txt"));
    EXPECT_FALSE(assistant->isAllowed(real + "-other/b.txt"));
    EXPECT_FALSE(assistant->isAllowed(real));

    prefs->remove("ziboAssistantSearchFolders");
    assistant->removeSearchFolder("/not/there");
    EXPECT_EQ(prefs->stringList("ziboAssistantSearchFolders"), QStringList{resolved});
    assistant->removeSearchFolder(resolved);
    EXPECT_EQ(prefs->stringList("ziboAssistantSearchFolders"), QStringList{});
}

}  // namespace
}  // namespace tavlo::test
