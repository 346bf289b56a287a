// Thread niceness on Linux; elsewhere threads keep the priority they start with.
#include "plants/drawing_priority.h"

#include <cerrno>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// How much lower than the main thread drawing runs: the frame loop and the library's own
// threads come first.
constexpr int kDrawingNiceness = 5;

void RunAtDrawingPriority() {
#ifdef __linux__
    // On Linux niceness belongs to each thread; the main thread's id is the process's.
    errno = 0;
    const int main = getpriority(PRIO_PROCESS, getpid());
    if (errno != 0) return;
    const int thread = static_cast<int>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, main + kDrawingNiceness);
#endif
}
