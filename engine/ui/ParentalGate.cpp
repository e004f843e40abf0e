/*
 * Builds a multiplication question and a digit keypad out of UI nodes in the persistent scene, and
 * reports the outcome through a callback. The constructor creates the nodes and opens the gate;
 * Press compares each digit with the next one of the answer, and both Press and Close end in
 * Finish. Finish destroys the nodes but not the ParentalGate object. UrlGate checks an address,
 * holds one gate at a time and launches the address from that gate's callback.
 */
#include "engine/ui/ParentalGate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr int kGateSortingOrder = 10000;
// Products of two factors from 4 to 9: always two digits, none a child knows by heart.
constexpr int kSmallestFactor = 4;
constexpr int kLargestFactor = 9;

// Built on first use and shared by all gates. A gate reads it only while it is being constructed,
// so a later SetStyle leaves a gate already shown as it is.
ParentalGateStyle& CurrentStyle() {
    static ParentalGateStyle style;
    return style;
}

Node* Box(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->SetHasRect(true);
    n->EditRect().anchoredPosition = pos;
    n->EditRect().sizeDelta = size;
    return n;
}

Image* Picture(Node* n, const std::string& picture, Color c, bool raycast = true) {
    auto* img = n->AddComponent<Image>();
    img->SetSprite(picture);
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* Label(Node* n, const std::string& text, float size, Color c, Color outline = {0, 0, 0, 0}) {
    auto* t = n->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->outline = outline;
    return t;
}

} // namespace

void ParentalGate::SetStyle(ParentalGateStyle style) {
    CurrentStyle() = std::move(style);
}

const ParentalGateStyle& ParentalGate::Style() {
    return CurrentStyle();
}

ParentalGate::ParentalGate(std::function<void(bool)> doneFn) : done(std::move(doneFn)) {
    // The + 1 lets 9 itself be drawn, so the product runs from 16 to 81.
    const int a = Random::Range(kSmallestFactor, kLargestFactor + 1);
    const int b = Random::Range(kSmallestFactor, kLargestFactor + 1);
    answer = a * b;
    answerDigits = std::to_string(answer);
    question = std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?"; // a times sign
    const ParentalGateStyle& style = Style();

    Node* r = Engine::Get().PersistentScene().AddRoot("ParentalGate");
    root = r;
    r->AddComponent<Canvas>()->sortingOrder = kGateSortingOrder;
    Node* backdrop = r->AddChild("Backdrop");
    backdrop->SetHasRect(true);
    backdrop->EditRect().anchorMin = {0, 0};
    backdrop->EditRect().anchorMax = {1, 1};
    backdrop->EditRect().sizeDelta = {0, 0};
    Picture(backdrop, "", style.backdrop);

    Node* panel = Box(r, "Panel", {0, 0}, {1100, 800});
    Picture(panel, style.panelPicture, style.panel);
    Label(Box(panel, "Title", {0, 290}, {900, 100}), "Ask a grown-up", 64, style.title, style.titleOutline);
    Label(Box(panel, "Question", {0, 175}, {900, 120}), question, 96, style.text);
    Label(Box(panel, "Typed", {0, 65}, {600, 100}), "", 80, style.text);
    // 1 to 5 above, 6 to 9 and 0 below, as on a phone's number row.
    for (int key = 0; key < kKeys; ++key) {
        // Key 6, for example, types 7 and sits at x = -380 + 190 * 1 = -190, y = -255; key 9 wraps
        // round to 0. At 170 by 140, neighbouring keys are 20 units apart both ways.
        const int digit = (key + 1) % kKeys;
        const float x = -380.0f + 190.0f * static_cast<float>(key % 5);
        const float y = key < 5 ? -95.0f : -255.0f;
        Node* n = Box(panel, "Answer" + std::to_string(digit), {x, y}, {170, 140});
        Picture(n, style.keyPicture, style.key);
        // The listener keeps a bare pointer to this gate, so the nodes must not outlive it; the
        // destructor removes them if Finish has not.
        n->AddComponent<Button>()->onClick.AddListener([this, digit] { Press(digit); });
        Label(Box(n, "Label", {0, 0}, {170, 140}), std::to_string(digit), 80, style.keyLabel,
              style.keyLabelOutline);
    }
    Node* close = Box(panel, "Close", {480, 330}, {140, 145});
    Picture(close, style.closePicture,
            style.closePicture.empty() ? Color{0.75f, 0.7f, 0.78f, 1} : Color::White());
    close->AddComponent<Button>()->onClick.AddListener([this] { Close(); });
    if (style.closePicture.empty()) Label(Box(close, "Label", {0, 0}, {140, 145}), "X", 60, {1, 1, 1, 1});
    ShowTyped();
    open = true;
    Log::Info("Parental gate shown: " + question);
}

// Destroying a gate that is still open does not call done, so its owner hears of no outcome.
ParentalGate::~ParentalGate() {
    if (Node* r = root.Get(); r && Engine::Exists()) Engine::Get().Destroy(r);
}

// Finds the label by its node names, which must match those given in the constructor. With the
// answer 56 and 5 typed it shows "5 _".
void ParentalGate::ShowTyped() {
    Node* r = root.Get();
    Node* n = r ? r->Find("Panel/Typed") : nullptr;
    auto* text = n ? n->GetComponent<Text>() : nullptr;
    if (!text) return;
    std::string shown;
    for (std::size_t i = 0; i < answerDigits.size(); ++i) {
        if (i > 0) shown += ' ';
        shown += i < typed.size() ? typed[i] : '_';
    }
    text->text = shown;
}

void ParentalGate::Press(int digit) {
    // The open check also keeps typed.size() a valid index below, since the gate ends as soon as
    // the last digit matches.
    if (!open || digit < 0 || digit >= kKeys) return;
    const char c = static_cast<char>('0' + digit);
    // A wrong digit ends the gate at once, so a blind tapper gets one try per digit.
    if (answerDigits[typed.size()] != c) {
        Finish(false);
        return;
    }
    typed += c;
    ShowTyped();
    if (typed == answerDigits) Finish(true);
}

void ParentalGate::Enter(int number) {
    // Digits left over once the gate has ended are ignored by Press, and so is a minus sign, which
    // gives -3.
    for (const char c : std::to_string(number))
        Press(c - '0');
}

void ParentalGate::Close() {
    if (!open) return;
    Log::Info("Parental gate closed");
    Finish(false);
}

void ParentalGate::Finish(bool passed) {
    // Cleared before the callback runs, so a Press or Close made from there does nothing.
    open = false;
    if (!passed) Log::Info("Parental gate not passed");
    if (Node* r = root.Get(); r && Engine::Exists()) Engine::Get().Destroy(r);
    if (done) {
        // Moved to a local first, so done runs at most once and the running function is not held
        // by a member the callback might replace.
        auto callback = std::move(done);
        done = nullptr;
        callback(passed);
    }
}

UrlGate::UrlGate(Launcher launcher) : launch(std::move(launcher)) {}

UrlGate::~UrlGate() = default;

bool UrlGate::IsAllowedUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme) return false;
    const std::size_t hostStart = lower.rfind("https://", 0) == 0 ? 8 : 7;
    if (url.size() <= hostStart) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// A gate that has ended stays in the member until the next one replaces it, so it has to be
// filtered out here.
ParentalGate* UrlGate::Gate() const {
    return gate && gate->IsOpen() ? gate.get() : nullptr;
}

void UrlGate::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Error("Refusing to open URL \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (Gate()) {
        Log::Warning("Parental gate already shown; not opening " + url);
        return;
    }
    if (!Engine::Exists()) return;
    // A gate that was answered is let go here, not in its own button's callback.
    gate = std::make_unique<ParentalGate>([this, url](bool passed) {
        // Runs when the gate ends, after OpenUrl has returned, which is why url is captured by
        // value.
        if (!passed) return;
        Log::Info("Opening URL: " + url);
        if (launch) launch(url);
    });
}

} // namespace engine
