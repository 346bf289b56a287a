// The render's wait: the job polled every tenth of a second, the bar redrawn in place.
#include "plant_tool/render_wait.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "plant_tool/tool_texts.h"

// Waits on a drawing job in short turns, redrawing one line of standard error as it goes. A turn
// ends when the job finishes or its wait runs out; the limit is then tested before the bar, which
// appears only after its delay. The carriage return puts each bar over the last, so a newline is
// written only once a bar was shown.
static void DrawBar(const char* subcommand, double fraction) {
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kProgressBarWidth);
    const std::string bar = std::string(filled, '#') + std::string(kProgressBarWidth - filled, '.');
    std::fprintf(stderr, "\r%s %s: [%s] %3d%%", kToolName, subcommand, bar.c_str(),
                 static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
    std::fflush(stderr);
}

bool WaitForRender(DrawJob& job, const std::function<double()>& fraction, double limitSeconds,
                   const char* subcommand) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool shown = false;
    bool finished = false;
    for (;;) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        double wait = kProgressBarEverySeconds;
        // The last wait shrinks to the time left: with a limit of 0.25 s the waits are about 0.1,
        // 0.1 and 0.05.
        if (limitSeconds > 0) wait = std::min(wait, std::max(0.0, limitSeconds - elapsed));
        if (job.WaitFor(wait)) {
            finished = true;
            break;
        }
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        if (limitSeconds > 0 && now >= limitSeconds) break;
        if (now >= kProgressBarAfterSeconds) {
            DrawBar(subcommand, fraction());
            shown = true;
        }
    }
    if (!finished) job.Stop();
    if (shown) {
        // The last polled fraction may be short of 1, so a finished job gets a full bar.
        if (finished) DrawBar(subcommand, 1.0);
        std::fputc('\n', stderr);
    }
    return finished;
}
