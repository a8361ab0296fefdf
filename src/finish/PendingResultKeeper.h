#pragma once
// Keeps what a completed level earned safe until the player has it. When the level completes, the
// plain reward, the tip box's share and the finished doll are written as the saved PendingResult
// before the level manager saves the level advance, so they are committed with it (or before it).
// The result page, the tip box and the overdog clear their part in the very save that hands it
// out. A start that finds something still owed hands it out here, once: the doll boards the
// overdog, the tip share goes into the box, the plain reward is paid (what "No, thanks" pays) and a
// level advance that never reached the store is made; each part again in the save that hands it
// out, so even a game ended halfway through this gives nothing twice.
//
// Called by the level finish platform: Record on OnLevelCompleted (before the level manager's
// handler), Settle at its initialisation (after the player and overdog managers, before the tip
// box reads its value and the level manager reads the level number). Main loop only.
class GameManager;

class PendingResultKeeper {
public:
    static void Record(GameManager& gameManager);
    static void Settle(GameManager& gameManager);

private:
    static void BoardTheDoll(GameManager& gameManager);
    static void AddTheTipShare(GameManager& gameManager);
    static void PayTheReward(GameManager& gameManager);
};
