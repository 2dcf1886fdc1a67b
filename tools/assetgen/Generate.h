// The list of everything the generator makes, one step per sheet or group of files.
#pragma once
#include "core/Output.h"

namespace assetgen {

// Runs every step; with `verbose` prints each step's time.
void generateAll(Output& out, bool verbose);

// The steps, each in its own file under art/ or sound/.
void makeArena(Output& out);
void makeUiControls(Output& out);
void makePlayerShips(Output& out);
void makePlayerWeapons(Output& out);
void makeBonusItems(Output& out);
void makeEnemies(Output& out);
void makeEnemyBullets(Output& out);
void makeBosses(Output& out);
void makeEffects(Output& out);
void makeParticles(Output& out);
void makeMenus(Output& out);
void makeOptionsArt(Output& out);
void makeStartPictures(Output& out);
void makeInstructions(Output& out);
void makeSoundEffects(Output& out);
void makeMusic(Output& out);

// With previews on: a mock battle, frames at the scales the game draws them on the arena grid
// at the design size, to judge at phone size whether each kind reads (battle_mock.png).
void writeBattleMock(const Output& out);

}  // namespace assetgen
