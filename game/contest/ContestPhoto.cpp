#include "game/contest/ContestPhoto.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SoundSwitches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace game {

namespace {

/// The photo's number in a file name "princess-007.png"; 0 for any other name.
int NumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string prefix = ContestPhoto::kFilePrefix;
    if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 || file.extension() != ".png")
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::atoi(digits.c_str());
}

/// `a` and `b` mixed, `w` / 256 of the way to `b`: two channels at a time in 16-bit lanes.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb =
        (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w + 0x00800080u) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

/// Where each output pixel of a row (or column) samples: its two neighbours and the weight of the
/// second, worked out once rather than per pixel, since the photo has two million of them.
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

std::vector<Tap> Taps(int out, int in) {
    std::vector<Tap> taps(static_cast<std::size_t>(out));
    const float scale = static_cast<float>(in) / static_cast<float>(out);
    for (int i = 0; i < out; ++i) {
        // Sampling at pixel centres.
        const float f =
            std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(in - 1));
        const int first = static_cast<int>(f);
        taps[static_cast<std::size_t>(i)] = {
            first, std::min(first + 1, in - 1),
            static_cast<std::uint32_t>(std::lround((f - static_cast<float>(first)) * 256.0f))};
    }
    return taps;
}

} // namespace

std::filesystem::path ContestPhoto::NextFile(const std::filesystem::path& folder) {
    int highest = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        highest = std::max(highest, NumberOf(entry.path()));
    // Numbers only grow, so a deleted photo's number is not given to the next one; a name that
    // exists all the same (a folder made by hand) is stepped over.
    for (int n = highest + 1;; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        std::filesystem::path file = folder / (kFilePrefix + number + ".png");
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

engine::Bitmap ContestPhoto::CanvasPicture(const engine::Bitmap& screen, const engine::IntRect& viewport,
                                           int width, int height) {
    engine::Bitmap out;
    // The viewport within the screen; the whole screen when the viewport is unknown.
    engine::IntRect v = viewport;
    if (v.w <= 0 || v.h <= 0) v = {0, 0, screen.width, screen.height};
    v.x = std::clamp(v.x, 0, std::max(0, screen.width - 1));
    v.y = std::clamp(v.y, 0, std::max(0, screen.height - 1));
    v.w = std::min(v.w, screen.width - v.x);
    v.h = std::min(v.h, screen.height - v.y);
    if (width <= 0 || height <= 0 || v.w <= 0 || v.h <= 0 ||
        screen.pixels.size() < static_cast<std::size_t>(screen.width) * screen.height)
        return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    if (v.w == width && v.h == height) {
        for (int y = 0; y < height; ++y)
            std::copy_n(&screen.pixels[static_cast<std::size_t>(v.y + y) * screen.width + v.x], width,
                        &out.pixels[static_cast<std::size_t>(y) * width]);
        return out;
    }
    // Bilinear.
    const std::vector<Tap> columns = Taps(width, v.w);
    const std::vector<Tap> rows = Taps(height, v.h);
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint32_t* upper =
            &screen.pixels[static_cast<std::size_t>(v.y + row.first) * screen.width + v.x];
        const std::uint32_t* lower =
            &screen.pixels[static_cast<std::size_t>(v.y + row.second) * screen.width + v.x];
        std::uint32_t* line = &out.pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x)];
            line[x] = Mix(Mix(upper[c.first], upper[c.second], c.weight),
                          Mix(lower[c.first], lower[c.second], c.weight), row.weight);
        }
    }
    return out;
}

std::string ContestPhoto::ShownPath(const std::filesystem::path& file) {
    std::string path = file.string();
    const char* home = std::getenv("HOME");
    if (home && *home) {
        std::string prefix = home;
        if (prefix.back() != '/') prefix += '/';
        if (path.rfind(prefix, 0) == 0) return "~/" + path.substr(prefix.size());
    }
    return path;
}

void ContestPhoto::TakePhoto() {
    if (shooting.IsRunning()) return; // one photo at a time: a second tap waits for the first
    shooting = StartRoutine(Shoot());
}

engine::Routine ContestPhoto::Shoot() {
    // Outside the tap's handling: reading the screen draws the scene once more.
    co_await engine::NextFrame();
    if (!PlatformServices::CanTakePhotos()) {
        engine::Log::Warning("ContestPhoto: this game has no camera (no screen to read); no photo taken");
        Say("The camera is not ready.");
        co_return;
    }
    engine::Bitmap screen;
    if (!ReadStage(screen)) {
        Say("The photo did not work. Try again!");
        co_return;
    }
    if (!Keep(screen)) {
        Say("The photo could not be kept. Try again!");
        co_return;
    }
    StopRoutine(flashing);
    flashing = StartRoutine(Flash());
    if (AudioSource* click = shutter.Get()) {
        click->SetMute(!SoundSwitches::SoundOn());
        click->Play();
    }
    Say("Your photo is in " + ShownPath(lastPhoto));
}

bool ContestPhoto::ReadStage(engine::Bitmap& screen) {
    // Only the scene's own canvas: the ad banner and the overlays draw above it on canvases of
    // their own.
    std::vector<engine::Node*> hidden;
    const auto hide = [&hidden](engine::Node* node) {
        if (!node || !node->ActiveSelf()) return;
        hidden.push_back(node);
        node->SetActive(false);
    };
    for (const auto& ref : hideForPhoto)
        hide(ref.Get());
    hide(flash.Get());
    // The canvases above the stage are faded out, not deactivated: some belong to the game's
    // services (the ad banner, the loading cover), whose components would stop and start again.
    struct Faded {
        engine::CanvasGroup* group;
        float alpha;
        bool added;
    };
    std::vector<Faded> faded;
    const engine::Node* sceneRoot = GetNode()->Root();
    auto* sceneCanvas = sceneRoot ? sceneRoot->GetComponent<engine::Canvas>() : nullptr;
    const int stageOrder = sceneCanvas ? sceneCanvas->sortingOrder : 0;
    engine::Engine& e = engine::Engine::Get();
    for (engine::Scene* scene : {&e.ActiveScene(), &e.PersistentScene()})
        for (const auto& root : scene->Roots())
            if (auto* c = root->GetComponent<engine::Canvas>();
                c && root.get() != sceneRoot && c->sortingOrder > stageOrder && root->ActiveSelf()) {
                auto* group = root->GetComponent<engine::CanvasGroup>();
                const bool added = group == nullptr;
                if (added) group = root->AddComponent<engine::CanvasGroup>();
                faded.push_back({group, group->alpha, added});
                group->alpha = 0;
            }
    engine::Node* princess = subject.Get();
    const engine::Vec2 stands = princess ? princess->WorldPosition() : engine::Vec2{};
    if (princess && spot) princess->SetWorldPosition(spot->WorldPosition());
    const bool read = PlatformServices::Photos().readScreen(screen);
    if (princess) princess->SetWorldPosition(stands);
    for (engine::Node* node : hidden)
        node->SetActive(true);
    for (const Faded& f : faded) {
        f.group->alpha = f.alpha;
        if (f.added) e.Destroy(f.group);
    }
    return read;
}

bool ContestPhoto::Keep(const engine::Bitmap& screen) {
    const engine::Bitmap picture = CanvasPicture(screen, engine::Camera::Main().Viewport(), kWidth, kHeight);
    if (picture.pixels.empty()) {
        engine::Log::Error("ContestPhoto: the screen read back empty; no photo taken");
        return false;
    }
    const std::filesystem::path& folder = PlatformServices::Photos().folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("ContestPhoto: cannot make the folder \"" + folder.string() + "\" (" +
                           ec.message() + "); no photo taken");
        return false;
    }
    const std::filesystem::path file = NextFile(folder);
    if (!PlatformServices::Photos().writePng(picture, file)) return false;
    lastPhoto = file;
    engine::Log::Info("Photo saved: " + file.string());
    return true;
}

engine::Routine ContestPhoto::Flash() {
    engine::Node* white = flash.Get();
    if (!white) co_return;
    auto* group = white->GetComponent<engine::CanvasGroup>();
    white->SetActive(true);
    for (float a = 1; a > 0; a -= 0.1f) {
        if (group) group->SetAlpha(a);
        co_await engine::Seconds(0.03f);
    }
    white->SetActive(false);
}

void ContestPhoto::Say(const std::string& message) {
    engine::Node* node = savedText.Get();
    if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) {
        node->SetActive(true);
        text->SetText(message);
    }
}

} // namespace game

TIARA_REGISTER(game::ContestPhoto)
