// The popup flags; see PopupFlags.h. Both start false: no popup is open at launch.
#include "PopupFlags.h"

bool g_isPopupPauseLayer = false;
bool g_isPopupQuitLayer = false;
