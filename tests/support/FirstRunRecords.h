#pragma once
// The player record a first run stores, written out byte for byte the way the save format fixes them, so
// tests compare against the format itself rather than against the code that writes it.
#include <string>

namespace test_support {

inline std::string FirstRunPlayerDataText() {
    std::string roster = "{\"Id\":0,\"PurchaseState\":0}";
    for (int id = 1; id < 20; ++id) roster += ",{\"Id\":" + std::to_string(id) + ",\"PurchaseState\":2}";
    return "{\"Name\":\"\",\"LevelNumber\":1,\"CoinCount\":0,\"SelectedPlayerId\":0,\"SelectedLevelNumber\":0,"
           "\"PlayerPurchaseData\":[" +
           roster + "]}";
}

}  // namespace test_support
