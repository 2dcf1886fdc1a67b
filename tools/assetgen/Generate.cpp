// Runs the generator's steps in order and reports how long each took.
#include "Generate.h"

#include <chrono>
#include <cstdio>

namespace assetgen {

// Runs a fixed table of steps from top to bottom on one shared Output and times each with a clock
// that never jumps back. An exception from a step leaves the function, so the later steps do not
// run.
void generateAll(Output& out, bool verbose) {
  struct Step {
    const char* name;
    void (*fn)(Output&);
  };
  // A new step needs a row here besides its declaration in the header; the name is only the
  // printed label.
  const Step steps[] = {
      {"arena", makeArena},           {"ui controls", makeUiControls},
      {"player ships", makePlayerShips}, {"player weapons", makePlayerWeapons},
      {"bonus items", makeBonusItems}, {"enemies", makeEnemies},
      {"enemy bullets", makeEnemyBullets}, {"bosses", makeBosses},
      {"effects", makeEffects},       {"particles", makeParticles},
      {"menus", makeMenus},           {"options", makeOptionsArt},
      {"start pictures", makeStartPictures},
      {"instructions", makeInstructions}, {"sound effects", makeSoundEffects},
      {"music", makeMusic},
  };
  for (const Step& s : steps) {
    auto t0 = std::chrono::steady_clock::now();
    s.fn(out);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (verbose) std::printf("assetgen: %-16s %5.2f s\n", s.name, secs);
  }
}

}  // namespace assetgen
