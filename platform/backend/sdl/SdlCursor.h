// The mouse pointer of the game's window: the system arrow for menus and popups, a crosshair in
// the aim stick's look over the arena, or none while a pad or the keyboard plays. Keeps SDL out
// of the host, which only names the shape it wants.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

enum class PointerShape { Arrow, Crosshair, Hidden };

class SdlCursor {
public:
    // Needs the SDL video subsystem (a window); the arrow shows until show() says otherwise.
    SdlCursor();
    ~SdlCursor();
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;

    // Switches the pointer; asking for the shape already shown does nothing.
    void show(PointerShape shape);
    PointerShape shown() const { return m_shown; }
    // Whether the crosshair is the picture drawn here (false: SDL's system crosshair stands in).
    bool crosshairIsDrawn() const { return m_drawn; }

    // The crosshair's picture, size x size RGBA, hot spot at (size / 2, size / 2): the aim stick's
    // orange ring and diagonal ticks with a dark rim, so it reads on the bright and the dark parts
    // of the arena, and a clear centre that does not hide what it points at.
    static std::vector<std::uint8_t> crosshairPixels(int size);
    static constexpr int kCrosshairSize = 32;

private:
    void* m_arrow = nullptr;      // SDL_Cursor*
    void* m_crosshair = nullptr;  // SDL_Cursor*
    bool m_drawn = false;
    PointerShape m_shown = PointerShape::Arrow;
};

}  // namespace eng
