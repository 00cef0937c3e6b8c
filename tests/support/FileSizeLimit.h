#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace tavlo::test {

// Lowers this process's file size limit while it lives, so that writing a file
// past `bytes` fails with EFBIG, as writing on a full disk fails with ENOSPC.
// SIGXFSZ is ignored meanwhile; it would otherwise end the process. The limit
// holds for every thread: keep writes of other files out of its lifetime.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &previous_), 0);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

}  // namespace tavlo::test
