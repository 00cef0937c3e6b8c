#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#include "pocket/FileMover.h"

namespace tavlo::pocket {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct Occupant {
    const char* kind;
    std::function<void(const QString& path)> place;
    // Whether what was placed is still there, unchanged.
    std::function<bool(const QString& path)> intact;
};

const QList<Occupant>& occupants() {
    static const QList<Occupant> list = {
        {"file", [](const QString& path) { put(path, "occupant"); },
         [](const QString& path) { return bytesOf(path) == "occupant"; }},
        {"folder",
         [](const QString& path) {
             QDir().mkpath(path);
             put(path + "/inside.txt", "inner");
         },
         [](const QString& path) { return bytesOf(path + "/inside.txt") == "inner"; }},
        {"dangling link",
         [](const QString& path) { ASSERT_EQ(::symlink("/nowhere/at/all", QFile::encodeName(path)), 0); },
         [](const QString& path) { return QFile::symLinkTarget(path) == "/nowhere/at/all"; }},
    };
    return list;
}

// The mover never replaces what is at the destination, on one file system
// (a rename) or across two (a copy), whatever is there: the move fails with
// the system's "exists", and both the source and the occupant stay as they were.
TEST(FileMover, NeverReplacesWhatIsAtTheDestination) {
    const FileMover sameFileSystem;
    const FileMover acrossFileSystems([](const QString&, const QString&) { return EXDEV; });
    for (const auto& [way, mover] : {std::pair{"rename", &sameFileSystem}, std::pair{"copy", &acrossFileSystems}}) {
        for (const Occupant& occupant : occupants()) {
            SCOPED_TRACE(std::string(way) + " onto a " + occupant.kind);
            QTemporaryDir root;
            const QString source = root.filePath("source.txt");
            const QString destination = root.filePath("destination");
            put(source, "moved");
            occupant.place(destination);
            try {
                (void)mover->move(source, destination);
                ADD_FAILURE() << "the move replaced the occupant";
            } catch (const FileError& error) {
                EXPECT_EQ(error.code(), FileError::System);
                EXPECT_TRUE(error.description().contains(destination)) << error.description().toStdString();
            }
            EXPECT_EQ(bytesOf(source), "moved");
            EXPECT_TRUE(occupant.intact(destination));
        }
    }
}

// Something that takes the destination after the mover looked (another
// program, between the look and the copy) is neither replaced nor removed.
TEST(FileMover, ACopyMeetingANewOccupantLeavesItAndTheSource) {
    for (const Occupant& occupant : occupants()) {
        SCOPED_TRACE(occupant.kind);
        QTemporaryDir root;
        const QString source = root.filePath("source.txt");
        const QString destination = root.filePath("destination");
        put(source, "moved");
        const FileMover mover([&occupant](const QString&, const QString& target) {
            occupant.place(target);
            return EXDEV;
        });
        EXPECT_THROW((void)mover.move(source, destination), FileError);
        EXPECT_EQ(bytesOf(source), "moved");
        EXPECT_TRUE(occupant.intact(destination));
    }
}

}  // namespace
}  // namespace tavlo::pocket
