#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <string>
#include <system_error>

#include "base/FileBytes.h"
#include "base/PosixFile.h"

using tavlo::base::FileBytes;

namespace {

std::filesystem::path pathIn(const QTemporaryDir& folder, const char* name) {
    return std::filesystem::path(folder.path().toStdString()) / name;
}

}  // namespace

// Read up to kReadUpTo, mapped above: either way the file's bytes.
TEST(FileBytes, HoldsTheFilesBytesAnEmptyFileNone) {
    QTemporaryDir folder;
    const auto path = pathIn(folder, "a.json");
    for (const std::size_t size : {std::size_t(1), std::size_t(3 * 4096 + 17), FileBytes::kReadUpTo,
                                   FileBytes::kReadUpTo + 1, std::size_t(300 * 1024 + 5)}) {
        std::string bytes(size, 'x');
        bytes[0] = '{';
        bytes.back() = '}';
        tavlo::base::writeFileAtomically(path, bytes);
        const FileBytes file(path);
        EXPECT_EQ(file.bytes(), bytes) << size;
        EXPECT_EQ(file.isMapped(), size > FileBytes::kReadUpTo) << size;
    }

    tavlo::base::writeFileAtomically(path, "");
    EXPECT_TRUE(FileBytes(path).bytes().empty());
}

TEST(FileBytes, AFileReplacedWhileHeldLeavesTheBytesAsTheyWere) {
    QTemporaryDir folder;
    const auto path = pathIn(folder, "a.json");
    for (const std::size_t size : {std::size_t(5), FileBytes::kReadUpTo + 1}) {
        const std::string first(size, 'f');
        tavlo::base::writeFileAtomically(path, first);
        const FileBytes file(path);
        tavlo::base::writeFileAtomically(path, "second, longer" + first);
        EXPECT_EQ(file.bytes(), first) << size;
    }
}

TEST(FileBytes, AMissingFileOrAFolderThrows) {
    QTemporaryDir folder;
    try {
        FileBytes missing(pathIn(folder, "none"));
        FAIL() << "a missing file was read";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_THROW(FileBytes(folder.path().toStdString()), std::system_error);
}

TEST(PosixFile, AFileWrittenInPiecesHoldsThemInTheirOrder) {
    QTemporaryDir folder;
    const auto path = pathIn(folder, "a.json");
    // More pieces than one system call takes, some of them empty.
    std::vector<std::string> owned;
    for (int i = 0; i < 3000; ++i) owned.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
    const std::vector<std::string_view> pieces(owned.begin(), owned.end());
    tavlo::base::writeFileAtomically(path, pieces, {tavlo::base::kPrivateFileMode});
    std::string joined;
    for (const std::string& piece : owned) joined += piece;
    EXPECT_EQ(tavlo::base::readFile(path), joined);
}
