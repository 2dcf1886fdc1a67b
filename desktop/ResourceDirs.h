// Where the program reads the game's assets: the installed share/zelvane found from the program's
// own place (so a moved prefix still works), or, run from the build tree, the folders it built.
#pragma once

#include <string>
#include <vector>

namespace host {

// The folders to search, in order, each ending with '/'. When `installedRelative` (the installed
// asset folder relative to the program's folder, e.g. "../share/zelvane") exists it is the only
// one: an installed game never mixes in a build tree that happens to be left on the machine.
// Otherwise the compiled-in folders (colon-separated) that exist, then a Resources/ next to the
// program.
std::vector<std::string> resourceSearchPaths(const std::string& compiledDirs, const std::string& executableDir,
                                             const std::string& installedRelative);
// The folder of the running program ("" when unknown).
std::string executableDirectory();
// resourceSearchPaths for this build: its own folders and its install layout, from the running program.
std::vector<std::string> builtInResourcePaths();

}  // namespace host
