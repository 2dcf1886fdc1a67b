// Shared set-up of the front-end tests: a fresh engine running an empty scene, cleared popup
// flags and start globals, recorded host calls, and helpers to tap, find nodes and read labels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a scene holding one plain layer (stands in for whatever a popup is opened on).
    eng::Layer* runHostLayer();
    // Runs the scene now (the first scene, without a transition).
    void runScene(eng::Scene* scene);
    // Touch down and up at a design point.
    static void tap(const eng::Vec2& point);
    static void tapNode(const eng::Node* node);
    // The centre of a node in world coordinates.
    static eng::Vec2 worldCentre(const eng::Node* node);
    // Host method names called since SetUp, in order.
    const std::vector<std::string>& hostCalls() const { return m_hostCalls; }
    bool hostCalled(const std::string& name) const;
    // How many times the click effect was played since SetUp.
    static int clicks();
    // The scene the running transition brings in, or nullptr when no transition runs.
    static eng::Scene* incomingScene();

    std::vector<std::string> m_hostCalls;
    std::string m_storageDir;
};

// Every node of a type in the subtree, in drawing order.
template <class T>
void collectNodes(eng::Node* root, std::vector<T*>& out) {
    if (!root) return;
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (eng::Node* child : root->getChildren()) collectNodes(child, out);
}

template <class T>
std::vector<T*> findNodes(eng::Node* root) {
    std::vector<T*> out;
    collectNodes(root, out);
    return out;
}

template <class T>
T* findNode(eng::Node* root) {
    std::vector<T*> all = findNodes<T>(root);
    return all.empty() ? nullptr : all.front();
}

// The first label in the subtree whose text starts with the prefix.
eng::LabelTTF* findLabel(eng::Node* root, const std::string& prefix);
