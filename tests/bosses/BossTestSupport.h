// A bare battlefield for the boss tests: the shared arena (GameArena.h, without the spawn frames)
// with the player ship in the registry (shield down). Each test adds the managers it needs; the
// registry pointers it sets are cleared by TearDown.
#pragma once

#include <gtest/gtest.h>

#include "BoidGameManager.h"
#include "BoidPlayerSprite.h"
#include "GameArena.h"

namespace bosstest {

using namespace testsupport::arena;

class BossArena : public testsupport::GameArena {
protected:
    void SetUp() override { build(576, 324); }

    // A fresh engine with the given window and the ship at the window centre.
    void build(int width, int height) {
        buildArena(20261224, width, height, false);
        m_player = add(BoidPlayerSprite::create(1), 55);
        ASSERT_NE(m_player, nullptr);
        m_player->m_hasShield = false;
        BoidGameManager::m_pPlayer = m_player;
    }

    // Puts the ship at p and stops it.
    void movePlayer(const eng::Vec2& p) {
        m_player->setPos(p);
        m_player->m_velocity = eng::Vec2();
        m_player->m_acceleration = eng::Vec2();
    }
    eng::Vec2 playerPos() const { return m_player->m_sprite->getPosition(); }

    BoidPlayerSprite* m_player = nullptr;
};

}  // namespace bosstest
