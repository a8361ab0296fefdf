#pragma once
// A money piece a bought unit lays out for the overdog to pick up. The pieces themselves come with
// the idle money; a unit only uses this interface. Main loop only.
class GameManager;
class UnitBase;

class IdleMoneyPiece {
public:
    virtual ~IdleMoneyPiece() = default;
    // Once, when the unit initialises.
    virtual void InitializePiece(GameManager& gameManager, UnitBase& unit) = 0;
    // Shows the piece in the club, ready to be picked up.
    virtual void ActivateMoney() = 0;
    // A new run starts: the piece is no longer marked collected.
    virtual void ResetMoney() = 0;
    // Shown in the club (active in the scene).
    virtual bool IsShown() const = 0;
    // Picked up by the overdog since the last reset.
    virtual bool IsCollected() const = 0;
    virtual int Amount() const = 0;
};
