// One turn of the frame loop, shared by the desktop and the web hosts: the fixed logic steps due
// (each with the bridge's calls and the input adapter's sticks), then one drawing.
#pragma once

#include <functional>

namespace host {

class BridgeFeeder;
class InputAdapter;

struct FrameTurnHooks {
    std::function<bool()> mayStep;      // checked before each step; false ends the turn (unset: always)
    std::function<void()> beforeInput;  // after the bridge's calls, ahead of the input adapter
    std::function<bool()> afterStep;    // after each step; false ends the turn (unset: go on)
};

struct LogicStepsRun {
    int steps = 0;         // steps actually run
    double logicMs = 0.0;  // time inside the director's logic
};

// Up to 'steps' logic steps of 'stepSeconds' each.
LogicStepsRun runLogicSteps(int steps, float stepSeconds, BridgeFeeder& bridge, InputAdapter& input,
                            const FrameTurnHooks& hooks);

// Draws the scene and releases the frame's autoreleased objects; returns the drawing's milliseconds.
double drawFrame();

}  // namespace host
