// A fresh engine with a real game scene built and running on the null backend, for the gameplay
// tests: the globals the front end would set, the store, and the registry's objects at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BoidGameManager.h"
#include "BoidGamePlaySceneInfo.h"
#include "BoidPlayerSprite.h"
#include "KXDataStoreWrapper_Andr.h"
#include "TestEngine.h"
#include "engine/Engine.h"

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine(kWidth, kHeight);
        eng::clock::setFixedMillis(7);
        g_sType = 1;
        g_resumeWaveIndex = 0;
        g_prev_topScore = 0;
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
    }

    // Builds the game scene from the current globals and makes it the running scene.
    eng::Scene* startGame() {
        eng::Scene* scene = BoidGameManager::scene();
        eng::Director::instance().runWithScene(scene);
        return scene;
    }

    BoidGameManager* gameLayer() const {
        return BoidGameManager::m_pPlayer ? static_cast<BoidGameManager*>(BoidGameManager::m_pPlayer->getParent())
                                          : nullptr;
    }

    static std::string stored(const std::string& key) {
        return KXDataStoreWrapper_Andr::instance()->getStringFromNSDictionary(key);
    }
    static void store(const std::string& key, const std::string& value) {
        KXDataStoreWrapper_Andr::instance()->saveStringToNSDictionary(value, key);
    }

    static constexpr int kWidth = 576;
    static constexpr int kHeight = 324;
};
