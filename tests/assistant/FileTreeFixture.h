#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace tavlo::test {

// Files for the folder searches in a fresh temporary folder: text files,
// PDFs written with QPdfWriter, PDFs locked with qpdf, links, and chosen
// modification times.
class FileTree {
public:
    FileTree() { EXPECT_TRUE(dir_.isValid()); }

    // The folder with symbolic links resolved, as the search folders are kept.
    QString root() const { return QFileInfo(dir_.path()).canonicalFilePath(); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }

    QString text(const QString& relative, const QByteArray& content,
                 const QDateTime& modified = QDateTime(QDate(2025, 1, 10), QTime(12, 0))) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        touch(file, modified);
        return file;
    }

    // One page for each text, each line of a page drawn on a line of its own.
    QString pdf(const QString& relative, const QStringList& pages,
                const QDateTime& modified = QDateTime(QDate(2025, 1, 10), QTime(12, 0))) const {
        const QString file = writePdf(relative, 8, [&](QPdfWriter& writer, QPainter& painter) {
            for (qsizetype index = 0; index < pages.size(); ++index) {
                if (index > 0) writer.newPage();
                const QStringList lines = pages.at(index).split(u'\n');
                for (qsizetype line = 0; line < lines.size(); ++line) {
                    painter.drawText(QPointF(20, 20 + 10 * line), lines.at(line));
                }
            }
        });
        touch(file, modified);
        return file;
    }

    // One page of `cells` short numbers scattered so that they line up into no
    // lines: the kind of page whose text keeps a PDF reader busy for seconds.
    QString densePdf(const QString& relative, int cells) const {
        return writePdf(relative, 6, [&](QPdfWriter&, QPainter& painter) {
            for (int cell = 0; cell < cells; ++cell) {
                painter.drawText(QPointF(5 + qint64(cell) * 7919 % 1990, 10 + qint64(cell) * 104729 % 1980),
                                 QString::number(cell % 97));
            }
        });
    }

    // A copy of `source` that opens only with the password "gizli".
    QString locked(const QString& source, const QString& relative) const {
        const QString file = path(relative);
        const int code = QProcess::execute(
            QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("gizli"), QStringLiteral("sahip"),
                                     QStringLiteral("256"), QStringLiteral("--"), source, file});
        EXPECT_EQ(code, 0) << "qpdf could not lock the fixture";
        return file;
    }

    QString link(const QString& relative, const QString& target) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        EXPECT_TRUE(QFile::link(target, file));
        return file;
    }

    static void touch(const QString& file, const QDateTime& modified) {
        QFile handle(file);
        EXPECT_TRUE(handle.open(QIODevice::ReadWrite));
        EXPECT_TRUE(handle.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    // A PDF of 2,000-point square pages in DejaVu Sans of `pixelSize`, drawn by `draw`.
    QString writePdf(const QString& relative, int pixelSize,
                     const std::function<void(QPdfWriter&, QPainter&)>& draw) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QPdfWriter writer(file);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(2000, 2000), QPageSize::Point));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        draw(writer, painter);
        return file;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace tavlo::test
