// The resume scene: shows the saved last completed wave and score, lets the player choose a
// ship and resumes the game at the wave in which the last one ended.
#pragma once

#include "GShipSelectLayer.h"

class GGameResumeScene : public GShipSelectLayer {
public:
    static eng::Scene* scene();
    static GGameResumeScene* create();
    static GGameResumeScene* sInstance;
    ~GGameResumeScene() override;

    void startGame(eng::Ref* sender) override;
    // Reads the saved wave and score; the score is also kept for the start of the game.
    void displayScoreWaveInfo(float sx, float sy) override;
    int getResumeScore() const { return m_resumeScore; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    GGameResumeScene() = default;

private:
    int m_resumeScore = 0;
};
