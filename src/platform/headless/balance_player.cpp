// balance_player.cpp: one battle of the balance tool, played by one kind of player.
#include "platform/headless/balance_player.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "battle/flow/mana_regen.h"
#include "battle/flow/pause_menu.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/flow/timer.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/element_rule.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/sen_sor_attack.h"
#include "content/kit/card_pictures.h"
#include "content/presentation/defeat_tip.h"
#include "content/presentation/stage_counters.h"
#include "content/presentation/victory_stars.h"
#include "content/tuning/guardian_levels.h"
#include "host/assets.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/random.h"
#include "host/storage.h"
#include "host/widgets.h"
#include "meta/end_rewards.h"
#include "meta/stage_management.h"
#include "state/saved_keys.h"

namespace platform_headless {

namespace {

// The team of a new player: the four cards by cost, cheapest first: Alexis (2 mana), Novil (3),
// Skull (4), Zet (4). The eager players, pressing the leftmost card they can pay, nearly always
// press Alexis, the first card the refilling pool pays; so does the hesitant player, who then
// lets the pool fill up.
constexpr Team kNewPlayerTeam{4, 3, 1, 2, 0};
// The one-card player's card: Zet. The other cards alone are measured already: a lone Alexis is
// what the eager player plays (it always reaches 2 mana first), and a lone Novil or Skull is the
// counter-picker's own play on the stages that send only brutes or only knights.
constexpr int32_t kOneCard = 2;
constexpr int32_t kBurstGiftNumber = 1;  // gifts 1 and 2: the burst and the heal
constexpr int32_t kHealGiftNumber = 2;

constexpr const char* kBattleScene = "Battle";

constexpr int32_t kHesitantMin = 7000;  // the hesitant player's time between two cards: 7 to 9 s
constexpr int32_t kHesitantMax = 9000;
constexpr int kMaxFrames = 60 * 190;  // a battle times out after 180 s; this is a safety net
constexpr int32_t kReactMin = 200;    // a decision comes 0.2 to 2.0 s after it could be made
constexpr int32_t kReactMax = 2000;   // (milliseconds)
constexpr int32_t kLookMax = 5000;    // before its first press a player looks at the lane 0 to 5 s

// A reaction time in seconds, drawn from the battle's own random source.
float reaction(host::Random& random) {
    return static_cast<float>(random.range(kReactMin, kReactMax + 1)) / 1000.0f;
}

// The element flags of the Guardian that card `n` summons, read from its template.
game::ElementFlags card_flags(const game::SpawnCharacter& slot, int32_t n) {
    const host::Ref<host::GameObject>* templates[] = {&slot.Skull, &slot.Zet, &slot.Novil, &slot.Alexis};
    if (n < 1 || n > 4) return {};
    auto* unit = (*templates[n - 1])->get<game::Character1>();
    return unit ? game::flags_of(*unit) : game::ElementFlags{};
}

// How good card `n` is against a Void unit: 2 strengthened, 1 even, 0 weakened.
int counter_score(const game::SpawnCharacter& slot, int32_t n, const game::ElementFlags& enemy) {
    auto outcome = game::element_outcome(card_flags(slot, n), enemy);
    if (!outcome) return 1;
    return *outcome == game::ElementOutcome::strengthened ? 2
           : *outcome == game::ElementOutcome::even       ? 1
                                                          : 0;
}

// The card costs, as the card bar gives them (the cheaper of two equal counters is taken).
int32_t card_cost(int32_t n) {
    constexpr int32_t cost[] = {0, 4, 4, 3, 2};
    return n >= 1 && n <= 4 ? cost[n] : 99;
}

// The best card of 1 to 4 against `enemy`: strengthened hits first, then the cheaper card.
int32_t best_counter(const game::SpawnCharacter& slot, const game::ElementFlags& enemy) {
    int32_t best = 1;
    for (int32_t n = 2; n <= 4; ++n) {
        int a = counter_score(slot, n, enemy), b = counter_score(slot, best, enemy);
        if (a > b || (a == b && card_cost(n) < card_cost(best))) best = n;
    }
    return best;
}

// A battle of `stage` built and its first frame run, so that the stage set-up has switched on the
// stage's spawners: what the stage sends and what the defeat tip names are read from it.
struct StageLook {
    std::ostringstream problems;  // the start-up's, which the balance tool checked before
    app::Game program;            // its save in memory
    game::StageManagement* stages = nullptr;
    game::SpawnCharacter* card = nullptr;
    content::DefeatTip* tip = nullptr;

    explicit StageLook(int32_t stage) {
        if (!program.open(":memory:", problems)) return;
        program.storage().set_int("NumberOfStage", stage);
        if (!program.engine().load_scene_now(kBattleScene)) return;
        program.engine().step();
        stages = component<game::StageManagement>("StageManager");
        card = component<game::SpawnCharacter>("CardSlot1");
        tip = component<content::DefeatTip>("StageTip");
    }
    template <class T>
    T* component(const char* name) {
        host::GameObject* o = program.engine().scene().find(name);
        return o ? o->get<T>() : nullptr;
    }
};

// The counter-picker's team: the best card against each Void kind the stage sends, each once.
// The counters are worked out against the scene's own Guardian templates.
Team counter_team(int32_t stage) {
    StageLook look(stage);
    if (!look.stages || !look.card) return kNewPlayerTeam;
    Team team{};
    size_t k = 0;
    auto add = [&](host::GameObject* t) {
        auto* unit = t ? t->get<game::Character2>() : nullptr;
        if (!unit) return;
        const int32_t n = best_counter(*look.card, game::flags_of(*unit));
        if (k < team.size() && std::find(team.begin(), team.begin() + k, n) == team.begin() + k)
            team[k++] = n;
    };
    for (host::GameObject* sent : game::templates_sent(*look.stages)) add(sent);
    return k == 0 ? kNewPlayerTeam : team;
}

// The cards the defeat tip names on `stage`, by the tip's own choice (`named`), or the others.
Team tip_team(int32_t stage, bool named) {
    StageLook look(stage);
    if (!look.tip || !look.tip->stages) return kNewPlayerTeam;
    const std::vector<size_t> counters =
        content::counter_guardians(game::templates_sent(*look.tip->stages), look.tip->guardians);
    std::vector<int32_t> cards;
    for (int32_t n = 1; n <= 4; ++n) {
        const bool in_tip =
            std::find(counters.begin(), counters.end(), static_cast<size_t>(n - 1)) != counters.end();
        if (in_tip == named) cards.push_back(n);
    }
    // Cheapest first, as the new player's team is laid out.
    std::stable_sort(cards.begin(), cards.end(),
                     [](int32_t a, int32_t b) { return card_cost(a) < card_cost(b); });
    Team team{};
    for (size_t k = 0; k < cards.size() && k < team.size(); ++k) team[k] = cards[k];
    return cards.empty() ? kNewPlayerTeam : team;
}

// A decision that is made a reaction time after it first could be.
struct Reflex {
    float due = -1;  // when the pending decision is acted on; -1 when none is pending
    // True once `possible` has held for the reaction time; then a new reaction time is drawn.
    bool ready(bool possible, float now, host::Random& random) {
        if (!possible) {
            due = -1;
            return false;
        }
        if (due < 0) due = now + reaction(random);
        if (now < due) return false;
        due = -1;
        return true;
    }
};

struct Battle {
    std::ostringstream problems;  // the start-up's, which the balance tool checked before
    app::Game program;            // its save in memory
    host::Engine& engine() { return program.engine(); }
    host::Storage& storage() { return program.storage(); }
    host::Random random;
    Team team{};
    std::vector<host::GameObject*> cards, gifts;
    game::PauseMenu* menu = nullptr;
    game::ManaRegen* pool = nullptr;
    game::Timer* timer = nullptr;
    host::Ref<game::MyCastle> mine;
    host::Ref<game::Castle> enemy;

    bool ended() const { return won() || menu->BadEndMenuUI->active_self() || timer->Lose->active_self(); }
    bool won() const { return menu->EndmenuUI->active_self(); }

    // A card slot that can summon now: it holds a card, rests, is not armed and the pool pays it.
    bool payable(size_t k) const {
        if (team[k] == 0) return false;
        auto& slot = cards[k]->require<game::SpawnCharacter>();
        return !slot.IsCooldown && !slot.CanSummon && pool->mana >= slot.manacost;
    }
    std::optional<size_t> leftmost_payable() const {
        for (size_t k = 0; k < cards.size(); ++k)
            if (payable(k)) return k;
        return std::nullopt;
    }
    // The Void unit nearest the player's castle (the Void walk toward +x).
    game::Character2* front_void() {
        game::Character2* front = nullptr;
        for (host::GameObject* o : engine().scene().all_with_tag("Void"))
            if (auto* v = o->get<game::Character2>();
                v && (!front || o->position().x > front->object().position().x))
                front = v;
        return front;
    }
    bool guardian_fighting() {
        for (host::GameObject* o : engine().scene().all_with_tag("Guardian"))
            if (auto* g = o->get<game::Character1>(); g && g->MyAttack && !g->MyAttack->readyToWalk)
                return true;
        return false;
    }

    // Sets up the battle of `stage` for `player`, as the team scene leaves it, and opens it past its
    // opening dialogue. False when the battle scene does not load.
    bool open(int32_t stage, BalancePlayer player, int run, uint64_t seed, LevelPlan plan, Levels& levels) {
        // Each battle draws from its own stream, so a battle's course does not depend on which
        // battles ran before it in the same process.
        random.seed(seed * 1'000'003u + static_cast<uint64_t>(stage) * 7919u +
                    static_cast<uint64_t>(player) * 104'729u + static_cast<uint64_t>(run) * 15'485'863u);
        // The tuning being measured, from the assets folder the environment names.
        if (!program.open(":memory:", problems)) return false;
        engine().random().seed(seed + static_cast<uint64_t>(run));

        // The team scene's keys: the stage, the five card slots (empty ones left unset) and the
        // gifts; and the Guardian page's levels.
        team = team_for(player, stage);
        levels = plan == LevelPlan::bought ? bought_levels(stage, team) : Levels{1, 1, 1, 1};
        for (int32_t n = 1; n <= 4; ++n)
            if (levels[static_cast<size_t>(n - 1)] > 1)
                storage().set_int(game::level_key(n), levels[static_cast<size_t>(n - 1)]);
        storage().set_int("NumberOfStage", stage);
        for (size_t k = 0; k < team.size(); ++k)
            if (team[k] != 0) storage().set_int("No" + std::to_string(k + 1), team[k]);
        storage().set_int("GiftNo1", kBurstGiftNumber);
        storage().set_int("GiftNo2", kHealGiftNumber);

        if (!engine().load_scene_now(kBattleScene)) return false;
        engine().step();
        host::Scene& scene = engine().scene();
        // The opening dialogue holds the battle still until the player skips it.
        if (host::GameObject* d = scene.find("Dialogue")) engine().call_operation(*d, "Dialogue.SkipStory");
        menu = &scene.find("PauseButton")->require<game::PauseMenu>();
        pool = &scene.find("ManaGroup")->require<game::ManaRegen>();
        timer = &scene.find_any("Timer")->require<game::Timer>();
        mine = scene.find_with_tag("MyCastle");
        enemy = scene.find_with_tag("Castle");
        for (int k = 1; k <= 5; ++k) cards.push_back(scene.find("CardSlot" + std::to_string(k)));
        for (int g = 1; g <= 2; ++g) gifts.push_back(scene.find("GiftSlot" + std::to_string(g)));
        return true;
    }

    // Fires each gift once it is ready and useful: the burst with a Void unit on the lane, the heal
    // while a Guardian fights.
    void use_gifts(float now, float first_look, Reflex (&reflex)[2]) {
        for (size_t g = 0; g < gifts.size(); ++g) {
            auto& gift = gifts[g]->require<game::TakeGift>();
            const std::string& picture = gifts[g]->require<host::Image>().sprite.name;
            const bool useful =
                picture == content::kBurstGift ? front_void() != nullptr : guardian_fighting();
            if (reflex[g].ready(now >= first_look && !gift.IsCooldown && !gift.Canusegift && useful, now,
                                random))
                engine().queue_press(*gifts[g]);
        }
    }
};

}  // namespace

std::string_view player_name(BalancePlayer p) {
    switch (p) {
        case BalancePlayer::eager:
            return "eager";
        case BalancePlayer::eager_gifts:
            return "eager with gifts";
        case BalancePlayer::counter:
            return "counter-picker";
        case BalancePlayer::counter_gifts:
            return "counter-picker with gifts";
        case BalancePlayer::tip_team:
            return "eager, the tip's team";
        case BalancePlayer::other_team:
            return "eager, the others";
        case BalancePlayer::hesitant:
            return "hesitant";
        case BalancePlayer::one_card:
            return "one-card";
        case BalancePlayer::idle:
            return "idle";
    }
    return "?";
}

std::string_view plan_name(LevelPlan plan) {
    return plan == LevelPlan::bought ? "levels bought" : "level 1";
}

Team team_for(BalancePlayer player, int32_t stage) {
    switch (player) {
        case BalancePlayer::counter:
        case BalancePlayer::counter_gifts:
            return counter_team(stage);
        case BalancePlayer::tip_team:
            return tip_team(stage, true);
        case BalancePlayer::other_team:
            return tip_team(stage, false);
        case BalancePlayer::one_card:
            return {kOneCard, 0, 0, 0, 0};
        default:
            return kNewPlayerTeam;
    }
}

Levels bought_levels(int32_t stage, const Team& team) {
    host::Log log;  // the battles report a bad rules file themselves
    const content::LevelRules rules = content::load_level_rules(host::Assets::from_environment(), log);
    // The middle of each range, the upper bounds excluded: (min + max - 1) / 2.
    double gold = 0, crystal = 0;
    for (int32_t s = 1; s < stage; ++s)
        if (const game::RewardRange* r = game::stage_rewards(s)) {
            gold += (r->min_gold + r->max_gold - 1) / 2.0;
            crystal += (r->min_crystal + r->max_crystal - 1) / 2.0;
        }
    auto left_gold = static_cast<int32_t>(gold), left_crystal = static_cast<int32_t>(crystal);
    Levels levels{1, 1, 1, 1};
    for (int32_t n : team) {
        if (n < 1 || n > 4) continue;
        int32_t& level = levels[static_cast<size_t>(n - 1)];
        while (level < content::kTopLevel) {
            const content::LevelPrice& p = rules.price_from(level);
            if (p.gold > left_gold || p.crystal > left_crystal) break;
            left_gold -= p.gold;
            left_crystal -= p.crystal;
            ++level;
        }
    }
    return levels;
}

BattleOutcome play_balance_battle(int32_t stage, BalancePlayer player, int run, uint64_t seed,
                                  LevelPlan plan) {
    Battle b;
    BattleOutcome out;
    if (!b.open(stage, player, run, seed, plan, out.levels)) return out;
    out.team = b.team;
    const int32_t mine_start = b.mine->hp, enemy_start = b.enemy->hp;

    const float start = static_cast<float>(b.engine().clock().game_time);
    float last_card = -1e9f, mine_struck = -1, enemy_struck = -1, hesitation = 0;
    const float first_look = static_cast<float>(b.random.range(0, kLookMax + 1)) / 1000.0f;
    Reflex card_reflex;
    Reflex gift_reflex[2];
    for (int frame = 0; frame < kMaxFrames && !b.ended(); ++frame) {
        const float now = static_cast<float>(b.engine().clock().game_time) - start;
        if (auto* c = b.mine.try_get(); c && c->hp < mine_start && mine_struck < 0) mine_struck = now;
        if (auto* c = b.enemy.try_get(); c && c->hp < enemy_start && enemy_struck < 0) enemy_struck = now;

        std::optional<size_t> press;
        switch (now < first_look ? BalancePlayer::idle : player) {
            case BalancePlayer::eager:
            case BalancePlayer::eager_gifts:
            case BalancePlayer::tip_team:
            case BalancePlayer::other_team:
            case BalancePlayer::one_card:
                press = b.leftmost_payable();
                break;
            case BalancePlayer::hesitant:
                // One card every 8 s or so: its wait is its reaction time.
                if (now - last_card >= hesitation)
                    if (std::optional<size_t> k = b.leftmost_payable()) {
                        b.engine().queue_press(*b.cards[*k]);
                        last_card = now;
                        hesitation =
                            static_cast<float>(b.random.range(kHesitantMin, kHesitantMax + 1)) / 1000.0f;
                    }
                break;
            case BalancePlayer::counter:
            case BalancePlayer::counter_gifts: {
                // The counter to the Void unit in front; with none on the lane, the first card.
                size_t want = 0;
                if (game::Character2* v = b.front_void()) {
                    auto& slot = b.cards[0]->require<game::SpawnCharacter>();
                    const int32_t n = best_counter(slot, game::flags_of(*v));
                    for (size_t k = 0; k < b.team.size(); ++k)
                        if (b.team[k] == n) want = k;
                }
                if (b.payable(want)) press = want;
                break;
            }
            case BalancePlayer::idle:
                break;
        }
        const bool counters = player == BalancePlayer::counter || player == BalancePlayer::counter_gifts;
        if (card_reflex.ready(press.has_value(), now, b.random)) {
            // Acted on a moment later: the choice is made again with what the lane shows now.
            if (counters ? b.payable(*press) : true) {
                std::optional<size_t> k = counters ? press : b.leftmost_payable();
                if (k) {
                    b.engine().queue_press(*b.cards[*k]);
                    last_card = now;
                }
            }
        }
        if (player == BalancePlayer::eager_gifts || player == BalancePlayer::counter_gifts)
            b.use_gifts(now, first_look, gift_reflex);
        b.engine().step();
    }
    out.won = b.won();
    out.seconds = static_cast<float>(b.engine().clock().game_time) - start;
    if (out.won) {
        // The victory panel works out its stars in the frame after it shows (the battle stands
        // still by then).
        b.engine().step();
        if (host::GameObject* row = b.engine().scene().find("VictoryStars"))
            if (auto* stars = row->get<content::VictoryStars>()) out.stars = stars->earned;
    }
    // A fallen castle removes itself: read it through its checked reference.
    out.castle_left = b.mine.try_get() ? std::max(0, b.mine.try_get()->hp) : 0;
    out.enemy_left = b.enemy.try_get() ? std::max(0, b.enemy.try_get()->hp) : 0;
    if (out.castle_left == 0 && mine_struck >= 0) out.castle_held = out.seconds - mine_struck;
    if (out.enemy_left == 0 && enemy_struck >= 0) out.enemy_held = out.seconds - enemy_struck;
    return out;
}

}  // namespace platform_headless
