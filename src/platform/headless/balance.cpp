// balance.cpp: the balance tool's runs in worker processes and the whole tool; its table, checks
// and chart are balance_report.cpp's.
#include "platform/headless/balance.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <type_traits>

#include "content/tuning/tuning.h"
#include "host/assets.h"
#include "platform/headless/harness.h"
#include "platform/headless/outputs.h"

namespace platform_headless {

namespace {

float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One battle to play, and what a worker sends back for it.
struct Job {
    int32_t stage;
    BalanceLine line;
    int run;
    uint64_t seed;
    size_t cell;
};
struct Record {
    uint32_t job;
    BattleOutcome outcome;
};
static_assert(std::is_trivially_copyable_v<Record>, "records go through a pipe as bytes");

bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A worker: plays jobs w, w + n, w + 2n, ... and writes a record for each. Never returns.
[[noreturn]] void worker(const std::vector<Job>& jobs, size_t w, size_t n, int fd) {
    for (size_t j = w; j < jobs.size(); j += n) {
        const Job& job = jobs[j];
        Record r{static_cast<uint32_t>(j),
                 play_balance_battle(job.stage, job.line.player, job.run, job.seed, job.line.plan)};
        if (!write_all(fd, &r, sizeof r)) ::_exit(3);
    }
    ::close(fd);
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // bytes of a record not yet complete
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

// Every battle of the run, one cell per seed, stage and line. Long battles come first: each worker
// takes every n-th job, so sorting by stage (the boss is the longest) evens the load.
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

// Waits for each worker to end; false when one failed.
bool reap(const std::vector<Worker>& workers, std::ostream& err) {
    bool ok = true;
    for (const Worker& wk : workers) {
        int status = 0;
        while (::waitpid(wk.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            err << "balance: a worker process failed (status " << status << ")\n";
            ok = false;
        }
    }
    return ok;
}

// Forks n workers, each with a pipe back. On a failure the workers already started are stopped
// and waited for, and the list comes back empty.
std::vector<Worker> start_workers(const std::vector<Job>& jobs, size_t n, std::ostream& err) {
    std::vector<Worker> workers;
    auto give_up = [&](const char* what) {
        err << "balance: " << what << ": " << std::strerror(errno) << "\n";
        for (Worker& wk : workers) {
            ::close(wk.fd);
            ::kill(wk.pid, SIGTERM);
        }
        std::ostringstream quiet;  // their "failed" status is expected now
        reap(workers, quiet);
        return std::vector<Worker>{};
    };
    for (size_t w = 0; w < n; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return give_up("cannot open a pipe to a worker");
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return give_up("cannot start a worker process");
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& earlier : workers) ::close(earlier.fd);
            worker(jobs, w, n, fds[1]);
        }
        ::close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }
    return workers;
}

// Reads the workers' records until every pipe closes, with progress in tenths on `err`. Returns
// how many distinct jobs came back; `outcomes` is in job order.
size_t collect(std::vector<Worker>& workers, size_t job_count, std::vector<BattleOutcome>& outcomes,
               std::chrono::steady_clock::time_point started, std::ostream& err) {
    size_t done = 0, shown = 0;
    std::vector<bool> got(job_count, false);
    outcomes.assign(job_count, {});
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Worker*> which;
        for (Worker& wk : workers)
            if (wk.fd >= 0) {
                fds.push_back({wk.fd, POLLIN, 0});
                which.push_back(&wk);
            }
        if (fds.empty()) break;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            err << "balance: waiting for the workers failed: " << std::strerror(errno) << "\n";
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& wk = *which[i];
            char buf[4096];
            ssize_t got_bytes = ::read(wk.fd, buf, sizeof buf);
            if (got_bytes < 0 && errno == EINTR) continue;
            if (got_bytes <= 0) {
                ::close(wk.fd);
                wk.fd = -1;
                continue;
            }
            wk.pending.append(buf, static_cast<size_t>(got_bytes));
            while (wk.pending.size() >= sizeof(Record)) {
                Record r;
                std::memcpy(&r, wk.pending.data(), sizeof r);
                wk.pending.erase(0, sizeof r);
                if (r.job < job_count && !got[r.job]) {
                    got[r.job] = true;
                    outcomes[r.job] = r.outcome;
                    ++done;
                }
            }
        }
        if (done * 10 / job_count != shown) {
            shown = done * 10 / job_count;
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            err << "balance: " << done << "/" << job_count << " battles, " << num(s) << " s\n";
        }
    }
    return done;
}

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

    long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    size_t n =
        options.jobs > 0 ? static_cast<size_t>(options.jobs) : static_cast<size_t>(std::max(1L, cores));
    n = std::max<size_t>(1, std::min(n, jobs.size()));
    err << "balance: " << jobs.size() << " battles (" << options.seeds.size() << " seeds x "
        << options.stages.size() << " stages x " << kBalanceLines.size() << " lines x " << options.runs
        << " runs) on " << n << " processes\n";
    std::cout.flush();
    err.flush();

    std::vector<Worker> workers = start_workers(jobs, n, err);
    if (workers.empty()) return false;
    std::vector<BattleOutcome> outcomes;
    const size_t done = collect(workers, jobs.size(), outcomes, started, err);
    const bool ok = reap(workers, err);
    if (done != jobs.size()) {
        err << "balance: expected " << jobs.size() << " battles, got " << done << "\n";
        return false;
    }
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
