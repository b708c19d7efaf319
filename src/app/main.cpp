// main.cpp: the program. Reads the command line, prepares the game, and runs it in a window or,
// with --headless (or in a build without a window), headless.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"
#include "platform/headless/balance.h"
#include "platform/headless/carry.h"

// The window platform, in the builds that have it (configured with RIFTLINE_SDL; its library
// defines RIFTLINE_HAVE_SDL). Its headers are included outright: one that is missing stops the
// build instead of leaving a program without a window.
#ifdef RIFTLINE_HAVE_SDL
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window.h"
#endif

namespace {

// Standard output is an output like any other: what was printed (the help, a `pref get`, the
// hash, the balance table) and did not reach it (a full device, a closed pipe) is a failure with
// a message, never a success.
int printed(int status) {
    errno = 0;
    std::cout.flush();
    if (std::cout) return status;
    // The reason is known only when this flush is the write that failed.
    std::cerr << "riftline: standard output could not be written"
              << (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()) << "\n";
    return status == app::kOk ? app::kBadInput : status;
}

}  // namespace

int main(int argc, char** argv) {
    namespace ph = platform_headless;
    app::Options options;
    std::string error;
    if (!app::parse_command_line(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "riftline: " << error << "\n(riftline --help lists the options)\n";
        return app::kBadInput;
    }
    if (options.help) {
        std::cout << app::usage();
        return printed(app::kOk);
    }
    if (options.export_save || options.import_save)
        return printed(ph::carry_main(options.export_save ? ph::Carry::export_to : ph::Carry::import_from,
                                      options.save.value_or(app::default_save_path()),
                                      options.export_save ? *options.export_save : *options.import_save,
                                      std::cout, std::cerr));
    if (options.balance) {
        ph::BalanceOptions balance;
        balance.runs = options.runs.value_or(balance.runs);
        balance.stages = options.stages.value_or(balance.stages);
        balance.out = options.out.value_or(balance.out);
        balance.jobs = options.jobs.value_or(0);
        if (options.seeds)
            balance.seeds = *options.seeds;
        else if (options.seed)
            balance.seeds = {*options.seed};
        balance.save = options.save.value_or(app::default_save_path());
        return printed(ph::balance_main(balance, std::cout, std::cerr));
    }
    app::Session session;
    if (int status = session.open(options, std::cerr); status != app::kOk) return status;
#ifdef RIFTLINE_HAVE_SDL
    if (!options.headless) {
        const int status = platform_sdl::run_window(session.engine(), platform_sdl::WindowOptions{});
        const int closed = session.close();
        return status != app::kOk ? status : closed;
    }
#else
    if (!options.headless) std::cerr << "riftline: this build has no window yet; running headless\n";
#endif
    ph::HarnessHooks hooks;
#ifdef RIFTLINE_HAVE_SDL
    hooks.screenshot = platform_sdl::save_screenshot;
    if (!platform_sdl::use_screenshot_screen(session.engine(), error)) {
        std::cerr << "riftline: " << error << "\n";
        session.close();
        return app::kBadInput;
    }
#endif
    const int status = app::run_headless(session, options, hooks, std::cout, std::cerr);
    const int closed = session.close();
    return printed(status != app::kOk ? status : closed);
}
