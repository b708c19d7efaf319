// balance.cpp: the balance tool's runs in worker processes, its table and its chart.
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

#include "content/tuning.h"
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
    BalancePlayer player;
    int run;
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
[[noreturn]] void worker(const std::vector<Job>& jobs, size_t w, size_t n, uint64_t seed, int fd) {
    for (size_t j = w; j < jobs.size(); j += n) {
        Record r{static_cast<uint32_t>(j),
                 play_balance_battle(jobs[j].stage, jobs[j].player, jobs[j].run, seed)};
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

// Escapes a text for SVG.
std::string xml(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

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

const BalanceCell* BalanceReport::cell(int32_t stage, BalancePlayer player) const {
    for (const BalanceCell& c : cells)
        if (c.stage == stage && c.player == player) return &c;
    return nullptr;
}

namespace {

// Every battle of the run, one cell per stage and player. Long battles come first: each worker
// takes every n-th job, so sorting by stage (the boss is the longest) evens the load.
std::vector<Job> plan_jobs(const BalanceOptions& options, BalanceReport& report) {
    std::vector<Job> jobs;
    for (int32_t stage : options.stages)
        for (BalancePlayer p : kBalancePlayers) {
            report.cells.push_back({stage, p, {}});
            for (int run = 0; run < options.runs; ++run)
                jobs.push_back({stage, p, run, report.cells.size() - 1});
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
std::vector<Worker> start_workers(const std::vector<Job>& jobs, size_t n, uint64_t seed, std::ostream& err) {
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
            worker(jobs, w, n, seed, fds[1]);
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
    err << "balance: " << jobs.size() << " battles (" << options.stages.size() << " stages x "
        << kBalancePlayers.size() << " players x " << options.runs << " runs) on " << n << " processes\n";
    std::cout.flush();
    err.flush();

    std::vector<Worker> workers = start_workers(jobs, n, options.seed, err);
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

std::string balance_table(const BalanceReport& report) {
    std::ostringstream t;
    std::vector<int32_t> stages;
    for (const BalanceCell& c : report.cells)
        if (std::find(stages.begin(), stages.end(), c.stage) == stages.end()) stages.push_back(c.stage);
    t << "| stage |";
    for (BalancePlayer p : kBalancePlayers) t << " " << player_name(p) << " |";
    t << "\n|---|";
    for (size_t i = 0; i < kBalancePlayers.size(); ++i) t << "---|";
    t << "\n";
    for (int32_t stage : stages) {
        t << "| " << stage << " |";
        for (BalancePlayer p : kBalancePlayers) {
            const BalanceCell* c = report.cell(stage, p);
            if (!c) {
                t << " |";
                continue;
            }
            char cell[80];
            std::snprintf(cell, sizeof cell, " %d/%zu, %.0f s, %.0f hp |", c->wins(), c->battles.size(),
                          c->median_seconds(), c->median_castle_left());
            t << cell;
        }
        t << "\n";
    }
    t << "\nEach cell: wins/runs, median battle length (game seconds), median hit points left in the "
         "player's castle.\n";
    // How long the player's gate holds once the first Void unit strikes it, with nobody defending.
    t << "The player's castle, undefended (idle), from the first blow to its fall: shortest";
    for (int32_t stage : stages)
        if (const BalanceCell* c = report.cell(stage, BalancePlayer::idle)) {
            const float s = c->shortest_castle_hold();
            t << " | stage " << stage << ": " << (s < 0 ? std::string("held") : num(s) + " s");
        }
    t << "\n";
    return t.str();
}

std::string balance_svg(const BalanceReport& report) {
    std::vector<int32_t> stages;
    for (const BalanceCell& c : report.cells)
        if (std::find(stages.begin(), stages.end(), c.stage) == stages.end()) stages.push_back(c.stage);
    size_t runs = report.cells.empty() ? 0 : report.cells.front().battles.size();

    // Two panels side by side, the legend below them.
    constexpr double kW = 1100, kH = 560;
    constexpr double kPlotW = 420, kPlotH = 320, kTop = 80;
    constexpr double kLeft[2] = {90, 620};
    // One colour and dash per player; markers are shifted a little sideways so that lines on the
    // same values (idle and one-card at 0 %) stay apart.
    const char* colour[] = {"#d62728", "#ff7f0e", "#2ca02c", "#1f77b4", "#9467bd", "#7f7f7f"};
    const char* dash[] = {"", "", "", "8 4", "8 4", "3 3"};
    const double shift[] = {-7.5, -4.5, -1.5, 1.5, 4.5, 7.5};

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH
      << "\" viewBox=\"0 0 " << kW << " " << kH << "\" font-family=\"sans-serif\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s << "<text x=\"" << kW / 2 << "\" y=\"34\" font-size=\"22\" text-anchor=\"middle\" font-weight=\"bold\">"
      << "Riftline difficulty by stage: " << runs << " battles per player and stage</text>\n";

    struct Panel {
        const char* title;
        const char* axis;
        double max;
        double step;
        const char* unit;
    };
    const Panel panels[2] = {{"Win rate", "win rate (%)", 100, 20, "%"},
                             {"Median battle length", "median battle length (s)", 180, 30, " s"}};
    auto x_of = [&](size_t i, int panel) {
        const double span = stages.size() > 1 ? kPlotW / static_cast<double>(stages.size() - 1) : 0;
        return kLeft[panel] + (stages.size() > 1 ? static_cast<double>(i) * span : kPlotW / 2);
    };
    for (int p = 0; p < 2; ++p) {
        const Panel& pn = panels[p];
        const double x0 = kLeft[p];
        s << "<text x=\"" << x0 + kPlotW / 2 << "\" y=\"" << kTop - 14
          << "\" font-size=\"17\" text-anchor=\"middle\" font-weight=\"bold\">" << pn.title << "</text>\n";
        for (double v = 0; v <= pn.max + 1e-6; v += pn.step) {
            const double y = kTop + kPlotH - v / pn.max * kPlotH;
            s << "<line x1=\"" << x0 << "\" y1=\"" << y << "\" x2=\"" << x0 + kPlotW << "\" y2=\"" << y
              << "\" stroke=\"#dddddd\"/>\n";
            s << "<text x=\"" << x0 - 8 << "\" y=\"" << y + 5 << "\" font-size=\"13\" text-anchor=\"end\">"
              << v << "</text>\n";
        }
        for (size_t i = 0; i < stages.size(); ++i) {
            const double x = x_of(i, p);
            s << "<line x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\"" << kTop + kPlotH
              << "\" stroke=\"#eeeeee\"/>\n";
            s << "<text x=\"" << x << "\" y=\"" << kTop + kPlotH + 20
              << "\" font-size=\"14\" text-anchor=\"middle\">" << stages[i]
              << (stages[i] == 6 ? " (boss)" : "") << "</text>\n";
        }
        s << "<rect x=\"" << x0 << "\" y=\"" << kTop << "\" width=\"" << kPlotW << "\" height=\"" << kPlotH
          << "\" fill=\"none\" stroke=\"#333333\"/>\n";
        s << "<text x=\"" << x0 + kPlotW / 2 << "\" y=\"" << kTop + kPlotH + 44
          << "\" font-size=\"15\" text-anchor=\"middle\">stage</text>\n";
        s << "<text transform=\"translate(" << x0 - 52 << " " << kTop + kPlotH / 2
          << ") rotate(-90)\" font-size=\"15\" text-anchor=\"middle\">" << pn.axis << "</text>\n";
        for (size_t k = 0; k < kBalancePlayers.size(); ++k) {
            std::ostringstream points, marks;
            for (size_t i = 0; i < stages.size(); ++i) {
                const BalanceCell* c = report.cell(stages[i], kBalancePlayers[k]);
                if (!c) continue;
                const double v = p == 0 ? c->win_rate() * 100.0 : c->median_seconds();
                const double x = x_of(i, p) + shift[k];
                const double y = kTop + kPlotH - std::min(v, pn.max) / pn.max * kPlotH;
                points << num(x) << "," << num(y) << " ";
                marks << "<circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"4\" fill=\""
                      << colour[k] << "\"><title>" << xml(player_name(kBalancePlayers[k])) << ", stage "
                      << stages[i] << ": " << num(v) << pn.unit << "</title></circle>\n";
            }
            s << "<polyline fill=\"none\" stroke=\"" << colour[k] << "\" stroke-width=\"2.5\"";
            if (dash[k][0]) s << " stroke-dasharray=\"" << dash[k] << "\"";
            s << " points=\"" << points.str() << "\"/>\n" << marks.str();
        }
    }
    // The legend: one entry per player, in two rows of three.
    const double legend_y = kTop + kPlotH + 78;
    for (size_t k = 0; k < kBalancePlayers.size(); ++k) {
        const double x = 150 + static_cast<double>(k % 3) * 300,
                     y = legend_y + static_cast<double>(k / 3) * 28;
        s << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 40 << "\" y2=\"" << y
          << "\" stroke=\"" << colour[k] << "\" stroke-width=\"3\"";
        if (dash[k][0]) s << " stroke-dasharray=\"" << dash[k] << "\"";
        s << "/>\n<circle cx=\"" << x + 20 << "\" cy=\"" << y << "\" r=\"4\" fill=\"" << colour[k]
          << "\"/>\n";
        s << "<text x=\"" << x + 50 << "\" y=\"" << y + 5 << "\" font-size=\"15\">"
          << xml(player_name(kBalancePlayers[k])) << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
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
        << report.cells.size() / kBalancePlayers.size() << " stages x " << kBalancePlayers.size()
        << " players x " << options.runs << " runs in " << num(report.wall_seconds) << " s\n";
    std::string error;
    if (!write_chart(path, balance_svg(report), error)) {
        err << "riftline: cannot write " << path << " (" << error << ")\n";
        return kBadInput;
    }
    out << "chart: " << path << "\n";
    return kOk;
}

}  // namespace platform_headless
