// Pages outside the game: only http and https addresses, and only after a grown-up answers the
// parental gate, tapped through the real input routing of the headless platform.

#include "engine/ui/ParentalGate.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <cstdio>
#include <random>
#include <set>
#include <vector>

namespace engine::testing {
namespace {

class ParentalGateTest : public HeadlessTest {
protected:
    /// What reached the launcher (the platform's LaunchUrl in the game).
    std::vector<std::string> launched;
    UrlGate urls{[this](const std::string& url) { launched.push_back(url); }};
};

TEST_F(ParentalGateTest, OnlyHttpAndHttpsAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/app", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"tel:123", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf ~", false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlGate::IsAllowedUrl(c.url), c.allowed) << c.url;

    LogCapture log;
    urls.OpenUrl("file:///etc/passwd");
    EXPECT_TRUE(log.Contains(
        "Refusing to open URL \"file:///etc/passwd\": only http and https addresses are opened"));
    EXPECT_EQ(urls.Gate(), nullptr) << "a refused address never even asks the grown-up";
    EXPECT_TRUE(launched.empty());
}

TEST_F(ParentalGateTest, UrlOpensOnlyAfterTheWholeAnswerIsTyped) {
    LoadScene(CanvasScene(""));
    Frames();
    LogCapture log;
    urls.OpenUrl("https://example.org/rate");
    ParentalGate* gate = urls.Gate();
    ASSERT_NE(gate, nullptr);
    Frames();
    EXPECT_EQ(Find("ParentalGate/Panel/Question")->GetComponent<Text>()->text, gate->Question());
    EXPECT_EQ(Find("ParentalGate/Panel/Typed")->GetComponent<Text>()->text, "_ _");
    const std::string answer = std::to_string(gate->Answer());
    Tap(CenterOf(std::string("ParentalGate/Panel/Answer") + answer[0]));
    EXPECT_EQ(Find("ParentalGate/Panel/Typed")->GetComponent<Text>()->text, answer.substr(0, 1) + " _");
    EXPECT_NE(urls.Gate(), nullptr);
    EXPECT_TRUE(launched.empty()) << "nothing opens before the grown-up has answered";
    Tap(CenterOf(std::string("ParentalGate/Panel/Answer") + answer[1]));
    EXPECT_TRUE(log.Contains("Opening URL: https://example.org/rate"));
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/rate"});
    Frames();
    EXPECT_EQ(urls.Gate(), nullptr);
    EXPECT_EQ(Find("ParentalGate"), nullptr) << "the overlay is gone";
}

TEST_F(ParentalGateTest, AnyWrongDigitOrCloseKeepsTheAddressShut) {
    LoadScene(CanvasScene(""));
    LogCapture log;
    // A wrong first digit, the right first and a wrong second, and the close button.
    for (int attempt = 0; attempt < 3; ++attempt) {
        urls.OpenUrl("https://example.org/" + std::to_string(attempt));
        ParentalGate* gate = urls.Gate();
        ASSERT_NE(gate, nullptr);
        const std::string answer = std::to_string(gate->Answer());
        auto wrong = [](char digit) { return std::to_string((digit - '0' + 1) % 10); };
        Frames();
        if (attempt == 0) {
            Tap(CenterOf("ParentalGate/Panel/Answer" + wrong(answer[0])));
        } else if (attempt == 1) {
            Tap(CenterOf(std::string("ParentalGate/Panel/Answer") + answer[0]));
            Tap(CenterOf("ParentalGate/Panel/Answer" + wrong(answer[1])));
        } else {
            Tap(CenterOf("ParentalGate/Panel/Close"));
        }
        Frames();
        EXPECT_EQ(urls.Gate(), nullptr) << attempt;
        EXPECT_EQ(Find("ParentalGate"), nullptr) << attempt;
    }
    EXPECT_FALSE(log.Contains("Opening URL"));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(log.Count("Parental gate not passed"), 3u);
}

TEST_F(ParentalGateTest, AsksTwoDigitProductsOfFactorsFromFourToNine) {
    LoadScene(CanvasScene(""));
    std::set<int> answers;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        Random::Seed(seed);
        ParentalGate gate([](bool) {});
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(gate.Question().c_str(), "%d \u00d7 %d = ?", &a, &b), 2) << gate.Question();
        EXPECT_EQ(a * b, gate.Answer());
        EXPECT_TRUE(a >= 4 && a <= 9 && b >= 4 && b <= 9) << gate.Question();
        answers.insert(gate.Answer());
    }
    EXPECT_EQ(answers.size(), 20u) << "every product of the table comes up";
}

TEST_F(ParentalGateTest, BlindTapsPassAtMostOnceInTenGates) {
    // A child who cannot read the question taps anywhere on the screen until the gate goes away.
    // A tap that lands on nothing that answers (the backdrop, the panel, the question) does nothing,
    // so only the taps that reach a key or the close button are made, at the real input.
    Start(480, 270); // a small screen draws fast; the gate is laid out on the canvas all the same
    LoadScene(CanvasScene(""));
    constexpr int kGates = 400;
    int passed = 0, taps = 0;
    std::mt19937 finger(12345);
    std::uniform_real_distribution<float> x(0, 480), y(0, 270);
    for (int g = 0; g < kGates; ++g) {
        Random::Seed(static_cast<std::uint64_t>(g) + 1);
        bool result = false, ended = false;
        ParentalGate gate([&](bool p) {
            result = p;
            ended = true;
        });
        Frames();
        for (int tries = 0; !ended && tries < 2000; ++tries) {
            const Vec2 at{x(finger), y(finger)};
            Node* hit = Input::Get().Raycast(at);
            if (!hit || !hit->GetComponentInParent<Button>()) continue;
            Tap(at);
            ++taps;
        }
        ASSERT_TRUE(ended) << "gate " << g << " never closed";
        if (result) ++passed;
        Frames(); // the gate's nodes go at the end of the frame
    }
    const double rate = static_cast<double>(passed) / kGates;
    RecordProperty("BlindPassRate", std::to_string(rate));
    EXPECT_LE(rate, 0.1) << passed << " of " << kGates << " gates passed by " << taps << " blind taps";
}

TEST_F(ParentalGateTest, GateLiesOverEveryScene) {
    LoadScene(CanvasScene(
        R"({"name": "Play", "rect": {"size": [1920, 1080]}, "components": [{"type": "Image"}, {"type": "Button"}]})"));
    int clicks = 0;
    Find("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    urls.OpenUrl("https://example.org");
    Frames();
    Tap({50, 50});   // the dark backdrop
    Tap({960, 540}); // the panel
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(urls.Gate(), nullptr) << "taps around the question do not close it";
}

} // namespace
} // namespace engine::testing
