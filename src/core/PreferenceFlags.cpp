#include "core/PreferenceFlags.h"

#include "platform/storage/PreferenceStore.h"

bool PreferenceFlags::Read(const platform::PreferenceStore& store, std::string_view key, bool absentMeansOn) {
    // Any other integer (2, -1) is "off": only 1 switches a flag on.
    return store.GetInt(key, absentMeansOn ? 1 : 0) == 1;
}

void PreferenceFlags::Write(platform::PreferenceStore& store, std::string_view key, bool on) {
    store.SetInt(key, on ? 1 : 0);
    store.Flush();
}
