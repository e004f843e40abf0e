#pragma once
// The grown-up check shown before anything outside the game opens: an overlay above every scene
// that asks a sum ("7 + 5 = ?") with three number buttons. The right answer passes the gate; a
// wrong one or the close button shuts it. Made of ordinary UI nodes (under a root "ParentalGate"
// in the persistent scene), so taps reach it through the normal input routing.

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Node;

class ParentalGate {
public:
    /// Shows the gate; `done(true)` when it is passed, `done(false)` when it is closed or failed.
    explicit ParentalGate(std::function<void(bool)> done);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    bool IsOpen() const { return open; }
    int Answer() const { return answer; }
    /// Which of the three buttons ("ParentalGate/Panel/Answer0".."Answer2") holds the answer.
    int CorrectIndex() const { return correctIndex; }
    const std::string& Question() const { return question; }
    Node* Root() const { return root.Get(); }

    void Choose(int index);
    void Close();

private:
    void Finish(bool passed);

    std::function<void(bool)> done;
    Ref<Node> root;
    std::string question;
    int answer = 0;
    int correctIndex = 0;
    bool open = false;
};

} // namespace engine
