// Test support: a fresh engine on the null backend, with the real resource folders on the search
// path, and frame stepping at the game's fixed 1/60 s.
#pragma once

#include <string>
#include <vector>

#include "backend/null/NullBackend.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

// Resets the director, caches, schedules, touch and key handlers, the settings store (in memory
// only unless a file is given) and the log; installs a null backend of the given frame size
// with the design resolution equal to it unless told otherwise. Texture containers decode once
// per program: a later load of the same bytes takes a copy of the kept pixels.
eng::NullBackend& resetEngine(int frameWidth = 576, int frameHeight = 324);
eng::NullBackend& nullBackend();

// Runs n full frames (logic, drawing, autorelease drain) of 1/60 s.
void stepFrames(int n);
// Runs frames until the predicate holds or the limit is reached; returns whether it held.
template <class Pred>
bool stepUntil(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        stepFrames(1);
    }
    return pred();
}

// Input as the host delivers it (design coordinates), straight to the dispatchers.
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);
// A touch that begins and ends at one point.
void tap(float x, float y, int id = 99);
void pressBack();

// Effect plays since the last resetEngine() whose path ends with 'name'.
int effectsPlayed(const std::string& name);

// Log lines written since the last resetEngine().
const std::vector<std::string>& logLines();
bool logContains(const std::string& text);

// A whole file as bytes in a string ("" when it cannot be read), and a file replaced by text.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// A fresh empty directory under the system temp folder, removed at process exit.
std::string makeTempDir(const std::string& prefix);

}  // namespace testsupport
