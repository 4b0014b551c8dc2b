/*
 * Checks the answers PhaseFlags gives about the state of a game, using tables of flag sets instead
 * of a running scene. Rows mostly start from kInPlay, switch on further flags through With, and
 * state which phases hold and what is accepted in them. One test puts the same questions to each
 * row; a smaller table covers the give-up and menu buttons, which also depend on flags such as
 * menuToggles and clockOut. Rows share no changing state, so their order is free.
 */
#include "board/game_phase.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

// With no other flag set this is plain Play. Without ready, the same flags mean Countdown.
constexpr PhaseFlags kInPlay{.boardMade = true, .ready = true};

// Takes the flags by value and returns the changed copy, so kInPlay stays as it is for the next
// row.
PhaseFlags With(PhaseFlags flags, bool PhaseFlags::*flag) {
  flags.*flag = true;
  return flags;
}

PhaseFlags With(PhaseFlags flags, bool PhaseFlags::*a, bool PhaseFlags::*b) {
  return With(With(flags, a), b);
}

struct PhaseCase {
  std::string name;
  PhaseFlags flags;
  // The full set of phases expected at once: a phase left out of it is checked as not holding.
  std::set<Phase> holding;
  bool move;
  // Regenerate, Overtime, Wrong Move, Bomb.
  std::vector<bool> powerUps;
  bool keepsAim;
  bool settled;
  // Whether the buttons invite a press; as powerUps unless given.
  std::optional<std::vector<bool>> offered = std::nullopt;
};

// Where phases overlap, the stricter answer wins. A cascade alone accepts a move, Overtime and
// Wrong Move, but with the menu held over it all of these are refused. Over replaces Ending once
// finaleDone is set, with or without gameOver. Settled is expected in the "play" row alone.
std::vector<PhaseCase> Cases() {
  using F = PhaseFlags;
  const std::vector<bool> all{true, true, true, true};
  const std::vector<bool> none{false, false, false, false};
  return {
      {"before the first frame", F{}, {Phase::Countdown}, false, none, true, false},
      {"countdown", F{.boardMade = true}, {Phase::Countdown}, false, none, true, false},
      {"play", kInPlay, {Phase::Play}, true, all, true, true},
      {"cascade",
       With(kInPlay, &F::isDestroying),
       {Phase::Cascade},
       true,
       {false, true, true, false},
       true,
       false},
      {"aiming", With(kInPlay, &F::picking), {Phase::Aiming}, true, all, true, false},
      {"menu held", With(kInPlay, &F::menuHolds), {Phase::MenuHeld}, false, none, false, false},
      {"menu held over a cascade",
       With(kInPlay, &F::menuHolds, &F::isDestroying),
       {Phase::MenuHeld, Phase::Cascade},
       false,
       none,
       false,
       false},
      {"menu held during the countdown",
       With(F{.boardMade = true}, &F::menuHolds),
       {Phase::Countdown, Phase::MenuHeld},
       false,
       none,
       false,
       false},
      {"dead-board notice",
       With(kInPlay, &F::noticeShowing),
       {Phase::DeadBoardNotice},
       true,
       all,
       true,
       false,
       none},
      {"aim taken during the notice",
       With(kInPlay, &F::noticeShowing, &F::picking),
       {Phase::DeadBoardNotice, Phase::Aiming},
       true,
       all,
       true,
       false,
       none},
      {"tutorial message",
       With(kInPlay, &F::tutorialMessage),
       {Phase::TutorialMessage},
       false,
       all,
       true,
       false},
      {"ending that waits for its cascade",
       With(kInPlay, &F::gameOver, &F::isDestroying),
       {Phase::Ending, Phase::Cascade},
       false,
       none,
       false,
       false},
      {"ending", With(kInPlay, &F::gameOver), {Phase::Ending}, false, none, false, false},
      {"over",
       With(kInPlay, &F::gameOver, &F::finaleDone),
       {Phase::Over},
       false,
       none,
       false,
       false},
      {"finale without the tracker's flag",
       With(kInPlay, &F::finaleDone),
       {Phase::Over},
       false,
       none,
       false,
       false},
  };
}

TEST(GamePhaseTest, FlagsGiveThePhasesAndTheAnswers) {
  const std::vector<Phase> phases{Phase::Countdown,       Phase::Play,     Phase::Cascade,
                                  Phase::Aiming,          Phase::MenuHeld, Phase::DeadBoardNotice,
                                  Phase::TutorialMessage, Phase::Ending,   Phase::Over};
  // Must keep the order of the powerUps lists, since index k picks from both.
  const std::vector<PowerUpKind> kinds{PowerUpKind::Regenerate, PowerUpKind::Overtime,
                                       PowerUpKind::WrongMove, PowerUpKind::Bomb};
  for (const PhaseCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < phases.size(); ++i) {
      // Asks about each listed phase, so one that holds by mistake fails as surely as one that is
      // absent.
      EXPECT_EQ(c.flags.Holds(phases[i]), c.holding.contains(phases[i])) << "phase " << i;
    }
    EXPECT_EQ(c.flags.AcceptsMove(), c.move);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      EXPECT_EQ(c.flags.AcceptsPowerUp(kinds[k]), c.powerUps[k]) << "power-up " << k;
      // Accepting and offering differ in the two dead-board notice rows: a press is accepted
      // there, though no button invites it. The other rows leave offered empty and fall back to
      // powerUps.
      EXPECT_EQ(c.flags.OffersPowerUp(kinds[k]), c.offered.value_or(c.powerUps)[k])
          << "offered " << k;
    }
    EXPECT_EQ(c.flags.KeepsAim(), c.keepsAim);
    EXPECT_EQ(c.flags.Settled(), c.settled);
  }
}

struct ButtonCase {
  std::string name;
  PhaseFlags flags;
  bool giveUp;
  bool menuToggle;
};

// The two buttons are refused for different reasons. In "ending" the give-up is refused while the
// menu still toggles; with the menu toggling or the settings moving it is the other way round.
// clockOut blocks the menu only once ready is set, so the countdown's unset clock leaves it
// usable.
TEST(GamePhaseTest, TheGiveUpAndMenuButtonsAreTakenOnlyWhenThePhaseAllows) {
  using F = PhaseFlags;
  const std::vector<ButtonCase> cases{
      {"countdown", F{.boardMade = true}, true, true},
      {"play", kInPlay, true, true},
      {"cascade", With(kInPlay, &F::isDestroying), true, true},
      {"menu open", With(kInPlay, &F::menuHolds), true, true},
      {"menu toggling", With(kInPlay, &F::menuHolds, &F::menuToggles), true, false},
      {"settings moving", With(kInPlay, &F::settingsMoving), true, false},
      {"leaving", With(kInPlay, &F::leaving), false, false},
      {"ending", With(kInPlay, &F::gameOver), false, true},
      {"over", With(kInPlay, &F::gameOver, &F::finaleDone), false, false},
      // The clock of Time Attack stands at 0 only before it is first set, or once it ran out.
      {"clock not set yet", With(F{.boardMade = true}, &F::clockOut), true, true},
      {"clock run out", With(kInPlay, &F::clockOut), true, false},
  };
  for (const ButtonCase& c : cases) {
    // Names the row in a failure message, as the checks for all rows share the same lines.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.flags.AcceptsGiveUp(), c.giveUp);
    EXPECT_EQ(c.flags.AcceptsMenuToggle(), c.menuToggle);
  }
}

}  // namespace
}  // namespace vantrel::testing
