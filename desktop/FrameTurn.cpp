// The logic steps and the drawing of a frame-loop turn, in the order both hosts rely on.
#include "FrameTurn.h"

#include <chrono>

#include "DesktopHostMethods.h"
#include "InputAdapter.h"
#include "engine/Engine.h"

namespace host {

namespace {
double millisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

// Works off the due steps in one fixed order: bridge calls, beforeInput, the adapter's sticks,
// then the logic, so a step already sees the input gathered for it.
LogicStepsRun runLogicSteps(int steps, float stepSeconds, BridgeFeeder& bridge, InputAdapter& input,
                            const FrameTurnHooks& hooks) {
    LogicStepsRun run;
    eng::Director& director = eng::Director::instance();
    for (int i = 0; i < steps && (!hooks.mayStep || hooks.mayStep()); ++i) {
        bridge.poll();
        if (hooks.beforeInput) hooks.beforeInput();
        input.beforeStep();
        // The clock starts after the bridge and input work, so logicMs holds stepLogic alone.
        const auto t = std::chrono::steady_clock::now();
        director.stepLogic(stepSeconds);
        run.logicMs += millisSince(t);
        ++run.steps;
        // The step is counted before afterStep can end the turn, so the returned count includes
        // it.
        if (hooks.afterStep && !hooks.afterStep()) break;
    }
    return run;
}

double drawFrame() {
    const auto t = std::chrono::steady_clock::now();
    eng::Director::instance().drawScene();
    const double ms = millisSince(t);
    // Draining comes after the time is taken, so releasing objects does not count as drawing.
    eng::AutoreleasePool::instance().drain();
    return ms;
}

}  // namespace host
