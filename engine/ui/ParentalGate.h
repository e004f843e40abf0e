#pragma once
// The grown-up check shown before anything outside the game opens: an overlay above every scene
// that asks a sum ("7 + 5 = ?") with three number buttons. The right answer passes the gate; a
// wrong one or the close button shuts it. Made of ordinary UI nodes (under a root "ParentalGate"
// in the persistent scene), so taps reach it through the normal input routing.
//
// UrlGate is the one way to a page outside the game: it accepts only http and https addresses,
// asks the gate, and only then hands the address to the launcher it was given (the platform's
// LaunchUrl, which opens it without a shell).
//
//   engine::UrlGate urls([&platform](const std::string& u) { platform.LaunchUrl(u); });
//   urls.OpenUrl("https://example.org");   // the gate shows; the right answer opens the page

#include "engine/core/Node.h" // Ref<Node> needs Node complete
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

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
