#include "core/JsonConverter.h"

#include <string>

#include "core/Constants.h"
#include "core/GameServices.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

enum class ReadOutcome {
    Absent,      // no record yet: the first run
    Read,        // every stored member was read
    Repaired,    // an object, but some members were unusable; the text was kept aside
    Unreadable,  // not the record's JSON at all; the text was kept aside
};

// The names of the stored members that did not survive the reading: their value in the text differs
// from what the record now holds (the record kept its default because the member had the wrong type).
template <typename Record>
std::string UnreadMembers(const platform::OrderedJson& stored, const Record& record) {
    std::string names;
    const platform::OrderedJson readBack = platform::ToJsonValue(record);
    for (const auto& [name, value] : readBack.items()) {
        const auto found = stored.find(name);
        if (found == stored.end() || *found == value) continue;
        names += names.empty() ? name : ", " + name;
    }
    return names;
}

template <typename Record>
ReadOutcome ReadRecord(platform::PreferenceStore& store, std::string_view key, Record& record) {
    const auto kind = store.GetKind(key);
    if (!kind) return ReadOutcome::Absent;
    if (*kind != platform::PreferenceKind::String) {
        store.KeepAside(key, "holds an integer instead of the record's JSON text");
        return ReadOutcome::Unreadable;
    }
    const std::string text = store.GetString(key);
    if (text.empty()) return ReadOutcome::Absent;
    const platform::OrderedJson stored = platform::OrderedJson::parse(text, nullptr, false);
    if (!platform::FromJsonValue(stored, record)) {
        store.KeepAside(key, "is not a JSON object");
        return ReadOutcome::Unreadable;
    }
    const std::string unread = UnreadMembers(stored, record);
    if (unread.empty()) return ReadOutcome::Read;
    store.KeepAside(key, "has members of the wrong type (" + unread + ")");
    return ReadOutcome::Repaired;
}

void LogRepair(std::string_view key, std::string_view what) {
    platform::DebugLog::Log("JsonConverter: \"" + std::string(key) + "\" " + std::string(what));
}

// Values no saved game can hold; the level manager indexes its level lists with them.
bool FixImpossibleValues(PlayerData& record) {
    bool fixed = false;
    if (record.LevelNumber < 1) {
        LogRepair(Constants::PLAYER_DATA,
                  "had level number " + std::to_string(record.LevelNumber) + "; using 1");
        record.LevelNumber = 1;
        fixed = true;
    }
    if (record.SelectedLevelNumber < 0) {
        LogRepair(Constants::PLAYER_DATA,
                  "had selected level slot " + std::to_string(record.SelectedLevelNumber) + "; using 0");
        record.SelectedLevelNumber = 0;
        fixed = true;
    }
    return fixed;
}

bool FixImpossibleValues(TipBoxData& record) {
    if (record.CurrentTipValue >= 0) return false;
    LogRepair(Constants::TIPBOX_DATA,
              "had a negative tip value " + std::to_string(record.CurrentTipValue) + "; using 0");
    record.CurrentTipValue = 0;
    return true;
}

// Reads the record under key; returns true when what is in memory must be stored now (first run, or
// a repaired or replaced record).
template <typename Record, typename FirstRun>
bool LoadRecord(platform::PreferenceStore& store, std::string_view key, Record& record, FirstRun firstRun) {
    Record loaded;
    switch (ReadRecord(store, key, loaded)) {
        case ReadOutcome::Absent:
            record = firstRun();
            return true;
        case ReadOutcome::Unreadable:
            LogRepair(key, "could not be read; starting from a new record (the old text is kept aside)");
            record = firstRun();
            return true;
        case ReadOutcome::Repaired:
            LogRepair(key, "was read in part; the unreadable members take their defaults");
            FixImpossibleValues(loaded);
            record = loaded;
            return true;
        case ReadOutcome::Read:
            break;
    }
    if (FixImpossibleValues(loaded)) {
        store.KeepAside(key, "holds values no saved game can have");
        record = loaded;
        return true;
    }
    record = loaded;
    return false;
}

}  // namespace

void JsonConverter::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    LoadPlayerData();
    LoadTipBoxData();
}

void JsonConverter::LoadPlayerData() {
    if (LoadRecord(Store(), Constants::PLAYER_DATA, PlayerData, &::PlayerData::FirstRun)) SavePlayerData();
}

void JsonConverter::LoadTipBoxData() {
    if (LoadRecord(Store(), Constants::TIPBOX_DATA, TipBoxData, [] { return ::TipBoxData{}; }))
        SaveTipBoxData();
}

void JsonConverter::SavePlayerData() {
    Store().SetString(Constants::PLAYER_DATA, platform::ToJson(PlayerData));
    Store().Flush();
}

void JsonConverter::UpdateTipBoxData(int currentTipValue) {
    TipBoxData.CurrentTipValue = currentTipValue;
    SaveTipBoxData();
}

void JsonConverter::SaveTipBoxData() {
    Store().SetString(Constants::TIPBOX_DATA, platform::ToJson(TipBoxData));
    Store().Flush();
}

platform::PreferenceStore& JsonConverter::Store() {
    return GameServices::Of(GetEngine()).Preferences();
}
