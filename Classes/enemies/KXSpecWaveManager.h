// KXSpecWaveManager: the special formations of a wave. It loads the wave's formation counts when
// the arena is clear, launches one formation at a time (first kind before second kind) a little
// over 5 s of schedule time apart, announces each launch with a streak of arrow markers, and
// holds the formation ships under reusable tags until they are dead.
#pragma once

#include "engine/Engine.h"

class KXSpecEliteSprite;

class KXSpecWaveManager : public eng::Layer {
public:
    static constexpr int kNoteCount = 8;
    static constexpr int kNoteTagBase = 2000;

    static KXSpecWaveManager* create();
    bool init() override;

    // The per-frame step: removal of dead ships, the formation schedule, the load on a clear frame.
    void updateWithWave(float dt);
    // Loads the formation counts of the current wave record and starts the schedule.
    void createNewEnemysWithWave(float dt);
    // Launches one formation of the kind (1 or 2) at the player from outside the arena.
    void addEnemyWithWave(float dt, int kind);

    // The eight arrow markers of a launch from (sx, sy) along (dx, dy).
    void makeSpecWaveDiretionNote(float sx, float sy, float dx, float dy);
    // Marker i of n: made at the start point, turned along the track and sent on its streak.
    void createEachDirNote(int n, int i, float sx, float sy, float dx, float dy);
    // Queues the marker behind the start point by its number and returns its sweep across the arena.
    eng::MoveBy* dirSpriteAction(eng::Sprite* marker, int n, int i, float sx, float sy, float dx, float dy);
    // End of a marker's streak: hidden and removed.
    void setDirNoteDelFunc(eng::Node* marker);

    // count ships of the kind behind (x, y) along direction; a and b have no effect. The first
    // form serves kind 1, the second kind 2.
    void createSpecWaveByVector(int kind, int count, float x, float y, int a, int b, const eng::Vec2& direction);
    void createSpecWaveByVector2(int kind, int count, float x, float y, int a, int b, const eng::Vec2& direction);
    // The lowest tag no ship sprite holds, else a new one.
    int getFreeTag();

    // The ship of a tag, or nullptr (read by the player's weapons).
    KXSpecEliteSprite* shipAt(int tag) const;

    float m_noteHeight = 0.0f;
    eng::SpriteBatchNode* m_specBatch = nullptr;
    int m_tagCount = 0;
    int m_eliteCap = 0;
    int m_launchedA = 0;
    bool m_scheduleActive = false;
    int m_countA = 0;
    int m_launchedB = 0;
    int m_countB = 0;
    float m_formationTimer = 0.0f;
    float m_lastLaunch = 0.0f;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXSpecWaveManager() = default;
};
