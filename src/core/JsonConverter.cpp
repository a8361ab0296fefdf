#include "core/JsonConverter.h"

#include <string>
#include <vector>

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

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += joined.empty() ? name : ", " + name;
    return joined;
}

// Reads the record under key into record. Text that is not the record's JSON object (not JSON, nested
// too deep, an array...) and text with members of the wrong type are kept aside; numbers the record
// facility had to fit into an integer member (a fraction, a value beyond the range) are taken as
// read, since nothing better can be made of them.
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
    platform::JsonReadReport report;
    if (!platform::FromJson(text, record, &report)) {
        store.KeepAside(key, report.Refused);
        return ReadOutcome::Unreadable;
    }
    if (report.Unread.empty()) return ReadOutcome::Read;
    store.KeepAside(key, "has members of the wrong type (" + Joined(report.Unread) + ")");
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
    platform::WriteJson(PlayerData, mSaveText);
    Store().SetString(Constants::PLAYER_DATA, mSaveText);
    Store().Flush();
}

void JsonConverter::UpdateTipBoxData(int currentTipValue) {
    TipBoxData.CurrentTipValue = currentTipValue;
    SaveTipBoxData();
}

void JsonConverter::SaveTipBoxData() {
    platform::WriteJson(TipBoxData, mSaveText);
    Store().SetString(Constants::TIPBOX_DATA, mSaveText);
    Store().Flush();
}

platform::PreferenceStore& JsonConverter::Store() {
    return GameServices::Of(GetEngine()).Preferences();
}
