/*
 * Wires real club components together on top of the game fixture, so that tests run the game's own
 * start-up and saving. The constructor hands each manager to the GameManager, and a test then adds
 * areas, units and tiers and calls Start. After that it acts on the components directly and checks
 * the outcome through the money, the flushed records and the analytics events. The pointers and
 * references given out refer to objects in the scene of the fixture's engine, so they must not be
 * used after the fixture is gone.
 */
#pragma once
// A small club for tests: the game fixture with the saved-data converter, the player manager, remote
// configuration and analytics, an area manager with the areas a test adds (units with one state
// object per purchase state and a price label), and an overdog with three carry places. Dolls are
// stand-in figures. Build the club, then Start().
#include <memory>
#include <string>
#include <vector>

#include "club/AreaBase.h"
#include "club/AreaManager.h"
#include "club/DanceUnit.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/StandInDoll.h"
#include "club/StandInDollBridge.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "platform/ui/Text.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

class ClubFixture {
public:
    ClubFixture() {
        GameManager& gm = *game.gameManager;
        gm.RemoteConfigManager = &game.Add<Brevan::RemoteConfig::RemoteConfigManager>();
        gm.JsonConverter = &game.Add<JsonConverter>();
        gm.PlayerManager = players = &game.Add<PlayerManager>();
        gm.CustomEventManager = &game.Add<Brevan::Events::CustomEventManager>();
        gm.AreaManager = areas = &Child("AreaManager").AddComponent<AreaManager>();
        gm.OverdogManager = overdogs = &Child("OverdogManager").AddComponent<OverdogManager>();
        // Both managers share the one bridge, so dolls on units and dolls on the overdog are
        // handled by the same object.
        overdogs->SetDollBridge(bridge);
        areas->SetDollBridge(bridge);
        platform::GameObject& dog = Child("Overdog");
        overdog = &dog.AddComponent<Overdog>();
        overdogs->Overdog = overdog;
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& place = game.engine.MainScene().CreateObject("Place", &dog.GetTransform());
            // The places lie side by side at x = -0.5, 0 and 0.5, relative to the overdog, and so
            // move along with it.
            place.GetTransform().SetLocalPosition({-0.5f + 0.5f * static_cast<float>(i), 2.0f, -0.4f});
            overdog->DollPositions.push_back(&place.GetTransform());
        }
    }

    // Without a parent the object is put under the game's root object, next to the managers.
    platform::GameObject& Child(const std::string& name, platform::Transform* parent = nullptr) {
        return game.engine.MainScene().CreateObject(name, parent ? parent : &game.root->GetTransform());
    }

    AreaBase& AddArea(AreaTypes type) {
        AreaBase& area = Child(std::string(platform::EnumName(type))).AddComponent<AreaBase>();
        area.Type = type;
        areas->AreaList.push_back(&area);
        return area;
    }

    // The unit joins the end of the area's UnitList. Saved records are matched by position, so the
    // order of these calls decides which entry a unit gets.
    UnitBase& AddUnit(AreaBase& area, int id) {
        platform::GameObject& object = Child("Unit" + std::to_string(id), &area.GetTransform());
        UnitBase& unit = object.AddComponent<UnitBase>();
        unit.ID = id;
        // The index is the number of the purchase state: StateObjects[1] is the look of a Locked
        // unit and StateObjects[3] that of an Unlocked one.
        for (int state = 0; state < 4; ++state)
            unit.StateObjects.push_back(&Child("State" + std::to_string(state), &object.GetTransform()));
        unit.PriceText = &Child("Price", &object.GetTransform()).AddComponent<platform::Text>();
        unit.PlaceDollGraphic = &Child("Marker", &object.GetTransform());
        unit.DollPosition = &Child("DollPosition", &object.GetTransform()).GetTransform();
        unit.MoneyPosition = &Child("MoneyPosition", &object.GetTransform()).GetTransform();
        unit.MoneyTarget = unit.MoneyPosition;
        area.UnitList.push_back(&unit);
        return unit;
    }

    // Tiers are offered in the order of these calls.
    void AddTier(std::vector<UnitBase*> units) { areas->UnlockHierarchies.push_back({std::move(units)}); }

    void Start() { game.Start(); }

    // Sets the balance in the converter's PlayerData, past the player manager, and saves it at
    // once.
    void SetMoney(int money) {
        game.gameManager->JsonConverter->PlayerData.CoinCount = money;
        game.gameManager->JsonConverter->SavePlayerData();
    }
    int Money() const { return players->GetTotalCoinCount(); }

    // A new stand-in doll, whole or without legs.
    platform::GameObject& NewDoll(bool legs = true) {
        // Missing legs are chunks switched off, not removed, so the list keeps its full length as
        // it does for a doll that lost them.
        DollData data = StandInDollBridge::WholeDoll();
        if (!legs)
            for (StoredBodyChunk& chunk : data.BodyChunks)
                if (chunk.CurrentBodyPart == BodyParts::LeftLeg ||
                    chunk.CurrentBodyPart == BodyParts::RightLeg)
                    chunk.isActive = false;
        return StandInDollBridge::BuildFigure(game.engine.MainScene(), data);
    }

    // The area's record as a new process would read it; nullopt when never flushed.
    std::optional<UnitsData> FlushedUnits(const std::string& key) const {
        // Looks only at flushed values: something set in the store but not flushed yet does not
        // show up here. The value must be a string, otherwise std::get throws.
        const auto value = game.store->FlushedValue(key);
        if (!value) return std::nullopt;
        UnitsData record;
        platform::FromJson(std::get<std::string>(*value), record);
        return record;
    }

    // Counts exact name matches, repeated events included, so a test can check that something was
    // reported just once.
    int CountEvents(const std::string& name) const {
        int count = 0;
        for (const auto& event : game.analytics->Events()) count += event.Name == name ? 1 : 0;
        return count;
    }

    // Declared first, so it exists before the constructor body uses it and is destroyed after the
    // members below.
    GameFixture game;
    std::shared_ptr<StandInDollBridge> bridge = std::make_shared<StandInDollBridge>();
    PlayerManager* players = nullptr;
    AreaManager* areas = nullptr;
    OverdogManager* overdogs = nullptr;
    Overdog* overdog = nullptr;
};
