/*
 * Says the first failure only, until Played makes failures news again.
 */
#include "tone/FailureNotice.h"

namespace tone {

bool FailureNotice::Failed() {
    const bool bNews = !bSaid;
    bSaid = true;
    return bNews;
}

void FailureNotice::Played() {
    bSaid = false;
}

} // namespace tone
