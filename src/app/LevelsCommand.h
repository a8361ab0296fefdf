#pragma once
// `dollclub levels`: the level files of the content folder, checked, listed or drawn, for people and CI.
//
//   dollclub levels check [--content-dir DIR]   one line per problem ("FILE: PATH: WHAT"), then a
//                                               summary; exit 1 when any file has a problem or a
//                                               slot has no file. Problems are those of the file's
//                                               members, then those of play (LevelPlayability).
//   dollclub levels list [--content-dir DIR]    one line per slot: slot, file, and its length and
//                                               element counts (or that it has problems)
//   dollclub levels render DIR [--content-dir DIR]
//                                               a top-down map of each slot's level, DIR/levelNN.png;
//                                               a file that cannot be read is named on `err` and
//                                               skipped, one that cannot be played is drawn and its
//                                               problems named on `err`; either way exit 1
//   dollclub levels help
//
// Exit status: 0 fine, 1 problems (or no content folder), 2 bad words.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
