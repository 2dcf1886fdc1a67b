// Small building blocks every front-end screen repeats: the front-end sheet, localised captions
// with their defaults, system-font labels, the click sound, and the "picture button" test the
// popups use instead of menu tracking.
#pragma once

#include <climits>
#include <string>

#include "engine/Engine.h"

class VQFrontendUi {
public:
    static constexpr const char* kSheet = "sceneBG/menubgbtn021.plist";
    static constexpr const char* kSheetTexture = "sceneBG/menubgbtn021.pvr.ccz";
    static constexpr const char* kClickSound = "Music/btncli01.wav";
    static constexpr const char* kMenuMusic = "Music/kxmenubg.mp3";
    static constexpr const char* kFont = "Georgia-Bold";
    // Popups sit above everything, menus included, and swallow every touch.
    static constexpr int kPopupTouchPriority = INT_MIN;

    static constexpr eng::Color3B kInfoGreen{0, 160, 20};
    static constexpr eng::Color3B kButtonRed{225, 64, 64};
    static constexpr eng::Color3B kQuitOrange{225, 150, 55};

    static void loadSheet();
    // The localised text of the key, or the default when it is missing or empty.
    static std::string caption(const std::string& key, const std::string& fallback);
    // A system-font label centred at the position, added to the parent.
    static eng::LabelTTF* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color,
                                   const eng::Vec2& centre, int zOrder);
    static void playClick();
    // A share button: the click, a fresh screenshot for the host to share, then the host call.
    static void shareScreenshot(void (*share)());
    // Whether a touch in world coordinates lies inside the item's box (edges included).
    static bool itemContains(const eng::MenuItem* item, const eng::Touch* touch);
    // Same for the item of a tag in a menu (false when there is none).
    static bool itemContains(const eng::Node* menu, int tag, const eng::Touch* touch);
    // Removes a layer from inside its own touch handler, keeping it alive until the frame ends.
    static void removeSafely(eng::Node* node);
    // The popup panel centred on the window, scaled to width x height; nullptr without its frame.
    static eng::Sprite* addPanel(eng::Node* parent, float width, float height);
    static eng::Size winSize();
    // Scales down every label of the screen that is wider than its box: the button whose box
    // holds its centre, else the panel (when given), else the window. Translations differ in length.
    static void fitCaptions(eng::Node* screen, const eng::Node* panel);
    // The share of its box a caption may fill.
    static constexpr float kCaptionShare = 0.88f;
    // Windows of other shapes than the layouts were drawn for (portrait, very wide): a control
    // that would reach past the window's edge moves back inside it, a margin from the edge.
    static void keepInWindow(eng::Node* control);
    static constexpr float kWindowMargin = 4.0f;
    // The side of the square pause and game-over panel: half the window's width, but no taller
    // than the window allows.
    static float squarePanelSide();
    // The layout both quit popups share: panel, question, NO (tag 10) and YES (tag 11) in a
    // menu of tag 10, added to the popup. nullptr when a picture is missing.
    static eng::Menu* buildQuitLayout(eng::Layer* popup);
    // The same layout with another question, in one or two lines (an empty second: one line).
    static eng::Menu* buildQuitLayout(eng::Layer* popup, const std::string& question, const std::string& second);
};
