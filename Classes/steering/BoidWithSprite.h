// The steering body shared by everything that moves under accumulated forces: the player ship,
// flock enemies, bullets, missiles and laser walls. Behaviours add forces to the acceleration;
// one updateBoid per frame integrates them (per-frame units, no frame time) and moves the sprite.
#pragma once

#include "engine/Engine.h"

class FlockGrid;

class BoidWithSprite : public eng::Layer {
public:
    // A bare body with no sprite (used by owners that only need the steering).
    static BoidWithSprite* create();
    bool init() override;

    // Limits: no clamping of the values themselves; the squares are kept in step.
    void setSpeedMax(float maxSpeed, float maxForce);
    // Limits drawn uniformly from [speed - spread, speed + spread) and [force - spread, force + spread).
    void setSpeedMax(float speed, float speedSpread, float force, float forceSpread);
    void setWanderingRadius(float radius, float distance, float step);
    void setEdgeBehavior(int behavior);
    // Moves the sprite to p and records the move in m_lastPosition / m_position.
    void setPos(const eng::Vec2& p);

    // Steering force towards the target (the offset is scaled, not normalised, then capped).
    eng::Vec2 steer(const eng::Vec2& target, bool slowDown, float slowDownDistance) const;
    void seek(const eng::Vec2& target, float weight);
    void flee(const eng::Vec2& threat, float radius, float weight);
    void wander(float weight);
    // The flock behaviours walk the list from head through m_next; neighbours satisfy
    // 0.1 < d^2 < radius^2, so the body itself and coincident bodies are skipped.
    void separate(BoidWithSprite* head, float radius, float weight);
    void align(BoidWithSprite* head, float radius, float weight);
    void cohesion(BoidWithSprite* head, float radius, float weight);
    // The three in that order, from one walk of the list.
    void flock(BoidWithSprite* head, float separationWeight, float alignmentWeight, float cohesionWeight,
               float separationRadius, float alignmentRadius, float cohesionRadius);
    // The same from the bodies the grid finds near this one (every radius at most the grid's).
    void flock(const FlockGrid& grid, float separationWeight, float alignmentWeight, float cohesionWeight,
               float separationRadius, float alignmentRadius, float cohesionRadius);

    // One integration step; the frame time is ignored (speeds are per step).
    void updateBoid(float dt);
    void handleBorder();

    // Unit vector; a zero vector stays (0, 0) (unlike the engine's normalise).
    static eng::Vec2 normalize(const eng::Vec2& v);
    // Uniform float in [low, high) from lrand48().
    static float randRange(float low, float high);
    static float getDistanceSquared(const eng::Vec2& a, const eng::Vec2& b);
    void resetVectorsToZero();

    float m_maxForceSq = 0.0f;
    float m_maxSpeedSq = 0.0f;
    eng::Vec2 m_position;
    eng::Vec2 m_lastPosition;
    eng::Vec2 m_velocity;
    eng::Vec2 m_acceleration;
    float m_wanderTheta = 0.0f;
    float m_wanderRadius = 0.0f;
    float m_wanderStep = 0.0f;
    float m_wanderDistance = 0.0f;
    BoidWithSprite* m_next = nullptr;  // next body of the flock list; not owned
    bool m_isActive = true;
    float m_maxForce = 0.0f;
    float m_maxSpeed = 0.0f;
    int m_edgeBehavior = -1;  // -1 nothing, 1 bounce (done by the flock enemy's own step)
    eng::Sprite* m_sprite = nullptr;  // created and added as a child by the subclass

protected:
    BoidWithSprite();

private:
    // What one neighbour adds to the separation sum, and the three behaviours' use of their sums.
    eng::Vec2 separationFrom(const BoidWithSprite* b, float d2) const;
    void applySeparation(eng::Vec2 sum, int n, float weight);
    void applyAlignment(eng::Vec2 sum, int n, float weight);
    void applyCohesion(eng::Vec2 sum, int n, float weight);
    template <class Walk>
    void flockOver(Walk walk, float separationWeight, float alignmentWeight, float cohesionWeight,
                   float separationRadius, float alignmentRadius, float cohesionRadius);
};

// r = lrand48() x 2^-31 as a float in [0, 1); every random draw of the steered family uses it.
float boidRandom();
