// The host's window into the running game, through the game's registry: the controls a player
// touches (two sticks, pause, special skill, weapon switch), the ship and what surrounds it, and
// the figures of the report. Everything is in design (screen) coordinates.
#pragma once

#include <array>
#include <vector>

#include "BattleTally.h"

#include "math/Geometry.h"

namespace eng {
class JoystickControl;
class MenuItem;
}  // namespace eng

namespace host {

struct GameFigures {
    int wave = 0;  // the wave in play (1-based); 0 before the first wave starts
    int score = 0;
    int lives = 0;
    int hp = 0;
    bool shipDown = false;  // exploding or dead
    bool gameOver = false;  // the game-over popup is open
};

struct GameSurroundings {
    eng::Vec2 ship;
    std::vector<eng::Vec2> enemies;   // what the bot shoots at (a boss's turrets and wings too)
    std::vector<eng::Vec2> bosses;    // boss bodies, which the bot keeps well away from
    std::vector<eng::Vec2> bullets;   // enemy bullets, boss bullets and flock mines
    std::vector<eng::Vec2> missiles;  // enemy missiles of both kinds
    std::vector<eng::Vec2> items;
};

class GameProbe {
public:
    // True while a game scene is built and running (not during its transition in).
    static bool gameRunning();
    // The game scene is the one on screen (its HUD may not be ready yet).
    static bool gameSceneShown();
    static eng::JoystickControl* moveStick();
    static eng::JoystickControl* aimStick();
    static eng::MenuItem* pauseButton();
    static eng::MenuItem* skillButton();
    static eng::MenuItem* switchButton();
    // The game-over popup's Return button, when that popup is open.
    static eng::MenuItem* gameOverReturnButton();
    // The pause popup's button under that tag (PopupPauseSceneLayer::kTag...), while it is open.
    static eng::MenuItem* pausePopupButton(int tag);
    // The ship's position on screen; false when there is no ship.
    static bool shipOnScreen(eng::Vec2& out);
    static bool figures(GameFigures& out);
    static bool surroundings(GameSurroundings& out);
    // How many of each kind of the enemy side are alive now (all zero when there is no game).
    using KindCounts = std::array<long, BattleTally::kKindCount>;
    static KindCounts liveCounts();
    // The centre of the walkable arena on screen; false when there is no game.
    static bool arenaCentreOnScreen(eng::Vec2& out);

    // Front end: the buttons the autopilot presses to get into a game (nullptr when absent).
    static eng::MenuItem* menuNewStartButton();
    // YES of the main menu's "Start a new game?" popup, while it is open.
    static eng::MenuItem* newStartConfirmButton();
    static eng::MenuItem* startSceneStartButton();

    // Builds a new game with the ship type and runs it (the start scene's globals for a new
    // game); a start wave index above 0 starts there with the default weapons (benchmarks).
    static void runNewGame(int ship, int startWaveIndex = 0);
    static void setNewGameGlobals(int ship);

    // Where a node's own position lies on screen.
    static eng::Vec2 screenPositionOf(const eng::MenuItem* item);
    // True when an item can be pressed now: visible along its parents and enabled.
    static bool pressable(const eng::MenuItem* item);
};

}  // namespace host
