// The arena's edge frame: four corner pieces and four straight pieces around the walkable
// rectangle, all in one batch node of the arena sheet's texture.
#pragma once

#include "engine/Engine.h"

class KXGameMapBGManager : public eng::Layer {
public:
    static constexpr const char* kTexture = "sceneBG/bguigrid2.pvr.ccz";
    static constexpr int kBatchCapacity = 29;
    static constexpr const char* kCornerFrame = "mapEdgeCorner03_o1.png";
    static constexpr const char* kEdgeFrame = "mapEdge03_o1.png";
    // Tags of the pieces in the batch.
    static constexpr int kTagCornerTopLeft = 101;
    static constexpr int kTagCornerTopRight = 102;
    static constexpr int kTagCornerBottomLeft = 103;
    static constexpr int kTagCornerBottomRight = 104;
    static constexpr int kTagEdgeTop = 1;
    static constexpr int kTagEdgeBottom = 2;
    static constexpr int kTagEdgeLeft = 3;
    static constexpr int kTagEdgeRight = 4;

    // Run after the arena map is sized: the pieces sit on the class-wide bounds.
    static KXGameMapBGManager* create();
    bool init() override;
    void makeMapEdge();
    void update(float dt) override;

    eng::SpriteBatchNode* getBatch() const { return m_batch; }

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    KXGameMapBGManager() = default;

private:
    eng::SpriteBatchNode* m_batch = nullptr;
};
