// The main menu's question before a new game replaces saved progress: in the quit popup's style,
// YES goes on to the start scene, NO (and Esc) closes it. Nothing is paused.
#pragma once

#include "engine/Engine.h"

class PopupNewStartLayer : public eng::Layer {
public:
    static constexpr int kTagNo = 10;
    static constexpr int kTagYes = 11;
    static constexpr int kTagMenu = 10;

    // 'savedWave' is the last completed wave the new game would replace.
    static PopupNewStartLayer* create(int savedWave);
    bool init(int savedWave);

    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    // Esc and the pad's B press NO.
    bool keyCancelClicked() override;

    eng::Menu* getButtonMenu() const { return m_menu; }
    // The question's two lines for a saved wave, localised where the language file has them.
    static std::string questionText();
    static std::string replacedText(int savedWave);

protected:
    template <class T, class... Args>
    friend T* eng::createAndInit(Args&&... args);
    PopupNewStartLayer() = default;

private:
    void close();
    int m_savedWave = 0;
    eng::Menu* m_menu = nullptr;
};
