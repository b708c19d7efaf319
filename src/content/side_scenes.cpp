// side_scenes.cpp: the hub's three side pages: the Guardians (scene 6), the gifts (scene 7) and
// summoning (scene 8). Each is a short page of pictures and text with a back button that goes
// through the loading scene to the hub.
#include <initializer_list>
#include <string>

#include "content/card_pictures.h"
#include "content/key_shortcut.h"
#include "content/menu_kit.h"
#include "content/scenes.h"
#include "host/widgets.h"
#include "state/back_to_hub.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

// The frame every page shares: dimmed hub art, music, a heading, a back button.
void page(Scene& scene, const std::string& heading) {
    GameObject& backdrop = kit::backdrop(scene, "bg_hub");
    // The tint multiplies the art's colours: 110 of 255 leaves red and green at about 43 percent
    // and blue at 55, so the hub picture turns dark and bluish behind the text.
    backdrop.require<host::Sprite>().color = {110, 110, 140, 255};
    kit::menu_music(scene);
    GameObject& title = kit::picture(scene, "PageTitle", "panel", kit::kTop, {0, 62, 0}, {640, 96, 0}, false);
    title.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "PageTitleText", title, heading, 42, kit::kGold, true);
    GameObject& back =
        kit::button(scene, "BackButton", "‹ กลับ · Back", kit::kTopLeft, {170, 62, 0}, {280, 90, 0});
    back.add<game::BackToHub>();
    // The only shortcut these pages add: entry() makes none, so Escape has no second taker here,
    // unlike the team scene, where the build order decides between two.
    add_key_shortcut(back);
}

// One line of an entry's text: Thai and English go on lines of their own, so nothing wraps.
struct Line {
    // Borrowed, not owned: the callers pass string literals, which outlive the call.
    const char* text;
    // Text size in canvas pixels; it also sets how far the next line moves down.
    float px;
    bool bold;
};

// A veiled card: a picture, a gold title, then lines of text.
void entry(Scene& scene, const std::string& name, const std::string& picture, Vec3 picture_size, float x,
           const std::string& title, std::initializer_list<Line> lines) {
    // Offsets are to a box's centre, so x is the middle of the card and the veil runs from 250 to
    // 950 below the canvas top. Everything else in the entry is its child and is placed relative
    // to it, so moving x moves the whole card.
    GameObject& veil =
        kit::picture(scene, name + "Veil", "panel", kit::kTopLeft, {x, 600, 0}, {420, 700, 0}, false);
    // Half the height is added so that the picture's top stays 40 below the veil's top for every
    // size: a 250 high picture is centred at 165 and spans 40 to 290.
    kit::picture(scene, name, picture, kit::kTop, {0, 40 + picture_size.y / 2, 0}, picture_size, false,
                 &veil);
    // The title's centre lies 40 below the picture's bottom edge; with a 250 high picture that is
    // 330, and its 50 high box starts at 305.
    float y = 80 + picture_size.y;
    kit::text_box(scene, name + "Title", title, kit::kTop, {0, y, 0}, {390, 50, 0}, 36, kit::kGold, 1, &veil)
        .bold = true;
    y += 56;
    int i = 0;
    // Nothing here checks the veil's bottom edge: the lines must fit its fixed height of 700. A
    // Guardian's seven lines start at 386 and end near 621. A line with empty text is a spacer,
    // which still takes its height and a number in the names.
    for (const Line& line : lines) {
        // The box grows with the text size, so a 30 pixel line gets 43.5 and leaves room for Thai
        // marks above and below the letters.
        const float h = line.px * 1.45f;
        kit::text_box(scene, name + "Line" + std::to_string(++i), line.text, kit::kTop, {0, y, 0},
                      {390, h, 0}, line.px, kit::kInk, 1, &veil)
            .bold = line.bold;
        y += h;
    }
}
}  // namespace

// The four cards stand 460 apart and are 420 wide, which leaves gaps of 40 and a margin of 60 at
// both sides of a 1920 wide canvas. The strengths form a ring: earth beats wind, wind beats water,
// water beats fire, fire beats earth. Each "strong" line needs its matching "weak" line on another
// card. The texts are literals, so a changed rule or mana cost must be edited here by hand.
void build_guardian_page(Scene& scene) {
    page(scene, "ผู้พิทักษ์ · The Guardians");
    entry(scene, "GuardianSkull", std::string(kCardPictures[0]), {200, 250, 0}, 270, "สกัล · Skull",
          {{"ธาตุดิน · Earth", 30, true},
           {"มานา 4 · Mana 4", 28, false},
           {"", 16, false},
           {"แรงต่อธาตุลม", 26, false},
           {"Strong against wind", 24, false},
           {"อ่อนต่อธาตุไฟ", 26, false},
           {"Weak against fire", 24, false}});
    entry(scene, "GuardianZet", std::string(kCardPictures[1]), {200, 250, 0}, 730, "เซทท · Zet",
          {{"ธาตุลม · Wind", 30, true},
           {"มานา 4 · Mana 4", 28, false},
           {"", 16, false},
           {"แรงต่อธาตุน้ำ", 26, false},
           {"Strong against water", 24, false},
           {"อ่อนต่อธาตุดิน", 26, false},
           {"Weak against earth", 24, false}});
    entry(scene, "GuardianNovil", std::string(kCardPictures[2]), {200, 250, 0}, 1190, "โนวิล · Novil",
          {{"ธาตุน้ำ · Water", 30, true},
           {"มานา 3 · Mana 3", 28, false},
           {"", 16, false},
           {"แรงต่อธาตุไฟ", 26, false},
           {"Strong against fire", 24, false},
           {"อ่อนต่อธาตุลม", 26, false},
           {"Weak against wind", 24, false}});
    entry(scene, "GuardianAlexis", std::string(kCardPictures[3]), {200, 250, 0}, 1650, "อเล็กซิส · Alexis",
          {{"ธาตุไฟ · Fire", 30, true},
           {"มานา 2 · Mana 2", 28, false},
           {"", 16, false},
           {"แรงต่อธาตุดิน", 26, false},
           {"Strong against earth", 24, false},
           {"อ่อนต่อธาตุน้ำ", 26, false},
           {"Weak against water", 24, false}});
    // Hangs from the bottom edge, while the veils hang from the top.
    kit::text_box(scene, "GuardianNote", "ธาตุที่แรงกว่าทำดาเมจเพิ่ม 30% · A strong element deals 30% more damage",
                  kit::kBottom, {0, -60, 0}, {1700, 50, 0}, 30, kit::kInk);
}

// Two cards, centred around 960. They use the same two picture constants by which the team scene
// tells a burst gift from a heal.
void build_gift_page(Scene& scene) {
    page(scene, "ของวิเศษ · Gifts");
    entry(scene, "GiftBurst", std::string(kBurstGift), {200, 200, 0}, 720, "ระเบิด · Burst",
          {{"โจมตีศัตรูหนึ่งตัว", 28, true},
           {"Strikes one Void unit", 26, false},
           {"พลังชีวิตศัตรูลด 100", 28, true},
           {"100 damage", 26, false},
           {"", 16, false},
           {"ใช้แล้วต้องรอชาร์จ", 26, false},
           {"Recharges after each use", 24, false}});
    entry(scene, "GiftHeal", std::string(kHealGift), {200, 200, 0}, 1200, "ฟื้นฟู · Heal",
          {{"เสริมพลังผู้พิทักษ์หนึ่งตัว", 28, true},
           {"Strengthens one Guardian", 26, false},
           {"พลังชีวิต +25 พลังโจมตี +25", 28, true},
           {"+25 health, +25 attack", 26, false},
           {"", 16, false},
           {"ใช้แล้วต้องรอชาร์จ", 26, false},
           {"Recharges after each use", 24, false}});
    kit::text_box(scene, "GiftNote", "เลือกของวิเศษได้สองชิ้นในหน้าจัดทีม · Pick two gifts when you choose your team",
                  kit::kBottom, {0, -60, 0}, {1700, 50, 0}, 30, kit::kInk);
}

// The pictures differ in height (160, 200 and 180), so the titles sit at 240, 280 and 260 and the
// text rows of neighbouring cards do not line up.
void build_summon_page(Scene& scene) {
    page(scene, "อัญเชิญ · Summoning");
    entry(scene, "SummonMana", "mana_full", {160, 160, 0}, 500, "มานา · Mana",
          {{"เริ่มการรบด้วย 3", 28, true},
           {"Each battle starts at 3", 26, false},
           {"เพิ่ม 1 ทุก 3 วินาที", 28, true},
           {"+1 every 3 seconds", 26, false},
           {"สูงสุด 8", 28, true},
           {"Up to 8", 26, false}});
    // The first Guardian's card stands for any card; 160 by 200 keeps the 4:5 shape of the
    // Guardians page's 200 by 250.
    entry(scene, "SummonCard", std::string(kCardPictures[0]), {160, 200, 0}, 960, "การ์ด · Cards",
          {{"แตะการ์ดเมื่อมานาพอ", 28, true},
           {"Tap a card with enough mana", 26, false},
           {"ผู้พิทักษ์ออกเดินทัพ", 28, true},
           {"A Guardian marches out", 26, false},
           {"ไปยังปราสาทศัตรู", 28, true},
           {"toward the Void castle", 26, false}});
    entry(scene, "SummonAura", "fx_summon_aura", {180, 180, 0}, 1420, "พักการ์ด · Cooldown",
          {{"การ์ดพักหลังอัญเชิญ", 28, true},
           {"A card rests after a summon", 26, false},
           {"ชนะ: ปราสาทศัตรูพัง", 28, true},
           {"Win: fell the Void castle", 26, false},
           {"แพ้: ปราสาทพังหรือหมดเวลา", 28, true},
           {"Lose: castle falls or time is up", 26, false}});
}

}  // namespace content
