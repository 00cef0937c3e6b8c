#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <optional>

#include "core/Published.h"

namespace tavlo::core {
namespace {

struct Owner {
    std::optional<QString> error;
    QList<int> items;
    int changes = 0;
    void changed() { ++changes; }
};

TEST(Published, OnlyAChangedValueIsStoredAndAnnounced) {
    Owner owner;
    publish(owner, owner.error, std::optional<QString>(), &Owner::changed);
    EXPECT_EQ(owner.changes, 0) << "the value it already holds";

    publish(owner, owner.error, std::optional<QString>(QStringLiteral("Olmadı")), &Owner::changed);
    EXPECT_EQ(owner.error, QStringLiteral("Olmadı"));
    EXPECT_EQ(owner.changes, 1);

    publish(owner, owner.error, std::optional<QString>(QStringLiteral("Olmadı")), &Owner::changed);
    EXPECT_EQ(owner.changes, 1) << "an equal value again";

    QList<int> items{1, 2, 3};
    publish(owner, owner.items, std::move(items), &Owner::changed);
    EXPECT_EQ(owner.items, QList<int>({1, 2, 3}));
    EXPECT_EQ(owner.changes, 2);
}

}  // namespace
}  // namespace tavlo::core
