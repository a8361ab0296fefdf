#pragma once
// A debug tool that keeps one doll under the preference key "DollData": while it is active it
// draws two on-screen buttons every interface pass (ImmediateButtons), "Save" at (10, 10, 150, 100)
// and "Load" at (160, 10, 150, 100), screen pixels from the top-left.
//   Save: the player manager's current doll into CurrentDollData, stored under "DollData", "SAVED".
//   Load: a new doll from the Player template with the stored look and the belly dance, "LOADED";
//         unlike the club's rebuilt dolls it stays subscribed to the run's events.
//
// A stored text that cannot be read is kept aside under "DollData.corrupt" with a log line and
// loads as an empty record (the loaded doll keeps its template's chunks); Save without a current
// doll logs a line and stores nothing.
//
// A plain scene component; PlayerManager is a scene reference that must outlive it. Main loop only.
#include <string>

#include "core/Enums.h"
#include "doll/DollData.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

class Player;
class PlayerManager;
namespace platform {
class ImmediateButtons;
}

class DollDataHandler : public platform::Component {
public:
    static constexpr const char* SAVE_KEY = "DollData";
    static constexpr platform::Rect SAVE_BUTTON{10, 10, 150, 100};
    static constexpr platform::Rect LOAD_BUTTON{160, 10, 150, 100};

    // --- scene values, in declared order
    ::DollData CurrentDollData;
    std::string Player = "Doll";  // the doll template used when loading
    ::PlayerManager* PlayerManager = nullptr;

    // The two buttons of one interface pass.
    void OnGUI(platform::ImmediateButtons& gui);

    void StoreBodyPartData(const ::Player& doll);
    void SaveDollData();
    void LoadDollData();
    // The new doll (nullptr without the template or a player manager).
    ::Player* LoadDataToPlayer(PlayerSkills skill);
    // The tool as JSON (its record and its template), as written to the log by SaveDollData.
    std::string ToolJson() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int mPass = 0;
};
