// The files of plant-breeder's Save folder, told by their names and by their bytes, which no
// picture may replace.
#pragma once

#include <string>

// What the name says the file is ("a tray file of plant-breeder", "the log of a history of
// plant-breeder", ...): every name the programs write into a Save folder, from the names the
// trays and the history give their files: a tray file or its temporary file, the history or
// one of its logs, a copy of one kept aside as damaged, a log of another file kept aside;
// empty for any other name. Only the last part of path counts.
std::string SaveFileByName(const std::string& path);

// What the regular file at path holds when it is one of those files under another name: a
// sound tray, a history or another SQLite database, or an SQLite log, journal or index;
// empty otherwise, and when it cannot be read.
std::string SaveFileByContent(const std::string& path);

// The tray whose file name ("Tray3.plt") the last part of path is; -1 for any other name.
int TrayOfFileName(const std::string& path);
// The path of a tray's file in a Save folder: "Tray3.plt" inside it.
std::string TrayPath(const std::string& directory, int tray);
// The path of the history in a Save folder.
std::string HistoryPath(const std::string& directory);
