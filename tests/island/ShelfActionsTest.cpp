#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <optional>

#include "island/MokuShelfActions.h"
#include "platform/linux/ProgramFileTools.h"
#include "platform/memory/MemoryFileTools.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketFixture.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::island {
namespace {

using pocket::writeFile;

class ShelfActionsTest : public ::testing::Test {
protected:
    ShelfActionsTest() {
        QDir().mkpath(temporary());
        environment.set("TMPDIR", temporary().toUtf8());
    }

    QString temporary() const { return environment.path() + QStringLiteral("/tmp"); }
    QString at(const QString& relative) const { return environment.path() + QStringLiteral("/files/") + relative; }

    template <typename Result, typename Start>
    std::optional<Result> await(Start start) {
        bool done = false;
        std::optional<Result> result;
        start([&](std::optional<Result> value) {
            result = std::move(value);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return result;
    }
    std::optional<QUrl> zipped(const QList<QUrl>& urls) {
        return await<QUrl>([&](auto done) { MokuShelfActions::zip(urls, tools, &context, done); });
    }
    static mode_t mode(const QString& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        return status.st_mode & 07777;
    }
    static QStringList entries(const QUrl& archive) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive.toLocalFile()});
        unzip.waitForFinished();
        QStringList names = QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }

    test::TemporaryEnvironment environment;
    platform::ProgramFileTools tools;
    QObject context;
};

TEST_F(ShelfActionsTest, OutputsTakeTheFirstFreeNameNextToTheirSource) {
    const QUrl source = QUrl::fromLocalFile(writeFile(at("Report.pdf")));
    struct Case {
        QString name;
        QStringList existing;
        QString expected;
    };
    const QList<Case> cases = {
        {"Report.zip", {}, "Report.zip"},
        {"Report.zip", {"Report.zip"}, "Report 2.zip"},
        {"Report.zip", {"Report.zip", "Report 2.zip"}, "Report 3.zip"},
        {"Notes", {"Notes"}, "Notes 2"},
        {"archive.tar.gz", {"archive.tar.gz"}, "archive.tar 2.gz"},
    };
    for (const Case& c : cases) {
        QDir(at("")).removeRecursively();
        writeFile(at("Report.pdf"));
        for (const QString& name : c.existing) writeFile(at(name));
        EXPECT_EQ(MokuShelfActions::destination(source, c.name).value_or(QUrl()).toLocalFile(), at(c.expected))
            << c.name.toStdString();
        EXPECT_FALSE(QFile::exists(at(c.expected))) << "the file is not made";
    }
}

// Outputs of a read-only source go where only the user can read them: another
// local user could make a shared folder first, or a link, and read them there.
TEST_F(ShelfActionsTest, OutputsOfAReadOnlySourceGoToAPrivateFolder) {
    const QUrl homeless = QUrl::fromLocalFile(environment.path() + QStringLiteral("/missing/scan.png"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString shelf = runtime + QStringLiteral("/velnar-shelf");
    // Someone else's folder in the shared temporary folder is never used.
    QDir().mkpath(temporary() + QStringLiteral("/velnar-shelf"));

    EXPECT_EQ(MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg")),
              QUrl::fromLocalFile(shelf + "/scan.jpg"));
    EXPECT_EQ(mode(shelf), 0700);
    ASSERT_TRUE(QFile::setPermissions(
        shelf, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    EXPECT_TRUE(MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg")));
    EXPECT_EQ(mode(shelf), 0700) << "a folder of the user's that others could enter is closed";

    // Another user's folder, or a link, in its place is refused.
    ASSERT_TRUE(QDir(shelf).removeRecursively());
    ASSERT_EQ(::mkdir(QFile::encodeName(shelf).constData(), 0700), 0);
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(shelf).constData(), 65534, 65534), 0);
        EXPECT_FALSE(MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg")));
        EXPECT_FALSE(await<QUrl>([&](auto done) {
            MokuShelfActions::convert(homeless, MokuShelfActions::ImageType::png, &context, done);
        })) << "no output goes anywhere else instead";
    }
    ASSERT_TRUE(QDir(shelf).removeRecursively());
    ASSERT_TRUE(QFile::link(temporary(), shelf));
    EXPECT_FALSE(MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg")));
    QFile::remove(shelf);

    // Without a private runtime folder, a fresh folder of its own, the same for every output.
    environment.unset("XDG_RUNTIME_DIR");
    const auto first = MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg"));
    ASSERT_TRUE(first);
    const QFileInfo folder(first->adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash).toLocalFile());
    EXPECT_EQ(folder.path(), temporary());
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("velnar-shelf-"))) << folder.fileName().toStdString();
    EXPECT_EQ(mode(folder.filePath()), 0700);
    EXPECT_EQ(MokuShelfActions::destination(homeless, QStringLiteral("scan.jpg")), first);
}

TEST_F(ShelfActionsTest, OneFolderIsArchivedWithItselfAtTheRoot) {
    writeFile(at("Photos/beach.jpg"));
    writeFile(at("Photos/trip/city.jpg"));
    const QUrl photos = QUrl::fromLocalFile(at("Photos"));

    const std::optional<QUrl> first = zipped({photos});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toLocalFile(), at("Photos.zip"));
    EXPECT_EQ(entries(*first), (QStringList{"Photos/", "Photos/beach.jpg", "Photos/trip/", "Photos/trip/city.jpg"}));
    const std::optional<QUrl> second = zipped({photos});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->toLocalFile(), at("Photos 2.zip"));
}

TEST_F(ShelfActionsTest, SeveralItemsShareOneArchiveEvenWithTheSameName) {
    const QUrl first = QUrl::fromLocalFile(writeFile(at("a/note.txt"), "first"));
    const QUrl second = QUrl::fromLocalFile(writeFile(at("b/note.txt"), "second"));
    const std::optional<QUrl> archive = zipped({first, second});
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->toLocalFile(), at("a/Arşiv.zip"));
    EXPECT_EQ(entries(*archive), (QStringList{"note 2.txt", "note.txt"})) << "a clash is renamed, never dropped";
    EXPECT_TRUE(QDir(temporary()).entryList({QStringLiteral("velnar-zip-*")}, QDir::Dirs).isEmpty())
        << "the staging folder is removed";
    EXPECT_TRUE(QFile::exists(first.toLocalFile()) && QFile::exists(second.toLocalFile())) << "the sources stay";
}

TEST_F(ShelfActionsTest, AHiddenItemKeepsItsWholeNameInTheArchivesName) {
    const std::optional<QUrl> archive = zipped({QUrl::fromLocalFile(writeFile(at(".hidden"), "secret"))});
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->toLocalFile(), at(".hidden.zip"));
    EXPECT_EQ(entries(*archive), QStringList{".hidden"});
}

TEST_F(ShelfActionsTest, FailedArchivesReportNothing) {
    bool calledAtOnce = false;
    MokuShelfActions::zip({}, tools, &context, [&](std::optional<QUrl> url) { calledAtOnce = !url; });
    EXPECT_TRUE(calledAtOnce) << "an empty list fails at once";

    const QUrl present = QUrl::fromLocalFile(writeFile(at("a.txt")));
    const QUrl missing = QUrl::fromLocalFile(at("missing.txt"));
    EXPECT_FALSE(zipped({present, missing})) << "an item that cannot be staged fails the archive";
    EXPECT_FALSE(zipped({missing}));
    EXPECT_FALSE(QFile::exists(at("Arşiv.zip")));
    EXPECT_FALSE(QFile::exists(at("missing.zip")));
}

TEST_F(ShelfActionsTest, ImagesConvertFromTheirFirstFrame) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    ASSERT_TRUE(image.save(writeFile(at("scan.bmp")), "bmp"));
    const QUrl source = QUrl::fromLocalFile(at("scan.bmp"));

    const auto jpeg = await<QUrl>(
        [&](auto done) { MokuShelfActions::convert(source, MokuShelfActions::ImageType::jpeg, &context, done); });
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->toLocalFile(), at("scan.jpg"));
    QImageReader jpegReader(jpeg->toLocalFile());
    EXPECT_EQ(jpegReader.format(), QByteArray("jpeg"));
    EXPECT_EQ(jpegReader.size(), QSize(64, 48));
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    QImageWriter atNinety(&expected, "jpg");
    atNinety.setQuality(90);
    ASSERT_TRUE(atNinety.write(image));
    QFile written(jpeg->toLocalFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.data()) << "JPEG at quality 0.9";

    const auto png = await<QUrl>(
        [&](auto done) { MokuShelfActions::convert(source, MokuShelfActions::ImageType::png, &context, done); });
    ASSERT_TRUE(png);
    EXPECT_EQ(png->toLocalFile(), at("scan.png"));
    EXPECT_EQ(QImageReader(png->toLocalFile()).format(), QByteArray("png"));

    const QUrl notAnImage = QUrl::fromLocalFile(writeFile(at("notes.txt"), "plain words"));
    EXPECT_FALSE(await<QUrl>(
        [&](auto done) { MokuShelfActions::convert(notAnImage, MokuShelfActions::ImageType::png, &context, done); }));
    EXPECT_FALSE(QFile::exists(at("notes.png")));
}

TEST_F(ShelfActionsTest, ImageActionsAreOfferedOnlyForFormatsAReaderHandles) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    ASSERT_TRUE(image.save(writeFile(at("scan.tiff")), "tiff")) << "Qt's image format plugins are installed";
    const QUrl tiff = QUrl::fromLocalFile(at("scan.tiff"));
    EXPECT_TRUE(MokuShelfActions::canReadImage(tiff));
    const auto jpeg = await<QUrl>(
        [&](auto done) { MokuShelfActions::convert(tiff, MokuShelfActions::ImageType::jpeg, &context, done); });
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(QImageReader(jpeg->toLocalFile()).size(), QSize(64, 48));

    // A GIMP picture is an image that no installed reader opens.
    const QUrl gimp = QUrl::fromLocalFile(writeFile(at("drawing.xcf"), QByteArray("gimp xcf v011\0", 14)));
    EXPECT_TRUE(MokuShelfActions::isImage(gimp));
    EXPECT_FALSE(MokuShelfActions::canReadImage(gimp));
    EXPECT_FALSE(MokuShelfActions::canReadImage(QUrl::fromLocalFile(writeFile(at("notes.txt"), "words"))));
    EXPECT_FALSE(MokuShelfActions::canReadImage(QUrl::fromLocalFile(at("missing.png"))));
}

TEST_F(ShelfActionsTest, TextIsReadFromImagesInTurkishAndEnglish) {
    QImage page(900, 220, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(40);
        painter.setFont(font);
        painter.drawText(QPoint(30, 80), QStringLiteral("Güzel çiçekler açtı"));
        painter.drawText(QPoint(30, 170), QStringLiteral("Meeting notes"));
    }
    ASSERT_TRUE(page.save(writeFile(at("page.png")), "png"));
    const auto text = await<QString>([&](auto done) {
        MokuShelfActions::recognizeText(QUrl::fromLocalFile(at("page.png")), tools, &context, done);
    });
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("Güzel çiçekler açtı\nMeeting notes"));

    QImage blank(400, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(writeFile(at("blank.png")), "png"));
    EXPECT_FALSE(await<QString>([&](auto done) {
        MokuShelfActions::recognizeText(QUrl::fromLocalFile(at("blank.png")), tools, &context, done);
    })) << "an image without text gives nothing";
}

// What the program reads comes back one trimmed line per line of text, and blank reading as nothing.
TEST_F(ShelfActionsTest, ReadTextKeepsTheLinesThatHoldText) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(writeFile(at("scan.bmp")), "bmp"));
    const QUrl scan = QUrl::fromLocalFile(at("scan.bmp"));
    struct Reading {
        std::optional<QString> read;
        std::optional<QString> expected;
    };
    const QList<Reading> readings = {
        {QStringLiteral("  Güzel çiçekler \n\n\t\nMeeting notes  \n\f"),
         QStringLiteral("Güzel çiçekler\nMeeting notes")},
        {QStringLiteral(" \n\n\f"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Reading& reading : readings) {
        platform::MemoryFileTools program;
        program.text = reading.read;
        EXPECT_EQ(await<QString>([&](auto done) { MokuShelfActions::recognizeText(scan, program, &context, done); }),
                  reading.expected);
        ASSERT_EQ(program.readImages().size(), 1);
        EXPECT_TRUE(program.readImages().first().endsWith(QStringLiteral(".png"))) << "the frame is read as PNG";
        EXPECT_FALSE(QFile::exists(program.readImages().first())) << "the frame is removed after reading";
    }
}

TEST_F(ShelfActionsTest, OnlyImageContentCountsAsAnImageAndSendingReveals) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(writeFile(at("photo.png")), "png"));
    EXPECT_TRUE(MokuShelfActions::isImage(QUrl::fromLocalFile(at("photo.png"))));
    EXPECT_FALSE(MokuShelfActions::isImage(QUrl::fromLocalFile(writeFile(at("notes.txt"), "words"))));
    EXPECT_FALSE(MokuShelfActions::isImage(QUrl::fromLocalFile(at("missing.png")))) << "nothing to read";
    EXPECT_FALSE(MokuShelfActions::isImage(QUrl(QStringLiteral("https://example.com/a.png"))));

    platform::MemoryWorkspace workspace;
    const QList<QUrl> files{QUrl::fromLocalFile(at("photo.png")), QUrl::fromLocalFile(at("notes.txt"))};
    MokuShelfActions::airDrop(files, workspace);
    EXPECT_EQ(workspace.revealed, QList<QList<QUrl>>{files});
}

}  // namespace
}  // namespace tavlo::island
