// Library files (PACKFILEs) over POSIX file descriptors that the program opens itself.
// Tray files are opened without ever waiting on a FIFO or replacing what is there; every
// value is written by its own pack_fwrite, and a file is read by pack_fread in 64 KB pieces.
#pragma once

#include <allegro.h>

// A PACKFILE reading or writing fd through a buffer of its own; pack_fclose flushes it
// and closes fd. Null, with fd closed and errno set, when there is no memory for it.
PACKFILE* PackFileOverDescriptor(int fd);

// The system's error of the first read or write of such a file that failed, 0 when none
// did; valid until pack_fclose, which also leaves it in errno when it fails.
int PackFileErrno(PACKFILE* file);
