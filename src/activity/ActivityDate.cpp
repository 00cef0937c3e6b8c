#include "activity/ActivityDate.h"

namespace tavlo::activity {
namespace {

using namespace std::chrono;

// Reads `count` ASCII digits at `offset`; -1 when any is not a digit. Kept to
// plain integers: tavlo-hook reads every date of the file on each event.
inline int digits(std::string_view text, std::size_t offset, std::size_t count) {
    int value = 0;
    bool all = true;
    for (std::size_t i = offset; i < offset + count; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        all &= digit <= 9;
        value = value * 10 + static_cast<int>(digit);
    }
    return all ? value : -1;
}

}  // namespace

std::string formatActivityDate(ActivityTime time) {
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    // Written digit by digit: the hook formats every date of the file on each event.
    std::string text = "0000-00-00T00:00:00Z";
    const auto put = [&text](std::size_t end, int value, int width) {
        for (int i = 0; i < width; ++i, value /= 10) text[end - i] = static_cast<char>('0' + value % 10);
    };
    put(3, static_cast<int>(date.year()), 4);
    put(6, static_cast<int>(static_cast<unsigned>(date.month())), 2);
    put(9, static_cast<int>(static_cast<unsigned>(date.day())), 2);
    put(12, static_cast<int>(clock.hours().count()), 2);
    put(15, static_cast<int>(clock.minutes().count()), 2);
    put(18, static_cast<int>(clock.seconds().count()), 2);
    return text;
}

std::optional<ActivityTime> parseActivityDate(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const int yearValue = digits(text, 0, 4);
    const int monthValue = digits(text, 5, 2);
    const int dayValue = digits(text, 8, 2);
    const int hourValue = digits(text, 11, 2);
    const int minuteValue = digits(text, 14, 2);
    const int secondValue = digits(text, 17, 2);
    if ((yearValue | monthValue | dayValue | hourValue | minuteValue | secondValue) < 0) return std::nullopt;
    const year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    if (!date.ok() || hourValue > 23 || minuteValue > 59 || secondValue > 59) return std::nullopt;
    const sys_seconds moment = sys_days{date} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue};
    // The clock's range is narrower than four-digit years.
    if (moment < ceil<seconds>(ActivityTime::min()) || moment > floor<seconds>(ActivityTime::max())) {
        return std::nullopt;
    }
    return time_point_cast<ActivityTime::duration>(moment);
}

}  // namespace tavlo::activity
