// Files replaced whole in one step: a temporary file beside the target, written in full,
// flushed to the disk and renamed over it. Every file the program and plant-tool write.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The folder a path is in: "." for a bare name, "/" for one at the root.
std::string DirectoryOf(const std::string& path);

// Writes all size bytes at data to fd, going on after short writes and interruptions;
// 0 when they are all written, otherwise the system's error (EFBIG, ENOSPC, EIO, ...).
int WriteAll(int fd, const void* data, size_t size);

// The write of WriteFileAtomically for bytes made beforehand: WriteAll of them, with the
// system's words in *error when they cannot all be written. The bytes must outlive it.
std::function<bool(int fd, std::string* error)> WritingBytes(const void* data, size_t size);

struct AtomicWrite {
    // The temporary file beside the target. Empty: a name of its own, the target's followed
    // by ".tmp-" and six characters. Otherwise this name, made anew after removing a file
    // left there by a run that stopped half-way; anything else there fails the write.
    std::string temporary;
    // Whether the new file takes the mode and owner of the file it replaces, or the mode
    // that creating a new file gives.
    bool keepAttributes = true;
    // Called once the temporary file is whole on the disk, just before the rename; false,
    // with *error set, ends the write with the target as it was.
    std::function<bool(std::string* error)> beforeRename;
    // When given, the whole temporary file stays on the disk under the name put here and the
    // target is left as it is: files that belong together are each written so, and renamed
    // (RenameOver) only once all of them are whole. The caller removes it if it is not used.
    std::string* keptTemporary = nullptr;
};

// Fills the temporary file with write, flushes it, renames it over target and flushes the
// folder. On any failure, *error says why (the system's words when write leaves it empty),
// the file at target stays exactly as it was and the temporary file is removed; it is also
// removed when the process is stopped by SIGINT, SIGTERM or SIGHUP meanwhile.
bool WriteFileAtomically(const std::string& target,
                         const std::function<bool(int fd, std::string* error)>& write,
                         std::string* error, const AtomicWrite& how = {});

// Renames a temporary file kept whole (AtomicWrite::keptTemporary) over target and flushes the
// folder; false, with *error set and the temporary file left where it is, when it cannot.
bool RenameOver(const std::string& temporary, const std::string& target, std::string* error);

// Whether name (without its folder) is one the writer gives the temporary file of a target
// named stem: stem + ".tmp-" and six letters or digits, or with `fixed`, stem + ".tmp".
bool IsTemporaryName(const std::string& name, const std::string& stem, bool fixed);

// Removes from folder the regular files a writer stopped half-way left: those whose names
// are temporaries of a stem that ours accepts (fixed as for IsTemporaryName). Nothing else
// is touched, links and folders of such names neither. Only for a folder no other writer is
// using at the time; the names removed, folder included.
std::vector<std::string> RemoveLeftTemporaries(const std::string& folder,
                                               const std::function<bool(const std::string&)>& ours,
                                               bool fixed);
