// The store killed with SIGKILL at random points while it saves as fast as it can. After every
// kill the file passes SQLite's integrity check, opens without being moved aside, and holds every
// value the child reported flushed, each transaction whole.

#include "engine/core/Log.h"
#include "engine/platform/Os.h"
#include "engine/store/PreferenceStore.h"
#include "tests/reliability/Flags.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

const engine::StoreOwner kGame{&engine::Os::Locks(), "Tiara Atelier"};

// The child: counts on from what the save holds, each count with its mirror and a few notes in one
// flush, and tells the parent every count that a flush reported on disk. It never returns.
[[noreturn]] void SaveForever(const fs::path& file, int report) {
    engine::Log::SetEnabled(false);
    auto store = PreferenceStore::Open(file, nullptr, kGame);
    if (!store) _exit(10);
    int count = store->GetInt("Counter");
    for (;;) {
        ++count;
        store->SetInt("Counter", count);
        store->SetInt("Mirror", count);
        store->SetString("Note" + std::to_string(count % 40),
                         std::string(static_cast<std::size_t>(count % 300), 'n'));
        if (count % 7 == 0) store->DeleteKey("Note" + std::to_string((count + 11) % 40));
        if (count % 97 == 0) store->SetFloat("Volume", static_cast<float>(count % 100) / 100.0f);
        const bool saved = count % 2 == 0 ? store->Save() : store->AutoSave();
        if (saved && write(report, &count, sizeof count) != sizeof count) _exit(11);
    }
}

// A plain SQLite connection's view of the file, before the store opens it. It may write: a child
// killed inside a transaction leaves a hot journal that only a writer may roll back, which is
// SQLite's own recovery (a read-only connection cannot read such a file at all).
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            answer = std::string("cannot read: ") + sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

bool AnyMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(Crash, EveryFlushedValueSurvivesSigkillAtRandomPoints) {
    const int kills = reliability::GetFlags().kills;
    std::mt19937_64 random(reliability::GetFlags().seed);
    std::string pattern = (fs::temp_directory_path() / "tiara-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "prefs.sqlite";
    engine::Log::SetConsoleEnabled(false);

    int highestFlushed = 0, checked = 0, failures = 0, killedBeforeAFlush = 0;
    for (int kill = 0; kill < kills && failures == 0; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        // Anywhere from opening the store to deep into its saving.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 50000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended on its own (status " << status << ") at kill " << kill;
        int reported = 0, flushedThisRun = 0;
        while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
            flushedThisRun = reported;
        close(pipeFds[0]);
        if (flushedThisRun == 0) ++killedBeforeAFlush;
        highestFlushed = std::max(highestFlushed, flushedThisRun);

        const std::string integrity = IntegrityCheck(file);
        std::string error;
        auto store = PreferenceStore::Open(file, &error, kGame);
        const int counter = store ? store->GetInt("Counter") : -1;
        const int mirror = store ? store->GetInt("Mirror") : -1;
        const bool ok = (integrity == "ok" || !fs::exists(file)) && store && !AnyMovedAside(folder) &&
                        counter >= highestFlushed && counter == mirror;
        EXPECT_TRUE(ok) << "after kill " << kill << ": integrity " << integrity << ", store "
                        << (store ? "opened" : error) << ", Counter " << counter << " (flushed "
                        << highestFlushed << "), Mirror " << mirror
                        << (AnyMovedAside(folder) ? ", the save was moved aside" : "");
        if (!ok) ++failures;
        highestFlushed = std::max(highestFlushed, counter);
        ++checked;
    }
    engine::Log::SetConsoleEnabled(true);
    std::cout << "crash test: " << checked << " kills, " << highestFlushed << " flushes reached, "
              << killedBeforeAFlush << " kills before the run's first flush, " << failures << " failures\n";
    RecordProperty("kills", checked);
    RecordProperty("failures", failures);
    EXPECT_EQ(checked, kills);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
