// Two books' lines merged by their time stamps, which sort as text.
#include "reports/SiteBookMerge.h"

#include "reports/SiteBookSections.h"

#include <utility>

namespace reports {

std::uint64_t MergeSiteBooks(SiteBookReader& book, SiteBookReader& waiting, SiteBookLines& lines) {
    std::uint64_t fromWaiting = 0;
    std::optional<std::vector<std::string>> nextInBook = book.Next(lines);
    std::optional<std::vector<std::string>> nextWaiting = waiting.Next(lines);
    while (nextInBook || nextWaiting) {
        // The waiting line goes first only when strictly earlier, so on equal stamps the book's
        // line wins; once the book is spent, every remaining waiting line is taken in turn.
        if (nextWaiting && (!nextInBook || (*nextWaiting)[cDateTime] < (*nextInBook)[cDateTime])) {
            lines.Line(std::move(*nextWaiting));
            ++fromWaiting;
            // Only the side whose line was just handed on reads again, so each book holds at most
            // one line in hand.
            nextWaiting = waiting.Next(lines);
        } else {
            lines.Line(std::move(*nextInBook));
            nextInBook = book.Next(lines);
        }
    }
    // Counted so that the page and the operator can say how many lines came from the waiting file.
    return fromWaiting;
}

} // namespace reports
