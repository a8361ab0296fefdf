#pragma once
// The "prefs" command of the program: lets a tester read and change the preference store.
//
//   prefs list                    every key, sorted, one line each: KEY<TAB>int|string<TAB>VALUE
//   prefs get KEY                 the value alone
//   prefs set KEY VALUE           an integer when VALUE is entirely a decimal integer ("-12"), else a string
//   prefs set-int KEY VALUE       forces an integer (VALUE must be one)
//   prefs set-string KEY VALUE    forces a string ("prefs set-string Name 42")
//   prefs delete KEY
//   prefs help
//
// args are the words after "prefs". Values are printed as stored (records are one line of JSON).
// A change is flushed before returning. Exit status: 0 done;
// 1 the key does not exist or saving failed (a store that cannot save, such as one open read-only,
// refuses set and delete with the reason before changing anything); 2 misuse (unknown command, wrong number
// of words, a value that is not an integer for set-int or too large for one), with usage on err.
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace platform {

int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store, std::ostream& out,
                    std::ostream& err);

}  // namespace platform
