// The front end's only contact with the running game and its globals: the score and wave the
// popups show, the waves played since launch for the ship-2 rule, and the start globals the
// start and resume scenes hand to the game scene.
#pragma once

class VQFrontendGameLink {
public:
    // The player's score and the wave in play; 0 when no game scene is built.
    static int playerScore();
    static int currentWaveIndex();
    // Waves started since the application was launched, over all games.
    static int wavesPlayedSinceLaunch();
    // Sets the ship type, the wave index and the score the next game starts with.
    static void setShipType(int type);
    static int shipType();
    static void setStartValues(int waveIndex, int score);
    static int startWaveIndex();
    static int startScore();
};
