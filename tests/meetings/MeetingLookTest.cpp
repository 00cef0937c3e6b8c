#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "KitFixture.h"
#include "Legibility.h"
#include "meetings/MeetingFixture.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingRecorderView.h"
#include "meetings/MeetingSearchBox.h"
#include "meetings/MokuMeetingView.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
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

}  // namespace
}  // namespace tavlo::test
