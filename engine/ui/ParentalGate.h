#pragma once
// The grown-up check shown before anything outside the game opens: an overlay above every scene
// that asks a product a young child cannot answer at a glance ("7 × 8 = ?") and takes the answer
// on a keypad of ten digits, typed digit by digit. The right answer passes the gate; a digit that
// is not the next one of the answer, or the close button, shuts it. A child tapping blindly passes
// about once in a hundred gates. Made of ordinary UI nodes under a root "ParentalGate" in the
// persistent scene, so taps reach it through the normal input routing.
//
// Its nodes, for play scripts and tests:
//   ParentalGate                     the root (a canvas above every scene and every ad)
//   ParentalGate/Backdrop            the dim layer that takes every tap around the panel
//   ParentalGate/Panel               the panel; Panel/Title "Ask a grown-up"
//   ParentalGate/Panel/Question      "7 × 8 = ?"
//   ParentalGate/Panel/Typed         the digits typed so far, "_" for each one still to come
//   ParentalGate/Panel/Answer0..9    the keys: AnswerN types the digit N
//   ParentalGate/Panel/Close         the close button
//
// UrlGate is the one way to a page outside the game: it accepts only http and https addresses,
// asks the gate, and only then hands the address to the launcher it was given (the platform's
// LaunchUrl, which opens it without a shell).
//
//   engine::UrlGate urls([&platform](const std::string& u) { platform.LaunchUrl(u); });
//   urls.OpenUrl("https://example.org");   // the gate shows; the right answer opens the page

#include "engine/core/Math.h"
#include "engine/core/Node.h" // Ref<Node> needs Node complete
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// How the gate looks. The game gives its own panel, key and close pictures and colours, so the
/// gate looks like the game's other panels; without pictures it draws plain rectangles.
struct ParentalGateStyle {
    std::string panelPicture;
    std::string keyPicture;
    std::string closePicture;
    Color backdrop{0.12f, 0.05f, 0.16f, 0.78f};
    Color panel{1, 0.95f, 0.97f, 1};
    Color title{0.45f, 0.2f, 0.45f, 1};
    Color titleOutline{0, 0, 0, 0};
    Color text{0.36f, 0.18f, 0.35f, 1};
    Color key{0.98f, 0.62f, 0.78f, 1};
    Color keyLabel{1, 1, 1, 1};
    Color keyLabelOutline{0, 0, 0, 0};
};

class ParentalGate {
public:
    static constexpr int kKeys = 10;

    /// Shows the gate; `done(true)` when it is passed, `done(false)` when it is closed or failed.
    explicit ParentalGate(std::function<void(bool)> done);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// The look of every gate shown from now on.
    static void SetStyle(ParentalGateStyle style);
    static const ParentalGateStyle& Style();

    bool IsOpen() const { return open; }
    /// The product asked, always two digits.
    int Answer() const { return answer; }
    const std::string& Question() const { return question; }
    /// The digits typed so far.
    const std::string& Typed() const { return typed; }
    Node* Root() const { return root.Get(); }

    /// What the key "AnswerN" does: types the digit N. The last right digit passes the gate; a
    /// wrong one shuts it.
    void Press(int digit);
    /// Types `number` digit by digit, as a grown-up would.
    void Enter(int number);
    void Close();

private:
    void Finish(bool passed);
    void ShowTyped();

    std::function<void(bool)> done;
    Ref<Node> root;
    std::string question;
    std::string answerDigits;
    std::string typed;
    int answer = 0;
    bool open = false;
};

class UrlGate {
public:
    using Launcher = std::function<void(const std::string& url)>;

    explicit UrlGate(Launcher launch);
    ~UrlGate();
    UrlGate(const UrlGate&) = delete;
    UrlGate& operator=(const UrlGate&) = delete;

    /// Opens a web page outside the game, after a grown-up passes the parental gate. Other than
    /// http and https addresses are refused with a log line. "Opening URL: <url>" is logged when
    /// the gate is passed, just before the launcher gets the address.
    void OpenUrl(const std::string& url);
    /// Whether the address may be opened at all (http or https, no spaces or control characters).
    static bool IsAllowedUrl(const std::string& url);
    /// The gate now on screen, or nullptr.
    ParentalGate* Gate() const;

private:
    Launcher launch;
    std::unique_ptr<ParentalGate> gate;
};

} // namespace engine
