// The options screen: layout of both pages in shares of the panel (it fits every window shape
// the game accepts), the buttons' work, and the key capture for a binding through the host.
#include "GOptionsLayer.h"

#include <algorithm>

#include "GGameMenuScene.h"
#include "GInstructionScene.h"
#include "GShipSelectLayer.h"
#include "VQFrontendUi.h"
#include "VQOptionsHost.h"

namespace {
// Shares of the window the panel takes, and of the panel the top bar takes.
constexpr float kPanelWidth = 0.94f;
constexpr float kPanelHeight = 0.94f;
constexpr float kTopBar = 0.16f;
// Left and right inset as a share of the panel width. The back button and the page area both start
// at it, which lines them up.
constexpr float kSideMargin = 0.06f;
// A row's button fills this share of the row's height.
constexpr float kButtonFill = 0.82f;
// The text size is this share of the top bar's height, held between the two limits below. A window
// 320 high gives a panel of 300.8, a bar of 48.1 and a raw size of 19.3, which is cut to 16.
constexpr float kFontShare = 0.4f;
constexpr float kMinFont = 8.0f;
constexpr float kMaxFont = 16.0f;
// Must match the number of entries in the rows table of buildSettings, since it sizes that table,
// its loop and the row height.
constexpr int kSettingsRows = 7;
// One row more than the longer column of bindings: the eighth row holds the hint.
constexpr int kControlsRows = 8;
constexpr eng::Color4B kBackdrop{0, 0, 0, 170};
// Width over height of the plates (tabs and value plates) and the wide button.
constexpr float kPlateAspect = 4.0f;
constexpr float kWideAspect = 300.0f / 64.0f;
constexpr eng::Color3B kCaption{200, 225, 255};
constexpr eng::Color3B kValue{255, 255, 255};
constexpr eng::Color3B kHint{150, 170, 200};
// The key that clears an optional binding while it waits for a key.
constexpr const char* kClearKey = "Backspace";
// Bindings in the two columns of the controls page.
constexpr VQBinding kLeftColumn[] = {VQBinding::MoveUp, VQBinding::MoveDown, VQBinding::MoveLeft, VQBinding::MoveRight,
                                     VQBinding::Skill, VQBinding::Switch, VQBinding::Pause};
// The column lengths are passed as plain numbers, 7 and 4, in buildControls. Adding a binding here
// or on the left means changing that number too, and checking that the rows used by the reset
// button and the hint stay free.
constexpr VQBinding kRightColumn[] = {VQBinding::AimUp, VQBinding::AimDown, VQBinding::AimLeft, VQBinding::AimRight};

std::string onOff(bool on) { return on ? VQFrontendUi::caption("options_on", "ON") : VQFrontendUi::caption("options_off", "OFF"); }
std::string percent(int v) { return std::to_string(v) + " %"; }
// The enumerator's value is the offset from the first binding tag. pressed() subtracts it again,
// and the same tag finds both the key button and its text.
int bindingTag(VQBinding b) { return GOptionsLayer::kTagFirstBinding + static_cast<int>(b); }

// The front-end layer of a scene the options may open over.
eng::Node* frontEndLayer(eng::Scene* scene) {
    if (!scene) return nullptr;
    // The first matching child in the scene's child order wins. The layer returned becomes the
    // parent of the options, so they leave the tree together with it.
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<GGameMenuScene*>(child) || dynamic_cast<GShipSelectLayer*>(child) ||
            dynamic_cast<GInstructionScene*>(child))
            return child;
    return nullptr;
}
}  // namespace

GOptionsLayer* GOptionsLayer::create() { return eng::createAndInit<GOptionsLayer>(); }

// Returns nullptr without opening anything while a scene transition runs, when the dispatcher
// reports something at the popup priority (the one this screen registers with itself), or when the
// running scene has no front-end layer.
GOptionsLayer* GOptionsLayer::openOverMenu() {
    eng::Director& director = eng::Director::instance();
    if (director.isInTransition()) return nullptr;
    if (eng::TouchDispatcher::instance().topmostAt(VQFrontendUi::kPopupTouchPriority)) return nullptr;
    eng::Node* layer = frontEndLayer(director.getRunningScene());
    if (!layer) return nullptr;
    GOptionsLayer* options = create();
    if (options) layer->addChild(options, kZOrder);
    return options;
}

bool GOptionsLayer::init() {
    if (!eng::Layer::init()) return false;
    // The screen edits its own copy of the options. Button presses change the copy and changed()
    // hands it on as a whole.
    m_options = VQGameOptions::current();
    // The host's actual window state replaces the stored flag, so the toggle starts from what is
    // on screen.
    if (VQOptionsHost* host = VQOptionsHost::get()) m_options.fullscreen = host->isFullscreen();
    setTouchEnabled(true);
    VQFrontendUi::loadSheet();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);

    const eng::Size win = VQFrontendUi::winSize();
    if (eng::LayerColor* shade = eng::LayerColor::create(kBackdrop)) addChild(shade, 0);
    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("options_panel.png");
    if (!panel) return false;
    const eng::Size panelSize(win.width * kPanelWidth, win.height * kPanelHeight);
    // Width and height are scaled separately, so the panel picture stretches to the window's shape
    // instead of keeping its own.
    panel->setScale(panelSize.width / panel->getContentSize().width, panelSize.height / panel->getContentSize().height);
    panel->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(panel, 1);
    // The panel's rectangle in layer coordinates. All later positions are taken from it and not
    // from the panel node, so the panel's uneven scale does not distort buttons or text.
    const eng::Rect box(win.width * 0.5f - panelSize.width * 0.5f, win.height * 0.5f - panelSize.height * 0.5f,
                        panelSize.width, panelSize.height);

    // Top bar: back on the left, the two page tabs in the middle.
    const float barH = box.size.height * kTopBar;
    // The centre line of the bar's buttons lies 0.62 of the bar height below the panel's top edge,
    // a little lower than the middle of the bar.
    const float barY = box.getMaxY() - barH * 0.62f;
    m_fontSize = std::clamp(barH * kFontShare, kMinFont, kMaxFont);
    m_topMenu = eng::Menu::create();
    m_topMenu->setPosition(0, 0);
    addChild(m_topMenu, 3);
    // In a narrow (portrait) window the plates are sized by the width instead of the bar.
    const float tabW = box.size.width * 0.26f;
    // The smaller of two limits. In a 480 x 320 window the tab width is 117.3, so the width allows
    // 29.3 and the bar 37.5, and the tab is 29.3 high. The tab centres are 1.1 tab widths apart,
    // which leaves a gap between the plates.
    const float tabH = std::min(barH * 0.78f, tabW / kPlateAspect);
    const float backH = std::min(barH * 0.8f, box.size.width * 0.12f);
    eng::MenuItemSprite* back = addButton(m_topMenu, "uiicon_backbtn_o0", kTagBack,
                                          eng::Vec2(box.getMinX() + box.size.width * kSideMargin + backH * 0.5f, barY), backH);
    eng::MenuItemSprite* settingsTab =
        addButton(m_topMenu, "options_tab_o", kTagSettingsTab, eng::Vec2(box.getMidX() - tabW * 0.55f, barY), tabH);
    eng::MenuItemSprite* controlsTab =
        addButton(m_topMenu, "options_tab_o", kTagControlsTab, eng::Vec2(box.getMidX() + tabW * 0.55f, barY), tabH);
    if (!back || !settingsTab || !controlsTab) return false;
    settingsTab->setFocusOrder(-1);
    // The bounding box includes the button's scale, so this is the width on screen that a caption
    // may fill.
    const float tabTextW = settingsTab->getBoundingBox().size.width * VQFrontendUi::kCaptionShare;
    addText(this, VQFrontendUi::caption("options_settings", "Settings"), settingsTab->getPosition(), m_fontSize, kValue, 0.5f, tabTextW);
    addText(this, VQFrontendUi::caption("options_controls", "Controls"), controlsTab->getPosition(), m_fontSize, kValue, 0.5f, tabTextW);

    // The page area runs from 5 % to 81 % of the panel height (1 - 0.16 - 0.08 = 0.76). The bar
    // starts at 84 %, so 3 % stays free between them.
    const eng::Rect area(box.getMinX() + box.size.width * kSideMargin, box.getMinY() + box.size.height * 0.05f,
                         box.size.width * (1.0f - 2 * kSideMargin), box.size.height * (1.0f - kTopBar - 0.08f));
    m_pages[0] = buildSettings(area);
    m_pages[1] = buildControls(area);
    if (!m_pages[0] || !m_pages[1]) return false;
    // Comes after both pages are built: it hides the other page and fills in the value texts,
    // which the builders create empty.
    showPage(Page::Settings);
    return true;
}

// Creates a button of the given height, with the width following from the picture's proportions,
// and adds it to the menu. Its action passes the tag to pressed(), so a new button needs a tag of
// its own and a case there. Returns nullptr when the item cannot be made.
eng::MenuItemSprite* GOptionsLayer::addButton(eng::Menu* menu, const char* frame, int tag, const eng::Vec2& at,
                                              float height) {
    // Frames come in pairs: <frame>1.png and <frame>2.png (the back button's are 2 and 3).
    const std::string base(frame);
    const bool back = base == "uiicon_backbtn_o0";
    auto* item = eng::MenuItemSprite::createWithFrames(base + (back ? "2.png" : "1.png"), base + (back ? "3.png" : "2.png"),
                                                       [this, tag](eng::Ref*) { pressed(tag); });
    if (!item) return nullptr;
    item->setScale(height / item->getContentSize().height);
    item->setPosition(at);
    item->setTag(tag);
    menu->addChild(item);
    return item;
}

// Adds a vertically centred label; anchorX 0 starts the text at the point, 0.5 centres it there. A
// maxWidth above 0 shrinks wider text to fit: 200 wide with a limit of 150 is scaled by 0.75.
// Narrower text is not enlarged, and 0 means no limit.
eng::LabelTTF* GOptionsLayer::addText(eng::Node* parent, const std::string& text, const eng::Vec2& at, float size,
                                      const eng::Color3B& color, float anchorX, float maxWidth) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, VQFrontendUi::kFont, size);
    if (!label) return nullptr;
    label->setColor(color);
    label->setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    label->setPosition(at);
    const float w = label->getContentSize().width;
    if (maxWidth > 0.0f && w > maxWidth) label->setScale(maxWidth / w);
    parent->addChild(label, 5);
    return label;
}

// Builds the settings rows from a table, top to bottom. The page joins the layer before its rows
// exist, so a nullptr from here leaves a partial page behind, and init() then fails as a whole.
eng::Node* GOptionsLayer::buildSettings(const eng::Rect& area) {
    eng::Node* page = eng::Node::create();
    eng::Menu* menu = eng::Menu::create();
    if (!page || !menu) return nullptr;
    menu->setPosition(0, 0);
    page->addChild(menu, 3);
    addChild(page, 2);
    m_pageMenus[0] = menu;

    const float rowH = area.size.height / kSettingsRows;
    const float sliderGap = area.size.width * 0.17f;
    // Minus, plate and plus share twice the gap: the plate between the two round buttons.
    const float buttonH = std::min(rowH * kButtonFill, sliderGap * 0.5f);
    // The 1.2 covers half a button on each side plus a fifth of a button as spare space. At 480 x
    // 320 the gap is 67.5 and the button 26.8, so the plate may be (135 - 32.1) / 4 = 25.7 high;
    // 0.9 of the button, 24.1, is smaller and wins.
    const float plateH = std::min(buttonH * 0.9f, (2 * sliderGap - buttonH * 1.2f) / kPlateAspect);
    const float captionX = area.getMinX();
    const float controlX = area.getMinX() + area.size.width * 0.72f;
    const float captionW = area.size.width * 0.5f;
    struct Row {
        const char* key;
        const char* text;
        int tag;       // the toggle, or the slider's minus (its plus is tag + 1)
        bool slider;
    };
    // For a slider row the plus button's tag is computed as the minus tag + 1, so the tag
    // constants of each pair must stay consecutive or pressed() would run the wrong case.
    const Row rows[kSettingsRows] = {
        {"options_music", "Music volume", kTagMusicDown, true},
        {"options_effects", "Effects volume", kTagEffectsDown, true},
        {"options_fullscreen", "Fullscreen", kTagFullscreen, false},
        {"options_integer_scale", "Integer scaling", kTagIntegerScale, false},
        {"options_screen_shake", "Screen shake", kTagScreenShake, false},
        {"options_reduced_flashing", "Reduced flashing", kTagReducedFlashing, false},
        {"options_dead_zone", "Gamepad dead zone", kTagDeadZoneDown, true},
    };
    for (int i = 0; i < kSettingsRows; ++i) {
        const Row& r = rows[i];
        // The centre of row i, counted down from the top of the area: half a row down for the
        // first, 6.5 rows down for the last of seven.
        const float y = area.getMaxY() - rowH * (static_cast<float>(i) + 0.5f);
        addText(page, VQFrontendUi::caption(r.key, r.text), eng::Vec2(captionX, y), m_fontSize, kCaption, 0.0f, captionW);
        if (r.slider) {
            eng::MenuItemSprite* down = addButton(menu, "options_minus_o", r.tag, eng::Vec2(controlX - sliderGap, y), buttonH);
            eng::MenuItemSprite* up = addButton(menu, "options_plus_o", r.tag + 1, eng::Vec2(controlX + sliderGap, y), buttonH);
            if (!down || !up) return nullptr;
            if (eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("options_value_o1.png")) {
                plate->setScale(plateH / plate->getContentSize().height);
                plate->setPosition(controlX, y);
                page->addChild(plate, 2);
                // A slider's value is filed under the tag of its minus button, the key
                // refreshTexts() uses. Without the plate picture there is no entry, and the
                // refresh passes over it.
                m_texts[r.tag] = addText(page, "", plate->getPosition(), m_fontSize, kValue, 0.5f, 0.0f);
            }
        } else {
            eng::MenuItemSprite* toggle = addButton(menu, "options_value_o", r.tag, eng::Vec2(controlX, y), plateH);
            if (!toggle) return nullptr;
            // itemAt() skips disabled items, so the toggle takes no press while refreshTexts()
            // shows a dash in place of its state.
            if (r.tag == kTagIntegerScale && !integerScaleApplies()) toggle->setEnabled(false);
            m_texts[r.tag] = addText(page, "", toggle->getPosition(), m_fontSize, kValue, 0.5f, 0.0f);
        }
    }
    return page;
}

eng::Node* GOptionsLayer::buildControls(const eng::Rect& area) {
    eng::Node* page = eng::Node::create();
    eng::Menu* menu = eng::Menu::create();
    if (!page || !menu) return nullptr;
    menu->setPosition(0, 0);
    page->addChild(menu, 3);
    addChild(page, 2);
    m_pageMenus[1] = menu;

    const float rowH = area.size.height / kControlsRows;
    const float columnW = area.size.width * 0.5f;
    // A key plate takes at most the right half of its column, less a margin.
    const float buttonH = std::min(rowH * kButtonFill, columnW * 0.44f / kPlateAspect);
    // Lays out one column from x0 and returns false as soon as a key button cannot be made. The
    // captions start at x0 and keep to the left half of the column.
    auto addColumn = [&](const VQBinding* bindings, int count, float x0) {
        for (int i = 0; i < count; ++i) {
            const VQBinding b = bindings[i];
            const float y = area.getMaxY() - rowH * (static_cast<float>(i) + 0.5f);
            addText(page, VQFrontendUi::caption(std::string("options_") + VQGameOptions::bindingId(b), VQGameOptions::bindingCaption(b)),
                    eng::Vec2(x0, y), m_fontSize, kCaption, 0.0f, columnW * 0.5f);
            // The plate is centred at 0.72 of the column and at most 0.44 wide, so it spans 0.50
            // to 0.94 of it and stays clear of the caption.
            eng::MenuItemSprite* key = addButton(menu, "options_value_o", bindingTag(b), eng::Vec2(x0 + columnW * 0.72f, y), buttonH);
            if (!key) return false;
            m_texts[bindingTag(b)] =
                addText(page, "", key->getPosition(), m_fontSize, kValue, 0.5f, key->getBoundingBox().size.width * VQFrontendUi::kCaptionShare);
        }
        return true;
    };
    if (!addColumn(kLeftColumn, 7, area.getMinX()) || !addColumn(kRightColumn, 4, area.getMinX() + columnW)) return nullptr;

    // Reset under the aim keys, the hint along the bottom.
    const eng::Vec2 resetAt(area.getMinX() + columnW * 1.5f, area.getMaxY() - rowH * 5.5f);
    // The reset button stands in the sixth row of the right column, whose aim keys end in the
    // fourth. Its height is also limited so that the wide picture takes at most 0.9 of the column.
    eng::MenuItemSprite* reset = addButton(menu, "options_wide_o", kTagReset, resetAt, std::min(buttonH, columnW * 0.9f / kWideAspect));
    if (!reset) return nullptr;
    addText(page, VQFrontendUi::caption("options_reset", "Reset to defaults"), resetAt, m_fontSize, kValue, 0.5f,
            reset->getBoundingBox().size.width * VQFrontendUi::kCaptionShare);
    addText(page,
            VQFrontendUi::caption("options_keys_hint", "Press a button, then the new key. Esc keeps the old one, Backspace clears."),
            eng::Vec2(area.getMidX(), area.getMaxY() - rowH * 7.5f), m_fontSize * 0.8f, kHint, 0.5f, area.size.width);
    return page;
}

// Switches the visible page, lights its tab and refreshes all values. The touch handlers also call
// it with the current page, to light the tab again after a press has cleared it.
void GOptionsLayer::showPage(Page page) {
    m_page = page;
    const int shown = page == Page::Settings ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        if (m_pages[i]) m_pages[i]->setVisible(i == shown);
    // The tab of the page shown stays lit.
    for (int tag : {kTagSettingsTab, kTagControlsTab}) {
        auto* tab = dynamic_cast<eng::MenuItemSprite*>(m_topMenu->getChildByTag(tag));
        if (!tab) continue;
        // True for the tab that belongs to the shown page: both comparisons hold for the settings
        // tab, or both fail for the controls tab.
        if ((tag == kTagSettingsTab) == (page == Page::Settings)) tab->selected();
        else tab->unselected();
    }
    refreshTexts();
}

// Without a host the setting counts as available; otherwise the host decides.
bool GOptionsLayer::integerScaleApplies() {
    const VQOptionsHost* host = VQOptionsHost::get();
    return !host || host->hasIntegerScale();
}

// Searches the top bar and both pages, the hidden one included, so tags must be unique across all
// three menus.
eng::MenuItem* GOptionsLayer::button(int tag) const {
    for (const eng::Menu* menu : {m_topMenu, m_pageMenus[0], m_pageMenus[1]})
        if (menu)
            if (auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag))) return item;
    return nullptr;
}

// The text now shown for a tag, or an empty string when the tag has no value label.
std::string GOptionsLayer::valueText(int tag) const {
    const auto it = m_texts.find(tag);
    return it != m_texts.end() && it->second ? it->second->getString() : std::string();
}

void GOptionsLayer::refreshTexts() {
    // Tags without a label are skipped, so a binding that has no place on the controls page does
    // no harm here.
    auto set = [this](int tag, const std::string& text) {
        const auto it = m_texts.find(tag);
        if (it != m_texts.end() && it->second) it->second->setString(text);
    };
    set(kTagMusicDown, percent(m_options.musicVolume));
    set(kTagEffectsDown, percent(m_options.effectsVolume));
    set(kTagDeadZoneDown, percent(m_options.deadZone));
    set(kTagFullscreen, onOff(m_options.fullscreen));
    set(kTagIntegerScale, integerScaleApplies() ? onOff(m_options.integerScale) : VQFrontendUi::caption("options_unbound", "-"));
    set(kTagScreenShake, onOff(m_options.screenShake));
    set(kTagReducedFlashing, onOff(m_options.reducedFlashing));
    // Relies on the binding enumerators running from 0 to kBindingCount - 1, since the index
    // serves as binding, as tag offset and as the value of m_capturing.
    for (int i = 0; i < VQGameOptions::kBindingCount; ++i) {
        const auto b = static_cast<VQBinding>(i);
        std::string text = m_options.key(b).empty() ? VQFrontendUi::caption("options_unbound", "-") : m_options.key(b);
        // The prompt replaces the key's name while this binding waits. The stored key is
        // untouched, so ending the capture and refreshing brings the old name back.
        if (m_capturing == i) text = VQFrontendUi::caption("options_press_key", "Press a key");
        set(bindingTag(b), text);
    }
}

// The one entry for all buttons. Cases that change an option break out of the switch and reach
// changed(); back, the tabs and the key buttons return earlier because they have altered no option
// yet.
void GOptionsLayer::pressed(int tag) {
    VQFrontendUi::playClick();
    // Back is left out because close() ends the capture itself.
    if (m_capturing >= 0 && tag != kTagBack) {
        // Another button while a key was awaited: the old key stays.
        if (VQOptionsHost* host = VQOptionsHost::get()) host->cancelCapture();
        m_capturing = -1;
    }
    // Steps a value and holds it within its limits, so plus at a volume of 100 leaves 100 and
    // minus at 0 leaves 0.
    auto step = [](int& v, int by, int lo, int hi) { v = std::clamp(v + by, lo, hi); };
    switch (tag) {
        case kTagBack: close(); return;
        case kTagSettingsTab: showPage(Page::Settings); return;
        case kTagControlsTab: showPage(Page::Controls); return;
        case kTagMusicDown: step(m_options.musicVolume, -VQGameOptions::kVolumeStep, 0, 100); break;
        case kTagMusicUp: step(m_options.musicVolume, VQGameOptions::kVolumeStep, 0, 100); break;
        case kTagEffectsDown: step(m_options.effectsVolume, -VQGameOptions::kVolumeStep, 0, 100); break;
        case kTagEffectsUp: step(m_options.effectsVolume, VQGameOptions::kVolumeStep, 0, 100); break;
        case kTagDeadZoneDown:
            step(m_options.deadZone, -VQGameOptions::kDeadZoneStep, VQGameOptions::kDeadZoneMin, VQGameOptions::kDeadZoneMax);
            break;
        case kTagDeadZoneUp:
            step(m_options.deadZone, VQGameOptions::kDeadZoneStep, VQGameOptions::kDeadZoneMin, VQGameOptions::kDeadZoneMax);
            break;
        case kTagFullscreen: m_options.fullscreen = !m_options.fullscreen; break;
        case kTagIntegerScale: m_options.integerScale = !m_options.integerScale; break;
        case kTagScreenShake: m_options.screenShake = !m_options.screenShake; break;
        case kTagReducedFlashing: m_options.reducedFlashing = !m_options.reducedFlashing; break;
        case kTagReset: m_options.resetBindings(); break;
        default:
            // The reverse of bindingTag(): the tag's distance from the first binding tag is the
            // binding's index.
            if (tag >= kTagFirstBinding && tag < kTagFirstBinding + VQGameOptions::kBindingCount) {
                startCapture(tag - kTagFirstBinding);
                return;
            }
            return;
    }
    changed();
}

// Waits for a key through the host; without a host nothing happens. The key arrives later in the
// callback, which is where the option changes and is applied.
void GOptionsLayer::startCapture(int binding) {
    VQOptionsHost* host = VQOptionsHost::get();
    if (!host) return;
    // Set before the refresh, which reads it to show the prompt.
    m_capturing = binding;
    refreshTexts();
    // The callback holds a reference, so the layer outlives a closed screen for as long as the
    // host keeps the callback.
    eng::RefPtr<GOptionsLayer> self(this);
    host->captureKey([self, binding](const std::string& name) {
        GOptionsLayer* layer = self.get();
        // Drops a key that arrives after the capture was cancelled (m_capturing is -1) or after
        // another binding began to wait.
        if (layer->m_capturing != binding) return;
        layer->m_capturing = -1;
        // Backspace is taken as the clear command, so it cannot be chosen as a key here. An empty
        // name changes no binding, but changed() still runs below and removes the prompt.
        if (name == kClearKey) layer->m_options.bind(static_cast<VQBinding>(binding), "");
        else if (!name.empty()) layer->m_options.bind(static_cast<VQBinding>(binding), name);
        layer->changed();
    });
}

// Applies each change at once. There is no confirm step, and closing the screen does not take
// changes back.
void GOptionsLayer::changed() {
    VQGameOptions::apply(m_options);
    refreshTexts();
}

// Works in two stages: while a key is awaited, cancel ends just the capture and the screen stays
// open; otherwise it closes the screen.
bool GOptionsLayer::keyCancelClicked() {
    if (m_capturing >= 0) {
        if (VQOptionsHost* host = VQOptionsHost::get()) host->cancelCapture();
        m_capturing = -1;
        refreshTexts();
        return true;
    }
    VQFrontendUi::playClick();
    close();
    return true;
}

// Clears the capture first, so that a late key finds -1 and is dropped. The removal comes last
// because it can release the layer; callers must not touch members afterwards unless they hold a
// reference.
void GOptionsLayer::close() {
    if (m_capturing >= 0) {
        if (VQOptionsHost* host = VQOptionsHost::get()) host->cancelCapture();
        m_capturing = -1;
    }
    unscheduleAllSelectors();
    VQFrontendUi::removeSafely(this);
}

void GOptionsLayer::onEnter() {
    eng::Layer::onEnter();
    eng::Director& director = eng::Director::instance();
    // Remembers whether this screen made the pause. If the director was already paused, onExit()
    // leaves it so.
    m_pausedDirector = !director.isPaused();
    if (m_pausedDirector) director.pause();
}

void GOptionsLayer::onExit() {
    if (m_pausedDirector) {
        eng::Director::instance().resume();
        m_pausedDirector = false;
    }
    // Needed besides the same step in close(), since the layer can also leave the stage with its
    // parent scene, without close() being called.
    if (m_capturing >= 0) {
        if (VQOptionsHost* host = VQOptionsHost::get()) host->cancelCapture();
        m_capturing = -1;
    }
    m_pressed.reset();
    eng::Layer::onExit();
}

void GOptionsLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, VQFrontendUi::kPopupTouchPriority, true);
}

// Finds the enabled button under a touch, the top bar first. Both pages occupy the same area, so
// the visibility test on each menu is what keeps the hidden page's buttons from answering.
eng::MenuItem* GOptionsLayer::itemAt(eng::Touch* touch) const {
    for (const eng::Menu* menu : {m_topMenu, m_pageMenus[0], m_pageMenus[1]}) {
        if (!menu || !menu->isVisibleInTree()) continue;
        for (eng::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<eng::MenuItem*>(child);
            if (item && item->isVisible() && item->isEnabled() && VQFrontendUi::itemContains(item, touch)) return item;
        }
    }
    return nullptr;
}

bool GOptionsLayer::touchBegan(eng::Touch* touch) {
    // Modal: every touch is the screen's, on a button or not.
    if (eng::MenuItem* item = itemAt(touch)) {
        // Held by reference until the touch ends, so the item stays valid even if it is removed in
        // between.
        m_pressed.reset(item);
        item->selected();
    }
    return true;
}

void GOptionsLayer::touchEnded(eng::Touch* touch) {
    // The item moves to a local reference and the member is cleared before anything runs, as the
    // action may close the screen, and onExit() resets the member too.
    eng::RefPtr<eng::MenuItem> item = m_pressed;
    m_pressed.reset();
    if (!item) return;
    item->unselected();
    showPage(m_page);  // the lit tab stays lit after its press
    // The button acts when the finger lifts over the same item it went down on. Sliding off before
    // lifting gives up the press.
    if (itemAt(touch) == item.get()) {
        // Keeps the layer alive through the action: back removes it from its parent while this
        // method is still running.
        eng::RefPtr<GOptionsLayer> self(this);
        item->activate();
    }
}

// Ends the press without running the button's action.
void GOptionsLayer::touchCancelled(eng::Touch* /*touch*/) {
    if (m_pressed) m_pressed->unselected();
    m_pressed.reset();
    showPage(m_page);
}
