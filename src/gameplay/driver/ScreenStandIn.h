#pragma once
// Takes the screens the driver opens while the screen manager has no handler for them: every
// request is recorded, and the screens a level cannot go on without (result, out of time, pause,
// story) get a plain panel with their buttons, so a level can be played to its end and again.
// The rescue offers that hold a level up until they are answered (the parrot help, the chest) are
// answered on the next frame the way their close buttons answer: the help declined, the free
// booster of the chest taken.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace wf {

class Button;
class Text;

class ScreenStandIn : public Component {
public:
    struct Request {
        int screen = 0;
        std::vector<std::any> parameter;
    };

    // Authored in the interface template.
    Handle<GameObject> Panel;
    Handle<Text> Title;
    Handle<Button> ButtonA;
    Handle<Button> ButtonB;
    Handle<Text> LabelA;
    Handle<Text> LabelB;

    // Every show, in order.
    std::vector<Request> requests;

    // Records the request; opens the panel for the screens that need an answer.
    void Show(int screen, std::vector<std::any> parameter);
    // Closes that screen if it is the one shown.
    void Hide(int screen);
    bool IsShowed(int screen) const;
    // The screen whose panel is open, or -1.
    int Showing() const { return showing_; }
    // Presses the panel's first or second button, as a tap would (tests and tools).
    void PressA();
    void PressB();
    // How many times that screen was asked for.
    int CountOf(int screen) const;

    void Start() override;

    static void RegisterType();

    // What closing the chest gives: one booster of the kind the text names (the first of "cage",
    // "hint", "bob" in it), shown at once on its button; the record is saved either way.
    static void AddChestBooster(const std::string& buffType, int quantity);

private:
    void Open(int screen, const std::string& title, const std::string& a, std::function<void()> onA,
              const std::string& b, std::function<void()> onB);
    void Close();
    // Pauses play as the offer opens and runs its close answer on the next frame, unless the
    // offer was hidden meanwhile.
    void AnswerAsClosed(int screen, std::function<void()> close);
    Routine CloseNextFrame(int screen, std::function<void()> close);

    int showing_ = -1;
    std::vector<int> shown_;  // screens without a panel that count as showing
    std::function<void()> onA_, onB_;
    bool wired_ = false;
};

}  // namespace wf
