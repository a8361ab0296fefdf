#pragma once
// `dollclub levels`: the level files of the content folder, checked or listed, for people and CI.
//
//   dollclub levels check [--content-dir DIR]   one line per problem ("FILE: PATH: WHAT"), then a
//                                               summary; exit 1 when any file has a problem or a
//                                               slot has no file
//   dollclub levels list [--content-dir DIR]    one line per slot: slot, file, and its length and
//                                               element counts (or that it has problems)
//   dollclub levels help
//
// Exit status: 0 fine, 1 problems (or no content folder), 2 bad words.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
