#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "KitFixture.h"
#include "Legibility.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingFixture.h"
#include "meetings/MeetingLine.h"
#include "meetings/MeetingLiveBanner.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingRecorderView.h"
#include "meetings/MeetingSearchBox.h"
#include "meetings/MokuMeetingView.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/kit/OutlinedTextEdit.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::test {
namespace {

using ui::kit::test::contrastRatio;
using ui::kit::test::inkedRows;
using ui::kit::test::near;
using ui::kit::test::pixel;
using vude::ColorScheme;

// The meetings window as its list and recorder are drawn: the kit's fields, buttons and focus rings, and symbols of
// the symbol table, in both schemes and at scale 1 and 2.
class MeetingLookTest : public MeetingTest {
protected:
    MeetingLookTest() {
        server.route("GET", "/api/notes", Response::json(200, QJsonObject{{"notes", QJsonArray()}}));
        view.resize(480, 560);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view, 20'000));
    }

    std::unique_ptr<meetings::MeetingPlayback> playback() {
        return std::make_unique<meetings::MeetingPlayback>(
            services().request, [] { return std::nullopt; }, clock, activity,
            [](const QByteArray&) { return nullptr; });
    }

    template <typename T>
    T* child(const char* name) {
        return view.findChild<T*>(QString::fromLatin1(name));
    }

    // Where `widget` lies in the view.
    QRect area(QWidget* widget) { return QRect(widget->mapTo(&view, QPoint()), widget->size()); }

    // The view painted in `scheme` (saved as "<name>-<scheme>" at scale 1 and 2) and its picture at scale 2.
    QImage picture(ColorScheme scheme, const QString& name) {
        QApplication::processEvents();
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        ui::kit::test::screenshot(view, name + '-' + ui::kit::test::schemeName(scheme), base);
        return ui::kit::test::render(view, 2, base);
    }

    // The colour the ring round `rect` is drawn in: the middle of its top edge, a pixel in, at scale 2.
    static QColor ringAt(const QImage& sharp, const QRect& rect) {
        return pixel(sharp, rect.topLeft() + QPoint(rect.width() / 2, 0));
    }

    // The symbol's picture as the screen shows it is the symbol table's drawing at the screen's scale, pixel for
    // pixel: not a smaller picture scaled up.
    void expectDrawnAtDeviceScale(ui::SymbolView& symbol) {
        const qreal ratio = symbol.devicePixelRatioF();
        const QImage shown = view.grab(area(&symbol)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = ui::symbolPixmap(symbol.symbol(), symbol.size(), symbol.colour(), ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        // What lies under the symbol, where the drawing leaves the picture clear.
        QColor under;
        int strongest = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) == 0 && !under.isValid()) under = shown.pixelColor(x, y);
                strongest = std::max(strongest, qAlpha(drawn.pixel(x, y)));
            }
        ASSERT_TRUE(under.isValid());
        const QColor ink = ui::kit::test::blended(symbol.colour(), under);
        int solid = 0;
        int matching = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) < strongest) continue;
                ++solid;
                if (near(shown.pixelColor(x, y), ink, 4)) ++matching;
            }
        EXPECT_GT(solid, 40 * ratio * ratio);
        EXPECT_GE(matching, solid * 95 / 100) << matching << " of " << solid << " at scale " << ratio;
    }

    ui::kit::test::KitAppearance look;
    meetings::MokuMeetingView view{*meeting, notes, [this] { return playback(); }};
};

TEST_F(MeetingLookTest, TheListsSearchBoxCountStartAndEmptyStateAreTheKitsInBothSchemes) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return child<QWidget>("emptyState")->isVisibleTo(&view) && !notes.busy(); }, 20'000));
    auto* box = child<meetings::MeetingSearchBox>("searchBox");
    ASSERT_NE(box, nullptr);
    auto* glass = box->findChild<ui::SymbolView*>(QStringLiteral("searchSymbol"));
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->symbol(), QStringLiteral("magnifyingglass"));
    auto* empty = child<ui::SymbolView>("emptySymbol");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->symbol(), QStringLiteral("person.2.wave.2"));
    EXPECT_EQ(empty->size(), QSize(30, 30));
    auto* count = child<QLabel>("count");
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    auto* start = child<QPushButton>("listStart");

    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        look.paint(scheme);
        view.setFocus();
        const QImage sharp = picture(scheme, QStringLiteral("meetings-list"));
        const QColor window = ui::roleColour(ui::ColourRole::base, scheme);
        const QRect boxArea = area(box);
        // The box's corners are cut round by a radius of 12: its corner pixel is the window's, while its edges are
        // drawn from 12 points in on.
        EXPECT_TRUE(near(pixel(sharp, boxArea.topLeft()), window))
            << pixel(sharp, boxArea.topLeft()).name().toStdString();
        const QColor plate = pixel(sharp, boxArea.topLeft() + QPoint(12, boxArea.height() / 2));
        EXPECT_FALSE(near(pixel(sharp, boxArea.topLeft() + QPoint(boxArea.width() / 2, 0)), window, 2));
        EXPECT_FALSE(near(plate, window, 2)) << "the faint plate";
        // The magnifier is a drawing of 13 points or more, sharp at scale 2, that reads against the plate.
        EXPECT_GE(glass->width(), 13);
        EXPECT_GE(inkedRows(sharp, area(glass), plate), 2 * glass->height() * 2 / 3);
        ui::kit::test::expectLegibleMark({scheme, {}, sharp}, area(glass), "the magnifier");
        // The count stands on a capsule of its own, 8 from either side of its digits.
        const QRect countArea = area(count);
        EXPECT_FALSE(near(pixel(sharp, countArea.topLeft() + QPoint(4, countArea.height() / 2)), plate, 2))
            << "the count's capsule";
        EXPECT_TRUE(near(pixel(sharp, countArea.topLeft()), plate, 2)) << "the capsule's round end";
        // The start button is the prominent one, on the accent.
        EXPECT_TRUE(
            near(pixel(sharp, area(start).topLeft() + QPoint(4, start->height() / 2)), ui::kit::ZiboUI::accent(), 6));
        // The empty state's symbol is a drawing of the symbol table, drawn at the screen's own scale.
        EXPECT_GE(inkedRows(sharp, area(empty), window), 2 * 12);
        expectDrawnAtDeviceScale(*empty);
        ui::kit::test::expectLegibleMark({scheme, {}, sharp}, area(empty), "the empty state's symbol");

        // With the keyboard, the search box and the empty state's button are ringed in the accent.
        box->field()->setFocus();
        const QImage searching = picture(scheme, QStringLiteral("meetings-list-search-focus"));
        EXPECT_TRUE(near(ringAt(searching, boxArea), ui::kit::ZiboUI::accentText(), 8))
            << ringAt(searching, boxArea).name().toStdString();
        auto* emptyStart = child<QPushButton>("emptyStart");
        emptyStart->setFocus();
        const QImage onButton = picture(scheme, QStringLiteral("meetings-list-button-focus"));
        EXPECT_TRUE(near(ringAt(onButton, area(emptyStart)), ui::kit::ZiboUI::accentText(), 8))
            << ringAt(onButton, area(emptyStart)).name().toStdString();
    }
}

TEST_F(MeetingLookTest, TheRecordersFieldsAndButtonsAreTheKitsInBothSchemes) {
    view.startNew();
    auto* recorder = view.recorder();
    ASSERT_TRUE(recorder->isVisibleTo(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meeting->applications().isEmpty(); }, 20'000));
    auto* title = recorder->findChild<QLineEdit*>(QStringLiteral("title"));
    EXPECT_NE(qobject_cast<ui::kit::ZiboTextField*>(title), nullptr) << "the kit's rounded field";
    auto* picker = recorder->findChild<QComboBox*>(QStringLiteral("application"));
    auto* reload = recorder->findChild<QToolButton*>(QStringLiteral("reload"));
    EXPECT_TRUE(reload->text().isEmpty() || reload->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(reload->icon().isNull()) << "the refresh symbol";
    auto* start = recorder->findChild<QPushButton*>(QStringLiteral("start"));

    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        look.paint(scheme);
        view.setFocus();
        const QImage sharp = picture(scheme, QStringLiteral("meetings-recorder"));
        const QColor window = ui::roleColour(ui::ColourRole::base, scheme);
        // The title field and the picker have round corners.
        for (QWidget* field : {static_cast<QWidget*>(title), static_cast<QWidget*>(picker)}) {
            const QRect where = area(field);
            EXPECT_TRUE(near(pixel(sharp, where.topLeft()), window)) << field->objectName().toStdString();
            EXPECT_FALSE(near(pixel(sharp, where.topLeft() + QPoint(where.width() / 2, 0)), window, 2))
                << field->objectName().toStdString();
        }
        // The refresh symbol reads against the window.
        ui::kit::test::expectLegibleMark({scheme, {}, sharp}, area(reload), "the refresh symbol");
        // "Kaydı başlat" is the prominent button, and reads on the accent.
        const QColor startPlate = pixel(sharp, area(start).topLeft() + QPoint(4, start->height() / 2));
        EXPECT_TRUE(near(startPlate, ui::kit::ZiboUI::accent(), 6)) << startPlate.name().toStdString();

        for (QWidget* control :
             {static_cast<QWidget*>(title), static_cast<QWidget*>(picker), static_cast<QWidget*>(reload)}) {
            control->setFocus();
            const QImage focused =
                picture(scheme, QStringLiteral("meetings-recorder-%1-focus").arg(control->objectName()));
            const QColor ring = ringAt(focused, area(control));
            EXPECT_GE(contrastRatio(ring, window), 3.0) << control->objectName().toStdString();
            EXPECT_TRUE(near(ring, ui::kit::ZiboUI::accentText(), 40))
                << control->objectName().toStdString() << ": " << ring.name().toStdString();
        }
    }
}

// While a meeting records, the list leads back to it through its banner: the red record mark (the waveform once
// paused), the title over the status line and a chevron, on the accent's faint plate with corners of radius 10; what it
// says reads on that plate, and with the keyboard it is ringed in the accent's ink.
TEST_F(MeetingLookTest, TheLiveBannerStandsOnTheAccentsPlateInBothSchemes) {
    meeting->setTitle(QStringLiteral("Haftalık planlama"));
    startRecording();
    clock.advance(std::chrono::seconds(7));
    meeting->setShowingRecorder(false);
    auto* banner = child<meetings::MeetingLiveBanner>("banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisibleTo(&view));
    EXPECT_EQ(banner->text(), QString::fromUtf8("Haftalık planlama\nKayıt sürüyor · 00:07"));

    for (const bool paused : {false, true}) {
        if (paused) await(meeting->pause());
        EXPECT_EQ(banner->symbol(), paused ? QStringLiteral("waveform") : QStringLiteral("record.circle.fill"));
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString() + (paused ? " paused" : " recording"));
            look.paint(scheme);
            view.setFocus();
            // The list settles, its refresh answered, the banner in its place under the header.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QString name = paused ? QStringLiteral("meetings-banner-paused") : QStringLiteral("meetings-banner");
            const QImage sharp = picture(scheme, name);
            const QColor window = ui::roleColour(ui::ColourRole::base, scheme);
            const QRect where = area(banner);
            // Corners cut round by a radius of 10, the plate the accent at 8 % over the window.
            EXPECT_TRUE(near(pixel(sharp, where.topLeft()), window))
                << pixel(sharp, where.topLeft()).name().toStdString();
            const QColor plate = pixel(sharp, where.topLeft() + QPoint(int(meetings::MeetingLine::radius), 4));
            const QColor wanted = ui::kit::test::blended(
                ui::kit::withOpacity(ui::roleColour(ui::ColourRole::accent, scheme), 0.08), window);
            EXPECT_TRUE(near(plate, wanted, 3)) << plate.name().toStdString() << " for " << wanted.name().toStdString();
            EXPECT_FALSE(near(plate, window, 2)) << "no plate";
            // The mark, 12 in from the left: red while recording, and it reads on the plate.
            const QRect mark(where.left() + 12, where.top() + 12, 16, where.height() - 24);
            ui::kit::test::expectLegibleMark({scheme, {}, sharp}, mark, "the banner's mark");
            const ui::kit::test::Ink markInk = ui::kit::test::inkOf(sharp, mark);
            if (paused)
                EXPECT_LT(std::abs(markInk.ink.red() - markInk.ink.green()), 30) << markInk.ink.name().toStdString();
            else
                EXPECT_GT(markInk.ink.red() - markInk.ink.green(), 60) << markInk.ink.name().toStdString();
            // The title and the status line read as texts on the plate; the chevron as a mark.
            const int half = where.height() / 2;
            const QRect title(where.left() + 40, where.top() + 10, where.width() - 80, half - 10);
            const QRect status(where.left() + 40, where.top() + half, where.width() - 80, half - 10);
            for (const QRect& line : {title, status}) {
                const ui::kit::test::Ink ink = ui::kit::test::inkOf(sharp, line);
                EXPECT_GE(ink.contrast(), ui::kit::test::kLegibleText)
                    << ink.ink.name().toStdString() << " on " << ink.plate.name().toStdString();
            }
            ui::kit::test::expectLegibleMark({scheme, {}, sharp},
                                             QRect(where.right() - 24, where.top() + 12, 14, where.height() - 24),
                                             "the chevron");

            banner->setFocus();
            ASSERT_EQ(area(banner), where);
            const QImage focused = picture(scheme, name + QStringLiteral("-focus"));
            const QColor ring = ringAt(focused, where);
            EXPECT_GE(contrastRatio(ring, window), 3.0) << ring.name().toStdString();
            EXPECT_TRUE(near(ring, ui::kit::ZiboUI::accentText(), 8)) << ring.name().toStdString();
        }
    }
    // The banner still leads back to the recorder.
    banner->click();
    EXPECT_TRUE(meeting->showingRecorder());
}

// The notes taken while recording are written in an editor with round corners of radius 6 whose outline reads at
// least 3:1 on the window, ringed in the accent's ink while it has the keyboard.
TEST_F(MeetingLookTest, TheRecordersNotesEditorIsOutlinedAndRingedInBothSchemes) {
    view.resize(480, 900);
    startRecording();
    meeting->setShowingRecorder(true);
    auto* notes = view.recorder()->findChild<QPlainTextEdit*>(QStringLiteral("notes"));
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(qobject_cast<ui::kit::OutlinedTextEdit*>(notes), nullptr) << "the kit's outlined editor";
    ASSERT_TRUE(notes->isVisibleTo(&view));
    notes->setPlainText(QStringLiteral("Bütçe kararı cuma günü."));
    const QRect where = area(notes);
    ASSERT_TRUE(QRect(QPoint(), view.size()).contains(where)) << "the editor is in view";

    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        look.paint(scheme);
        view.setFocus();
        const QImage sharp = picture(scheme, QStringLiteral("meetings-recorder-notes"));
        const QColor window = ui::roleColour(ui::ColourRole::base, scheme);
        // The corner pixel is the window's; the outline runs from 6 in along each edge and reads 3:1 on the window.
        EXPECT_TRUE(near(pixel(sharp, where.topLeft()), window)) << pixel(sharp, where.topLeft()).name().toStdString();
        for (const QPoint edge :
             {where.topLeft() + QPoint(where.width() / 2, 0), where.topLeft() + QPoint(0, where.height() / 2),
              where.bottomLeft() + QPoint(where.width() / 2, 0)}) {
            const QColor outline = pixel(sharp, edge);
            EXPECT_GE(contrastRatio(outline, window), 3.0) << outline.name().toStdString();
        }
        const QColor rounding = pixel(sharp, where.topLeft() + QPoint(1, 1));
        EXPECT_LT(contrastRatio(rounding, window), 3.0) << "a square corner: " << rounding.name().toStdString();
        // The text reads on the editor's plate.
        const ui::kit::test::Ink text = ui::kit::test::inkOf(sharp, where.adjusted(4, 4, -4, -4));
        EXPECT_GE(text.contrast(), ui::kit::test::kLegibleText)
            << text.ink.name().toStdString() << " on " << text.plate.name().toStdString();

        notes->setFocus();
        const QImage focused = picture(scheme, QStringLiteral("meetings-recorder-notes-focus"));
        const QColor ring = ringAt(focused, where);
        EXPECT_GE(contrastRatio(ring, window), 3.0) << ring.name().toStdString();
        EXPECT_TRUE(near(ring, ui::kit::ZiboUI::accentText(), 8)) << ring.name().toStdString();
        // Two wide, as every focus ring.
        const QColor inner = pixel(focused, where.topLeft() + QPoint(where.width() / 2, 1));
        EXPECT_TRUE(near(inner, ui::kit::ZiboUI::accentText(), 8)) << inner.name().toStdString();
    }
}

// A meeting opens with its long title read from its first letter, not scrolled to its end, and its notes in the
// same outlined editor as the recorder's, in both schemes.
TEST_F(MeetingLookTest, TheDetailShowsALongTitleFromItsStartAndOutlinesItsNotes) {
    const QString title = QStringLiteral(
        "Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi toplantısı — İĞDE ekibiyle "
        "çok uzun bir başlık örneği");
    const server::MokuNote note(QStringLiteral("M1"), title, QStringLiteral("Bütçe kararı cuma günü."),
                                QStringLiteral("inbox"), QStringLiteral("meeting"), 1,
                                QStringLiteral("2024-05-01T12:00:00Z"), 754, QStringList{QStringLiteral("microphone")});
    notes.accept(note);
    meetings::MeetingDetailView detail(note, *meeting, notes, playback());
    detail.resize(480, 640);
    detail.show();
    QApplication::processEvents();
    auto* field = detail.findChild<QLineEdit*>(QStringLiteral("title"));
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->fontMetrics().horizontalAdvance(title), field->width()) << "the title is longer than its field";
    auto* editor = detail.findChild<QPlainTextEdit*>(QStringLiteral("content"));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(qobject_cast<ui::kit::OutlinedTextEdit*>(editor), nullptr) << "the kit's outlined editor";
    const QRect where(editor->mapTo(&detail, QPoint()), editor->size());
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        look.paint(scheme);
        QApplication::processEvents();
        const QColor window = ui::roleColour(ui::ColourRole::base, scheme);
        ui::kit::test::screenshot(
            detail, QStringLiteral("meeting-detail-long-title-") + ui::kit::test::schemeName(scheme), window);
        // The first letter is where the text starts: the field is not scrolled.
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 12)
            << "scrolled by " << field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        const QImage sharp = ui::kit::test::render(detail, 2, window);
        // Rounded corners of the window's colour, an outline 3:1 on the window along each edge.
        EXPECT_TRUE(near(pixel(sharp, where.topLeft()), window)) << pixel(sharp, where.topLeft()).name().toStdString();
        for (const QPoint edge :
             {where.topLeft() + QPoint(where.width() / 2, 0), where.topLeft() + QPoint(0, where.height() / 2)}) {
            const QColor outline = pixel(sharp, edge);
            EXPECT_GE(contrastRatio(outline, window), 3.0) << outline.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace tavlo::test
