#include <gtest/gtest.h>

#include <QSet>

#include "capabilities/CapabilityEvent.h"
#include "capabilities/CapabilityKind.h"
#include "capabilities/CapabilityNotice.h"

using namespace tavlo::capabilities;

TEST(CapabilityKindTest, RawValuesRoundTripOnlyWhenExact) {
    for (CapabilityKind kind : allCapabilityKinds()) EXPECT_EQ(capabilityKindFromRawValue(rawValue(kind)), kind);
    EXPECT_EQ(capabilityKindFromRawValue("calendar"), CapabilityKind::calendar);
    EXPECT_FALSE(capabilityKindFromRawValue("Calendar"));
    EXPECT_FALSE(capabilityKindFromRawValue(""));
    EXPECT_EQ(allCapabilityKinds().size(), 6);
    EXPECT_EQ(allCapabilityKinds().front(), CapabilityKind::calendar);
    EXPECT_EQ(allCapabilityKinds().back(), CapabilityKind::appNotifications);
}

TEST(CapabilityKindTest, PreferenceTitleAndEntity) {
    EXPECT_EQ(switchPreference(CapabilityKind::reminders).name, "capability.reminders.enabled");
    EXPECT_EQ(switchPreference(CapabilityKind::appNotifications).name, "capability.appNotifications.enabled");
    EXPECT_EQ(title(CapabilityKind::wake), QStringLiteral("Uyanınca özet"));
    EXPECT_EQ(symbol(CapabilityKind::battery), "battery.25percent");
    EXPECT_EQ(entity(CapabilityKind::reminders), CapabilityEntity::reminder);
    EXPECT_EQ(entity(CapabilityKind::calendar), CapabilityEntity::event);
    EXPECT_EQ(accessText(CapabilityAccess::notRequested), "notRequested");
}

TEST(CapabilityEventTest, ActiveForTwoMinutesFromItsDate) {
    const QDateTime ten = QDateTime::fromString("2026-03-02T10:00:00Z", Qt::ISODate);
    const CapabilityEvent event("Başlık", "Ayrıntı", ten);
    struct Case {
        qint64 offsetMs;
        bool active;
    };
    for (const Case& c : {Case{0, true}, Case{119'900, true}, Case{120'000, false}, Case{-1'000, false}}) {
        EXPECT_EQ(event.active(ten.addMSecs(c.offsetMs)), c.active) << c.offsetMs;
    }
    EXPECT_FALSE(event.reaction());
}

TEST(CapabilityEventTest, EqualArgumentsStillMakeDistinctOccurrences) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const CapabilityEvent first("a", "b", now, CapabilityReaction::wake);
    const CapabilityEvent second("a", "b", now, CapabilityReaction::wake);
    EXPECT_NE(first.id(), second.id());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.id(), first.id().toUpper());
}

TEST(CapabilityNoticeTest, IdJoinsKindAndSource) {
    CapabilityNotice notice;
    notice.kind = CapabilityKind::network;
    EXPECT_EQ(notice.id(), "capability:network");
    notice.kind = CapabilityKind::appNotifications;
    notice.sourceID = "x";
    EXPECT_EQ(notice.id(), "capability:appNotifications:x");
    notice.sourceID = "";
    EXPECT_EQ(notice.id(), "capability:appNotifications:");
}
