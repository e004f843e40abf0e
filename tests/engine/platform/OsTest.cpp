// What the platform does for the process without a window: the user's folders (a save must stay
// where earlier versions of the game put it) and the file locks that keep a second game off a save.

#include "engine/platform/Os.h"

#include "engine/store/FileLocks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Sets (or, with nullopt, unsets) environment variables for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive a setenv or unsetenv. previous stays nullopt when the variable was
    // unset, so the destructor can tell "unset" from "set to empty". In the same way an empty
    // value sets the variable to "", and only nullopt removes it.
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Runs at the end of each loop round, also when the round leaves by continue, so no case sees
    // the environment of the one before.
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class OsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiara-os-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place. It therefore needs the string's
        // own writable buffer, and dir can be set only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(OsTest, SaveFolderIsWhereTheGameAlwaysKeptIt) {
    struct Case {
        const char* what;
        std::optional<std::string> xdgDataHome, home;
        fs::path expected; // relative to the test folder; empty: no folder
    };
    const std::string root = dir.string();
    // Every folder lies under the test's own directory because SaveFolder really makes what it
    // returns. In the second case XDG_DATA_HOME is "" and HOME is root/home, so the answer must be
    // root/home/.local/share/tiara-atelier.
    const Case cases[] = {
        {"XDG_DATA_HOME set", root + "/data", root + "/home", "data/tiara-atelier"},
        {"XDG_DATA_HOME empty counts as unset", "", root + "/home", "home/.local/share/tiara-atelier"},
        {"only HOME", std::nullopt, root + "/home", "home/.local/share/tiara-atelier"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables are set or unset in every round, so the values of whoever runs the tests
        // never decide a result.
        ScopedEnv data("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        std::string why;
        const fs::path folder = Os::SaveFolder("tiara-atelier", &why);
        // The case without a folder is settled first: dir / "" would be the test folder with a
        // trailing slash, not an empty path.
        if (c.expected.empty()) {
            EXPECT_TRUE(folder.empty()) << folder;
            EXPECT_FALSE(why.empty()) << "an empty answer says why";
            continue;
        }
        EXPECT_EQ(folder, dir / c.expected);
        EXPECT_TRUE(fs::is_directory(folder)) << "the folder is made";
        EXPECT_EQ(folder / "prefs.sqlite", dir / c.expected / "prefs.sqlite") << "no doubled slash";
    }
    // Taking the empty value literally would give "" + "/tiara-atelier", a folder directly under
    // the root.
    EXPECT_FALSE(fs::exists("/tiara-atelier")) << "an empty XDG_DATA_HOME never means the root";
}

TEST_F(OsTest, CacheFolderFollowsXdgCacheHome) {
    struct Case {
        std::optional<std::string> xdgCacheHome, home;
        fs::path expected;
    };
    // Only the returned path is compared here, so short made-up roots will do.
    const Case cases[] = {
        {"/c", "/h", "/c/tiara-atelier"},
        {"", "/h", "/h/.cache/tiara-atelier"},
        {std::nullopt, "/h", "/h/.cache/tiara-atelier"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv cache("XDG_CACHE_HOME", c.xdgCacheHome);
        ScopedEnv home("HOME", c.home);
        // value_or keeps an unset variable apart from an empty one in the failure text.
        EXPECT_EQ(Os::CacheFolder("tiara-atelier"), c.expected) << c.xdgCacheHome.value_or("(unset)");
    }
}

TEST_F(OsTest, PicturesFolderFollowsTheUsersPicturesSetting) {
    const std::string home = (dir / "home").string();
    const std::string config = (dir / "config").string();
    fs::create_directories(config);
    struct Case {
        const char* what;
        std::optional<std::string> xdgPictures;
        const char* userDirsLine; // written to user-dirs.dirs; nullptr: no file
        std::optional<std::string> home;
        fs::path expected;
    };
    // The cases follow the order of precedence. In the first, the variable and the file are both
    // set and /pics wins. An empty or relative variable does not count, so the file is asked next;
    // in the second case its $HOME/Bilder becomes dir/home/Bilder. Where the file gives nothing
    // usable, the answer is Pictures under HOME, and without HOME it is empty.
    const Case cases[] = {
        {"XDG_PICTURES_DIR set", "/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home, "/pics/Tiara Atelier"},
        {"the user-dirs setting under $HOME", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home,
         fs::path(home) / "Bilder/Tiara Atelier"},
        {"an absolute user-dirs setting", "", "XDG_PICTURES_DIR=\"/srv/photos\"", home,
         "/srv/photos/Tiara Atelier"},
        {"a setting that is only $HOME", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"", home,
         fs::path(home) / "Pictures/Tiara Atelier"},
        {"a malformed setting", std::nullopt, "XDG_PICTURES_DIR=$HOME/Bilder", home,
         fs::path(home) / "Pictures/Tiara Atelier"},
        {"a relative XDG_PICTURES_DIR", "pics", nullptr, home, fs::path(home) / "Pictures/Tiara Atelier"},
        {"no setting at all", std::nullopt, nullptr, home, fs::path(home) / "Pictures/Tiara Atelier"},
        {"no home", std::nullopt, nullptr, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case with a nullptr line must not find the file that an earlier round wrote.
        fs::remove(fs::path(config) / "user-dirs.dirs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before PicturesFolder reads the file. The comment and the desktop entry come first so
        // that the right key has to be searched for.
        if (c.userDirsLine)
            std::ofstream(fs::path(config) / "user-dirs.dirs")
                << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                << c.userDirsLine << "\n";
        ScopedEnv pictures("XDG_PICTURES_DIR", c.xdgPictures);
        // Points the lookup at the test's folder, so the user's real user-dirs.dirs plays no part.
        ScopedEnv configHome("XDG_CONFIG_HOME", config);
        ScopedEnv homeVar("HOME", c.home);
        const fs::path folder = Os::PicturesFolder("Tiara Atelier");
        EXPECT_EQ(folder, c.expected);
        EXPECT_FALSE(fs::exists(folder)) << "the folder is made when the first picture is kept";
    }
}

TEST_F(OsTest, ALockHasOneHolderUntilItIsLetGo) {
    FileLocks& locks = Os::Locks();
    const fs::path file = dir / "prefs.sqlite.lock";
    // The attempt owns the lock through its lock member, so first has to stay alive while the
    // second attempt is made.
    FileLocks::Attempt first = locks.TryLock(file);
    ASSERT_EQ(first.outcome, FileLocks::Outcome::Taken) << first.why;
    ASSERT_TRUE(first.lock);
    EXPECT_TRUE(fs::exists(file)) << "the lock file is made";

    // A second holder in the same process is refused, as a second game would be.
    FileLocks::Attempt second = locks.TryLock(file);
    // A lock that someone holds is reported apart from Failed, which the next test gets for a file
    // that cannot be created.
    EXPECT_EQ(second.outcome, FileLocks::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.lock);

    // Destroying the lock object is what lets go; the same path can then be taken again at once.
    first.lock.reset();
    FileLocks::Attempt again = locks.TryLock(file);
    EXPECT_EQ(again.outcome, FileLocks::Outcome::Taken) << again.why;
}

TEST_F(OsTest, ALockThatCannotBeMadeSaysWhy) {
    // The parent folder is never made, so creating the lock file has to fail.
    const fs::path file = dir / "missing-folder" / "prefs.sqlite.lock";
    FileLocks::Attempt attempt = Os::Locks().TryLock(file);
    EXPECT_EQ(attempt.outcome, FileLocks::Outcome::Failed);
    EXPECT_FALSE(attempt.lock);
    // Looks only for this part of the message, so the rest of its wording is left open.
    EXPECT_NE(attempt.why.find("cannot create the lock file \"" + file.string() + "\""), std::string::npos)
        << attempt.why;
}

} // namespace
} // namespace engine
