// Key taps during waits: a ring of presses filled by the library's input thread, read at
// the end of each wait, and the kept taps put into key[] one pass at a time.
#include "shell/machine/key_taps.h"

#include <allegro.h>

#include <atomic>
#include <deque>

#include "shell/machine/window.h"

namespace {

// Presses one wait can keep; far more than anyone types while the program waits.
constexpr unsigned kRingSize = 256;
constexpr int kReleaseBit = 0x80;
constexpr int kScancodeMask = 0x7f;
// A ring entry: the key in the low byte, the modifiers above it.
constexpr int kModifierShift = 8;

// Written by the library's input thread, read by the frame loop.
std::atomic<bool> g_down[KEY_MAX];
std::atomic<unsigned> g_ring[kRingSize];
std::atomic<unsigned> g_presses{0};

int g_waitDepth = 0;
unsigned g_waitStart = 0;
std::deque<KeyPress> g_kept;
// The entries of key[] that PutBackKeyTap set for this pass.
std::vector<int> g_putBack;

bool IsTapKey(int k) {
    return k > 0 && k < KEY_MODIFIERS;
}

}  // namespace

std::vector<KeyPress> TapsMissed(const std::vector<KeyPress>& presses, const char down[]) {
    int left[KEY_MAX] = {};
    for (const KeyPress& p : presses)
        if (IsTapKey(p.key)) left[p.key]++;
    std::vector<KeyPress> taps;
    for (const KeyPress& p : presses) {
        if (!IsTapKey(p.key)) continue;
        const bool last = --left[p.key] == 0;
        if (last && down[p.key]) continue;
        taps.push_back(p);
    }
    return taps;
}

void NoteKeyEvent(int scancode) {
    const int k = scancode & kScancodeMask;
    if (k >= KEY_MAX) return;
    if (scancode & kReleaseBit) {
        g_down[k] = false;
        return;
    }
    // The keyboard's own repeat of a held key is no new press.
    if (g_down[k].exchange(true)) return;
    if (!IsTapKey(k)) return;
    unsigned modifiers = 0;
    for (int m = KEY_MODIFIERS; m < KEY_MAX; m++)
        if (g_down[m]) modifiers |= 1u << (m - KEY_MODIFIERS);
    const unsigned n = g_presses.load(std::memory_order_relaxed);
    g_ring[n % kRingSize].store(static_cast<unsigned>(k) | modifiers << kModifierShift,
                                std::memory_order_relaxed);
    g_presses.store(n + 1, std::memory_order_release);
}

void ForgetHeldKeys() {
    for (std::atomic<bool>& down : g_down) down = false;
}

void WatchKeyTaps() {
    keyboard_lowlevel_callback = NoteKeyEvent;
    // The library lets go of the keys it holds when the focus leaves, but not of one a
    // handler took out of key[]: that key would be held here for good, its next tap lost.
    remove_display_switch_callback(ForgetHeldKeys);
    set_display_switch_callback(SWITCH_OUT, ForgetHeldKeys);
}

unsigned KeyPressCount() {
    return g_presses.load(std::memory_order_acquire);
}

void BeginKeyWait() {
    if (g_waitDepth++ == 0) g_waitStart = g_presses.load(std::memory_order_acquire);
}

void EndKeyWait() {
    if (--g_waitDepth > 0) return;
    const unsigned end = g_presses.load(std::memory_order_acquire);
    const unsigned start = end - g_waitStart > kRingSize ? end - kRingSize : g_waitStart;
    std::vector<KeyPress> presses;
    for (unsigned i = start; i != end; i++) {
        const unsigned entry = g_ring[i % kRingSize].load(std::memory_order_relaxed);
        presses.push_back({static_cast<int>(entry & kScancodeMask), entry >> kModifierShift});
    }
    char down[KEY_MAX];
    for (int k = 0; k < KEY_MAX; k++) down[k] = key[k] != 0;
    for (const KeyPress& tap : TapsMissed(presses, down)) g_kept.push_back(tap);
}

void PutBackKeyTap() {
    while (!g_kept.empty()) {
        const KeyPress tap = g_kept.front();
        g_kept.pop_front();
        // Down again by now: the frame loop sees that press itself.
        if (key[tap.key]) continue;
        key[tap.key] = 1;
        g_putBack.push_back(tap.key);
        for (int m = KEY_MODIFIERS; m < KEY_MAX; m++) {
            if (!(tap.modifiers & 1u << (m - KEY_MODIFIERS)) || key[m]) continue;
            key[m] = 1;
            g_putBack.push_back(m);
        }
        return;
    }
}

void TakeBackKeyTap() {
    for (int k : g_putBack)
        if (key[k] && !g_down[k]) key[k] = 0;
    g_putBack.clear();
}

bool KeyTapKept(int k) {
    for (const KeyPress& tap : g_kept)
        if (tap.key == k) return true;
    return false;
}

bool AnyKeyTapKept() {
    return !g_kept.empty();
}

bool EscapeWanted() {
    return key[KEY_ESC] || KeyTapKept(KEY_ESC) || CloseWanted();
}

void ForgetKeyTaps() {
    g_kept.clear();
    g_putBack.clear();
}

std::vector<KeyPress> TakePresses(unsigned* next) {
    const unsigned end = g_presses.load(std::memory_order_acquire);
    if (end - *next > kRingSize) *next = end - kRingSize;
    std::vector<KeyPress> presses;
    for (; *next != end; ++*next) {
        const unsigned entry = g_ring[*next % kRingSize].load(std::memory_order_relaxed);
        presses.push_back({static_cast<int>(entry & kScancodeMask), entry >> kModifierShift});
    }
    return presses;
}

unsigned PressesAfterLatest(int k) {
    const unsigned end = g_presses.load(std::memory_order_acquire);
    for (unsigned back = 1; back <= kRingSize && back <= end; back++) {
        const unsigned entry = g_ring[(end - back) % kRingSize].load(std::memory_order_relaxed);
        if (static_cast<int>(entry & kScancodeMask) == k) return end - back + 1;
    }
    return end;
}

void DropKeptTaps() {
    g_kept.clear();
}

void KeepTaps(const std::vector<KeyPress>& presses) {
    char down[KEY_MAX];
    for (int k = 0; k < KEY_MAX; k++) down[k] = key[k] != 0;
    for (const KeyPress& tap : TapsMissed(presses, down)) g_kept.push_back(tap);
}

bool KeyHeld(int k) {
    return k > 0 && k < KEY_MAX && g_down[k];
}
