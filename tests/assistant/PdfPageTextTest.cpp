// The PDF text program reads pages through poppler's own classes rather than
// its Qt binding; the text of each file is still the one the binding gives,
// so that what the search finds does not depend on which of the two read it.
#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <QPageLayout>
#include <QProcess>
#include <algorithm>
#include <memory>

#include "FileTreeFixture.h"
#include "assistant/tools/PdfTexts.h"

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

}  // namespace
}  // namespace tavlo::assistant
