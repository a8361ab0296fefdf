#include "core/JsonConverter.h"

#include <algorithm>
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
    // Kept as high as it may go: the level reached is progress.
    if (record.LevelNumber > Constants::MAX_LEVEL_NUMBER) {
        LogRepair(Constants::PLAYER_DATA, "had level number " + std::to_string(record.LevelNumber) +
                                              "; using " + std::to_string(Constants::MAX_LEVEL_NUMBER));
        record.LevelNumber = Constants::MAX_LEVEL_NUMBER;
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

bool FixImpossibleValues(PendingResult& record) {
    bool fixed = false;
    auto atLeastZero = [&](int& value, const char* what) {
        if (value >= 0) return;
        LogRepair(Constants::PENDING_RESULT,
                  std::string("had a negative ") + what + " " + std::to_string(value) + "; using 0");
        value = 0;
        fixed = true;
    };
    atLeastZero(record.Reward, "reward");
    atLeastZero(record.TipShare, "tip share");
    const int level = std::clamp(record.LevelNumber, 1, Constants::MAX_LEVEL_NUMBER);
    if (level != record.LevelNumber) {
        LogRepair(Constants::PENDING_RESULT, "had level number " + std::to_string(record.LevelNumber) +
                                                 "; using " + std::to_string(level));
        record.LevelNumber = level;
        fixed = true;
    }
    return fixed;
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
    LoadPendingResult();
    LoadTipMoneyOnFloor();
}

void JsonConverter::LoadPlayerData() {
    if (LoadRecord(Store(), Constants::PLAYER_DATA, PlayerData, &::PlayerData::FirstRun)) SavePlayerData();
}

void JsonConverter::LoadTipBoxData() {
    if (LoadRecord(Store(), Constants::TIPBOX_DATA, TipBoxData, [] { return ::TipBoxData{}; }))
        SaveTipBoxData();
}

// Nothing is owed on a first run or after the last part was handed out: the key is then absent.
void JsonConverter::LoadPendingResult() {
    ::PendingResult loaded;
    switch (ReadRecord(Store(), Constants::PENDING_RESULT, loaded)) {
        case ReadOutcome::Absent:
            return;
        case ReadOutcome::Unreadable:
            LogRepair(Constants::PENDING_RESULT, "could not be read; nothing is settled from it (the text is kept aside)");
            Store().DeleteKey(Constants::PENDING_RESULT);
            Store().Flush();
            return;
        case ReadOutcome::Repaired:
            LogRepair(Constants::PENDING_RESULT, "was read in part; the unreadable members take their defaults");
            break;
        case ReadOutcome::Read:
            break;
    }
    if (FixImpossibleValues(loaded)) Store().KeepAside(Constants::PENDING_RESULT, "holds values no result can have");
    PendingResult = loaded;
    WritePendingResult();
    Store().Flush();
}

void JsonConverter::LoadTipMoneyOnFloor() {
    const auto kind = Store().GetKind(Constants::TIP_MONEY_ON_FLOOR);
    if (!kind) return;
    if (*kind != platform::PreferenceKind::Int) {
        Store().KeepAside(Constants::TIP_MONEY_ON_FLOOR, "holds text instead of an amount");
        LogRepair(Constants::TIP_MONEY_ON_FLOOR, "is not an amount; no tip notes are counted on the floor");
        WriteTipMoneyOnFloor(0);
        Store().Flush();
        return;
    }
    const int money = Store().GetInt(Constants::TIP_MONEY_ON_FLOOR);
    if (money < 0) {
        Store().KeepAside(Constants::TIP_MONEY_ON_FLOOR, "holds a negative amount");
        LogRepair(Constants::TIP_MONEY_ON_FLOOR, "had a negative amount " + std::to_string(money) + "; using 0");
        WriteTipMoneyOnFloor(0);
        Store().Flush();
        return;
    }
    TipMoneyOnFloor = money;
}

void JsonConverter::SavePlayerData() {
    WritePlayerData();
    Store().Flush();
}

void JsonConverter::WritePlayerData() {
    platform::WriteJson(PlayerData, mSaveText);
    Store().SetString(Constants::PLAYER_DATA, mSaveText);
}

void JsonConverter::UpdateTipBoxData(int currentTipValue) {
    TipBoxData.CurrentTipValue = currentTipValue;
    SaveTipBoxData();
}

void JsonConverter::WriteTipBoxData(int currentTipValue) {
    TipBoxData.CurrentTipValue = currentTipValue;
    platform::WriteJson(TipBoxData, mSaveText);
    Store().SetString(Constants::TIPBOX_DATA, mSaveText);
}

void JsonConverter::SaveTipBoxData() {
    WriteTipBoxData(TipBoxData.CurrentTipValue);
    Store().Flush();
}

void JsonConverter::WritePendingResult() {
    if (PendingResult.IsSettled()) {
        PendingResult = {};
        if (Store().HasKey(Constants::PENDING_RESULT)) Store().DeleteKey(Constants::PENDING_RESULT);
        return;
    }
    platform::WriteJson(PendingResult, mSaveText);
    Store().SetString(Constants::PENDING_RESULT, mSaveText);
}

void JsonConverter::WriteTipMoneyOnFloor(int money) {
    TipMoneyOnFloor = std::max(money, 0);
    if (TipMoneyOnFloor > 0)
        Store().SetInt(Constants::TIP_MONEY_ON_FLOOR, TipMoneyOnFloor);
    else if (Store().HasKey(Constants::TIP_MONEY_ON_FLOOR))
        Store().DeleteKey(Constants::TIP_MONEY_ON_FLOOR);
}

platform::PreferenceStore& JsonConverter::Store() {
    return GameServices::Of(GetEngine()).Preferences();
}
