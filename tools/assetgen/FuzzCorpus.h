// The seed corpus of the fuzz targets: a few small, valid files of each format the game reads,
// written by the same writers as the real assets, one folder per target (tests/fuzz names them).
#pragma once
#include <string>

namespace assetgen {

// Writes <dir>/<target>/... and returns the number of files written. Textures the seeds name
// are "fuzz.png" (at most 256x256) and "fuzz.pvr.ccz" (64x64): the fuzz sandbox provides them.
int writeFuzzCorpus(const std::string& dir, const std::string& sourceResources);

}  // namespace assetgen
