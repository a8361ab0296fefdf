/*
 * Two on-screen buttons move a doll's look between the scene, CurrentDollData and the preference
 * store. Saving fills CurrentDollData from the doll and then writes it out, so StoreBodyPartData
 * has to run before SaveDollData. Loading goes the other way: the stored text replaces
 * CurrentDollData, and a new doll is built from that record. Both directions share the one record,
 * so a load overwrites whatever was collected but not saved.
 */
#include "doll/DollDataHandler.h"

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ImmediateButtons.h"
#include "platform/util/DebugLog.h"

using platform::DebugLog;

void DollDataHandler::OnEnable() {
    // Zero means no pass is registered, so enabling twice adds only one. The callback holds this
    // object, which is why OnDisable has to remove it.
    if (mPass == 0)
        mPass = platform::ImmediateButtons::Of(GetEngine()).AddPass([this](auto& gui) { OnGUI(gui); });
}

void DollDataHandler::OnDisable() {
    if (mPass != 0) platform::ImmediateButtons::Of(GetEngine()).RemovePass(mPass);
    mPass = 0;
}

void DollDataHandler::OnGUI(platform::ImmediateButtons& gui) {
    if (gui.Button("Save", SAVE_BUTTON)) {
        if (::Player* doll = PlayerManager ? PlayerManager->CurrentPlayer : nullptr) {
            StoreBodyPartData(*doll);
            SaveDollData();
            DebugLog::Log("SAVED");
        } else {
            DebugLog::Log("DollDataHandler: there is no current doll to save");
        }
    }
    if (gui.Button("Load", LOAD_BUTTON)) {
        // Each press builds another doll; the returned pointer is not kept here.
        LoadDataToPlayer(PlayerSkills::BellyDance);
        DebugLog::Log("LOADED");
    }
}

void DollDataHandler::StoreBodyPartData(const ::Player& doll) {
    // Starting from an empty chunk list keeps a second save from appending to the first. The two
    // hair values are overwritten below.
    CurrentDollData = {{}, HairType::bagli_sac, HairColors::Brown};
    for (const BodyPart* part : doll.CurrentBodyParts) {
        if (!part) continue;
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            // Whether the chunk is missing, whether the list is missing.
            DebugLog::Log(chunk ? "false" : "true");
            DebugLog::Log("false");
            if (chunk)
                CurrentDollData.BodyChunks.push_back(
                    PlayerSerializer::StoreChunk(part->CurrentBodyPart, *chunk));
        }
    }
    CurrentDollData.HairType = doll.HairType;
    CurrentDollData.HairColor = doll.HairColor;
}

std::string DollDataHandler::ToolJson() const {
    platform::OrderedJson tool = platform::OrderedJson::object();
    // The record is parsed back from its own text so that it nests as an object and not as one
    // quoted string.
    tool["CurrentDollData"] = platform::OrderedJson::parse(platform::ToJson(CurrentDollData));
    tool["Player"] = Player;
    return tool.dump();
}

void DollDataHandler::SaveDollData() {
    DebugLog::Log(ToolJson());
    platform::PreferenceStore& store = GameServices::Of(GetEngine()).Preferences();
    store.SetString(SAVE_KEY, platform::ToJson(CurrentDollData));
    store.Flush();
}

void DollDataHandler::LoadDollData() {
    platform::PreferenceStore& store = GameServices::Of(GetEngine()).Preferences();
    const std::string text = store.GetString(SAVE_KEY);
    ::DollData loaded;
    platform::JsonReadReport report;
    // An empty text is not an error: it skips the parse and leaves the default record.
    if (!text.empty() && !platform::FromJson(text, loaded, &report)) {
        store.KeepAside(SAVE_KEY, report.Refused);
        DebugLog::Log("DollDataHandler: the stored doll cannot be read; an empty one is loaded");
        // Drops anything the failed read may have filled in.
        loaded = {};
    }
    CurrentDollData = std::move(loaded);
}

::Player* DollDataHandler::LoadDataToPlayer(PlayerSkills skill) {
    // The record is read before the template is looked up, so CurrentDollData changes even when no
    // doll can be made.
    LoadDollData();
    ::GameManager* gameManager = PlayerManager ? PlayerManager->GetGameManager() : nullptr;
    platform::GameObject* object = gameManager ? GetScene().Instantiate(Player) : nullptr;
    ::Player* doll = object ? object->GetComponent<::Player>() : nullptr;
    if (!doll) {
        DebugLog::Log("DollDataHandler: no doll template \"" + Player + "\" or no game; nothing is loaded");
        // A template without a Player component has still produced an object, which would
        // otherwise stay in the scene.
        if (object) GetScene().Destroy(*object);
        return nullptr;
    }
    doll->Initialize(*gameManager);
    PlayerSerializer::HoldForClub(*doll);
    doll->SetHair(CurrentDollData.HairType);
    doll->SetHairColor(CurrentDollData.HairColor);
    doll->SetSkill(skill);
    PlayerSerializer::ApplyChunks(*doll, CurrentDollData.BodyChunks);
    return doll;
}
