// hostile-clipboard HOW: one hostile X client against whatever program uses the clipboard,
// until it is ended.
//   owner-huge BYTES  holds CLIPBOARD and answers every request with BYTES at once
//   owner-endless     holds CLIPBOARD and answers in pieces of 1 MiB that never end
//   flood             asks for CLIPBOARD as fast as it can and never reads an answer
//   many N            asks N times at once for the text, each in a property of its own that
//                     it never takes, and again every few seconds
//   kill-owner        closes the connection of CLIPBOARD's owner at the server, and ends
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "hostile_clients.h"

namespace {

int Usage() {
    fprintf(stderr,
            "usage: hostile-clipboard owner-huge BYTES | owner-endless | flood | "
            "many N | kill-owner\n");
    return 2;
}

[[noreturn]] void RunOwner(HostileOwner& owner) {
    if (!owner.display || !owner.TakeClipboard()) {
        fprintf(stderr, "hostile-clipboard: cannot take the clipboard\n");
        exit(1);
    }
    // Ready: the caller may ask now.
    printf("owner\n");
    fflush(stdout);
    for (;;) {
        owner.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string how = argv[1];
    if (how == "owner-huge" && argc == 3) {
        HostileOwner owner(HostileAnswer::Huge);
        owner.hugeBytes = strtoull(argv[2], nullptr, 10);
        RunOwner(owner);
    }
    if (how == "owner-endless" && argc == 2) {
        HostileOwner owner(HostileAnswer::EndlessPieces);
        // Large pieces pass a plant code's length well within a read's time.
        owner.pieceBytes = 1 << 20;
        RunOwner(owner);
    }
    if (how == "flood" && argc == 2) {
        HostileRequestor flood;
        if (!flood.display) return 1;
        for (;;) {
            flood.Ask(500, flood.targets);
            flood.Ask(500, flood.utf8);
        }
    }
    if (how == "many" && argc == 3) {
        const int count = atoi(argv[2]);
        HostileRequestor many(count);
        if (!many.display || count < 1) return 1;
        for (;;) {
            many.Ask(count, many.utf8);
            std::this_thread::sleep_for(std::chrono::seconds(3));
        }
    }
    if (how == "kill-owner" && argc == 2) {
        HostileClient killer;
        if (!killer.display) return 1;
        const Window owner = XGetSelectionOwner(killer.display, killer.clipboard);
        if (owner == None) return 1;
        XKillClient(killer.display, owner);
        XSync(killer.display, False);
        return 0;
    }
    return Usage();
}
