// The program's one source of random numbers: values 0 to 32767, replaceable by tests.
#pragma once

// Every random choice of the program (plant genomes, breeding, the flickering
// parent frames) draws from here, so a test can script the whole sequence.
using RandomSource = int (*)();

// Next value from the current source, always 0 to 32767.
int kw_source();

// Installs another source; nullptr restores the C library's generator.
void kw_set_source(RandomSource source);

// The C library's generator folded onto 0 to 32767 (glibc's rand reaches 2^31 - 1).
int kw_crt_source();
