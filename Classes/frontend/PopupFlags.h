// The popup flags shared by the popups and the layers that open them (the pause button, the back
// key in play and in the main menu). A flag is true while its popup is open, so a second press
// does not stack a second popup.
#pragma once

// True while the pause popup is open; set by the pause button, cleared by Resume or Quit.
extern bool g_isPopupPauseLayer;
// True while a quit popup is open; set by the back key, cleared by NO or YES, and reset when the
// input layer or the main menu is created.
extern bool g_isPopupQuitLayer;
