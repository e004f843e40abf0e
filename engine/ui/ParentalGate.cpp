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

Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->SetHasRect(true);
    n->EditRect().anchoredPosition = pos;
    n->EditRect().sizeDelta = size;
    return n;
}

Image* Fill(Node* n, Color c, bool raycast = true) {
    auto* img = n->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* Label(Node* n, const std::string& text, float size, Color c) {
    auto* t = n->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    return t;
}

} // namespace

ParentalGate::ParentalGate(std::function<void(bool)> doneFn) : done(std::move(doneFn)) {
    const int a = Random::Range(2, 10), b = Random::Range(2, 10);
    answer = a + b;
    question = std::to_string(a) + " + " + std::to_string(b) + " = ?";
    correctIndex = Random::Range(0, 3);
    int choices[3];
    const int wrongOffsets[2] = {Random::Range(0, 2) == 0 ? -1 : 1, Random::Range(0, 2) == 0 ? -2 : 2};
    for (int i = 0, w = 0; i < 3; ++i)
        choices[i] = i == correctIndex ? answer : answer + wrongOffsets[w++];
    // The same number twice would give away nothing but confuse; the offsets differ, so none repeat.

    Node* r = Engine::Get().PersistentScene().AddRoot("ParentalGate");
    root = r;
    r->AddComponent<Canvas>()->sortingOrder = kGateSortingOrder;
    Node* backdrop = r->AddChild("Backdrop");
    backdrop->SetHasRect(true);
    backdrop->EditRect().anchorMin = {0, 0};
    backdrop->EditRect().anchorMax = {1, 1};
    backdrop->EditRect().sizeDelta = {0, 0};
    Fill(backdrop, {0.12f, 0.05f, 0.16f, 0.78f});
    Node* panel = Box(r, "Panel", {0, 0}, {1000, 640});
    Fill(panel, {1, 0.95f, 0.97f, 1});
    Label(Box(panel, "Title", {0, 210}, {900, 90}), "Ask a grown-up", 56, {0.45f, 0.2f, 0.45f, 1});
    Label(Box(panel, "Question", {0, 80}, {900, 120}), question, 84, {0.36f, 0.18f, 0.35f, 1});
    for (int i = 0; i < 3; ++i) {
        Node* n =
            Box(panel, ("Answer" + std::to_string(i)).c_str(), {-290.0f + 290.0f * i, -150}, {230, 170});
        Fill(n, {0.98f, 0.62f, 0.78f, 1});
        n->AddComponent<Button>()->onClick.AddListener([this, i] { Choose(i); });
        Label(Box(n, "Label", {0, 0}, {230, 170}), std::to_string(choices[i]), 80, {1, 1, 1, 1});
    }
    Node* close = Box(panel, "Close", {440, 260}, {100, 100});
    Fill(close, {0.75f, 0.7f, 0.78f, 1});
    close->AddComponent<Button>()->onClick.AddListener([this] { Close(); });
    Label(Box(close, "Label", {0, 0}, {100, 100}), "X", 60, {1, 1, 1, 1});
    open = true;
    Log::Info("Parental gate shown: " + question);
}

ParentalGate::~ParentalGate() {
    if (Node* r = root.Get(); r && Engine::Exists()) Engine::Get().Destroy(r);
}

void ParentalGate::Choose(int index) {
    if (!open) return;
    Finish(index == correctIndex);
}

void ParentalGate::Close() {
    if (!open) return;
    Log::Info("Parental gate closed");
    Finish(false);
}

void ParentalGate::Finish(bool passed) {
    open = false;
    if (!passed) Log::Info("Parental gate not passed");
    if (Node* r = root.Get(); r && Engine::Exists()) Engine::Get().Destroy(r);
    if (done) {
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
        if (!passed) return;
        Log::Info("Opening URL: " + url);
        if (launch) launch(url);
    });
}

} // namespace engine
