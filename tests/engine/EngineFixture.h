// Shared fixture for the engine tests: a fresh engine on the null backend with an empty running
// scene, plus small probes that record what happened to them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngine();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    eng::Scene* scene = nullptr;
};

// A node that tells when it is destroyed.
class DeathFlagNode : public eng::Node {
public:
    static DeathFlagNode* create(bool* destroyed) {
        auto* n = new DeathFlagNode();
        n->m_destroyed = destroyed;
        n->autorelease();
        return n;
    }
    ~DeathFlagNode() override {
        if (m_destroyed) *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

// A layer that records its touch call-backs as "<name>:<event>" and claims as told.
class TouchProbe : public eng::Layer {
public:
    static TouchProbe* create(std::vector<std::string>* log, std::string name, int priority, bool swallows,
                              bool claims = true) {
        auto* p = new TouchProbe();
        p->init();
        p->m_log = log;
        p->m_name = std::move(name);
        p->m_priority = priority;
        p->m_swallows = swallows;
        p->m_claims = claims;
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    void registerWithTouchDispatcher() override {
        eng::TouchDispatcher::instance().addTargetedDelegate(this, m_priority, m_swallows);
    }
    bool touchBegan(eng::Touch*) override {
        m_log->push_back(m_name + ":began");
        if (onBegan) onBegan();
        return m_claims;
    }
    void touchMoved(eng::Touch*) override { m_log->push_back(m_name + ":moved"); }
    void touchEnded(eng::Touch*) override { m_log->push_back(m_name + ":ended"); }
    void touchCancelled(eng::Touch*) override { m_log->push_back(m_name + ":cancelled"); }
    void keyBackClicked() override { m_log->push_back(m_name + ":back"); }

    std::function<void()> onBegan;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    int m_priority = 0;
    bool m_swallows = false;
    bool m_claims = true;
};

}  // namespace enginetest
