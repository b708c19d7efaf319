// balance_report.cpp: the balance tool's table, its checks of the curve and its chart, all read
// from the battles of a BalanceReport (balance.h).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/headless/balance.h"

namespace platform_headless {

namespace {

// Turns the battles of a BalanceReport into three texts: a table with one row per player line and
// one column per stage, pass or fail claims about the difficulty curve, and an SVG chart. The
// table and the chart read cells pooled over the seeds, while the claims read each seed's cells
// apart, so one seed can fail a claim that the pooled numbers would hide. judge() runs every claim
// and calls its measuring function only once the cells it needs are known to exist. checks_text()
// prints what balance_checks() returns; nothing here plays a battle or changes the report.
constexpr int32_t kBoss = 6;
// Indexed by card number directly, hence the empty name at 0, the number of an empty slot.
constexpr const char* kCardNames[] = {"", "Skull", "Zet", "Novil", "Alexis"};

// Rounds to one decimal, so 61.27 becomes "61.3"; snprintf cuts a longer text to the buffer
// instead of running over it.
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// Escapes a text for SVG.
std::string xml(std::string_view s) {
    // One pass over the input, so the & of an entity just written is never escaped again. Quotes
    // are left as they are: the result belongs between tags, not inside an attribute value.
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

// A team's cards by name, "Skull and Zet".
std::string team_names(const Team& team) {
    // Empty slots and numbers outside 1 to 4 drop out here, before the joining, so that the
    // separators are chosen by the names that remain. The team {1, 3, 0, 4, 0} gives "Skull, Novil
    // and Alexis".
    std::vector<std::string> names;
    for (int32_t n : team)
        if (n >= 1 && n <= 4) names.push_back(kCardNames[n]);
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out.empty() ? "nobody" : out;
}

// Levels above the first, by name: "Alexis 3, Novil 2"; "all at level 1" without any.
std::string levels_text(const Levels& levels) {
    std::string out;
    for (int32_t n = 4; n >= 1; --n)  // Alexis first: the eager player's first card
        if (levels[static_cast<size_t>(n - 1)] > 1)
            out += (out.empty() ? "" : ", ") + std::string(kCardNames[n]) + " " +
                   std::to_string(levels[static_cast<size_t>(n - 1)]);
    return out.empty() ? "all at level 1" : out;
}

// The player and plan pairs the checks look their cells up by. A pair without a cell for some seed
// leaves its check marked as not played.
constexpr BalanceLine kEager{BalancePlayer::eager, LevelPlan::first};
constexpr BalanceLine kEagerGifts{BalancePlayer::eager_gifts, LevelPlan::first};
constexpr BalanceLine kEagerGiftsBought{BalancePlayer::eager_gifts, LevelPlan::bought};
constexpr BalanceLine kTipTeam{BalancePlayer::tip_team, LevelPlan::first};
constexpr BalanceLine kOtherTeam{BalancePlayer::other_team, LevelPlan::first};

// What one seed's cells say about a claim.
struct Figure {
    // False until a measurement sets it; the text is shown whether the claim holds or not.
    bool holds = false;
    std::string text;
};

// Judges `claim` on every seed apart: it holds when it holds on each. It is not played when a
// seed lacks one of the cells `needs` names.
BalanceCheck judge(const BalanceReport& report, std::string claim,
                   const std::vector<std::pair<int32_t, BalanceLine>>& needs,
                   const std::function<Figure(uint64_t seed)>& measure) {
    // The cells are looked up before anything is measured, because the measuring functions
    // dereference them without a test. One missing cell on one seed is enough to leave the whole
    // check not played, with no figures.
    BalanceCheck check;
    check.claim = std::move(claim);
    for (uint64_t seed : report.seeds)
        for (const auto& [stage, line] : needs)
            if (!report.cell(stage, line, seed)) check.played = false;
    // Without seeds the loop above finds nothing missing, and the claim would then hold with
    // nothing measured.
    if (report.seeds.empty()) check.played = false;
    if (!check.played) return check;
    check.holds = true;
    for (uint64_t seed : report.seeds) {
        const Figure f = measure(seed);
        // A failing seed does not end the loop, so the figures list every seed, as in "seed 1:
        // 9/10; seed 2: 7/10".
        check.holds = check.holds && f.holds;
        check.figures +=
            (check.figures.empty() ? "" : "; ") + ("seed " + std::to_string(seed) + ": ") + f.text;
    }
    return check;
}

std::string wins_text(const BalanceCell& c) {
    return std::to_string(c.wins()) + "/" + std::to_string(c.battles.size());
}

}  // namespace

// Used for table rows, chart legend, marker titles and the best player's figure, so a line reads
// the same in all of them.
std::string line_name(const BalanceLine& line) {
    return std::string(player_name(line.player)) + ", " + std::string(plan_name(line.plan));
}

std::string balance_table(const BalanceReport& report) {
    std::ostringstream t;
    const std::vector<int32_t> stages = report.stages();
    t << "| player, levels |";
    for (int32_t stage : stages) t << " stage " << stage << (stage == kBoss ? " (boss)" : "") << " |";
    t << "\n|---|";
    // The separator row needs one column per stage besides the label's, or Markdown does not take
    // the text as a table.
    for (size_t i = 0; i < stages.size(); ++i) t << "---|";
    t << "\n";
    for (const BalanceLine& line : kBalanceLines) {
        t << "| " << line_name(line) << " |";
        for (int32_t stage : stages) {
            // Pooled over the seeds: two seeds of 10 battles each show as wins out of 20.
            const BalanceCell c = report.pooled(stage, line);
            char cell[96];
            std::snprintf(cell, sizeof cell, " %d/%zu, 3* %d, %.0f s, %.0f hp |", c.wins(), c.battles.size(),
                          c.three_stars(), c.median_seconds(), c.median_castle_left());
            t << cell;
        }
        t << "\n";
    }
    t << "\nEach cell, every seed's battles together: wins/runs, wins with all three stars, median battle "
         "length (game seconds), median hit points left in the player's castle.\n";
    // How long the player's gate holds once the first Void unit strikes it, with nobody defending.
    t << "The player's castle, undefended (idle), from the first blow to its fall: shortest";
    for (int32_t stage : stages) {
        // A negative time means the castle did not fall, the same -1 that BattleOutcome uses, and
        // is written as "held".
        const float s = report.pooled(stage, {BalancePlayer::idle, LevelPlan::first}).shortest_castle_hold();
        t << " | stage " << stage << ": " << (s < 0 ? std::string("held") : num(s) + " s");
    }
    t << "\n";
    // What the players with levels bought had, from the rewards of the stages before.
    for (BalancePlayer p : {BalancePlayer::eager, BalancePlayer::counter_gifts}) {
        std::string bought;
        for (int32_t stage : stages) {
            const BalanceCell c = report.pooled(stage, {p, LevelPlan::bought});
            // The first battle speaks for the whole cell: team and bought levels follow from
            // player and stage, not from the run or the seed.
            if (!c.battles.empty())
                bought += " | stage " + std::to_string(stage) + ": " + levels_text(c.battles.front().levels);
        }
        // A player with no battles at bought levels gets no line at all.
        if (!bought.empty()) t << "Levels bought by then (" << player_name(p) << "'s team)" << bought << "\n";
    }
    return t.str();
}

std::vector<BalanceCheck> balance_checks(const BalanceReport& report) {
    std::vector<BalanceCheck> checks;
    // Dereferences without a test, so it may be called only from inside a measuring function, for
    // a stage and line listed in that check's needs.
    auto at = [&](int32_t stage, BalanceLine line, uint64_t seed) -> const BalanceCell& {
        return *report.cell(stage, line, seed);
    };

    checks.push_back(judge(report,
                           "eager, level 1, no gifts: stage 1 won in 40 to 70 s (the median of its wins)",
                           {{1, kEager}}, [&](uint64_t seed) {
                               const BalanceCell& c = at(1, kEager, seed);
                               const float s = c.median_won_seconds();
                               // The count of wins is tested first, so a seed without a win fails
                               // whatever its median reads. Both bounds are inclusive: a median of
                               // exactly 40 or 70 s holds.
                               return Figure{c.wins() > 0 && s >= 40 && s <= 70, num(s) + " s"};
                           }));
    for (int32_t stage : {1, 2, 3})
        checks.push_back(judge(
            report,
            "eager, level 1, no gifts: stage " + std::to_string(stage) + " won 90 % of the time or more",
            {{stage, kEager}}, [&, stage](uint64_t seed) {
                const BalanceCell& c = at(stage, kEager, seed);
                // The small slack keeps a rate that should equal the limit from failing by float
                // rounding: 9 wins of 10 hold, 8 of 10 do not.
                return Figure{c.win_rate() >= 0.9f - 1e-6f, wins_text(c)};
            }));
    checks.push_back(judge(report, "eager with gifts, level 1: the boss won 85 % of the time or less",
                           {{kBoss, kEagerGifts}}, [&](uint64_t seed) {
                               const BalanceCell& c = at(kBoss, kEagerGifts, seed);
                               // An upper limit, so the slack is added: 17 wins of 20 hold, 18 of
                               // 20 fail for being too easy.
                               return Figure{c.win_rate() <= 0.85f + 1e-6f, wins_text(c)};
                           }));
    checks.push_back(
        judge(report, "eager with gifts, the levels bought by then: the boss won 95 % of the time or more",
              {{kBoss, kEagerGiftsBought}}, [&](uint64_t seed) {
                  const BalanceCell& c = at(kBoss, kEagerGiftsBought, seed);
                  // 19 wins of 20 just hold. The levels go into the figure because the result
                  // depends on what the earlier stages' rewards could buy.
                  return Figure{c.win_rate() >= 0.95f - 1e-6f,
                                wins_text(c) + " (" + levels_text(c.battles.front().levels) + ")"};
              }));
    {
        // The best player at level 1, whoever it is: the highest three-star rate of them all.
        std::vector<std::pair<int32_t, BalanceLine>> needs;
        // Every level 1 line is needed on the boss, so a report that leaves one of these players
        // out does not play this check.
        for (const BalanceLine& line : kBalanceLines)
            if (line.plan == LevelPlan::first) needs.push_back({kBoss, line});
        checks.push_back(judge(
            report, "no player at level 1 takes three stars on the boss more than 40 % of the time", needs,
            [&](uint64_t seed) {
                const BalanceCell* best = nullptr;
                for (const auto& need : needs) {
                    const BalanceCell& c = at(kBoss, need.second, seed);
                    // Counts rank the players as rates would while the cells hold equal numbers of
                    // battles. On a tie the earlier line of kBalanceLines stays the best.
                    if (!best || c.three_stars() > best->three_stars()) best = &c;
                }
                // If the best player keeps to the limit, so do the rest. With 10 battles, 4
                // three-star wins hold and 5 fail.
                return Figure{best->three_star_rate() <= 0.4f + 1e-6f,
                              std::to_string(best->three_stars()) + "/" +
                                  std::to_string(best->battles.size()) + " (" + line_name(best->line) + ")"};
            }));
    }
    for (int32_t stage : report.stages()) {
        // A general wording for when the stage has no battles with the tip's team; the claim is
        // printed even for a check that is not played.
        std::string names = "the tip's Guardians";
        if (const BalanceCell* c = report.cell(stage, kTipTeam); c && !c->battles.empty())
            names = team_names(c->battles.front().team);
        std::string others = "the others";
        if (const BalanceCell* c = report.cell(stage, kOtherTeam); c && !c->battles.empty())
            others = team_names(c->battles.front().team);
        checks.push_back(judge(
            report,
            "stage " + std::to_string(stage) + ": the tip's " + names +
                ", played eagerly, win at least as often as " + others,
            {{stage, kTipTeam}, {stage, kOtherTeam}}, [&, stage](uint64_t seed) {
                const BalanceCell &tip = at(stage, kTipTeam, seed), &other = at(stage, kOtherTeam, seed);
                // Equal wins hold: the tip's team must not do worse, but need not do better.
                return Figure{tip.wins() >= other.wins(), wins_text(tip) + " against " + wins_text(other)};
            }));
    }
    {
        std::vector<std::pair<int32_t, BalanceLine>> needs;
        // Asks for stages 1 to 6 whatever stages the report covers, so a run over a few stages
        // leaves this check not played.
        for (int32_t stage = 1; stage <= kBoss; ++stage) needs.push_back({stage, kEager});
        checks.push_back(judge(report, "eager, level 1: the median battle grows longer from stage to stage",
                               needs, [&](uint64_t seed) {
                                   Figure f{true, ""};
                                   // Below any battle length, so the first stage has nothing to
                                   // beat.
                                   float before = -1;
                                   for (int32_t stage = 1; stage <= kBoss; ++stage) {
                                       const float s = at(stage, kEager, seed).median_seconds();
                                       // Strictly longer: medians of 50, 62 and 62 s fail at the
                                       // third. The loop still goes on, so the figure shows the
                                       // whole curve.
                                       f.holds = f.holds && s > before;
                                       f.text += (stage == 1 ? "" : ", ") + num(s);
                                       before = s;
                                   }
                                   f.text += " s";
                                   return f;
                               }));
    }
    return checks;
}

std::string checks_text(const std::vector<BalanceCheck>& checks) {
    std::ostringstream t;
    size_t failing = 0, played = 0;
    t << "Checks of the curve, on each seed's battles apart:\n";
    for (const BalanceCheck& c : checks) {
        // The three labels are padded to one width so that the claims line up.
        t << (!c.played ? "  not played  " : c.holds ? "  holds       " : "  FAILS       ") << c.claim;
        if (c.played) t << ": " << c.figures;
        t << "\n";
        played += c.played ? 1 : 0;
        // A check not played counts neither as played nor as failing. With none played the last
        // line reads "All 0 checks played hold."
        failing += c.played && !c.holds ? 1 : 0;
    }
    t << (failing == 0
              ? "All " + std::to_string(played) + " checks played hold.\n"
              : std::to_string(failing) + " of " + std::to_string(played) + " checks played fail.\n");
    return t.str();
}

std::string balance_svg(const BalanceReport& report) {
    const std::vector<int32_t> stages = report.stages();
    // Taken from the first cell and used in the title for all of them, so the title is right only
    // when every cell has the same number of battles.
    const size_t runs = report.cells.empty() ? 0 : report.cells.front().battles.size();

    // Three panels side by side, the legend below them.
    constexpr double kW = 1560, kH = 620;
    constexpr double kInset = 18;  // the first and last stage stand this far inside the frame
    constexpr double kPlotW = 400, kPlotH = 320, kTop = 96;
    // Panels 400 wide start 510 apart, which leaves 110 between them for the tick numbers and the
    // turned axis title. The last one ends at 1510, inside the width of 1560.
    constexpr double kLeft[3] = {90, 600, 1110};
    // One colour per player; the levels bought are drawn dashed in the colour of the same player
    // at level 1. Markers are shifted a little sideways so that lines on the same values (several
    // at 100 % or at 0 %) stay apart.
    auto colour = [](BalancePlayer p) {
        switch (p) {
            case BalancePlayer::eager:
                return "#d62728";
            case BalancePlayer::eager_gifts:
                return "#ff7f0e";
            case BalancePlayer::counter:
                return "#2ca02c";
            case BalancePlayer::counter_gifts:
                return "#17becf";
            case BalancePlayer::tip_team:
                return "#8c564b";
            case BalancePlayer::other_team:
                return "#e377c2";
            case BalancePlayer::hesitant:
                return "#1f77b4";
            case BalancePlayer::one_card:
                return "#9467bd";
            case BalancePlayer::idle:
                // Idle shares the grey below. Without a default label, a compiler that warns about
                // unhandled enumerators points here when a player is added.
                break;
        }
        return "#7f7f7f";
    };
    auto dash = [](const BalanceLine& line) {
        // An empty string means a solid line; callers test its first character and then leave the
        // attribute out. Bought levels are tested first, so they are dashed the same way for any
        // player.
        return line.plan == LevelPlan::bought ? "9 4" : line.player == BalancePlayer::idle ? "3 3" : "";
    };
    // Centred on zero, with 1.4 between neighbours: nine lines would run from -5.6 to 5.6. k
    // becomes a double before the subtraction, since an unsigned difference would wrap for the
    // lower half.
    auto shift = [](size_t k) { return (static_cast<double>(k) - (kBalanceLines.size() - 1) / 2.0) * 1.4; };

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH
      << "\" viewBox=\"0 0 " << kW << " " << kH << "\" font-family=\"sans-serif\">\n";
    // Painted first, as SVG draws in document order; without it the chart would have a transparent
    // background.
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    std::string seeds;
    for (size_t i = 0; i < report.seeds.size(); ++i)
        seeds += (i == 0                         ? ""
                  : i + 1 == report.seeds.size() ? " and "
                                                 : ", ") +
                 std::to_string(report.seeds[i]);
    std::string title =
        "Riftline difficulty by stage: " + std::to_string(runs) + " battles per line and stage";
    // Example: 20 battles on each of two seeds read as 40 together.
    title += report.seeds.size() == 1 ? ", seed " + seeds
                                      : " on each of seeds " + seeds + " (" +
                                            std::to_string(runs * report.seeds.size()) + " together)";
    s << "<text x=\"" << kW / 2 << "\" y=\"36\" font-size=\"22\" text-anchor=\"middle\" font-weight=\"bold\">"
      << xml(title) << "</text>\n";

    struct Panel {
        const char* title;
        const char* axis;
        double max;
        double step;
        const char* unit;
        // Gives the value in the axis's own unit, so the rates are multiplied by 100 to match a
        // top of 100.
        std::function<double(const BalanceCell&)> value;
    };
    const Panel panels[3] = {
        {"Win rate", "win rate (%)", 100, 20, "%", [](const BalanceCell& c) { return c.win_rate() * 100.0; }},
        {"Three-star rate", "wins with three stars (%)", 100, 20, "%",
         [](const BalanceCell& c) { return c.three_star_rate() * 100.0; }},
        {"Median battle length", "median battle length (s)", 180, 30, " s",
         [](const BalanceCell& c) { return static_cast<double>(c.median_seconds()); }},
    };
    // Spaces stages by their place in the list, not by their number. Six stages in the first panel
    // run from x = 108 to 472 in steps of 72.8; a single stage stands in the middle at 290, which
    // also avoids a division by zero.
    auto x_of = [&](size_t i, int panel) {
        const double inner = kPlotW - 2 * kInset;
        const double span = stages.size() > 1 ? inner / static_cast<double>(stages.size() - 1) : 0;
        return kLeft[panel] + kInset + (stages.size() > 1 ? static_cast<double>(i) * span : inner / 2);
    };
    for (int p = 0; p < 3; ++p) {
        const Panel& pn = panels[p];
        const double x0 = kLeft[p];
        s << "<text x=\"" << x0 + kPlotW / 2 << "\" y=\"" << kTop - 14
          << "\" font-size=\"17\" text-anchor=\"middle\" font-weight=\"bold\">" << pn.title << "</text>\n";
        // The slack keeps the top grid line from being lost to rounding in the repeated addition.
        for (double v = 0; v <= pn.max + 1e-6; v += pn.step) {
            // SVG's y grows downwards, so 0 lies at the bottom, 416, and the axis's top value at
            // 96. On the battle length axis 60 s falls at about 309.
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
              << (stages[i] == kBoss ? " (boss)" : "") << "</text>\n";
        }
        s << "<rect x=\"" << x0 << "\" y=\"" << kTop << "\" width=\"" << kPlotW << "\" height=\"" << kPlotH
          << "\" fill=\"none\" stroke=\"#333333\"/>\n";
        s << "<text x=\"" << x0 + kPlotW / 2 << "\" y=\"" << kTop + kPlotH + 44
          << "\" font-size=\"15\" text-anchor=\"middle\">stage</text>\n";
        // Moved first and then turned, so the text rotates about its own anchor and not about the
        // corner of the drawing.
        s << "<text transform=\"translate(" << x0 - 52 << " " << kTop + kPlotH / 2
          << ") rotate(-90)\" font-size=\"15\" text-anchor=\"middle\">" << pn.axis << "</text>\n";
        for (size_t k = 0; k < kBalanceLines.size(); ++k) {
            const BalanceLine& line = kBalanceLines[k];
            std::ostringstream points, marks;
            for (size_t i = 0; i < stages.size(); ++i) {
                const BalanceCell c = report.pooled(stages[i], line);
                // A stage without battles gets no point, and the line runs straight between its
                // neighbours.
                if (c.battles.empty()) continue;
                const double v = pn.value(c);
                const double x = x_of(i, p) + shift(k);
                // Values above the axis are held at the top edge: a median of 200 s is drawn at
                // the 180 s line, while the marker's title still gives 200.0.
                const double y = kTop + kPlotH - std::min(v, pn.max) / pn.max * kPlotH;
                points << num(x) << "," << num(y) << " ";
                marks << "<circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"3.5\" fill=\""
                      << colour(line.player) << "\"><title>" << xml(line_name(line)) << ", stage "
                      << stages[i] << ": " << num(v) << pn.unit << "</title></circle>\n";
            }
            s << "<polyline fill=\"none\" stroke=\"" << colour(line.player) << "\" stroke-width=\"2.2\"";
            if (*dash(line)) s << " stroke-dasharray=\"" << dash(line) << "\"";
            // The markers are collected apart and written after the polyline so that they lie on
            // top of it.
            s << " points=\"" << points.str() << "\"/>\n" << marks.str();
        }
    }
    // The legend: one entry per line, in rows of four.
    const double legend_y = kTop + kPlotH + 84;
    for (size_t k = 0; k < kBalanceLines.size(); ++k) {
        const BalanceLine& line = kBalanceLines[k];
        // Column from the remainder, row from the whole division: entry 5 stands in the second
        // column of the second row, at x = 460 and y = 530. Rows start at 500 and are 30 apart, so
        // a fifth row would sit on the bottom edge at 620 and needs a larger kH.
        const double x = 90 + static_cast<double>(k % 4) * 370,
                     y = legend_y + static_cast<double>(k / 4) * 30;
        s << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 40 << "\" y2=\"" << y
          << "\" stroke=\"" << colour(line.player) << "\" stroke-width=\"3\"";
        if (*dash(line)) s << " stroke-dasharray=\"" << dash(line) << "\"";
        s << "/>\n<circle cx=\"" << x + 20 << "\" cy=\"" << y << "\" r=\"4\" fill=\"" << colour(line.player)
          << "\"/>\n";
        s << "<text x=\"" << x + 50 << "\" y=\"" << y + 5 << "\" font-size=\"15\">" << xml(line_name(line))
          << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace platform_headless
