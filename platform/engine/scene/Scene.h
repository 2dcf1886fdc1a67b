// A scene: the root of what the director runs. Its size is the design (window) size.
#pragma once

#include "scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace eng
