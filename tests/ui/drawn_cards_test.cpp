/*
 * Checks how the region still to be drawn is worked out from the cards' present state and what was
 * painted last. The tests build a game state by hand, report painted regions through Painted,
 * change the state and ask Changed for what is stale, so no window is needed.
 */
#include "ui/drawn_cards.h"

#include <gtest/gtest.h>

namespace zenthoria::ui {
namespace {

constexpr QRect kCardsArea(20, 20, 600, 600);

core::GameState DealtBoard(std::int32_t cardCount) {
    core::GameState state;
    state.cardCount = cardCount;
    for (std::int32_t card = 1; card <= core::kMaxCards; ++card) {
        // Cards count from 1 and fill the grid row by row: card 37 has index 36, column 6 and row
        // 3, so its corner is (380, 200).
        const std::int32_t index = card - 1;
        state.cardCorners[card] = {20 + index % core::kGridColumns * core::kCardSize,
                                   20 + index / core::kGridColumns * core::kCardSize};
    }
    return state;
}

QRect CellOf(const core::GameState& state, std::int32_t card) {
    return QRect(state.cardCorners[card].x, state.cardCorners[card].y, core::kCardSize,
                 core::kCardSize);
}

TEST(DrawnCards, BeforeTheFirstPaintEveryCardIsToBeDrawn) {
    const core::GameState state = DealtBoard(100);
    const DrawnCards drawn;
    EXPECT_EQ(drawn.Changed(state), QRegion(kCardsArea));
}

TEST(DrawnCards, AfterAWholePaintOnlyTheTurnedCardIsToBeDrawn) {
    core::GameState state = DealtBoard(100);
    DrawnCards drawn;
    drawn.Painted(state, QRegion(0, 0, 884, 670));
    EXPECT_TRUE(drawn.Changed(state).isEmpty());

    state.cards[37].shown = 12;
    EXPECT_EQ(drawn.Changed(state), QRegion(CellOf(state, 37)));
    drawn.Painted(state, QRegion(CellOf(state, 37)));
    EXPECT_TRUE(drawn.Changed(state).isEmpty());
}

TEST(DrawnCards, APaintElsewhereLeavesAChangedCardToBeDrawn) {
    core::GameState state = DealtBoard(100);
    DrawnCards drawn;
    drawn.Painted(state, QRegion(kCardsArea));
    state.cards[1].shown = 3;
    drawn.Painted(state, QRegion(CellOf(state, 2)));
    EXPECT_EQ(drawn.Changed(state), QRegion(CellOf(state, 1)));
}

TEST(DrawnCards, ACardPaintedInPartIsDrawnAgainEvenWhenItTurnsBack) {
    core::GameState state = DealtBoard(100);
    DrawnCards drawn;
    drawn.Painted(state, QRegion(kCardsArea));
    state.cards[1].shown = 3;
    // Half the cell now shows picture 3 and half the old one, so going back to 0 below still
    // leaves wrong pixels on screen.
    drawn.Painted(state, QRegion(20, 20, 30, 60));  // the left half of card 1
    state.cards[1].shown = 0;
    EXPECT_EQ(drawn.Changed(state), QRegion(CellOf(state, 1)));
}

TEST(DrawnCards, CardsThatLeaveTheBoardAreDrawnAway) {
    core::GameState state = DealtBoard(100);
    DrawnCards drawn;
    drawn.Painted(state, QRegion(kCardsArea));
    state.cardCount = 50;
    // Cards 51 to 100 fill the lower five rows, which start at 20 + 5 * 60 = 320 and are 300 high.
    EXPECT_EQ(drawn.Changed(state), QRegion(20, 320, 600, 300));
}

}  // namespace
}  // namespace zenthoria::ui
