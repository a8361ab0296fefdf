#pragma once
// Owner of the two central saved records: the player record ("PlayerData") and the tip box record
// ("TipBoxData"). Loads them when the game manager initialises it, creates and stores them at once on
// the first run, and writes them back (then flushes) whenever they change.
//
// Stored text that cannot be used (not a JSON object, nested deeper than the JSON reader accepts,
// members of the wrong type, values no game state can have such as a level number below 1) is never
// thrown away: it is kept aside under a backup key (PreferenceStore::KeepAside) and a line is logged.
// A record that is not JSON at all is replaced by the first-run record; one with some unreadable
// members keeps every member that could be read. The replacement is stored at once, in the same
// flush as the backup. Members the record does not declare are ignored wherever they are, and a
// number that only needed fitting into an integer member (12.75 coins read as 12) is taken as read,
// with the record facility's log line.
//
// Other managers change PlayerData only through PlayerManager, which calls SavePlayerData after every
// change. The store is the engine's (GameServices); main thread only.
#include <string>

#include "core/CustomBehaviour.h"
#include "core/PlayerData.h"
#include "core/TipBoxData.h"

namespace platform {
class PreferenceStore;
}

class JsonConverter : public CustomBehaviour {
public:
    ::PlayerData PlayerData;
    ::TipBoxData TipBoxData;

    // Stores the game manager, then loads the player record and then the tip box record.
    void Initialize(::GameManager& gameManager) override;

    // Writes the whole player record under "PlayerData" and flushes the store.
    void SavePlayerData();
    // Sets CurrentTipValue and writes the tip box record under "TipBoxData", with a flush.
    void UpdateTipBoxData(int currentTipValue);

private:
    void LoadPlayerData();
    void LoadTipBoxData();
    void SaveTipBoxData();
    platform::PreferenceStore& Store();

    std::string mSaveText;  // kept between saves: a save writes into it without allocating
};
