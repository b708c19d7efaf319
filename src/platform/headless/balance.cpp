// balance.cpp: the balance tool's runs on worker threads and the whole tool; its table, checks and
// chart are balance_report.cpp's.
#include "platform/headless/balance.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "content/tuning/tuning.h"
#include "host/assets.h"
#include "platform/headless/harness.h"
#include "platform/headless/outputs.h"

namespace platform_headless {

namespace {

// Takes its own copy because sorting reorders it. An even count averages the middle two: 10, 20,
// 40, 50 gives 30. An empty list gives 0.
float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One battle to play.
struct Job {
    int32_t stage;
    BalanceLine line;
    int run;
    uint64_t seed;
    // An index into the report's cells rather than a pointer, because that vector still grows
    // while jobs are planned and may move its elements.
    size_t cell;
};

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

}  // namespace

int BalanceCell::wins() const {
    return static_cast<int>(std::count_if(battles.begin(), battles.end(), [](auto& b) { return b.won; }));
}

float BalanceCell::win_rate() const {
    return battles.empty() ? 0 : static_cast<float>(wins()) / static_cast<float>(battles.size());
}

int BalanceCell::three_stars() const {
    return static_cast<int>(
        std::count_if(battles.begin(), battles.end(), [](auto& b) { return b.won && b.stars >= 3; }));
}

float BalanceCell::three_star_rate() const {
    return battles.empty() ? 0 : static_cast<float>(three_stars()) / static_cast<float>(battles.size());
}

float BalanceCell::median_won_seconds() const {
    std::vector<float> v;
    for (const BattleOutcome& b : battles)
        if (b.won) v.push_back(b.seconds);
    return median(v);
}

float BalanceCell::median_seconds() const {
    std::vector<float> v;
    for (const BattleOutcome& b : battles) v.push_back(b.seconds);
    return median(v);
}

float BalanceCell::median_castle_left() const {
    std::vector<float> v;
    for (const BattleOutcome& b : battles) v.push_back(static_cast<float>(b.castle_left));
    return median(v);
}

// A negative castle_held means the battle has no hold time to count, and such battles are passed
// over. The result stays -1 when none has one, which the table prints as "held".
float BalanceCell::shortest_castle_hold() const {
    float least = -1;
    for (const BattleOutcome& b : battles)
        if (b.castle_held >= 0 && (least < 0 || b.castle_held < least)) least = b.castle_held;
    return least;
}

const BalanceCell* BalanceReport::cell(int32_t stage, BalanceLine line, uint64_t seed) const {
    for (const BalanceCell& c : cells)
        if (c.stage == stage && c.line == line && c.seed == seed) return &c;
    return nullptr;
}

const BalanceCell* BalanceReport::cell(int32_t stage, BalanceLine line) const {
    return seeds.empty() ? nullptr : cell(stage, line, seeds.front());
}

BalanceCell BalanceReport::pooled(int32_t stage, BalanceLine line) const {
    BalanceCell all{stage, line, 0, {}};
    for (uint64_t seed : seeds)
        if (const BalanceCell* c = cell(stage, line, seed))
            all.battles.insert(all.battles.end(), c->battles.begin(), c->battles.end());
    return all;
}

std::vector<int32_t> BalanceReport::stages() const {
    std::vector<int32_t> out;
    for (const BalanceCell& c : cells)
        if (std::find(out.begin(), out.end(), c.stage) == out.end()) out.push_back(c.stage);
    return out;
}

namespace {

// Every battle of the run, one cell per seed, stage and line. Long battles come first (the boss is
// the longest): each worker takes the next job left, so the short ones even the load at the end.
std::vector<Job> plan_jobs(const BalanceOptions& options, BalanceReport& report) {
    std::vector<Job> jobs;
    report.seeds = options.seeds;
    for (uint64_t seed : options.seeds)
        for (int32_t stage : options.stages)
            for (const BalanceLine& line : kBalanceLines) {
                report.cells.push_back({stage, line, seed, {}});
                for (int run = 0; run < options.runs; ++run)
                    jobs.push_back({stage, line, run, seed, report.cells.size() - 1});
            }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.stage > b.stage; });
    return jobs;
}

// What the workers share: the next job to take, and the outcomes as they come in. Each battle has
// an engine of its own, made and ended on the thread that plays it, so the workers share nothing
// of the game: which worker plays which battle, and in what order, changes no battle.
class Workers {
public:
    explicit Workers(const std::vector<Job>& jobs) : jobs_(jobs), outcomes_(jobs.size()) {}

    // Starts up to n workers; false, with a message on `err`, when none could be started (fewer
    // than n simply play more battles each).
    bool start(size_t n, std::ostream& err) {
        for (size_t w = 0; w < n; ++w) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error& e) {
                if (threads_.empty()) {
                    err << "balance: cannot start a worker thread: " << e.what() << "\n";
                    return false;
                }
                break;
            }
        }
        return true;
    }

    // Waits for every battle, with progress in tenths on `err`; false when one failed.
    bool finish(std::chrono::steady_clock::time_point started, std::ostream& err) {
        size_t shown = 0;
        {
            std::unique_lock<std::mutex> hold(lock_);
            for (;;) {
                changed_.wait(hold,
                              [&] { return done_ == jobs_.size() || done_ * 10 / jobs_.size() != shown; });
                shown = done_ * 10 / jobs_.size();
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                err << "balance: " << done_ << "/" << jobs_.size() << " battles, " << num(s) << " s\n";
                if (done_ == jobs_.size()) break;
            }
        }
        for (std::thread& t : threads_) t.join();
        for (const std::string& f : failures_) err << "balance: " << f << "\n";
        return failures_.empty();
    }

    const std::vector<BattleOutcome>& outcomes() const { return outcomes_; }

private:
    // Takes jobs until none is left. Long battles come first in the list, so the last ones each
    // worker takes are short and the workers end close together.
    void work() {
        for (size_t j = next_.fetch_add(1); j < jobs_.size(); j = next_.fetch_add(1)) {
            const Job& job = jobs_[j];
            BattleOutcome outcome;
            std::string failure;
            try {
                outcome = play_balance_battle(job.stage, job.line.player, job.run, job.seed, job.line.plan);
            } catch (const std::exception& e) {
                failure = "the battle of stage " + std::to_string(job.stage) + ", " + line_name(job.line) +
                          ", run " + std::to_string(job.run) + " failed: " + e.what();
            }
            std::lock_guard<std::mutex> hold(lock_);
            outcomes_[j] = outcome;
            if (!failure.empty()) failures_.push_back(failure);
            ++done_;
            changed_.notify_one();
        }
    }

    const std::vector<Job>& jobs_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable changed_;
    size_t done_ = 0;
    std::vector<BattleOutcome> outcomes_;
    std::vector<std::string> failures_;
};

// Writes the chart as a new file that then takes the name: a link already at the name is replaced,
// never followed onto the file it points to, and a write cut short leaves the old chart.
bool write_chart(const std::string& path, const std::string& text, std::string& error) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());  // left by an earlier run of the same number cut off here
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    int saved = done == text.size() ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && !saved) saved = errno;
    if (!saved && std::rename(temp.c_str(), path.c_str()) != 0) saved = errno;
    if (saved) {
        error = std::strerror(saved);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool run_balance(const BalanceOptions& options, BalanceReport& report, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    report = {};
    const std::vector<Job> jobs = plan_jobs(options, report);

    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t n = options.jobs > 0 ? static_cast<size_t>(options.jobs) : cores;
    n = std::max<size_t>(1, std::min(n, jobs.size()));
    err << "balance: " << jobs.size() << " battles (" << options.seeds.size() << " seeds x "
        << options.stages.size() << " stages x " << kBalanceLines.size() << " lines x " << options.runs
        << " runs) on " << n << " threads\n";
    std::cout.flush();
    err.flush();

    if (jobs.empty()) return true;
    Workers workers(jobs);
    if (!workers.start(n, err)) return false;
    const bool ok = workers.finish(started, err);
    const std::vector<BattleOutcome>& outcomes = workers.outcomes();
    // Back in job order within each cell, so the runs read 0, 1, 2...
    std::vector<std::pair<int, size_t>> by_run;
    for (size_t j = 0; j < jobs.size(); ++j) by_run.push_back({jobs[j].run, j});
    std::sort(by_run.begin(), by_run.end());
    for (auto [run, j] : by_run) report.cells[jobs[j].cell].battles.push_back(outcomes[j]);
    report.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return ok;
}

int balance_main(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    // Claimed before the battles run, so that a chart that would overwrite the save costs nothing.
    const std::string path = (std::filesystem::path(options.out) / "balance.svg").string();
    Outputs outputs;
    outputs.protect_save(options.save);
    if (std::string clash = outputs.claim("--out", path); !clash.empty()) {
        err << "riftline: " << clash << "\n";
        return kBadInput;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (!std::filesystem::is_directory(options.out, ec)) {
        err << "riftline: --out expects a folder that can be made or written, got \"" << options.out
            << "\"\n";
        return kBadInput;
    }
    // The battles read their tuning from the assets folder the environment names, as the game does.
    const std::vector<std::string> missing = content::missing_assets(host::Assets::from_environment());
    if (!missing.empty()) {
        err << "riftline: the balance tool cannot play without " << missing.front()
            << " (RIFTLINE_ASSETS names the assets folder)\n";
        return kMissingAssets;
    }
    BalanceReport report;
    if (!run_balance(options, report, err)) return kExpectationFailed;
    out << balance_table(report);
    out << "\n"
        << options.seeds.size() << " seeds x " << options.stages.size() << " stages x "
        << kBalanceLines.size() << " lines x " << options.runs << " runs in " << num(report.wall_seconds)
        << " s\n";
    const std::vector<BalanceCheck> checks = balance_checks(report);
    out << "\n" << checks_text(checks);
    std::string error;
    if (!write_chart(path, balance_svg(report), error)) {
        err << "riftline: cannot write " << path << " (" << error << ")\n";
        return kBadInput;
    }
    out << "chart: " << path << "\n";
    const bool all_hold =
        std::all_of(checks.begin(), checks.end(), [](const BalanceCheck& c) { return !c.played || c.holds; });
    return all_hold ? kOk : kExpectationFailed;
}

}  // namespace platform_headless
