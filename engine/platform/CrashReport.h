// When the process dies of a fatal signal (an abort, a bad memory access), the signal and the stack of
// the thread that took it go to standard error before it dies as it would have. A crash on a test machine
// or in a player's log then says where it happened, not only that it did.
#pragma once

namespace eng {

// Installs the handlers once; later calls do nothing. Where a sanitizer watches memory it keeps its own
// reports of bad accesses, and only aborts are traced here.
void reportCrashes();

}  // namespace eng
