#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace tavlo::test {

inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll();
}

inline void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Owner, group and other bits; Qt's separate "user" bits only mirror the owner's.
inline QFile::Permissions unixModeOf(const QString& path) {
    return QFileInfo(path).permissions() & QFile::Permissions(0x7077);
}

}  // namespace tavlo::test
