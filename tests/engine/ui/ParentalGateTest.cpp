// Pages outside the game: only http and https addresses, and only after a grown-up answers the
// parental gate, tapped through the real input routing of the headless platform.

#include "engine/ui/ParentalGate.h"

#include "engine/ui/Button.h"
#include "tests/engine/platform/HeadlessFixture.h"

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

TEST_F(ParentalGateTest, UrlOpensOnlyAfterTheGateIsPassed) {
    LoadScene(CanvasScene(""));
    Frames();
    LogCapture log;
    urls.OpenUrl("https://example.org/rate");
    ParentalGate* gate = urls.Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(log.Contains("Opening URL"));
    EXPECT_TRUE(launched.empty()) << "nothing opens before the grown-up answers";
    Frames();
    ASSERT_NE(Find("ParentalGate/Panel/Question"), nullptr);
    EXPECT_EQ(Find("ParentalGate/Panel/Question")->GetComponent<Text>()->text, gate->Question());
    const int right = gate->CorrectIndex();
    Tap(CenterOf("ParentalGate/Panel/Answer" + std::to_string(right)));
    EXPECT_TRUE(log.Contains("Opening URL: https://example.org/rate"));
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/rate"});
    Frames();
    EXPECT_EQ(urls.Gate(), nullptr);
    EXPECT_EQ(Find("ParentalGate"), nullptr) << "the overlay is gone";
}

TEST_F(ParentalGateTest, WrongAnswerOrCloseKeepsTheAddressShut) {
    LoadScene(CanvasScene(""));
    LogCapture log;
    urls.OpenUrl("https://example.org/a");
    const int wrong = (urls.Gate()->CorrectIndex() + 1) % 3;
    Frames();
    Tap(CenterOf("ParentalGate/Panel/Answer" + std::to_string(wrong)));
    EXPECT_EQ(urls.Gate(), nullptr);
    urls.OpenUrl("https://example.org/b");
    Frames();
    Tap(CenterOf("ParentalGate/Panel/Close"));
    Frames();
    EXPECT_FALSE(log.Contains("Opening URL"));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(log.Count("Parental gate not passed"), 2u);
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
