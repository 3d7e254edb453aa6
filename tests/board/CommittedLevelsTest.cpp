/*
 * Takes real numbered levels through loading, laying and settling, one board at a time; a level
 * that fails one of these steps ends the test.
 */
#include "app/startup/LevelManager.h"
#include "board/BoardFixture.h"
#include "engine/Debug.h"

class CommittedLevelsTest : public BoardFixture {};

// A spread of the committed levels, the scrolling ones among them, is laid and settles.
TEST_F(CommittedLevelsTest, SampleIsLaidAndSettles) {
    std::vector<int> sample;
    for (int index = 1; index <= 710; index += 29) sample.push_back(index);
    sample.insert(sample.end(), {104, 112, 120});   // scrolling levels
    int laid = 0;
    for (int index : sample) {
        SCOPED_TRACE("level " + std::to_string(index));
        Debug::ClearLines();
        if (!LevelManager::LevelExists(index)) continue;
        ASSERT_TRUE(LevelManager::SetCurrentLevel(index, LevelManager::LevelTypes::Normal));
        TestBoard* tb = MakeBoard(LevelManager::currentLevelData);
        ASSERT_TRUE(tb->LoadLevel());
        tb->isLoading = false;
        ASSERT_TRUE(Settle(tb, 1500));
        ExpectAtRest(B(tb));
        EXPECT_FALSE(Debug::Contains("refused"));
        ++laid;
        Destroy(tb->gameObject());
        RunFrames(1);
    }
    // The series gives 25 numbers, 1 to 697, and the scrolling levels add three, so at most 8 of
    // the 28 may be absent.
    EXPECT_GE(laid, 20);
}
