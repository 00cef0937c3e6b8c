// The PDF text program reads pages through poppler's own classes rather than
// its Qt binding; the text of each file is still the one the binding gives,
// so that what the search finds does not depend on which of the two read it.
#include <gtest/gtest.h>
#include <sched.h>

#include <poppler-qt6.h>
#include <QDir>
#include <QPageLayout>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <optional>

#include "FileTreeFixture.h"
#include "assistant/tools/PdfTexts.h"
#include "pdftext/PdfTextRecords.h"
#include "support/BuildPaths.h"

namespace tavlo::assistant {
namespace {

using test::FileTree;

// The first pages' texts as the Qt binding reads them, joined as the search joins them.
QString bindingPdfText(const QString& path) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) return {};
    QStringList pages;
    for (int index = 0; index < std::min(document->numPages(), kMaxPdfPagesRead); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        pages << (page ? page->text(QRectF()) : QString());
    }
    return pages.join(u'\n');
}

// Columns drawn line by line in turn, turned and slanted lines, a line half
// off the page, large and small type, a landscape page and one of more pages
// than are read.
QString layoutsPdf(const FileTree& tree) {
    return tree.writePdf("duzenler.pdf", 12, [](QPdfWriter& writer, QPainter& painter) {
        for (int row = 0; row < 30; ++row) {
            painter.drawText(QPointF(1100, 40 + 14 * row), QStringLiteral("sağ sütun satır %1 ışık").arg(row));
            painter.drawText(QPointF(40, 40 + 14 * row), QStringLiteral("sol sütun satır %1 çiçek").arg(row));
        }
        painter.save();
        painter.translate(600, 900);
        painter.rotate(90);
        painter.drawText(QPointF(0, 0), QStringLiteral("dikey yazı ĞÜŞİÖÇ"));
        painter.rotate(-60);
        painter.drawText(QPointF(0, 0), QStringLiteral("eğik yazı “tırnak”"));
        painter.restore();
        painter.drawText(QPointF(-80, 1200), QStringLiteral("kenardan taşan satır"));
        QFont large = painter.font();
        large.setPixelSize(60);
        painter.setFont(large);
        painter.drawText(QPointF(40, 1500), QStringLiteral("BÜYÜK başlık"));
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(2000, 1000), QPageSize::Point), QPageLayout::Landscape, {}));
        for (int page = 0; page < kMaxPdfPagesRead + 1; ++page) {
            writer.newPage();
            QFont small = painter.font();
            small.setPixelSize(5 + page);
            painter.setFont(small);
            painter.drawText(QPointF(40, 60), QStringLiteral("yatay sayfa %1 dipnot").arg(page));
        }
    });
}

// A copy of `source` whose first page the file itself turns a quarter.
QString turnedCopy(const FileTree& tree, const QString& source) {
    const QString file = tree.path("donuk.pdf");
    EXPECT_EQ(QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--rotate=+90:1"), source, file}), 0);
    return file;
}

TEST(PdfPageText, TheProgramGivesTheBindingsTextForEveryLayout) {
    FileTree tree;
    const QString layouts = layoutsPdf(tree);
    const QStringList paths{tree.pdf("satirlar.pdf", {"Işık ĞÜŞİÖÇ ğüşıöç “tırnak”", "ikinci sayfa\nüçüncü satır"}),
                            layouts, turnedCopy(tree, layouts), tree.locked(layouts, "kilitli.pdf")};
    const auto texts =
        readPdfTexts(paths, core::systemClock().uptime() + std::chrono::seconds(60), core::systemClock());
    ASSERT_EQ(texts.size(), paths.size());
    for (qsizetype index = 0; index < paths.size(); ++index) {
        SCOPED_TRACE(paths.at(index).toStdString());
        ASSERT_TRUE(texts.at(index));
        EXPECT_EQ(*texts.at(index), bindingPdfText(paths.at(index)));
    }
    EXPECT_TRUE(texts.at(1)->contains(u"sol sütun satır 29 çiçek")) << texts.at(1)->toStdString();
    EXPECT_TRUE(texts.at(1)->contains(u"yatay sayfa 10 dipnot"));
    EXPECT_FALSE(texts.at(1)->contains(u"yatay sayfa 11 dipnot"));
    EXPECT_NE(*texts.at(2), *texts.at(1));
}

struct ProgramRecord {
    char kind;
    QString text;
};

// The records the program wrote, in their order; nothing when they break their format.
std::optional<QList<ProgramRecord>> programRecords(const QByteArray& output) {
    QList<ProgramRecord> records;
    for (qsizetype offset = 0; offset < output.size();) {
        if (output.size() - offset < pdftext::kRecordHeaderBytes) return std::nullopt;
        const auto* header = reinterpret_cast<const unsigned char*>(output.constData() + offset);
        const qsizetype length = pdftext::payloadLength(header);
        offset += pdftext::kRecordHeaderBytes;
        if (output.size() - offset < length) return std::nullopt;
        records.append({char(header[0]), QString::fromUtf8(output.sliced(offset, length))});
        offset += length;
    }
    return records;
}

// The pages of one file are read on several threads at once, a slow page
// among quick ones, and still come out one record each, in their order.
TEST(PdfPageText, TheProgramReadsAFilesPagesAtOnceAndWritesThemInTheirOrder) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    ASSERT_EQ(sched_getaffinity(0, sizeof processors, &processors), 0);
    if (CPU_COUNT(&processors) < 2) GTEST_SKIP() << "one processor reads one page at a time";
    FileTree tree;
    // The first page is quick, so that it is written while later ones are still read; the second
    // is the slowest, so that the quick ones after it are read before it.
    const QList<int> cells{0, 12'000, 0, 3'000, 0, 3'000, 0, 3'000, 0, 3'000, 0, 3'000};
    const QString file = tree.writePdf("karisik.pdf", 6, [&](QPdfWriter& writer, QPainter& painter) {
        for (qsizetype page = 0; page < cells.size(); ++page) {
            if (page > 0) writer.newPage();
            painter.drawText(QPointF(20, 20), QStringLiteral("sayfa %1 başı").arg(page + 1));
            for (int cell = 0; cell < cells.at(page); ++cell) {
                painter.drawText(QPointF(5 + qint64(cell) * 7919 % 1990, 40 + qint64(cell) * 104729 % 1940),
                                 QString::number(cell % 97));
            }
        }
    });
    QProcess program;
    program.start(QString::fromUtf8(build_paths::kPdfTextProgram),
                  {QString::number(kMaxPdfPagesRead), file, tree.path("yok.pdf")});
    ASSERT_TRUE(program.waitForReadyRead(60'000)) << "no page came";
    // The program is still reading the slow pages when the first is written.
    const qsizetype threads = QDir(QStringLiteral("/proc/%1/task").arg(program.processId()))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                  .size();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_GT(threads, 2) << "the writer and at least two readers";

    const auto records = programRecords(program.readAllStandardOutput());
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), cells.size() + 2);
    for (qsizetype page = 0; page < cells.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(records->at(page).kind, pdftext::kPageRecord);
        EXPECT_TRUE(records->at(page).text.contains(QStringLiteral("sayfa %1 başı").arg(page + 1)))
            << records->at(page).text.left(40).toStdString();
    }
    EXPECT_EQ(records->at(cells.size()).kind, pdftext::kReadRecord);
    EXPECT_EQ(records->at(cells.size() + 1).kind, pdftext::kUnreadableRecord);
}

}  // namespace
}  // namespace tavlo::assistant
