// KXBossBulletManager: the gun of bosses and turrets. It creates boss bullets under reusable slot
// tags (sprite in the bullet batch, bullet under the manager), draws direction notes (dashed
// warning lines along a coming shot) and drops every bullet and note when the wave is over.
#pragma once

#include "engine/Engine.h"

class KXBossBulletManager : public eng::Layer {
public:
    static constexpr int kNotesPerLine = 8;
    static constexpr int kNoteTagBase = 2000;
    static constexpr int kNoteZ = -10;

    static KXBossBulletManager* create();
    bool init() override;

    // Removes spent bullets; when the next wave starts, drops every bullet and note.
    void update(float dt) override;

    // count bullets, indexes 1..count, from (x, y) along direction; divisor, variant, move mode 1.
    void createBulletByVector(int kind, int pattern, int count, float x, float y, const eng::Vec2& direction);
    void createBulletByVector(int kind, int pattern, int count, float x, float y, int divisor, int variant,
                              int moveMode, const eng::Vec2& direction);
    // The same, each bullet preceded by a direction note from (x, y) along direction.
    void createBulletByVector(int kind, int pattern, int count, float noteOffset, float x, float y, int divisor,
                              int variant, int moveMode, const eng::Vec2& direction);
    // The lowest slot tag no bullet sprite carries, else a new one.
    int getFreeTag();

    // A dashed line of 8 notes from (x, y) along (dx, dy), shifted offset along it.
    void makeSpecWaveDiretionNote(float x, float y, float dx, float dy, float offset);
    eng::Sprite* createEachDirNote(int count, int index, float x, float y, float dx, float dy, float offset);
    // Places the note and returns the action it plays until it removes itself.
    eng::FiniteTimeAction* dirSpriteAction(eng::Sprite* note, int count, int index, float x, float y, float dx,
                                           float dy, float offset);
    float getAngleByVector(const eng::Vec2& v) const;
    // Hides the note and removes it from the note batch.
    void setDirNoteDelFunc(eng::Node* note);

    float m_noteHeight = 0.0f;
    float m_noteLength = 0.0f;
    eng::SpriteBatchNode* m_noteBatch = nullptr;
    eng::SpriteBatchNode* m_bulletBatch = nullptr;
    int m_tagCount = 0;

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXBossBulletManager() = default;

private:
    bool createBatches();
    void addBullet(int kind, int pattern, int count, int index, float x, float y, int divisor, int variant,
                   int moveMode, const eng::Vec2& direction);
};
