// The program's random source: the C library's rand, folded onto 0 to 32767.
#include "plants/random_source.h"

#include <cstdlib>

int kw_crt_source() {
    return rand() % 32768;
}

static RandomSource currentSource = kw_crt_source;

int kw_source() {
    return currentSource();
}

void kw_set_source(RandomSource source) {
    currentSource = source ? source : kw_crt_source;
}
