#pragma once
// Owner of the central saved records: the player record ("PlayerData"), the tip box record
// ("TipBoxData"), what a completed level still owes ("PendingResult", absent when nothing) and the
// money in tip notes on the club's floor ("TipMoneyOnFloor", an integer, absent when none). Loads them when the game manager initialises it, creates and stores them at once on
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
#include "core/PendingResult.h"
#include "core/PlayerData.h"
#include "core/TipBoxData.h"

namespace platform {
class PreferenceStore;
}

class JsonConverter : public CustomBehaviour {
public:
    ::PlayerData PlayerData;
    ::TipBoxData TipBoxData;
    // What the last completed level still owes (settled once every part is handed out).
    ::PendingResult PendingResult;
    // Money in tip notes thrown onto the floor and not picked up yet.
    int TipMoneyOnFloor = 0;

    // Stores the game manager, then loads the player record and then the tip box record.
    void Initialize(::GameManager& gameManager) override;

    // Writes the whole player record under "PlayerData" and flushes the store.
    void SavePlayerData();
    // Sets CurrentTipValue and writes the tip box record under "TipBoxData", with a flush.
    void UpdateTipBoxData(int currentTipValue);

    // These write their record into the store without flushing it: the caller's next save (the money
    // paid, the doll boarded, the tip box's value) commits the change with what it hands out.
    void WritePlayerData();
    void WriteTipBoxData(int currentTipValue);
    // Stores PendingResult, or removes the key once it is settled.
    void WritePendingResult();
    // Stores TipMoneyOnFloor, or removes the key at 0.
    void WriteTipMoneyOnFloor(int money);

private:
    void LoadPlayerData();
    void LoadTipBoxData();
    void LoadPendingResult();
    void LoadTipMoneyOnFloor();
    void SaveTipBoxData();
    platform::PreferenceStore& Store();

    std::string mSaveText;  // kept between saves: a save writes into it without allocating
};
