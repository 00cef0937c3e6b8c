#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <string>
#include <system_error>

#include "base/MappedFile.h"
#include "base/PosixFile.h"

using tavlo::base::MappedFile;

namespace {

std::filesystem::path pathIn(const QTemporaryDir& folder, const char* name) {
    return std::filesystem::path(folder.path().toStdString()) / name;
}

}  // namespace

TEST(MappedFile, HoldsTheFilesBytesAnEmptyFileNone) {
    QTemporaryDir folder;
    const auto path = pathIn(folder, "a.json");
    std::string bytes(3 * 4096 + 17, 'x');
    bytes[0] = '{';
    bytes.back() = '}';
    tavlo::base::writeFileAtomically(path, bytes);
    const MappedFile mapped(path);
    EXPECT_EQ(mapped.bytes(), bytes);

    tavlo::base::writeFileAtomically(path, "");
    EXPECT_TRUE(MappedFile(path).bytes().empty());
}

TEST(MappedFile, AFileReplacedWhileMappedLeavesTheMappedBytesAsTheyWere) {
    QTemporaryDir folder;
    const auto path = pathIn(folder, "a.json");
    tavlo::base::writeFileAtomically(path, "first");
    const MappedFile mapped(path);
    tavlo::base::writeFileAtomically(path, "second, longer");
    EXPECT_EQ(mapped.bytes(), "first");
}

TEST(MappedFile, AMissingFileOrAFolderThrows) {
    QTemporaryDir folder;
    try {
        MappedFile missing(pathIn(folder, "none"));
        FAIL() << "a missing file was mapped";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_THROW(MappedFile(folder.path().toStdString()), std::system_error);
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
