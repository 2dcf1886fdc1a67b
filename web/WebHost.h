// The web page's host: the game on the SDL backend in the page's canvas, one frame-loop turn per
// browser animation frame, settings on the browser's IndexedDB, and the page's own controls
// (visibility, fullscreen, links, shares) wired to the game.
#pragma once

namespace host {

// Sets the engine and the game up on a canvas of the given CSS size and starts the browser's
// main loop. Called by the page once the saved settings are back from IndexedDB.
void startWebHost(int cssWidth, int cssHeight);

// The page went hidden or lost focus (false), or is back (true): the game goes to the
// background and comes back as on a phone.
void setWebHostActive(bool active);

// Figures for the page and its test as JSON: turns, mean frame time, the median frame time and
// interval of the last ten seconds of battle, the wave and score in play, the saved wave.
const char* webHostStats();

}  // namespace host
