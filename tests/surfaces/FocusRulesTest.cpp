#include <gtest/gtest.h>

#include "surfaces/FocusRules.h"

namespace tavlo::surfaces::focus {
namespace {

TEST(FocusRules, TheCustomLengthKeepsThreeNumericCharacters) {
    struct Case {
        QString typed, kept;
    };
    for (const Case& c : std::initializer_list<Case>{{"1a2b3c4", "123"},
                                                     {"25", "25"},
                                                     {"abc", ""},
                                                     {"٤٥", "٤٥"},  // Arabic-Indic digits are numeric
                                                     {"½1", "½1"},
                                                     {" 4 5 6 7", "456"}})
        EXPECT_EQ(customLength(c.typed), c.kept) << c.typed.toStdString();
}

TEST(FocusRules, TheChosenLengthAndWhetherItCanStart) {
    struct Case {
        QString custom;
        int chosen;
        bool starts;
    };
    for (const Case& c : std::initializer_list<Case>{{"", 25, true},
                                                     {"0", 0, false},
                                                     {"1", 1, true},
                                                     {"240", 240, true},
                                                     {"241", 241, false},
                                                     {"999", 999, false},
                                                     {"٤٥", 25, true},  // not ASCII digits: the preset holds
                                                     {"½", 25, true}}) {
        EXPECT_EQ(chosenMinutes(25, c.custom), c.chosen) << c.custom.toStdString();
        EXPECT_EQ(canStart(chosenMinutes(25, c.custom)), c.starts) << c.custom.toStdString();
    }
}

TEST(FocusRules, SharesStayOnTheTrackEvenWithoutAStoredTotal) {
    struct Case {
        int remaining, total;
        double done;
    };
    for (const Case& c :
         std::initializer_list<Case>{{1500, 1500, 0}, {750, 1500, 0.5}, {0, 1500, 1}, {0, 0, 1}, {1200, 0, 0}}) {
        EXPECT_DOUBLE_EQ(doneShare(c.remaining, c.total), c.done) << c.remaining << '/' << c.total;
        EXPECT_DOUBLE_EQ(leftShare(c.remaining, c.total), 1 - c.done) << c.remaining << '/' << c.total;
    }
}

}  // namespace
}  // namespace tavlo::surfaces::focus
