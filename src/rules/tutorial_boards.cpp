/*
 * Holds two fixed boards with their queues. Neither board contains a run of three as it stands,
 * and the 9s are inert filler because no 8 appears on the boards or in the queues; adding one
 * could create unplanned sequences.
 */
#include "rules/tutorial_boards.h"

namespace vantrel {

// Shifting row 5 one cell right completes 1-2-3-4-5-6-7 through columns 1 to 3.
const PlainBoard TutorialBoards::active1 = {{
    {9, 9, 9, 9, 9, 1, 9},
    {9, 9, 9, 9, 9, 2, 9},
    {9, 9, 9, 9, 9, 5, 3},
    {9, 9, 9, 7, 6, 9, 4},
    {9, 9, 9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9, 9, 9},
}};

const PlainProphecy TutorialBoards::prophecy1 = {{
    {9, 9, 9, 9, 9},
    {1, 9, 9, 9, 9},
    {5, 9, 9, 9, 9},
    {9, 3, 2, 9, 9},
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
}};

// Moving column 0 down one cell lines up 1-2-3-4-5-6 through columns 0 and 1.
const PlainBoard TutorialBoards::active2 = {{
    {9, 9, 9, 3, 4, 9, 9},
    {9, 1, 2, 5, 6, 9, 9},
    {9, 9, 9, 3, 9, 7, 9},
    {9, 9, 9, 4, 9, 9, 9},
    {9, 9, 9, 9, 9, 9, 2},
    {9, 9, 9, 9, 9, 9, 3},
    {9, 9, 9, 9, 9, 9, 9},
}};

const PlainProphecy TutorialBoards::prophecy2 = {{
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
    {1, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
    {9, 9, 9, 9, 9},
}};

}  // namespace vantrel
