// plant-tool's one way of saying something of a subcommand: one line on standard error.
#pragma once

// Writes "plant-tool SUBCOMMAND: " and what format makes of the rest, then a line break, to
// standard error; returns 1, the exit status of a subcommand that fails with what it says.
int SayOnStderr(const char* subcommand, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
