#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <chrono>
#include <stdexcept>

#include "support/AwaitTask.h"

namespace tavlo::test {
namespace {

// Finishes on a later turn of the event loop, as real work does.
QCoro::Task<int> later(int value, bool fail) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (fail) throw std::runtime_error("failed");
    co_return value;
}

QCoro::Task<> laterVoid(bool& ran) {
    co_await later(0, false);
    ran = true;
}

TEST(AwaitTask, HandsBackTheResultOrRethrowsTheFailure) {
    EXPECT_EQ(await(later(7, false)), 7);
    EXPECT_THROW(await(later(7, true)), std::runtime_error);
    bool ran = false;
    await(laterVoid(ran));
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tavlo::test
