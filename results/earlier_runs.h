// What an earlier run left in Res, kept apart from a new run's: before the
// first path of a run that does not go on from it, its captures, index,
// tree, page and journal move into Res\earlier\<yyyy-mm-dd hh-mm-ss>\, so
// that nothing of it is lost and nothing of it is mixed with the new run's.
#pragma once

#include <string>
#include <vector>

#include "files/file_port.h"

namespace vetlomar::results {

inline constexpr const char* kEarlierFolder = "Res\\earlier";

// "2026-12-18 06-30-12", the local time now, as a folder may be named.
std::string LocalFolderTime();

// Whether a file of Res is one a run writes: a capture ("LRRL.bmp"), the
// index, the page, tree.csv, the journal, or a copy or a damaged index kept
// beside them ("index (1).csv", "index.csv.damaged-1").
bool IsRunFile(const std::string& name);

// Moves the run files of Res into Res\earlier\<when>\ (with " (2)" after
// it when a folder of that name is there already); those that cannot be
// moved stay. Nothing is made when Res holds none.
void MoveEarlierRun(files::FilePort& files, const std::string& when);

// The earlier runs' pages, relative to Res, oldest first:
// "earlier/2026-12-18 06-30-12/index.html".
std::vector<std::string> EarlierRunPages(files::FilePort& files);

}  // namespace vetlomar::results
