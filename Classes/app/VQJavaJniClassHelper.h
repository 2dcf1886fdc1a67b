// The game's calls into the host for quitting and for the storage path of screenshots. Both
// do nothing (or give empty text) when the host lacks the method.
#pragma once

#include <string>

class VQJavaJniClassHelper {
public:
    // Asks the host to end the application (after the director was ended).
    static void quitGame_native();
    // The host's storage folder without a trailing separator; empty when the host gives none.
    static std::string getSDPath();
};
