// Short-date patterns filled from a day-counted date-time.
#include "records/ShortDate.h"

#include "catalogue/DateTime.h"

namespace records {

// Walks the pattern in runs of one repeated character, and the length of each run chooses the
// output.
std::string FormatShortDate(double days, std::string_view pattern) {
    const catalogue::DateTimeParts parts = catalogue::DecodeDateTime(days);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        // Each pair of quotes gives one quote: two give one, and three give one and leave a single
        // quote that opens literal text.
        if (c == '\'') {
            if (run >= 2) {
                out.append(run / 2, '\'');
                i += run / 2 * 2;
                continue;
            }
            // A single quote copies text up to the next quote. Without a closing quote, the rest
            // of the pattern is copied.
            const size_t close = pattern.find('\'', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        if (c == 'd') {
            // "d" asks for one digit, while "dd" or any longer run asks for two.
            catalogue::AppendDigits(out, parts.day, run == 1 ? 1 : 2);
        } else if (c == 'M') {
            catalogue::AppendDigits(out, parts.month, run == 1 ? 1 : 2);
        } else if (c == 'y') {
            // Only "yy" takes the year modulo 100 with two digits. Every other run of y gives the
            // whole year with four.
            catalogue::AppendDigits(out, run == 2 ? parts.year % 100 : parts.year,
                                    run == 2 ? 2 : 4);
        } else {
            // Any other character is copied as many times as it repeats.
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

} // namespace records
