// The autopilot (--autoplay): a bot that plays through the same controls as a player. In the
// front end it taps New Start and Start; in a game it deflects the two joysticks (away from
// enemies and bullets, toward items, aiming at the nearest enemy) and presses the special-skill
// and weapon-switch buttons; after a game over it taps Return. Honest, not strong. A skill below 1
// makes it weaker (less dodging, looser aim, no special skill; near 0 it rams what it sees), so that
// long runs also pass through game over and a new game.
#pragma once

#include <optional>

#include "math/Geometry.h"

namespace host {

class InputAdapter;
struct GameSurroundings;

struct BotSticks {
    eng::Vec2 move;
    eng::Vec2 aim;  // zero = not firing
    bool crowded = false;
};

class Autopilot {
public:
    explicit Autopilot(InputAdapter& input, float skill = 1.0f) : m_input(input), m_skill(skill) {}
    // Reads the game and sets the controls; call once before each logic step.
    void beforeStep();

    // The stick decision for what surrounds the ship (arena centre as a gentle pull).
    static BotSticks decide(const GameSurroundings& s, const std::optional<eng::Vec2>& arenaCentre,
                            float skill = 1.0f);

    int tapsMade() const { return m_taps; }

private:
    void frontEnd();
    void inGame();
    // Presses (down now, up a few frames later) at a design point.
    void tap(const eng::Vec2& point);

    InputAdapter& m_input;
    float m_skill = 1.0f;
    long m_frame = 0;
    long m_settledSince = 0;  // frame at which the current screen stopped changing
    const void* m_lastScreen = nullptr;
    std::optional<eng::Vec2> m_tapPoint;
    long m_tapReleaseFrame = 0;
    long m_lastSkillFrame = -100000;
    long m_lastSwitchFrame = 0;
    int m_taps = 0;
};

}  // namespace host
