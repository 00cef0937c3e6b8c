#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "KitFixture.h"
#include "ui/SchemePalette.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/StatusTone.h"

namespace tavlo::ui::kit {
namespace {

using test::KitAppearance;

// A settings file's path and what became of it: a long message, longer still where it breaks between words.
const QString kLongMessage = QStringLiteral(
    "Ayarlar dosyası /home/kullanici/.config/tavlo/preferences.json okunamadı: dosyanın yerinde bir klasör var. "
    "Ayarlar varsayılan değerleriyle açıldı; dosyaya dokunulmadı ve ayar değişiklikleri kaydedilmeyecek.");

constexpr int kWide = 700;
constexpr int kNarrow = 240;

void tell(MessageBanner& banner, const QString& text) {
    banner.setMessage(text, QStringLiteral("exclamationmark.triangle.fill"), tones::caution, 0.1);
}

KitLabel& labelOf(MessageBanner& banner) {
    return *banner.findChild<KitLabel*>();
}

// The places a banner stands in: a column with room left below it (a page whose blocks end with a stretch), a
// column with nothing to take the room left, and a page that scrolls.
struct Host {
    std::unique_ptr<QWidget> window;
    MessageBanner* banner;
};

MessageBanner* bannerIn(QVBoxLayout& column, QWidget& parent) {
    auto* banner = new MessageBanner(ui::font(12), QMargins(12, 9, 12, 9), &parent);
    column.addWidget(banner);
    column.addWidget(wrappingLabel(QStringLiteral("Sayfanın geri kalanı."), ui::font(13), ColourRole::text, &parent));
    return banner;
}

Host columnHost(bool stretchBelow) {
    auto window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window.get());
    MessageBanner* banner = bannerIn(*column, *window);
    if (stretchBelow) column->addStretch(1);
    return {std::move(window), banner};
}

Host scrollingHost() {
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    MessageBanner* banner = bannerIn(*column, *content);
    column->addStretch(1);
    scroll->setWidget(content);
    return {std::move(scroll), banner};
}

// The banner as tall as its text needs at the width it was given, once the layouts have answered the last change.
bool fitsItsText(MessageBanner& banner) {
    return banner.height() == banner.heightForWidth(banner.width());
}

void expectWholeAndNoTaller(MessageBanner& banner) {
    KitLabel& label = labelOf(banner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fitsItsText(banner); }, 20'000))
        << banner.height() << " high where its text needs " << banner.heightForWidth(banner.width()) << " at "
        << banner.width() << " wide";
    EXPECT_GE(label.height(), label.heightForWidth(label.width())) << "the text is cut at " << label.width() << " wide";
    EXPECT_TRUE(banner.rect().contains(label.geometry())) << "the text runs off the plate";
}

TEST(MessageBannerTest, ABannerIsAsTallAsItsTextAtTheWidthItIsGivenAndNoTaller) {
    KitAppearance look;
    const struct {
        const char* name;
        std::function<Host()> make;
    } hosts[] = {
        {"a column with room below", [] { return columnHost(true); }},
        {"a column with nothing to take its room", [] { return columnHost(false); }},
        {"a scrolling page", scrollingHost},
    };
    for (const auto& place : hosts) {
        SCOPED_TRACE(place.name);
        {
            SCOPED_TRACE("opened wide, then narrowed and widened again");
            Host host = place.make();
            tell(*host.banner, kLongMessage);
            host.window->resize(kWide, 600);
            host.window->show();
            expectWholeAndNoTaller(*host.banner);
            for (const int width : {kNarrow, kWide}) {
                SCOPED_TRACE(width);
                host.window->resize(width, 600);
                expectWholeAndNoTaller(*host.banner);
            }
        }
        {
            SCOPED_TRACE("opened narrow with a short message, then told a long one");
            Host host = place.make();
            tell(*host.banner, QStringLiteral("Kaydedildi."));
            host.window->resize(kNarrow, 600);
            host.window->show();
            expectWholeAndNoTaller(*host.banner);
            tell(*host.banner, kLongMessage);
            expectWholeAndNoTaller(*host.banner);
        }
    }
}

// A long message in a narrow page, pictured at scale 1 and 2: on the plate, every line is drawn as the text drawn
// whole on its own at that width, the last one too.
TEST(MessageBannerTest, EveryLineOfALongMessageInANarrowPageIsDrawnOnThePlate) {
    KitAppearance look;
    Host host = columnHost(true);
    tell(*host.banner, kLongMessage);
    host.window->resize(kNarrow, 420);
    host.window->show();
    MessageBanner& banner = *host.banner;
    EXPECT_TRUE(QTest::qWaitFor([&] { return fitsItsText(banner); }, 20'000));
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    test::screenshot(*host.window, QStringLiteral("message-banner-narrow"), base);

    KitLabel& label = labelOf(banner);
    const int needed = label.heightForWidth(label.width());
    ASSERT_GE(needed, 4 * label.fontMetrics().lineSpacing()) << "the message wraps onto several lines";
    std::unique_ptr<KitLabel> alone(wrappingLabel(kLongMessage, label.font(), tones::caution.text, nullptr));
    alone->resize(label.width(), needed);
    // Where the whole text goes, as far as the plate reaches: what lies below the plate is another widget's.
    const QRect bannerArea(banner.mapTo(host.window.get(), QPoint()), banner.size());
    const QRect textArea = QRect(label.mapTo(host.window.get(), QPoint()), alone->size()).intersected(bannerArea);
    const QColor plate = test::blended(banner.plate(), base);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = test::render(*host.window, ratio, base);
        const QImage whole = test::render(*alone, ratio, plate);
        EXPECT_EQ(test::inkedRows(image, textArea, plate), test::inkedRows(whole, alone->rect(), plate))
            << "lines are missing";
        const QPoint plateBesideLastLine(bannerArea.left() + 4, textArea.top() + needed - 1);
        EXPECT_TRUE(test::near(test::pixel(image, plateBesideLastLine), plate))
            << "the plate ends above the last line: " << test::pixel(image, plateBesideLastLine).name().toStdString();
    }
}

}  // namespace
}  // namespace tavlo::ui::kit
