// Pieces of the boss sheet shared between its source files: the animated sub-parts and the
// steps that add each group of frames to the sheet.
#pragma once
#include "core/SpriteSheet.h"

namespace assetgen {

// Gun dome whose ring of marks turns by `deg`.
Image rotatingGun(int size, Color col, float deg);
// Radar dish with a sweep at `deg`.
Image radarDish(int size, Color col, float deg);
// Engine exhaust pointing down; `step` 0..4 flickers its length.
Image exhaust(int w, int h, Color col, int step);

void addFirstKindBosses(SpriteSheet& s);
void addBossWaveBodies(SpriteSheet& s);
void addWingedBoss(SpriteSheet& s);

}  // namespace assetgen
