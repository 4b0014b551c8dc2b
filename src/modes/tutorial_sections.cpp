/*
 * Holds the tutorial's messages in one constant table, each with the height its panel opens to,
 * and hands them out by section number. The order of the entries is the order of the sections, so
 * moving one changes the number it is shown under. The array is sized by kTutorialSectionCount: an
 * entry too many does not compile, but one too few would leave a height of 0 and a null text at
 * the end. A longer or shorter text may need its height adjusted by hand, as nothing here derives
 * one from the other.
 */
#include "modes/tutorial_sections.h"

#include <array>

namespace vantrel {
namespace {

// The texts keep their own spacing: two spaces before "If" and none after "score." are
// part of the first message.
constexpr std::array<TutorialSection, kTutorialSectionCount> kSections = {{
    {1500.0f,
     "The playing field consists of Blue and Red tiles. You can shift an entire row or column "
     "of Blue tiles by any amount you want. Digits that go beyond the playing field will appear "
     "on the opposite side.  If you do not match any numbers, the row or column you moved will "
     "return to its initial position. When you match the sequence it will explode and give you "
     "score.The more tiles you destroy in one turn the more score you will get. After you "
     "execute a combo the empty space will be filled by red tiles falling down and becoming "
     "blue.\n\nNow try it yourself, move the green tiles right."},
    {1100.0f,
     "In the game you can get a Combo. Combo is when sequences are completed by red tiles "
     "falling in. The longer the Combo the bigger the multiplier you get.\n\nSee for yourself, "
     "move green tiles up.\n\nPress continue and find the only possible sequence on the board. "
     "See how it will trigger 2x Combo with the red tiles falling down."},
    {1100.0f,
     "There are 4 power-ups in the game, that can get you out of sticky situations. Power-ups "
     "can be bought for in-game currency. You earn that currency by playing the "
     "game.\n\nFirst power-up will fill the board with random numbers.\n\nPress continue "
     "and use the first power-up to see how it works."},
    {850.0f,
     "Second power-up is different in every mode. In \"Time Attack\" it will add extra 30 "
     "seconds. In \"Limited Turns\" it will add extra 2 turns.\n\nPress continue and use the "
     "second power-up to proceed to the next section of tutorial."},
    {850.0f,
     "Third power-up will allow you to make a wrong move. This means that you can move a row or "
     "column but even if you don\u2019t make a combo it will not snap to its initial "
     "position.\n\nPress continue and use the third power-up to see how it works."},
    {850.0f,
     "Fourth power-up will explode a square of three by three tiles. You can press the tile in "
     "the middle to center the explosion, or you can drag the square around for more precise "
     "targeting.\n\nPress continue and use the fourth power - up to see how it works."},
    {850.0f,
     "The game ends when you run out of time or turns, depending on the game mode you are "
     "playing. If you want to end the game earlier you can press \"Give Up\" button "
     "twice.\n\nPress continue and press on \"Give Up\" button twice to end the game."},
    {900.0f,
     "Pro tips:\n\nYou might want to pay close attention to ones and nines during the game, as "
     "they tend to accumulate.\n\nIn addition due to previous property of ones and nines it is "
     "statistically harder to make moves after a large combo."},
}};

}  // namespace

// The reference points into the table itself, which lasts as long as the program, so callers may
// keep it and need not copy the entry.
const TutorialSection& TutorialSectionAt(int section) {
  // Sections count from 1, so 0, negative numbers and anything above the count fall back to the
  // first message, and the caller gets an entry whatever it asks for.
  if (section < 1 || section > kTutorialSectionCount) return kSections[0];
  // The check above keeps the index within the table and stops a negative number from becoming a
  // huge one in the cast. Section 4 reads index 3.
  return kSections[static_cast<std::size_t>(section - 1)];
}

}  // namespace vantrel
