#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/AtomicFile.h"
#include "core/TestFiles.h"
#include "support/FileSizeLimit.h"

using tavlo::core::FilePrivacy;
using tavlo::core::writeFileAtomically;
using tavlo::test::contentOf;

namespace {

// A fault of the file system that lasts as long as the object.
using Fault = std::shared_ptr<void>;

// The 64 KiB tmpfs of with-small-disk, or empty where it could not be mounted.
QString smallDisk() {
    return qEnvironmentVariable("TAVLO_TEST_SMALL_DISK");
}

// Fills the small disk with one file, then gives `room` bytes back; the file
// goes away with the fault.
Fault fillSmallDisk(qint64 room) {
    const QByteArray filler = QFile::encodeName(smallDisk() + QStringLiteral("/filler"));
    const int descriptor = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(descriptor, 0);
    const QByteArray block(4096, 'f');
    off_t size = 0;
    for (ssize_t written; (written = ::write(descriptor, block.constData(), block.size())) > 0;) size += written;
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(::ftruncate(descriptor, size > room ? size - room : 0), 0);
    ::close(descriptor);
    return Fault(nullptr, [filler](void*) { ::unlink(filler.constData()); });
}

Fault limitFileSize(rlim_t bytes) {
    return std::make_shared<tavlo::test::FileSizeLimit>(bytes);
}

struct FaultCase {
    const char* description;
    bool onSmallDisk;
    std::function<Fault()> begin;
    const char* reason;  // what the failure must name
};

}  // namespace

TEST(AtomicFileFault, AFailedWriteIsReportedKeepsTheOldBytesAndTheNextWriteSucceeds) {
    const std::vector<FaultCase> cases = {
        {"file size limit below the new content", false, [] { return limitFileSize(1000); }, "File too large"},
        {"file size limit of zero", false, [] { return limitFileSize(0); }, "File too large"},
        {"full disk", true, [] { return fillSmallDisk(0); }, "No space left on device"},
        {"disk with less room than the new content", true, [] { return fillSmallDisk(8192); },
         "No space left on device"},
    };
    const QByteArray oldBytes = R"({"onboarded": true})";
    const QByteArray newBytes(12000, 'n');  // less than a buffered writer holds before its final flush
    QTemporaryDir temporary;
    int skipped = 0;
    for (const FilePrivacy privacy : {FilePrivacy::Default, FilePrivacy::Private}) {
        for (const FaultCase& c : cases) {
            SCOPED_TRACE(c.description);
            if (c.onSmallDisk && smallDisk().isEmpty()) {
                ++skipped;
                continue;
            }
            const QString folder = c.onSmallDisk ? smallDisk() : temporary.path();
            const QString path = folder + QStringLiteral("/state.json");
            ASSERT_TRUE(writeFileAtomically(path, oldBytes, privacy));
            {
                const Fault fault = c.begin();
                const auto failed = writeFileAtomically(path, newBytes, privacy);
                EXPECT_FALSE(failed);
                EXPECT_TRUE(failed.error.contains(QLatin1String(c.reason))) << failed.error.toStdString();
                EXPECT_EQ(contentOf(path), oldBytes);
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"state.json"})
                << "no temporary file stays behind";
            ASSERT_TRUE(writeFileAtomically(path, newBytes, privacy));
            EXPECT_EQ(contentOf(path), newBytes);
            QFile::remove(path);
        }
    }
    if (skipped > 0)
        GTEST_SKIP()
            << skipped << " cases need the small disk, which with-small-disk could not make: "
            << qEnvironmentVariable("TAVLO_TEST_SMALL_DISK_REFUSAL", QStringLiteral("no wrapper ran")).toStdString();
}
