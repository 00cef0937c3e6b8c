#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <QCheckBox>
#include "KitFixture.h"
#include "Legibility.h"
#include "support/ScreenshotFolder.h"

#include "ui/MemoryAppearance.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/StatusTone.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::ui::kit {
namespace {

using ui::kit::test::KitAppearance;
using vude::ColorScheme;

TEST(SettingsThemeTest, OneTableOverBothSchemes) {
    struct Case {
        ColourRole colour;
        QColor light;
        QColor dark;
    };
    const QColor accent = vude::ZiboVudeAppearance::accent();
    const Case cases[] = {
        {ColourRole::contrast, Qt::black, Qt::white},
        {ColourRole::accent, accent, accent},
        {ColourRole::accentText, vude::ZiboVudeAppearance::accentText(ColorScheme::light), accent},
        {ColourRole::accentInk, QColor::fromRgbF(0.12f, 0.16f, 0.05f), QColor::fromRgbF(0.12f, 0.16f, 0.05f)},
        {ColourRole::sidebar, QColor::fromRgbF(0.96f, 0.95f, 0.98f), QColor::fromRgbF(0.07f, 0.065f, 0.09f)},
        {ColourRole::card, QColor::fromRgbF(0, 0, 0, 0.045f), QColor::fromRgbF(1, 1, 1, 0.045f)},
        {ColourRole::stroke, QColor::fromRgbF(0, 0, 0, 0.07f), QColor::fromRgbF(1, 1, 1, 0.07f)},
        {ColourRole::hairline, QColor::fromRgbF(0, 0, 0, 0.06f), QColor::fromRgbF(1, 1, 1, 0.06f)},
        {ColourRole::highlightText, vude::ZiboVudeAppearance::accentText(ColorScheme::light),
         QColor::fromRgbF(0.72f, 0.65f, 0.90f)},
        {ColourRole::error, QColor(170, 20, 20), QColor(255, 126, 116)},
        {ColourRole::warning, QColor(135, 75, 0), QColor(255, 179, 64)},
        {ColourRole::success, QColor(0, 104, 38), QColor(80, 220, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.colour));
        EXPECT_EQ(roleColour(c.colour, ColorScheme::light).rgba(), c.light.rgba());
        EXPECT_EQ(roleColour(c.colour, ColorScheme::dark).rgba(), c.dark.rgba());
    }
    EXPECT_GT(ui::roleColour(ui::ColourRole::base, ColorScheme::light).lightness(), 200);
    EXPECT_LT(ui::roleColour(ui::ColourRole::base, ColorScheme::dark).lightness(), 80);
}

// Each status text reads 4.5:1 wherever a status is written: on the window, on a card, and on its own
// signal's faint plate (a pill's 12 %, a banner's 7 or 10 %) over either, in both schemes.
TEST(SettingsThemeTest, StatusTextsReadOnTheWindowTheCardsAndTheirSignalsPlates) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const QColor window = ui::roleColour(ColourRole::base, scheme);
        const QColor card = test::blended(ui::roleColour(ColourRole::card, scheme), window);
        for (const ui::kit::StatusTone tone :
             {ui::kit::tones::failure, ui::kit::tones::caution, ui::kit::tones::granted, ui::kit::tones::pending}) {
            const QColor signal = ui::roleColour(tone.signal, scheme);
            for (const QColor& under : {window, card})
                for (const double strength : {0.0, 0.07, 0.1, 0.12}) {
                    const QColor plate = test::blended(ui::colors::withOpacity(signal, strength), under);
                    const QColor text = test::blended(ui::roleColour(tone.text, scheme), plate);
                    EXPECT_GE(test::contrastRatio(text, plate), test::kLegibleText)
                        << test::schemeName(scheme).toStdString() << ", text role " << int(tone.text) << ": "
                        << text.name().toStdString() << " on " << plate.name().toStdString();
                }
        }
        // The signal colours themselves stay what they are: the desktop's, for fills and marks.
        EXPECT_EQ(ui::roleColour(ColourRole::green, scheme), ui::colors::green());
        EXPECT_EQ(ui::roleColour(ColourRole::orange, scheme), ui::colors::orange());
    }
}

// The text roles every other text is written in (section captions, version lines, dates and other grey lines)
// read 4.5:1 on the window, on a card over it and on the settings sidebar, in both schemes. The tertiary role is
// fainter and writes no text.
TEST(SettingsThemeTest, BodyAndSecondaryTextsReadOnTheWindowTheCardsAndTheSidebar) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const QColor window = ui::roleColour(ColourRole::base, scheme);
        const QColor plates[] = {window, test::blended(ui::roleColour(ColourRole::card, scheme), window),
                                 ui::roleColour(ColourRole::sidebar, scheme)};
        for (const ColourRole role : {ColourRole::text, ColourRole::secondaryText})
            for (const QColor& plate : plates) {
                const QColor text = test::blended(ui::roleColour(role, scheme), plate);
                EXPECT_GE(test::contrastRatio(text, plate), test::kLegibleText)
                    << test::schemeName(scheme).toStdString() << ", text role " << int(role) << ": "
                    << text.name().toStdString() << " on " << plate.name().toStdString();
            }
    }
}

TEST(SettingsThemeTest, AccentTextOnLightIsTheAccentsHueDarkEnoughForBodyText) {
    const QColor accent = vude::ZiboVudeAppearance::accent();
    const QColor text = vude::ZiboVudeAppearance::accentText(ColorScheme::light);
    EXPECT_NEAR(text.hsvHueF(), accent.hsvHueF(), 0.005);
    // The pale accent itself could not be read on a light plate.
    const QColor plates[] = {ui::roleColour(ui::ColourRole::base, ColorScheme::light),
                             ui::roleColour(ui::ColourRole::sidebar, ColorScheme::light),
                             ui::fusionPalette(ColorScheme::light).color(QPalette::Window), Qt::white};
    for (const QColor& plate : plates) {
        EXPECT_LT(test::contrastRatio(accent, plate), 1.5) << plate.name().toStdString();
        EXPECT_GE(test::contrastRatio(text, plate), 4.5) << plate.name().toStdString();
    }
    // Dark keeps the accent as it is.
    EXPECT_EQ(vude::ZiboVudeAppearance::accentText(ColorScheme::dark), accent);
}

TEST(SettingsThemeTest, EveryReadFollowsTheVudeAppearance) {
    KitAppearance look;
    look.choose(ColorScheme::light);
    EXPECT_EQ(SettingsTheme::sidebar(), ui::roleColour(ui::ColourRole::sidebar, ColorScheme::light));
    EXPECT_EQ(ZiboUI::accentText(), ui::roleColour(ui::ColourRole::accentText, ColorScheme::light));
    look.choose(ColorScheme::dark);
    EXPECT_EQ(SettingsTheme::sidebar(), ui::roleColour(ui::ColourRole::sidebar, ColorScheme::dark));
    EXPECT_EQ(SettingsTheme::card(), ui::roleColour(ui::ColourRole::card, ColorScheme::dark));
    EXPECT_EQ(ZiboUI::accentText(), vude::ZiboVudeAppearance::accent());
}

TEST(SettingsThemeTest, PaintsByWhicheverAppearanceIsInstalledAndTheLightSchemeWithoutOne) {
    // An appearance that is not the vude's: the kit reads only the interface.
    MemoryAppearance chosen(ColorScheme::dark, true);
    useAppearance(&chosen);
    KitLabel label(QStringLiteral("Başlık"), QFont());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ui::roleColour(ui::ColourRole::text, ColorScheme::dark));
    EXPECT_TRUE(appearance().reduceMotion());
    chosen.setScheme(ColorScheme::light);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ui::roleColour(ui::ColourRole::text, ColorScheme::light));
    EXPECT_EQ(SettingsTheme::base(), ui::roleColour(ui::ColourRole::base, ColorScheme::light));

    useAppearance(nullptr);
    EXPECT_EQ(currentScheme(), ColorScheme::light);
    EXPECT_FALSE(appearance().reduceMotion());
}

// A page of every kit piece, as a reviewer sees it.
struct KitPage {
    KitPage() {
        page.resize(420, 380);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(20);
        section = new SettingsSection(QStringLiteral("Sürükleme"), QStringLiteral("Bir dipnot satırı."), &page);
        toggle = new SettingsToggle(QStringLiteral("Dosya sürüklerken çekmeceyi aç"),
                                    QStringLiteral("Dosyayı çekmece düğmesinin üzerine getirdiğinde içeriği açılır."),
                                    true, QStringLiteral("tray.and.arrow.down"));
        section->addWidget(toggle);
        section->addWidget(new SettingsDivider(47));
        off = new SettingsToggle(QStringLiteral("Kapalı anahtar"), QString(), false, QStringLiteral("bell.badge.fill"));
        section->addWidget(off);
        section->addWidget(new SettingsDivider(47));
        field = new ZiboTextField;
        field->setPlaceholderText(QStringLiteral("Örn. İstanbul"));
        field->setFixedWidth(170);
        section->addWidget(
            new SettingsRow(QStringLiteral("building.2.fill"), QStringLiteral("Şehir"), QString(), field));
        column->addWidget(section);
        zibo = new PrimaryButton(QStringLiteral("Devam"), PrimaryButton::Look::zibo, &page);
        small = new PrimaryButton(QStringLiteral("Zibo Meet’i aç"), PrimaryButton::Look::settings, &page);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(zibo);
        buttons->addWidget(small);
        buttons->addStretch();
        column->addLayout(buttons);
        column->addStretch();
        page.show();
        page.layout()->activate();
    }

    QWidget page;
    SettingsSection* section;
    SettingsToggle* toggle;
    SettingsToggle* off;
    ZiboTextField* field;
    PrimaryButton* zibo;
    PrimaryButton* small;
};

TEST(SettingsKitTest, PiecesPaintTheSchemesTintsAndTheAccentSwitch) {
    KitAppearance look;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(test::schemeName(scheme).toStdString());
        look.choose(scheme);
        KitPage kit;
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        const QImage image =
            test::screenshot(kit.page, QStringLiteral("settings-kit-") + test::schemeName(scheme), base);

        // The card: a darkening tint of black when light, a lightening tint of white when dark.
        SettingsCard* card = kit.section->card();
        const QPoint inside = card->mapTo(&kit.page, QPoint(card->width() - 6, kit.toggle->height() + 3));
        const QColor plate = test::pixel(image, inside);
        EXPECT_TRUE(test::near(plate, test::blended(ui::roleColour(ui::ColourRole::card, scheme), base)))
            << plate.name().toStdString();
        if (scheme == ColorScheme::light)
            EXPECT_LT(plate.lightness(), base.lightness());
        else
            EXPECT_GT(plate.lightness(), base.lightness());

        // The switch that is on is the accent; the one that is off is not.
        SettingsSwitch* on = kit.toggle->control();
        const QPoint onTrack = on->mapTo(&kit.page, QPoint(6, on->height() / 2));
        EXPECT_TRUE(test::near(test::pixel(image, onTrack), vude::ZiboVudeAppearance::accent()));
        SettingsSwitch* offSwitch = kit.off->control();
        const QPoint offTrack = offSwitch->mapTo(&kit.page, QPoint(offSwitch->width() - 5, offSwitch->height() / 2));
        EXPECT_FALSE(test::near(test::pixel(image, offTrack), vude::ZiboVudeAppearance::accent(), 30));

        // The large button's plate is the accent at full strength.
        const QPoint plateCentre = kit.zibo->mapTo(&kit.page, QPoint(4, kit.zibo->height() / 2));
        EXPECT_TRUE(test::near(test::pixel(image, plateCentre), vude::ZiboVudeAppearance::accent()));
    }
}

// On and off read by more than the knob's side: the track's edge stands 3:1 from the card under it and the knob
// 3:1 from the track, in both schemes, though the lime hardly differs from a grey card or a white knob.
TEST(SettingsKitTest, ASwitchsTrackStandsOutFromItsCardAndItsKnobFromItsTrack) {
    KitAppearance look;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        look.choose(scheme);
        const QColor card =
            test::blended(ui::roleColour(ui::ColourRole::card, scheme), ui::roleColour(ui::ColourRole::base, scheme));
        for (const bool on : {true, false}) {
            SCOPED_TRACE(test::schemeName(scheme).toStdString() + (on ? " on" : " off"));
            SettingsSwitch control;
            control.setOn(on);
            test::screenshot(control,
                             QStringLiteral("settings-switch-%1-%2").arg(test::schemeName(scheme), on ? "on" : "off"),
                             card);
            const QImage sharp = test::render(control, 2, card);
            // The strongest pixel of a stretch of the picture (logical coordinates) against `plate`.
            const auto strongest = [&](QRectF logical, const QColor& plate) {
                double found = 1;
                const QRect pixels = QRectF(logical.topLeft() * 2, logical.size() * 2).toRect();
                for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                    for (int x = pixels.left(); x <= pixels.right(); ++x)
                        found = std::max(found, test::contrastRatio(sharp.pixelColor(x, y), plate));
                return found;
            };
            const QRectF track(QPointF(SettingsSwitch::focusMargin, SettingsSwitch::focusMargin),
                               QSizeF(SettingsSwitch::size));
            // The track's top edge, across its middle.
            EXPECT_GE(strongest(QRectF(track.center().x() - 2, track.top(), 4, 1), card), 3.0);
            const double knob = track.height() - 4;
            const double knobLeft = on ? track.right() - 2 - knob : track.left() + 2;
            const QColor fill =
                test::pixel(sharp, QPoint(int(on ? knobLeft - 2 : knobLeft + knob + 2), int(track.center().y())));
            EXPECT_GE(strongest(QRectF(knobLeft, track.center().y() - 1, knob, 2), fill), 3.0)
                << "the knob on " << fill.name().toStdString();
        }
    }
}

TEST(SettingsKitTest, RowsKeepTheirPaddingAndHeightWithoutSymbolOrDetail) {
    KitAppearance look;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* plain = new SettingsRow(QString(), QStringLiteral("Başlık"));
    auto* long_ =
        new SettingsRow(QStringLiteral("folder"), QStringLiteral("Başlık"),
                        QStringLiteral("Uzun bir açıklama ") + QString(QStringLiteral("kelime ")).repeated(40));
    column->addWidget(plain);
    column->addWidget(long_);
    host.resize(360, 400);
    host.show();
    host.layout()->activate();
    EXPECT_EQ(plain->titleLabel()->geometry().left(), 12);
    EXPECT_GE(plain->height(), 40);
    EXPECT_FALSE(plain->detailLabel()->isVisible());
    EXPECT_TRUE(long_->detailLabel()->wordWrap());
    EXPECT_GT(long_->detailLabel()->height(), 2 * long_->detailLabel()->fontMetrics().height());
}

// A row narrower than its accessory needs beside the title wraps it under the texts from the leading margin, the
// title whole, and takes it back beside them once there is room again.
TEST(SettingsKitTest, ARowTooNarrowForItsAccessoryPutsItUnderItsTexts) {
    KitAppearance look;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* picker = new QPushButton(QStringLiteral("Otomatik"));
    picker->setFixedSize(220, 32);
    auto* row = new SettingsRow(QStringLiteral("display"), QStringLiteral("Ekran"), QString(), picker);
    column->addWidget(row);
    column->addStretch(1);
    host.show();
    struct Case {
        int width;
        bool under;
    };
    for (const Case c : {Case{500, false}, Case{300, true}, Case{500, false}}) {
        SCOPED_TRACE(c.width);
        host.resize(c.width, 300);
        host.layout()->activate();
        const QRect title = row->titleLabel()->geometry();
        const QRect accessory = picker->geometry();
        EXPECT_GE(title.width(), row->titleLabel()->sizeHint().width());
        EXPECT_TRUE(row->rect().contains(accessory));
        if (c.under) {
            EXPECT_EQ(accessory.left(), 12);
            EXPECT_GE(accessory.top(), title.bottom() + 8);
            EXPECT_EQ(row->height(), accessory.bottom() + 1 + 9);
        } else {
            EXPECT_EQ(accessory.right(), row->width() - 1 - 12);
            EXPECT_GT(accessory.left(), title.right() + 12);
            EXPECT_EQ(accessory.top(), row->height() - 1 - accessory.bottom());
            EXPECT_EQ(row->height(), 32 + 2 * 9);
        }
    }
    EXPECT_LE(row->minimumSizeHint().width(), 300);
}

TEST(SettingsKitTest, AClickAnywhereOnAToggleFlipsItAndItsValueReadsAcikOrKapali) {
    KitAppearance look;
    KitPage kit;
    SettingsToggle* toggle = kit.off;
    QSignalSpy flips(toggle, &SettingsToggle::toggled);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(toggle);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::CheckBox);
    EXPECT_TRUE(access->state().checkable);
    EXPECT_FALSE(access->state().checked);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Kapalı anahtar"));
    EXPECT_EQ(access->text(QAccessible::Description), QString());  // an empty detail is still the hint
    EXPECT_EQ(access->childCount(), 0);
    EXPECT_EQ(access->text(QAccessible::Value), QStringLiteral("Kapalı"));

    const QPoint title = toggle->row()->titleLabel()->mapTo(toggle, QPoint(3, 3));
    const QPoint emptySpace(toggle->width() / 2 + 40, toggle->height() - 3);
    const QPoint onSwitch = toggle->control()->mapTo(toggle, toggle->control()->rect().center());
    bool expected = false;
    for (const QPoint at : {title, emptySpace, onSwitch}) {
        QTest::mouseClick(toggle->childAt(at) ? toggle->childAt(at) : toggle, Qt::LeftButton, {},
                          toggle->childAt(at) ? toggle->childAt(at)->mapFrom(toggle, at) : at);
        expected = !expected;
        EXPECT_EQ(toggle->isOn(), expected);
        EXPECT_EQ(access->text(QAccessible::Value), expected ? QStringLiteral("Açık") : QStringLiteral("Kapalı"));
        EXPECT_EQ(access->state().checked, expected);
    }
    EXPECT_EQ(flips.count(), 3);
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toggle->isOn(), !expected);
}

TEST(SettingsKitTest, ButtonPlatesDimWhenPressedAndStayDimWhileDisabled) {
    KitAppearance look;
    KitPage kit;
    EXPECT_EQ(kit.zibo->height(), 44);
    EXPECT_EQ(kit.small->height(), 30);
    for (auto [button, pressed, disabled] : {std::tuple{kit.zibo, 0.85, 0.45}, std::tuple{kit.small, 0.8, 0.4}}) {
        EXPECT_DOUBLE_EQ(button->plateOpacity(), 1.0);
        button->setDown(true);
        EXPECT_DOUBLE_EQ(button->plateOpacity(), pressed);
        button->setEnabled(false);
        EXPECT_DOUBLE_EQ(button->plateOpacity(), disabled);
        button->setDown(false);
        EXPECT_DOUBLE_EQ(button->plateOpacity(), disabled);
    }
}

TEST(SettingsKitTest, SectionsShowOnlyTheirPartsAndTheTextFieldBorderFollowsFocus) {
    KitAppearance look;
    SettingsSection bare{QString()};
    EXPECT_EQ(bare.titleLabel(), nullptr);
    EXPECT_EQ(bare.footerLabel(), nullptr);
    SettingsSection footed{QString(), QStringLiteral("Dipnot")};
    EXPECT_EQ(footed.titleLabel(), nullptr);
    ASSERT_NE(footed.footerLabel(), nullptr);
    SettingsSection titled{QStringLiteral("Özellikler")};
    EXPECT_EQ(titled.titleLabel()->text(), QStringLiteral("ÖZELLİKLER"));

    KitPage kit;
    QApplication::setActiveWindow(&kit.page);
    EXPECT_FALSE(kit.field->focused());
    kit.field->setFocus();
    ASSERT_TRUE(kit.field->hasFocus());
    EXPECT_TRUE(kit.field->focused());
    kit.field->clearFocus();
    EXPECT_FALSE(kit.field->focused());
}

TEST(SettingsKitTest, AnAdoptedViewDrawsItsCheckBoxesAsAccentSwitchesAlsoWhenAddedLater) {
    KitAppearance look;
    QWidget view;
    view.resize(200, 60);
    auto* column = new QVBoxLayout(&view);
    auto* early = new QCheckBox(QStringLiteral("Önce"), &view);
    early->setChecked(true);
    column->addWidget(early);
    adoptKitLook(&view);
    auto* late = new QCheckBox(QStringLiteral("Sonra"), &view);
    late->setChecked(true);
    column->addWidget(late);
    view.show();
    view.layout()->activate();
    const QImage image = test::render(view, 1, Qt::white);
    for (QCheckBox* box : {early, late}) {
        EXPECT_EQ(box->style(), early->style());
        const QPoint track = box->mapTo(&view, QPoint(5, box->height() / 2));
        EXPECT_TRUE(test::near(test::pixel(image, track), vude::ZiboVudeAppearance::accent()))
            << test::pixel(image, track).name().toStdString();
    }
}

TEST(SettingsKitTest, AnAdoptedViewsButtonsKeepTheirLabelsClearOfTheirEdges) {
    KitAppearance look;
    QWidget view;
    auto* row = new QHBoxLayout(&view);
    QList<QPushButton*> buttons;
    for (const char* text : {"Geri al", "Alt ortaya al", "Konumu kullan", "Uygulama ekle", "Dosya yöneticisinde aç"}) {
        buttons << new QPushButton(QString::fromUtf8(text), &view);
        row->addWidget(buttons.last());
    }
    row->addStretch(1);
    adoptKitLook(&view);
    view.show();
    view.layout()->activate();
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = test::render(view, ratio, Qt::white);
        image.save(
            QDir(tavlo::test::screenshotFolder()).filePath(ratio > 1 ? "kit-buttons@2x.png" : "kit-buttons.png"));
    }
    const QImage image = test::render(view, 1, Qt::white);
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        // The label's ink stays at least 10 pixels in from the plate's sides.
        const QRect area(button->mapTo(&view, QPoint()), button->size());
        int first = area.right(), last = area.left();
        for (int x = area.left() + 2; x <= area.right() - 2; ++x)
            for (int y = area.top() + 3; y <= area.bottom() - 3; ++y)
                if (image.pixelColor(x, y).lightness() < 120) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LT(first, last);
        EXPECT_GE(first - area.left(), 10);
        EXPECT_GE(area.right() - last, 10);
        EXPECT_GE(button->height(), 24);
    }
}

}  // namespace
}  // namespace tavlo::ui::kit
